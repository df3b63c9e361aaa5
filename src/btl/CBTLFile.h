// CBTLFile: one BTL import run over the line list of a ZAV file being
// loaded. The EZST line names the BTL file; its processings become ZAV
// record lines, framed by UNIT and ENDUNIT, right after the part line of
// their component, and the EZST line becomes a comment.
#pragma once

#include "btl/CBTLElement.h"
#include "platform/CObject.h"
#include "platform/CPtrList.h"
#include "platform/CString.h"
#include "platform/CStringList.h"

class CBTLFile : public CObject
{
    DECLARE_DYNAMIC(CBTLFile)

public:
    CBTLFile(const CString& strZavPath, CStringList* pZavLines);
    ~CBTLFile() override;

    // The whole run. TRUE when the ZAV lines were merged without a failure;
    // on FALSE the reason is in the error text. The line list keeps every
    // change made before a failure.
    BOOL Import();
    CString GetErrorText() const { return m_sError; }

    // Takes the first token off the line: at commas and semicolons with
    // bListSeparators, else at blanks and tabs.
    static CString Tokenize(CString& strLine, BOOL bListSeparators);
    // TRUE for a non-empty text of digits only.
    static BOOL IsNumber(const CString& strText);

    // ---- The steps of Import ------------------------------------------------
    BOOL ReadBtlFile(const CString& strPath, CStringList& lines);
    BOOL FindFlagLine(CString& strBtlPath);
    BOOL ParseHeader();
    BOOL ParseParameterSection();
    BOOL ParseObjectRecords(const CString& strKeyLine, const CString& strParamLine, int nLine,
                            BOOL& bRelative);
    static BOOL ParseParameterValues(const CString& strParamLine, CReal* pValues, BOOL& bRelative);
    BOOL MergeIntoZav();
    BOOL ImportComponent(int nNumber, POSITION posNext, const CString& strPartLine);

    CString m_sZavPath;
    CString m_sBtlPath;
    CStringList m_slBtlLines;
    CStringList* m_plZavLines = nullptr;
    CString m_sError;
    int m_nHeaderLines = 0;
    int m_nVersionMajor = 0;
    int m_nVersionMinor = 0;
    CString m_sHeader1;
    CString m_sHeader2;
    // Owns every record; the other two lists refer only.
    CPtrList m_plElements;
    CPtrList m_plComponents;
    CPtrList m_plGroup9;
    CBTLElement* m_pComponent = nullptr;
};
