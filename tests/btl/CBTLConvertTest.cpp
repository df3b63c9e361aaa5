// The converter's frame: the component line's values, the INI tolerances,
// the UNIT framing and dispatch answers, the side tables and the parameter
// text lines.
#include "btl/CBTLConvert.h"

#include "BtlTestKit.h"
#include "core/CTools.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

using btltest::Convert;
using btltest::Processing;

namespace
{
std::string IniValue(const wchar_t* pszKey)
{
    wchar_t buf[256] = {};
    GetPrivateProfileString(L"BTLIMPORT", pszKey, L"<none>", buf, 256, CTools::GetEditorIniPath());
    return CString(buf).ToUtf8();
}
} // namespace

TEST(BtlConvertFrame, ComponentLineValues)
{
    // zIndex is the slot of the last value and moves with the line kind. QS has six numbers in
    // slots 0 to 5, the name's place at 6 and the last value at 7; BT4 has twelve numbers, so 12
    // and 13. The length 240.7 is taken as 240. The PLI1 line leaves the name empty and the
    // checked slots at 0.
    const struct
    {
        const wchar_t* line;
        double l, b, h;
        const char* name;
        int zIndex;
        double z;
    } cases[] = {
        {L"QS       240.7,80,160,625,60,3,Stiel,12;", 240, 80, 160, "Stiel", 7, 12},
        {L"bt4 1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,2200;", 1260, 120, 160,
         "Sturz", 13, 2200},
        {L"BT6 1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,-5;", 1240, 80, 160,
         "Keil", 17, -5},
        {L"PLI1     3000,2800,12.5,0,0,1,Gips;", 0, 0, 0, "", 7, 0},
    };
    for (const auto& c : cases)
    {
        CStringList output;
        CBTLConvert convert(&output, CString(c.line));
        EXPECT_DOUBLE_EQ(convert.m_dValues[0], c.l);
        EXPECT_DOUBLE_EQ(convert.m_dValues[1], c.b);
        EXPECT_DOUBLE_EQ(convert.m_dValues[2], c.h);
        EXPECT_EQ(convert.m_sName.ToUtf8(), c.name);
        EXPECT_DOUBLE_EQ(convert.m_dValues[c.zIndex], c.z);
        EXPECT_DOUBLE_EQ(convert.m_dValues[c.zIndex - 1], 0) << "the name's place stays 0";
    }
}

TEST(BtlConvertFrame, ToleranceKeysAreCreatedAndKeptAsWritten)
{
    // A null key deletes the whole section, so the first converter finds none of its keys and has
    // to fall back on the defaults.
    WritePrivateProfileString(L"BTLIMPORT", nullptr, nullptr, CTools::GetEditorIniPath());
    {
        // Constructing the converter is enough: it reads the tolerances and writes the missing
        // keys without any call of Convert.
        CStringList output;
        CBTLConvert convert(&output, CString(L"QS 1,2,3,4,5,6,7;"));
        EXPECT_DOUBLE_EQ(convert.m_dKerveFenster, 10);
        EXPECT_DOUBLE_EQ(convert.m_dSchleifKerveP13Fenster, 1);
    }
    EXPECT_EQ(IniValue(L"KerveFenster"), "10");
    EXPECT_EQ(IniValue(L"SchleifKerveFenster"), "10");
    EXPECT_EQ(IniValue(L"SchleifKerveP13Fenster"), "1");

    // Text that is not a number gives the default 10 but must stay in the file as the user wrote
    // it; only missing keys are written.
    WritePrivateProfileString(L"BTLIMPORT", L"KerveFenster", L"abc", CTools::GetEditorIniPath());
    WritePrivateProfileString(L"BTLIMPORT", L"SchleifKerveFenster", L"0.1",
                              CTools::GetEditorIniPath());
    CStringList output;
    CBTLConvert convert(&output, CString(L"QS 1,2,3,4,5,6,7;"));
    EXPECT_DOUBLE_EQ(convert.m_dKerveFenster, 10);
    EXPECT_EQ(IniValue(L"KerveFenster"), "abc");
    // The float nearest to 0.1 is about 0.1000000015, so a comparison with the double 0.1 would
    // fail here.
    EXPECT_DOUBLE_EQ(convert.m_dSchleifKerveFenster, static_cast<double>(0.1f))
        << "single precision";
    // Fault pinned: "%f" read 0.1 as 0 under a locale with a decimal comma.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // The locale's name is spelled differently from system to system. Where neither spelling is
    // installed, this part is skipped.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE.utf8"))
    {
        CBTLConvert german(&output, CString(L"QS 1,2,3,4,5,6,7;"));
        // The old locale goes back before the expectation, so nothing after this line runs with a
        // decimal comma. Its name was copied into a string because a later setlocale may overwrite
        // the returned buffer.
        std::setlocale(LC_ALL, old.c_str());
        EXPECT_DOUBLE_EQ(german.m_dSchleifKerveFenster, static_cast<double>(0.1f));
    }
    // Leaves no section behind, otherwise the "abc" above would reach later tests that share this
    // INI file.
    WritePrivateProfileString(L"BTLIMPORT", nullptr, nullptr, CTools::GetEditorIniPath());
}

