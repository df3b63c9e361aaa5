// The nail records' lines in every form the files show (blank runs, tabs,
// missing ";", empty fields, odd numbers): read through the element reader
// they write back byte for byte, and each rebuild gives a fixed text.
#include "NailTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct LineCase
{
    const char* pszLine;    // as the file holds it
    const char* pszWritten; // as the element writes it back; null: not pinned
    const char* pszRebuilt; // the record's text after Recalculate
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.pszLine; }

// The record the line stands for: an NR, an NBR behind a row, or an NC.
C3DObject* RecordOf(CZavFile& file, const std::string& line)
{
    const size_t nKeyword = line.find_first_of(" \t;,");
    const std::string keyword = line.substr(0, nKeyword);
    const int nTyp = keyword == "NR" ? ZavTyp::kNR : keyword == "NBR" ? ZavTyp::kNBR : ZavTyp::kNC;
    const auto all = All<C3DObject>(file, nTyp);
    return all.empty() ? nullptr : all.back();
}

class NailLineRebuild : public NailFileTest, public ::testing::WithParamInterface<LineCase>
{};

TEST_P(NailLineRebuild, RoundTripsAndRebuildsToAFixedText)
{
    const LineCase& c = GetParam();
    const std::string line = c.pszLine;
    const bool bNail = line.rfind("NBR", 0) == 0;
    const std::string host = line.rfind("NC", 0) == 0 ? "BT4     0,0,0,3000,60,160,1;\r\n"
                                                      : "PLI1    0,0,160,3000,2800,15,1;\r\n";
    const std::string head = host + (bNail ? "NR       0,0,1000,0,100,4;\r\n" : "");
    CZavFile file;
    ASSERT_TRUE(Load(file, head + line + "\r\n"));
    const std::string written = Output(file);
    if (c.pszWritten) // a line of no field at all: only stable
    {
        EXPECT_EQ(written, head + c.pszWritten + "\r\n");
    }
    CZavFile again;
    ASSERT_TRUE(Load(again, written));
    EXPECT_EQ(Output(again), written) << "what the element wrote reads back byte for byte";
    C3DObject* p = RecordOf(file, line);
    ASSERT_NE(p, nullptr);
    p->Recalculate();
    EXPECT_EQ(S(p->GetText()), c.pszRebuilt);
    file.DeleteContents(false);
    again.DeleteContents(false);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NailLineRebuild,
    ::testing::Values(
        LineCase{"NR       100,250,2400,250,150,3;", "NR       100,250,2400,250,150,3;",
                 "NR       100,250,2400,250,150,3;"},
        LineCase{"NR 1.50,-0,1e3,4.000,5,6;", "NR       1.50,-0,1e3,4.000,5,6;",
                 "NR       1.5,0,1000,4,5,6;"},
        LineCase{"NR\t1\t2\t3\t4\t5\t6;", "NR       1\t2\t3\t4\t5\t6;", "NR       1,2,3,4,5,6;"},
        LineCase{"NR  1,2,3,4,5,6", "NR       1,2,3,4,5,6;", "NR       1,2,3,4,5,6;"},
        LineCase{"NR 1,,2,3,4,5,9.9;", "NR       1,,2,3,4,5,9.9;", "NR       1,2,3,4,5,9;"},
        LineCase{"NR 10,20;", "NR       10,20;", "NR       10,20,0,0,0,0;"},
        LineCase{"NR 0.1234567,-1e-7,1e20,3,0.5,-2.7 ;",
                 "NR       0.1234567,-1e-7,1e20,3,0.5,-2.7 ;",
                 "NR       0.1235,0,100000000000000000000,3,0.5,-2;"},
        LineCase{"NR       1,2,3,4,5,6,7,8;", "NR       1,2,3,4,5,6,7,8;", "NR       1,2,3,4,5,6;"},
        LineCase{"NR;", nullptr, "NR       0,0,0,0,0,0;"},
        LineCase{"NBR      1.23456,2,3;", "NBR      1.23456,2,3;", "NBR      1.235,2,3;"},
        LineCase{"NBR 1.50,-0,1e3;", "NBR      1.50,-0,1e3;", "NBR      1.5,0,1000;"},
        LineCase{"NBR\t1 2 3", "NBR      1 2 3;", "NBR      1,2,3;"},
        LineCase{"NBR 1,,2,3;", "NBR      1,,2,3;", "NBR      1,2,3;"},
        LineCase{"NBR 12.5;", "NBR      12.5;", "NBR      12.5,0,0;"},
        LineCase{"NBR  -0.0004,0.0005,-4.9;", "NBR      -0.0004,0.0005,-4.9;",
                 "NBR      0,0.001,-4;"},
        LineCase{"NBR;", nullptr, "NBR      0,0,0;"},
        LineCase{"NC       P1,P2,P3,P4,P5,Bezeichnung;",
                 "TXT // NC       P1,P2,P3,P4,P5,Bezeichnung;",
                 "NC       P1,P2,P3,P4,P5,Bezeichnung;"},
        LineCase{"NC  1.50,-0,1e3;", "TXT // NC       1.50,-0,1e3;", "NC       1.50,-0,1e3,,,;"},
        LineCase{"NC A,,B", "TXT // NC       A,,B;", "NC       A,B,,,,;"},
        LineCase{"NC\tX Y\tZ;", "TXT // NC       X Y\tZ;", "NC       X,Y,Z,,,;"},
        LineCase{"NC 1,2,3,4,5,6,7;", "TXT // NC       1,2,3,4,5,6,7;", "NC       1,2,3,4,5,6;"},
        LineCase{"NC ,,,,,;", "TXT // NC       ,,,,,;", "NC       ,,,,,;"},
        LineCase{"NC;", nullptr, "NC       ,,,,,;"}));
} // namespace
