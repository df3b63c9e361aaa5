// What a turn of the element writes, with the real record classes: the
// lines of one element read, turned and turned back, compared line by line.
#include "ZavTestHelpers.h"

#include "platform/PrivateProfile.h"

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
