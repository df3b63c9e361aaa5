// What a turn of the element writes, with the real record classes: the
// lines of one element read, turned and turned back, compared line by line.
#include "ZavTestHelpers.h"

#include "platform/PrivateProfile.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
class TurnLinesTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        SetPolyProcessWToolIdx(L"0");
        ZavFileTest::TearDown();
    }
    static void SetPolyProcessWToolIdx(const wchar_t* pszValue)
    {
        WritePrivateProfileString(L"General", L"PolyProcessWToolIdx", pszValue,
                                  CTools::GetEditorIniPath());
    }
    static std::vector<std::string> Lines(CZavFile& file)
    {
        std::vector<std::string> lines;
        std::string text = Output(file);
        for (size_t at = 0; at < text.size();)
        {
            size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            at = end + 1;
        }
        return lines;
    }
    // The element's first line of the keyword, "" when there is none.
    static std::string LineOf(const std::vector<std::string>& lines, const std::string& keyword)
    {
        for (const std::string& line : lines)
            if (line.rfind(keyword + " ", 0) == 0)
                return line;
        return "";
    }
    static std::string LastLine(CZavFile& file)
    {
        std::vector<std::string> lines = Lines(file);
        while (!lines.empty() && lines.back().empty())
            lines.pop_back();
        return lines.empty() ? std::string() : lines.back();
    }
    static constexpr const char* kHeader = "VERSION 3.2;\r\nELA     INNEN;\r\n"
                                           "ELM     6000,2800,160,1;\r\n";
};
} // namespace

// A polygon machining on a beam lies on one face of it: the turn brings it
// to the opposite face (1 and 3, 2 and 4 swap; the end faces 5 and 6
// stay), and its tool index, which no face decides, stays as it was.
// Fault: the turn took the tool index (value 2) for the side (value 1):
// the side stayed, and the machining was milled on the face it had left.
TEST_F(TurnLinesTest, AMachiningOnABeamTurnsToTheOppositeFaceAndKeepsItsTool)
{
    struct Case
    {
        const char* pszKeyword;
        int nSide, nTool, nTurned;
    };
    const Case cases[] = {{"PAF", 3, 120, 1}, {"PAF", 1, 0, 3},  {"PAF", 2, 999, 4},
                          {"PAF", 4, 20, 2},  {"PAF", 5, 0, 5},  {"PAF", 6, 40, 6},
                          {"PSG", 2, 0, 4},   {"PSG", 3, 60, 1}, {"PSG", 6, 0, 6}};
    for (const bool bWithTool : {false, true})
    {
        SetPolyProcessWToolIdx(bWithTool ? L"1" : L"0");
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.pszKeyword) + " side " + std::to_string(c.nSide) + " tool " +
                         std::to_string(c.nTool) + (bWithTool ? " written" : ""));
            std::string kw = c.pszKeyword;
            kw.resize(9, ' ');
            const auto line = [&](int nSide) {
                return kw + std::to_string(nSide) +
                       (bWithTool ? ", " + std::to_string(c.nTool) : std::string()) + ";";
            };
            CZavFile file;
            ASSERT_TRUE(Load(file, std::string(kHeader) +
                                       "BT4      1000,100,60,100,0,100,100,1100,100,1100,0,"
                                       "7,Balken,0;\r\n" +
                                       kw + std::to_string(c.nSide) + "," +
                                       std::to_string(c.nTool) +
                                       ";\r\nPP       10,0,-30,0;\r\nPP       10,60,-30,0;\r\n"));
            file.TurnElement();
            EXPECT_EQ(LineOf(Lines(file), c.pszKeyword), line(c.nTurned));
            file.TurnElement();
            EXPECT_EQ(LineOf(Lines(file), c.pszKeyword), line(c.nSide));
            file.DeleteContents(false);
        }
    }
}

