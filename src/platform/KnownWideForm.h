// CKnownWideForm: while it lives, a CWideView of the byte text given reads
// the wide characters given instead of widening the text once more. The
// reader holds each line it reads in wide form already, and the record
// classes view that line as they read it.
#pragma once

#include "platform/CString.h"

#include <string_view>

class CKnownWideForm
{
public:
    // Known only when s is a byte text of those very characters.
    CKnownWideForm(const CString& s, std::wstring_view wide);
    ~CKnownWideForm();
    CKnownWideForm(const CKnownWideForm&) = delete;
    CKnownWideForm& operator=(const CKnownWideForm&) = delete;

private:
    // What the thread knew before, given back at the end.
    const char* m_pPrevBytes;
    std::wstring_view m_prevWide;
};
