// CHeadlessMessageSink: the default message sink without a display; writes
// each box to standard error and takes its default button.
#pragma once

#include "platform/MessageSink.h"

class CHeadlessMessageSink : public CMessageSink
{
public:
    int Show(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) override;
};