// A machining line with its keyword alone keeps the blanks behind the
// keyword when the turn writes its side, deactivated or not. Fault: the
// line of a deactivated machining lost them ("TXT // PSG 4;").
TEST_F(TurnLinesTest, AMachiningWithoutFieldsKeepsItsGapThroughTheTurn)
{
    struct Case
    {
        const char* pszLine;
        const char* pszTurned;
        const char* pszBack;
    };
    const Case cases[] = {
        {"PSG ;", "TXT // PSG      4;", "TXT // PSG      2;"}, // no vertex: read deactivated
        {"TXT // PSG ;", "TXT // PSG      4;", "TXT // PSG      2;"},
        {"TXT // PAF", "TXT // PAF      4;", "TXT // PAF      2;"},
        {"TXT // PAF 3,120;", "TXT // PAF      1;", "TXT // PAF      3;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszLine);
        CZavFile file;
        ASSERT_TRUE(Load(file, std::string(kHeader) +
                                   "BT4      1000,100,60,100,0,100,100,1100,100,1100,0,"
                                   "7,Balken,0;\r\n" +
                                   c.pszLine + "\r\n"));
        file.TurnElement();
        EXPECT_EQ(LastLine(file), c.pszTurned);
        file.TurnElement();
        EXPECT_EQ(LastLine(file), c.pszBack);
        file.DeleteContents(false);
    }
}

// The example wall turned and turned back, one line of each kind: x along
// the element's length (a part in a module inside the module, an SZ
// inside its part), heights through the frame's 160, the codes of the
// face, a beam's machining to the opposite face, the side; what the turn
// does not move comes back as its class writes it (angles with three
// decimals, a saw cut's tilt in the program's own convention, a nail's x
// with three). The tool index goes with PolyProcessWToolIdx = 0 (README).
TEST_F(TurnLinesTest, TheExampleWallTurnsLineByLine)
{
    struct Case
    {
        const char* pszRead;
        const char* pszTurned;
        const char* pszBack;
    };
    const Case cases[] = {
        {"ELA     INNEN;", "ELA     AUSSEN;", "ELA     INNEN;"},
        {"QS       2680,60,160,625,60,3,Stiel,0;", "QS       2680,60,160,5315,60,3,Stiel,0;",
         "QS       2680,60,160,625,60,3,Stiel,0;"},
        {"LS       565,60,160,3185,1400,4,Riegel,0;", "LS       565,60,160,2250,1400,4,Riegel,0;",
         "LS       565,60,160,3185,1400,4,Riegel,0;"},
        {"EBT      400,600,100,4500,900,5,Dose,0;", "EBT      400,600,100,1100,900,5,Dose,0;",
         "EBT      400,600,100,4500,900,5,Dose,0;"},
        {"BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,0;",
         "BT4      1260,120,160,4800,2320,4800,2200,3540,2200,3540,2320,7,Sturz,0;",
         "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,0;"},
        {"BOZ      600,60,12,-80;", "BOZ      5400,60,12,-80;", "BOZ      600,60,12,-80;"},
        {"KN       630,2,W1,60,0,7;", "KN       630,2,W1,60,0,7;", "KN       630,2,W1,60,0,7;"},
        {"SZ       500,120;", "SZ       640,120;", "SZ       500,120;"},
        {"PAF      3,120;", "PAF      1;", "PAF      3;"},
        {"PSG      2;", "PSG      4;", "PSG      2;"},
        {"SG       40,60,160,90,60,30,2,3,0,1;", "SG       40,60,160,90.000,60.000,30,2,3,0.000,0;",
         "SG       40,60,160,90.000,60.000,30,2,3,0.000,0;"},
        {"RBE      900,0,160,90,90,2,0;", "RBE      900,0,160,90.000,90.000,2,0;",
         "RBE      900,0,160,90.000,90.000,2,0;"},
        {"MODUL    1200,400,160,3600,1000,Kasten,0;", "MODUL    1200,400,160,1200,1000,Kasten,0;",
         "MODUL    1200,400,160,3600,1000,Kasten,0;"},
        {"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;",
         "BT6      1240,80,160,1200,80,1220,40,1200,0,0,0,-20,40,0,80,8,Keil,0;",
         "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;"},
        {"ENDMODUL    1200,400,160,3600,1000,Kasten,0;", "ENDMODUL    ;", "ENDMODUL    ;"},
        {"PLI1     3000,2800,12.5,0,0,1,Gips;", "PLI1     3000,2800,12.5,3000,0,1,Gips,0;",
         "PLI1     3000,2800,12.5,0,0,1,Gips,160;"},
        {"NR       50,50,2950,50,75,1;", "NR       5950,50,3050,50,75,1;",
         "NR       50,50,2950,50,75,1;"},
        {"NBR      1.23456,2,3;", "NBR      1.235,2,3;", "NBR      1.235,2,3;"},
        {"BOZ      1500,1400,12,-15;", "BOZ      1500,1400,12,-15,172.5;",
         "BOZ      1500,1400,12,-15,172.5;"},
        {"KN       1500,2,PLI1,1300,175,1;", "KN       1500,2,PLI1,1300,-15,1;",
         "KN       1500,2,PLI1,1300,175,1;"},
        {"PP       100,100,0,112;", "PP       5900,100,0,212,0.000,160;",
         "PP       100,100,0,112,0.000,0;"},
        {"TXT // MP       700,500,50,0,125;", "TXT // MP       5300,500,50.000,0,125,160;",
         "TXT // MP       700,500,50.000,0,125,0;"},
        {"PP       3800,700,0,0;", "PP       2200,700,0,0,0.000,160;",
         "PP       3800,700,0,0,0.000,0;"},
        {"PLA1     6000,2800,15,0,0,3,OSB;", "PLA1     6000,2800,15,0,0,3,OSB,175;",
         "PLA1     6000,2800,15,0,0,3,OSB,-15;"},
        {"MP       1500,1400,40,0,0;", "MP       4500,1400,40.000,0,0,160;",
         "MP       1500,1400,40.000,0,0,0;"},
        {"SLA2     1250,2800,12.5,0,0,625,0,1250,0,1250,2800,625,2900,0,2800,4,Fassade;",
         "SLA2     "
         "1250,2800,12.5,6000,0,5375,0,4750,0,4750,2800,5375,2900,6000,2800,4,Fassade,-15;",
         "SLA2     1250,2800,12.5,0,0,625,0,1250,0,1250,2800,625,2900,0,2800,4,Fassade,-15;"},
    };
    CZavFile file;
    ASSERT_TRUE(Load(
        file, ReadBytes(std::filesystem::path(ZAV_TEST_DATA) / ".." / "examples" / "wall.zav")));
    const std::vector<std::string> read = Lines(file);
    file.TurnElement();
    const std::vector<std::string> turned = Lines(file);
    file.TurnElement();
    const std::vector<std::string> back = Lines(file);
    ASSERT_EQ(turned.size(), read.size());
    ASSERT_EQ(back.size(), read.size());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszRead);
        const auto at = std::find(read.begin(), read.end(), std::string(c.pszRead));
        ASSERT_NE(at, read.end()) << "not a line of the example";
        const size_t i = static_cast<size_t>(at - read.begin());
        EXPECT_EQ(turned[i], c.pszTurned);
        EXPECT_EQ(back[i], c.pszBack);
    }
    file.DeleteContents(false);
}
