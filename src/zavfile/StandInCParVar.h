// Stand-in for the core options block until the core layer provides it:
// only the switches the element's data model reads.
#pragma once

#include "platform/CObject.h"

class CParVar : public CObject
{
public:
    int m_nEditorMode = 1;        // 2: element of a document or the main frame
    bool m_bReplaceOnRead = true; // emptying deletes the objects
    int m_nRecordMode = 8;
    bool m_bLoaded = false;
};
