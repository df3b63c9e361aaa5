// CBTLConvert: construction from the component line, the UNIT framing, the
// dispatch table, the side table and the processings that are not converted.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "btl/CBTLFile.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "core/ZavTyp.h"
#include "platform/NumberText.h"
#include "platform/PrivateProfile.h"

#include <cwchar>
#include <string>

// Turns one BTL processing at a time into record lines in a list supplied by the caller. The
// constructor loads the tolerances and the component's values once; each Convert call then stores
// the element, empties the list and lets Dispatch pick a handler by group and process number.
// Handlers share their input and results through the members: m_pElement and m_dValues go in,
// m_plOutput and m_sError come out. A handler that returns FALSE must have set m_sError, because
// Convert both prints that text and searches it to decide its own result.
IMPLEMENT_DYNAMIC(CBTLConvert, CObject)

namespace
{
constexpr wchar_t kSection[] = L"BTLIMPORT";
// Convert looks for this exact text in m_sError to tell an unconverted processing from a real
// failure. RunVariant080 in BtlLines.cpp spells out the same words, so change both together.
constexpr wchar_t kNotYet[] = L"Not yet implemented.";

// One [BTLIMPORT] tolerance: read (a missing key is written with its
// default), taken as a float.
CReal ReadTolerance(const wchar_t* pszKey, double dDefault)
{
    const CString strIni = CTools::GetEditorIniPath();
    const CString strDefault = CTools::DoubleToString(dDefault);
    wchar_t buf[256] = {};
    // The write-back only creates a missing key: a key that is there would be
    // written as it stands, and each write replaces the whole file.
    GetPrivateProfileString(kSection, pszKey, L"\x01", buf, 256, strIni);
    // The control character is the default handed to the read, so finding it means the key is
    // missing. A key that is present but holds no number is left in the INI and merely falls back
    // to dDefault below.
    if (std::wcscmp(buf, L"\x01") == 0)
    {
        // The copy stops at 255 characters, and the zeroed last element of buf keeps the text
        // terminated.
        std::wcsncpy(buf, strDefault.GetString(), 255);
        WritePrivateProfileString(kSection, pszKey, buf, strIni);
    }
    // Read as "%f" would under the C rules, whatever the user's locale.
    int nUsed = 0;
    const double d = ZavWcstod(buf, &nUsed);
    // Narrowing to float is visible in comparisons: 0.1 becomes about 0.1000000015. nUsed stays 0
    // when no number could be read, and the default is taken instead.
    return CReal(static_cast<float>(nUsed > 0 ? d : dDefault));
}
} // namespace

// Keeps the list pointer without taking ownership, so the list must outlive the converter. A
// keyword of an unrecognised type is not reported: the values stay 0 and the name stays empty.
CBTLConvert::CBTLConvert(CStringList* pOutput, const CString& strComponentLine)
    : m_plOutput(pOutput), m_sComponentLine(strComponentLine)
{
    // Shorter records fill only part of the array, so the rest has to be zeroed first.
    for (CReal& d : m_dValues)
        d = 0;
    m_dKerveFenster = ReadTolerance(L"KerveFenster", 10);
    m_dSchleifKerveFenster = ReadTolerance(L"SchleifKerveFenster", 10);
    m_dSchleifKerveP13Fenster = ReadTolerance(L"SchleifKerveP13Fenster", 1);

    // Tokenize works on this copy, taking the fields one after another, while m_sComponentLine
    // keeps the whole line.
    CString strRest = strComponentLine;
    m_sKeyword = CBTLFile::Tokenize(strRest, FALSE);
    // The type lookup below is given the keyword in upper case, so a lower-case keyword in the
    // line is handled alike.
    m_sKeyword.MakeUpper();
    int nValues = 0;
    const int nTyp = ZavText::FindKeywordType(m_sKeyword.Str());
    if (ZavTyp::IsMember(nTyp))
        nValues = 6;
    else if (nTyp == ZavTyp::kBT4)
        nValues = 12;
    else if (nTyp == ZavTyp::kBT6)
        nValues = 16;
    if (nValues == 0)
        return;
    for (int i = 0; i < nValues; ++i)
        m_dValues[i] = btl::ReadInt(CBTLFile::Tokenize(strRest, TRUE));
    m_sName = CBTLFile::Tokenize(strRest, TRUE);
    // The name occupies position nValues, so that element stays 0 and the number after it goes one
    // further. With 6 values it lands in m_dValues[7]; with 16 it lands in m_dValues[17], the last
    // of the 18, so a longer record type needs a larger kComponentValues.
    m_dValues[nValues + 1] = btl::ReadInt(CBTLFile::Tokenize(strRest, TRUE));
}

