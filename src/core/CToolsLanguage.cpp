// CTools: the language codes, language file names and the text lookup with
// its fallback to English and then German.
#include "core/CTools.h"

#include "core/CDialogTextTarget.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"

#include <string>

namespace
{
constexpr DWORD kTextBuffer = 320; // at most 319 characters a text

// bytes selects the byte-wise profile reader; both readers return the length that trims the
// buffer. A missing key gives an empty text, which GetText takes as the sign to fall back.
CString ReadText(const CString& file, const CString& section, const CString& key, bool bytes)
{
    std::wstring buf(kTextBuffer, L'\0');
    const DWORD n =
        bytes ? ZavGetPrivateProfileStringBytes(section, key, L"", buf.data(), kTextBuffer, file)
              : GetPrivateProfileString(section, key, L"", buf.data(), kTextBuffer, file);
    buf.resize(n);
    return CString(buf);
}

// The path with its last seven characters ("deu.INI" and the like) replaced.
CString WithLanguageEnding(const CString& path, LPCTSTR ending)
{
    // A path shorter than seven characters is replaced as a whole, which keeps the count for Left
    // from going negative.
    const int keep = path.GetLength() >= 7 ? path.GetLength() - 7 : 0;
    return path.Left(keep) + ending;
}
} // namespace

int CTools::GetLanguageIndex(const CString& strCode)
{
    CString code = strCode;
    code.MakeUpper();
    code.Trim();
    // ENG is accepted as a second spelling for index 1, ahead of the table.
    if (code.Str() == L"ENG")
        return 1;
    for (int i = 0; i < ZavText::kLanguageCount; ++i)
    {
        CString known = ZavText::kLanguageCodes[i];
        known.MakeUpper();
        if (code.Str() == known.Str())
            return i;
    }
    // An unknown or empty code gives 0, so the result can index the code table without a further
    // test.
    return 0;
}

CString CTools::GetLanguageFilePath(int nIndex, const CString& strBase)
{
    CString path = GetExeDir();
    path += strBase.IsEmpty() ? GetProgramName() : strBase;
    // An index out of range falls back to the first language.
    if (nIndex < 0 || nIndex >= ZavText::kLanguageCount)
        nIndex = 0;
    return path + ZavText::kLanguageCodes[nIndex] + ZavText::kExtIni;
}

CString CTools::GetText(const CString& strFile, const CString& strSection,
                        CDialogTextTarget* pDialog, int nTextId, bool bByteMode)
{
    const CString key = IntToString(nTextId);
    CString text = ReadText(strFile, strSection, key, bByteMode);
    if (text.IsEmpty())
    {
        // Both endings are seven characters long, so the German name can be made from the English
        // one. The fallback files are read without byte mode, whatever the caller asked for.
        const CString english = WithLanguageEnding(strFile, L"enu.ini");
        text = ReadText(english, strSection, key, false);
        if (text.IsEmpty())
            text = ReadText(WithLanguageEnding(english, L"deu.ini"), strSection, key, false);
    }
    // When no file has the text, the dialog item keeps what it shows.
    if (!text.IsEmpty() && pDialog != nullptr)
        pDialog->SetItemText(nTextId, text);
    return text;
}

CString CTools::GetText(const CString& strFile, int nTextId)
{
    return GetText(strFile, ZavText::kEditorTexte, nullptr, nTextId, false);
}
