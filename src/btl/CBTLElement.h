// CBTLElement: one record of a BTL file's object section, a key line and
// its parameter line. Components (group 6) list their processings.
#pragma once

#include "core/CReal.h"
#include "platform/CObject.h"
#include "platform/CPtrList.h"
#include "platform/CString.h"

class CBTLElement : public CObject
{
    DECLARE_DYNAMIC(CBTLElement)

public:
    // Index 0 of the values is A, index n (1 to 15) is Pnn.
    static constexpr int kValues = 16;

    CBTLElement(const CString& strKeyLine, const CString& strParamLine, int nGroup, int nProcess,
                int nSide, const CString& strDesignation, const CReal* pValues, int nLine);

    // TRUE for a key of the form group-process-side: a digit, a minus sign,
    // three digits, a minus sign and a digit (white space around it ignored).
    static BOOL ParseKeyLine(const CString& strKey);

    CString m_sKeyLine;
    CString m_sParamLine;
    int m_nGroup = 0;
    int m_nProcess = 0;
    int m_nSide = 0;
    CString m_sDesignation;
    int m_nLine = 0;
    // The processings of a component in file order; refers only.
    CPtrList m_plChildren;
    CReal m_dP[kValues];
};