TEST(BtlConvertFrame, FramingAndDispatchAnswers)
{
    // A known but unimplemented processing answers TRUE and still sets the error text, while an
    // unknown group or function answers FALSE. Both put the message between UNIT and ENDUNIT. The
    // process number is padded to three digits, 10 becoming 010, and an empty designation leaves
    // the blank before it standing.
    const struct
    {
        int group, process, side;
        const wchar_t* designation;
        BOOL result;
        std::vector<std::string> lines;
        const char* error;
    } cases[] = {
        {1,
         55,
         1,
         L"Zapfen",
         TRUE,
         {"UNIT    1-055-1 Zapfen", "TXT Not yet implemented.", "ENDUNIT"},
         "Not yet implemented."},
        {4,
         105,
         2,
         L"",
         TRUE,
         {"UNIT    4-105-2 ", "TXT Not yet implemented.", "ENDUNIT"},
         "Not yet implemented."},
        {5,
         10,
         1,
         L"X",
         FALSE,
         {"UNIT    5-010-1 X", "TXT Unknown group encountered.", "ENDUNIT"},
         "Unknown group encountered."},
        {0,
         11,
         1,
         L"X",
         FALSE,
         {"UNIT    0-011-1 X", "TXT Unknown function encountered.", "ENDUNIT"},
         "Unknown function encountered."},
        {2,
         57,
         1,
         L"X",
         FALSE,
         {"UNIT    2-057-1 X", "TXT Unknown function encountered.", "ENDUNIT"},
         "Unknown function encountered."},
        {3,
         12,
         1,
         L"X",
         FALSE,
         {"UNIT    3-012-1 X", "TXT Unknown function encountered.", "ENDUNIT"},
         "Unknown function encountered."},
    };
    for (const auto& c : cases)
    {
        CBTLElement e = Processing(c.group, c.process, c.side, {}, c.designation);
        const auto r = Convert(L"QS 2400,60,160,0,0,1,7;", e, true);
        EXPECT_EQ(r.bResult, c.result) << c.group << "-" << c.process;
        EXPECT_EQ(r.lines, c.lines) << c.group << "-" << c.process;
        EXPECT_EQ(r.error, c.error) << c.group << "-" << c.process;
    }
    CBTLElement e = Processing(1, 56, 1, {});
    EXPECT_EQ(Convert(L"QS 2400,60,160,0,0,1,7;", e).lines,
              (std::vector<std::string>{"TXT Not yet implemented."}))
        << "without the framing";
}

TEST(BtlConvertFrame, NoElementWritesNothingAndEveryConvertEmptiesTheOutput)
{
    CStringList output;
    // The marker line shows when the output is emptied: it outlives the call with a null element,
    // which returns first, and is gone after the call with a real one.
    output.AddTail(CString(L"kept"));
    CBTLConvert convert(&output, CString(L"QS 1,2,3,4,5,6,7;"));
    EXPECT_FALSE(convert.Convert(nullptr, TRUE, 9, 0));
    EXPECT_EQ(btltest::Lines(output), std::vector<std::string>{"kept"});
    CBTLElement e = Processing(3, 90, 1, {});
    EXPECT_TRUE(convert.Convert(&e, FALSE, 10, 2));
    EXPECT_EQ(btltest::Lines(output), std::vector<std::string>{"TXT Not yet implemented."});
    EXPECT_EQ(convert.m_nVersionMajor, 10);
    EXPECT_EQ(convert.m_nVersionMinor, 2);
}

TEST(BtlConvertFrame, SidesOppositeAndTheirExtents)
{
    CStringList output;
    CBTLConvert convert(&output, CString(L"QS 2400,60,160,0,0,1,7;"));
    // The beam is 60 wide and 160 high. Side 1 therefore measures 160 across and 60 through, side
    // 2 the reverse, and opposite sides share both extents. Numbers outside 1 to 4 give 0
    // throughout instead of failing.
    const struct
    {
        int side, opposite;
        double cornerY, cornerZ, across, through;
    } cases[] = {
        {1, 3, 60, 160, 160, 60}, {2, 4, 0, 160, 60, 160}, {3, 1, 0, 0, 160, 60},
        {4, 2, 60, 0, 60, 160},   {0, 0, 0, 0, 0, 0},      {5, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CBTLConvert::GetOppositeSide(c.side), c.opposite) << c.side;
        EXPECT_DOUBLE_EQ(convert.CornerY(c.side), c.cornerY) << c.side;
        EXPECT_DOUBLE_EQ(convert.CornerZ(c.side), c.cornerZ) << c.side;
        EXPECT_DOUBLE_EQ(convert.Across(c.side), c.across) << c.side;
        EXPECT_DOUBLE_EQ(convert.Through(c.side), c.through) << c.side;
    }
}

TEST(BtlConvertFrame, ParameterTextLines)
{
    CStringList output;
    CBTLConvert convert(&output, CString(L"QS 1,2,3,4,5,6,7;"));
    // Parameters are held in tenths, so 1234 is printed as 123.4 and -5 as -0.5. P03 is set to 99
    // to show that P03 to P05 are left out of the text.
    CBTLElement e = Processing(3, 20, 1, {{1, 1234}, {3, 99}, {15, -5}});
    // Convert is not called here, so the element has to be set by hand before the text is written.
    convert.m_pElement = &e;
    convert.WriteParameterText();
    EXPECT_EQ(btltest::Lines(output),
              (std::vector<std::string>{"TXT P01=123.4, P02=0, P06=0, P07=0, P08=0, P09=0;",
                                        "TXT P10=0, P11=0, P12=0, P13=0, P14=0, P15=-0.5;"}));
}