BOOL CBTLConvert::Convert(CBTLElement* pElement, BOOL bShowUnit, int nVersionMajor,
                          int nVersionMinor)
{
    // Tested before anything is changed, so a null element leaves the output and the error text of
    // the previous call in place.
    if (!pElement)
        return FALSE;
    m_nVersionMajor = nVersionMajor;
    m_nVersionMinor = nVersionMinor;
    // Must be set before Dispatch, which reads the group and process from it, as do the handlers
    // for their parameters. The pointer is kept after the call but not owned.
    m_pElement = pElement;
    m_plOutput->RemoveAll();
    if (bShowUnit)
    {
        CString strUnit;
        // Group 3, process 10, side 2 with designation X gives "UNIT    3-010-2 X".
        strUnit.Format(L"UNIT    %i-%03i-%i %s", pElement->m_nGroup, pElement->m_nProcess,
                       pElement->m_nSide, pElement->m_sDesignation.GetString());
        m_plOutput->AddTail(strUnit);
    }
    const BOOL bResult = Dispatch();
    // Lines a handler appended before it failed stay in the list, and the reason follows them.
    // ENDUNIT is still written afterwards, so the frame is closed on failure too.
    if (!bResult)
        m_plOutput->AddTail(L"TXT " + m_sError);
    if (bShowUnit)
        m_plOutput->AddTail(CString(L"ENDUNIT"));
    return bResult || m_sError.Find(kNotYet) >= 0;
}

// Picks a table by group, finds the row by process number and calls the column for the group.
// Group 4 with process 20, for example, searches s_group34 and runs Convert4_020. A new processing
// needs a row here as well as its handler.
BOOL CBTLConvert::Dispatch()
{
    using Handler = BOOL (CBTLConvert::*)();
    struct Entry
    {
        int nProcess;
        Handler pfnFirst;  // group 0, 1 or 3
        Handler pfnSecond; // group 2 or 4
    };
    // Group 0 uses the first column only, so the null second pointers are not called.
    static const Entry s_group0[] = {
        {10, &CBTLConvert::Convert0_010, nullptr},
        {12, &CBTLConvert::Convert0_012, nullptr},
        {13, &CBTLConvert::Convert0_013, nullptr},
    };
    static const Entry s_group12[] = {
        {10, &CBTLConvert::Convert1_010, &CBTLConvert::Convert2_010},
        {11, &CBTLConvert::Convert1_011, &CBTLConvert::Convert2_011},
        {14, &CBTLConvert::Convert1_014, &CBTLConvert::Convert2_014},
        {15, &CBTLConvert::Convert1_015, &CBTLConvert::Convert2_015},
        {30, &CBTLConvert::Convert1_030, &CBTLConvert::Convert2_030},
        {32, &CBTLConvert::Convert1_032, &CBTLConvert::Convert2_032},
        {35, &CBTLConvert::Convert1_035, &CBTLConvert::Convert2_035},
        {36, &CBTLConvert::Convert1_036, &CBTLConvert::Convert2_036},
        {50, &CBTLConvert::Convert1_050, &CBTLConvert::Convert2_050},
        {55, &CBTLConvert::Convert1_055, &CBTLConvert::Convert2_055},
        {56, &CBTLConvert::Convert1_056, &CBTLConvert::Convert2_056},
        {70, &CBTLConvert::Convert1_070, &CBTLConvert::Convert2_070},
        {71, &CBTLConvert::Convert1_071, &CBTLConvert::Convert2_071},
        {80, &CBTLConvert::Convert1_080, &CBTLConvert::Convert2_080},
        {81, nullptr, nullptr}, // takes an argument, see below
        {82, &CBTLConvert::Convert1_082, &CBTLConvert::Convert2_082},
    };
    // Process 81 takes no argument in groups 3 and 4, so its row holds ordinary pointers, unlike
    // the one in s_group12.
    static const Entry s_group34[] = {
        {10, &CBTLConvert::Convert3_010, &CBTLConvert::Convert4_010},
        {13, &CBTLConvert::Convert3_013, &CBTLConvert::Convert4_013},
        {16, &CBTLConvert::Convert3_016, &CBTLConvert::Convert4_016},
        {20, &CBTLConvert::Convert3_020, &CBTLConvert::Convert4_020},
        {30, &CBTLConvert::Convert3_030, &CBTLConvert::Convert4_030},
        {31, &CBTLConvert::Convert3_031, &CBTLConvert::Convert4_031},
        {33, &CBTLConvert::Convert3_033, &CBTLConvert::Convert4_033},
        {36, &CBTLConvert::Convert3_036, &CBTLConvert::Convert4_036},
        {40, &CBTLConvert::Convert3_040, &CBTLConvert::Convert4_040},
        {50, &CBTLConvert::Convert3_050, &CBTLConvert::Convert4_050},
        {55, &CBTLConvert::Convert3_055, &CBTLConvert::Convert4_055},
        {60, &CBTLConvert::Convert3_060, &CBTLConvert::Convert4_060},
        {80, &CBTLConvert::Convert3_080, &CBTLConvert::Convert4_080},
        {81, &CBTLConvert::Convert3_081, &CBTLConvert::Convert4_081},
        {82, &CBTLConvert::Convert3_082, &CBTLConvert::Convert4_082},
        {90, &CBTLConvert::Convert3_090, &CBTLConvert::Convert4_090},
        {100, &CBTLConvert::Convert3_100, &CBTLConvert::Convert4_100},
        {105, &CBTLConvert::Convert3_105, &CBTLConvert::Convert4_105},
    };

    const int nGroup = m_pElement->m_nGroup;
    const int nProcess = m_pElement->m_nProcess;
    const Entry* pBegin = nullptr;
    const Entry* pEnd = nullptr;
    switch (nGroup)
    {
    case 0:
        pBegin = std::begin(s_group0);
        pEnd = std::end(s_group0);
        break;
    case 1:
    case 2:
        pBegin = std::begin(s_group12);
        pEnd = std::end(s_group12);
        break;
    case 3:
    case 4:
        pBegin = std::begin(s_group34);
        pEnd = std::end(s_group34);
        break;
    default: m_sError = L"Unknown group encountered."; return FALSE;
    }
    const bool bFirst = nGroup == 0 || nGroup == 1 || nGroup == 3;
    for (const Entry* p = pBegin; p != pEnd; ++p)
    {
        if (p->nProcess != nProcess)
            continue;
        // Must come before the call through the table: the row for 81 has null pointers, because
        // these handlers take a BOOL and do not fit the Handler type. The row itself is still
        // needed, or the search would end in the unknown function error.
        if ((nGroup == 1 || nGroup == 2) && nProcess == 81)
            return bFirst ? Convert1_081(FALSE) : Convert2_081(FALSE);
        return (this->*(bFirst ? p->pfnFirst : p->pfnSecond))();
    }
    // Unlike a listed but unconverted processing, this text makes Convert return FALSE.
    m_sError = L"Unknown function encountered.";
    return FALSE;
}

