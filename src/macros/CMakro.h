// CMakro: one macro of an element window: the script built from the fixed
// header, the macro globals, the prelude and the macro file with the files
// it includes through #INCLUDE lines, and the line map that turns a line
// of that script back into the file and line it came from.
#pragma once

#include "view/CMacroSource.h"

#include "platform/CObject.h"
#include "platform/CString.h"

#include <memory>
#include <vector>

class CGlobVars;

class CMakro : public CObject, public CMacroSource
{
    DECLARE_DYNAMIC(CMakro)

public:
    // One stretch of script lines that came from one file without a break.
    class CMakroFileData : public CObject
    {
    public:
        CMakroFileData(const CString& strFile, int nFirst, int nCount, int nOffset)
            : m_strFileName(strFile), m_nFirstLine(nFirst), m_nLineCount(nCount),
              m_nLineOffset(nOffset)
        {}
        CString m_strFileName; // the source file, or "ZavEditor.exe"
        int m_nFirstLine;      // first script line of the span (from 1)
        int m_nLineCount;      // script lines in the span
        int m_nLineOffset;     // lines of the same file before the span
    };

    // pGlobals: not owned, may be null.
    CMakro(const CString& strPath, CGlobVars* pGlobals);
    ~CMakro() override;
    CMakro(const CMakro&) = delete;
    CMakro& operator=(const CMakro&) = delete;

    int GetId() const override { return m_nId; }
    CString GetPath() const override { return m_strPath; }
    CString GetBitmapPath() const override;
    // The whole script; empty when a file of it cannot be read (the
    // operator has been told why).
    CString BuildScript();
    BOOL BuildScript(CString& strScript) override;
    void MapScriptLine(CString& strFile, long& nLine) const override;
    const std::vector<std::unique_ptr<CMakroFileData>>& GetSpans() const { return m_spans; }

    // The maker the macro services install: a macro over the shared
    // globals of the globals file.
    static std::unique_ptr<CMacroSource> Make(const CString& strPath, const CString& strGlobals);

    // The fixed name of the lines the builder writes itself.
    static constexpr const wchar_t* kBuilderFile = L"ZavEditor.exe";

private:
    BOOL ReadFile(CString& strPath, std::vector<CString>& lines, int& nScriptLine);
    // The included file read in place of its #INCLUDE line, unless it is
    // already being read.
    BOOL ReadInclude(const CString& strIncluding, const CString& strIncluded,
                     const CString& strLine, int nLineInFile, std::vector<CString>& lines,
                     int& nScriptLine);
    CString IncludedPath(const CString& strUpper) const;
    void AddSpan(const CString& strFile, int nFirst, int nCount, int nOffset);

    std::vector<CString> m_includeStack;
    std::vector<std::unique_ptr<CMakroFileData>> m_spans;
    int m_nId;
    CString m_strPath;
    std::vector<CString> m_scriptLines;
    CGlobVars* m_pGlobals;
};