int CBTLConvert::GetOppositeSide(int nSide)
{
    switch (nSide)
    {
    case 1: return 3;
    case 2: return 4;
    case 3: return 1;
    case 4: return 2;
    default: return 0;
    }
}

// The side table: where a cut on side k starts in the cross-section, the
// extent of side k and the depth right through the part from it.
CReal CBTLConvert::CornerY(int k) const { return k == 1 || k == 4 ? m_dValues[1] : CReal(0); }

// Together with CornerY this walks the corners of the cross-section. For width 100 and height 200,
// sides 1 to 4 start at (100,200), (0,200), (0,0) and (100,0).
CReal CBTLConvert::CornerZ(int k) const { return k == 1 || k == 2 ? m_dValues[2] : CReal(0); }

// Sides 1 and 3 extend over the height, sides 2 and 4 over the width: with width 100 and height
// 200, side 1 gives 200 and side 2 gives 100.
CReal CBTLConvert::Across(int k) const
{
    return k == 1 || k == 3 ? m_dValues[2] : k == 2 || k == 4 ? m_dValues[1] : CReal(0);
}

// The other dimension than Across for the same side, so side 1 of that part is 100 deep. Opposite
// sides give equal results.
CReal CBTLConvert::Through(int k) const
{
    return k == 1 || k == 3 ? m_dValues[1] : k == 2 || k == 4 ? m_dValues[2] : CReal(0);
}

void CBTLConvert::WriteParameterText()
{
    const CReal* p = m_pElement->m_dP;
    auto text = [p](int n) { return CTools::DoubleToString(p[n] / 10.0); };
    CString strLine;
    // The GetString pointers belong to temporaries that live until the end of this statement, so
    // the texts must be made inside the call and not stored as pointers beforehand.
    strLine.Format(L"TXT P01=%s, P02=%s, P06=%s, P07=%s, P08=%s, P09=%s;", text(1).GetString(),
                   text(2).GetString(), text(6).GetString(), text(7).GetString(),
                   text(8).GetString(), text(9).GetString());
    m_plOutput->AddTail(strLine);
    strLine.Format(L"TXT P10=%s, P11=%s, P12=%s, P13=%s, P14=%s, P15=%s;", text(10).GetString(),
                   text(11).GetString(), text(12).GetString(), text(13).GetString(),
                   text(14).GetString(), text(15).GetString());
    m_plOutput->AddTail(strLine);
}

// ---- Processings that are not converted ------------------------------------
#define ZAV_BTL_NOT_YET(name)                                                                      \
    BOOL CBTLConvert::name()                                                                       \
    {                                                                                              \
        m_sError = kNotYet;                                                                        \
        return FALSE;                                                                              \
    }
// These are listed in the dispatch tables, so they count as known: Convert writes the text as a
// TXT line and returns TRUE. To convert one, replace its line here with a real handler of the same
// name; the table already points to it.
ZAV_BTL_NOT_YET(Convert1_055)
ZAV_BTL_NOT_YET(Convert2_055)
ZAV_BTL_NOT_YET(Convert1_056)
ZAV_BTL_NOT_YET(Convert2_056)
ZAV_BTL_NOT_YET(Convert3_055)
ZAV_BTL_NOT_YET(Convert4_055)
ZAV_BTL_NOT_YET(Convert3_090)
ZAV_BTL_NOT_YET(Convert4_090)
ZAV_BTL_NOT_YET(Convert3_100)
ZAV_BTL_NOT_YET(Convert4_100)
ZAV_BTL_NOT_YET(Convert3_105)
ZAV_BTL_NOT_YET(Convert4_105)
#undef ZAV_BTL_NOT_YET
