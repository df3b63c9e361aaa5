// Reading and rebuilding NR and NBR record lines, directly and through the
// element reader.
#include "NailTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Reads NR and NBR lines into rows and nails and checks the values, the validity code and the text
// that come out. Two tables of lines drive the parameterised tests; other tests alter one record
// by SetFromValues, SetPropertyValue or Recalculate and watch which of text, values and points
// follow. The NailFileTest cases mostly load whole byte strings, compare Output with them and look
// at the boxes recorded by m_sink. A test that loads a plain CZavFile ends with
// DeleteContents(false); TestElement makes that call in its destructor.
struct RowCase
{
    const char* pszLine;
    double xa, ya, xe, ye, a;
    int i;
    bool bValid;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.pszLine; }

class NailRowReading : public ::testing::TestWithParam<RowCase>
{};

TEST_P(NailRowReading, ReadsValuesAndDivisionTest)
{
    const RowCase& c = GetParam();
    TestElement file;
    EditBoard& board = *Add<EditBoard>(file, 19, 15.0);
    CNR& row = *Add<CNR>(file, false);
    // The return value judges the spacing, not the completeness of the line: "NR 10,20;" gives
    // false, yet 10 and 20 are stored and the missing fields read as 0.
    EXPECT_EQ(row.SetFromZavLine(CString(c.pszLine), 19, &board), c.bValid);
    EXPECT_EQ(double(row.GetParamXa()), c.xa);
    EXPECT_EQ(double(row.GetParamYa()), c.ya);
    EXPECT_EQ(double(row.GetParamXe()), c.xe);
    EXPECT_EQ(double(row.GetParamYe()), c.ye);
    EXPECT_DOUBLE_EQ(double(row.GetParamA()), c.a);
    EXPECT_EQ(row.GetIndex(), c.i);
    EXPECT_EQ(row.GetUngueltig(), c.bValid ? 0 : 8);
    EXPECT_EQ(S(row.GetText()), c.pszLine) << "the line is kept as read";
    EXPECT_EQ(row.GetParentBauteil(), &board);
}

// An empty field is skipped without taking a place, so "1,,2,3,4,5,9.9" gives the spacing 5 and an
// index cut from 9.9 to 9; the x reads as 0 but keeps its place. The limit for a valid spacing
// lies between 0.0004 and 0.0006. The lowest int is written as -2147483647 - 1 because 2147483648
// by itself does not fit an int.
INSTANTIATE_TEST_SUITE_P(Lines, NailRowReading,
                         ::testing::Values(
                             // Fractions of the coordinates are kept (they were cut toward zero).
                             RowCase{"NR       100.9,-20.7,240.2,25,15.5,3;", 100.9, -20.7, 240.2,
                                     25, 15.5, 3, true},
                             RowCase{"NR 10,20;", 10, 20, 0, 0, 0, 0, false},
                             RowCase{"NR 500,500,500,500,0,1;", 500, 500, 500, 500, 0, 1, true},
                             RowCase{"NR 0,0,100,0,0.0004,1;", 0, 0, 100, 0, 0.0004, 1, false},
                             RowCase{"NR 0,0,100,0,0.0006,1;", 0, 0, 100, 0, 0.0006, 1, true},
                             RowCase{"NR 1,,2,3,4,5,9.9;", 1, 2, 3, 4, 5, 9, true},
                             RowCase{"NR x,2,3,4,5,-2.7;", 0, 2, 3, 4, 5, -2, true},
                             // Fault mended: an index beyond int was converted
                             // out of range (undefined); it saturates.
                             RowCase{"NR 1,2,3,4,5,2e20;", 1, 2, 3, 4, 5, 2147483647, true},
                             RowCase{"NR 1,2,3,4,5,-2e20;", 1, 2, 3, 4, 5, -2147483647 - 1, true}));

TEST(NailRowRecord, RecalculateKeepsFractionsAndBlankRun)
{
    CZavFile file;
    CNR row(&file, false);
    row.SetFromZavLine(CString(L"NR 100.9,-20.7,240.2,25,15.5,3;"), 104, nullptr);
    row.Recalculate();
    EXPECT_EQ(S(row.GetText()), "NR 100.9,-20.7,240.2,25,15.5,3;");
    // The text now serves as the pattern for the rebuild: the keyword and its three blanks stay,
    // while the old value 1 is dropped.
    row.SetText(CString(L"NR   1;"));
    row.SetFromValues(0, 100, 250, 2400, 250, 150, 3);
    EXPECT_EQ(S(row.GetText()), "NR   100,250,2400,250,150,3;");
}

TEST(NailRowRecord, RebuildNeverGluesKeywordToFirstValue)
{
    // Fault mended: "NR;" was rebuilt as "NR100,...", which no reader reads.
    CZavFile file;
    CNR row(&file, true);
    row.SetText(CString(L"NR;"));
    row.SetFromValues(0, 100, 250, 2400, 250, 150, 3);
    EXPECT_EQ(S(row.GetText()), "NR 100,250,2400,250,150,3;");
    row.SetDeactivated(true, true);
    row.SetFromValues(0, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(S(row.GetText()), "NR 1,2,3,4,5,6;") << "no prefix in the stored text";
    // Deactivation lives apart from the text: GetText stays the plain record, and GetOrgString
    // puts "TXT // " in front of it.
    EXPECT_EQ(S(row.GetOrgString()), "TXT // NR 1,2,3,4,5,6;");
}

// Property 1 is xa and 6 the index, matching the places of the line's fields; 7 lies past the end
// and is refused, and reading 0 yields 0.
TEST(NailRowRecord, PropertyIndexes)
{
    CZavFile file;
    CNR row(&file, true);
    row.SetText(CString(L"NR ;"));
    row.SetFromValues(0, 10, 20, 30, 40, 5, 1);
    EXPECT_TRUE(row.SetPropertyValue(1, 11));
    EXPECT_EQ(double(row.GetParamXa()), 11);
    EXPECT_EQ(double(row.GetStartPos().GetX()), 10) << "the point follows at Recalculate";
    row.Recalculate();
    EXPECT_EQ(double(row.GetStartPos().GetX()), 11);
    EXPECT_FALSE(row.SetPropertyValue(7, 1));
    EXPECT_EQ(double(row.GetPropertyValue(0)), 0);
    // An index set as a property is rounded half away from zero, 2.5 to 3 and -2.5 to -3, whereas
    // one read from a line is cut, -2.7 to -2.
    row.SetPropertyValue(6, 2.5);
    EXPECT_EQ(row.GetIndex(), 3);
    row.SetPropertyValue(6, -2.5);
    EXPECT_EQ(row.GetIndex(), -3);
}

TEST(NailRowRecord, PlacingOnBoardTakesProcessingSurface)
{
    TestElement file;
    EditBoard& inner = *Add<EditBoard>(file, 19, 15.0, 160.0); // top at 175
    EditBoard& outer = *Add<EditBoard>(file, 28, 12.0, -12.0); // bottom at -12
    CNR& row = *Add<CNR>(file, true);
    row.SetText(CString(L"NR ;"));
    row.SetFromValues(0, 0, 0, 100, 0, 25, 1);
    row.SetParentBauteil(&inner);
    // The height 999 must not win: the row takes the board's top, 160 + 15 = 175, instead of the z
    // handed in.
    row.SetPositions(0, 0, 999);
    EXPECT_EQ(double(row.GetStartZ()), 175);
    // A change of board alone moves the row to the new board's surface, with no further
    // SetPositions, and shifts it from one m_plNR list to the other.
    row.SetParentBauteil(&outer);
    EXPECT_EQ(double(row.GetStartZ()), -12);
    EXPECT_EQ(inner.m_plNR->GetCount(), 0) << "the old board let the row go";
    EXPECT_EQ(outer.m_plNR->GetCount(), 1);
}

struct NailCase
{
    const char* pszLine;
    double x, y;
    int i;
};
void PrintTo(const NailCase& c, std::ostream* os) { *os << c.pszLine; }

class NailReading : public ::testing::TestWithParam<NailCase>
{};

TEST_P(NailReading, ReadsXYI)
{
    const NailCase& c = GetParam();
    CZavFile file;
    CNBR nail(&file);
    nail.SetFromZavLine(CString(c.pszLine));
    EXPECT_EQ(double(nail.GetParamX()), c.x);
    EXPECT_EQ(double(nail.GetParamY()), c.y);
    EXPECT_EQ(nail.GetIndex(), c.i);
    EXPECT_EQ(S(nail.GetText()), c.pszLine);
}

// "NBR 12.5;" leaves y and i at 0, the empty field in "1,,2,3" takes no place, and -4.9 is cut to
// -4. Reading keeps 1.23456 in full; rounding comes with a rebuild.
INSTANTIATE_TEST_SUITE_P(
    Lines, NailReading,
    ::testing::Values(NailCase{"NBR 12.5,30,4;", 12.5, 30, 4}, NailCase{"NBR 12.5;", 12.5, 0, 0},
                      NailCase{"NBR a,2,3;", 0, 2, 3}, NailCase{"NBR 1,2,4.9;", 1, 2, 4},
                      NailCase{"NBR 1,2,-4.9;", 1, 2, -4}, NailCase{"NBR 1,,2,3;", 1, 2, 3},
                      NailCase{"NBR     1.23456,2,3;", 1.23456, 2, 3}));

TEST(NailRecord, RebuildKeepsBlanksAndNeverGlues)
{
    CZavFile file;
    CNBR nail(&file);
    nail.SetFromZavLine(CString(L"NBR     1.23456,2,3;"));
    // Rebuilding rounds to three decimals, so 1.23456 becomes 1.235, and leaves the run of five
    // blanks as it was.
    nail.Recalculate();
    EXPECT_EQ(S(nail.GetText()), "NBR     1.235,2,3;");
    nail.SetText(CString(L"NBR 1,2,3;"));
    // -0.0001 rounds to zero at three decimals and must come out as 0, without a minus sign.
    nail.SetFromValues(0, 10, -0.0001, 7);
    EXPECT_EQ(S(nail.GetText()), "NBR 10,0,7;");
    // Fault mended: "NBR;" was rebuilt as "NBR12.5,30,4;".
    nail.SetText(CString(L"NBR;"));
    nail.SetFromValues(0, 12.5, 30, 4);
    EXPECT_EQ(S(nail.GetText()), "NBR 12.5,30,4;");
    // SetFromValues needs an existing line to write into; on a nail without one it leaves x at 0,
    // so a caller has to set a text first.
    CNBR empty(&file);
    empty.SetFromValues(0, 1, 2, 3);
    EXPECT_TRUE(empty.GetText().IsEmpty());
    EXPECT_EQ(double(empty.GetParamX()), 0) << "no line, no change";
}

TEST(NailRecord, InfoTextAndProperties)
{
    CZavFile file;
    CNBR nail(&file);
    nail.SetFromZavLine(CString(L"NBR 1.5,-2,3;"));
    nail.SetRowStart(100, 200);
    EXPECT_NE(S(nail.GetInfoText()).find("x: 1.5,  y: -2,  i: 3"), std::string::npos);
    EXPECT_TRUE(nail.SetPropertyValue(3, 2.5));
    EXPECT_EQ(nail.GetIndex(), 3);
    // On a nail, property 1 is the row's start x and not the nail's own x: it replaces the 100
    // given by SetRowStart.
    EXPECT_TRUE(nail.SetPropertyValue(1, 7));
    EXPECT_EQ(double(nail.GetRowXa()), 7);
    EXPECT_FALSE(nail.SetPropertyValue(4, 1));
    EXPECT_EQ(S(nail.GetText()), "NBR 1.5,-2,3;") << "properties leave the line";
}

// ---- through the reader ------------------------------------------------------

const char* const kRows = "PLI1    0,0,160,3000,2800,15,1;\r\n"
                          "NR       100.9,-20.7,240.2,25,15.5,3;\r\n"
                          "NBR      1.23456,2,3;\r\n"
                          "TXT // NBR      12.5,30,4;\r\n"
                          "NR       0,0,1000,0,100,4;\r\n"
                          "NBR      5,5,5;\r\n";

// A nail belongs to the last NR line before it, so the first row owns two, one of them behind "TXT
// // ", and the second row owns one. The board's z of 160 and height of 15 put the first row at
// 175.
TEST_F(NailFileTest, RowsAndNailsLoadInFileOrderAndRoundTrip)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kRows));
    const auto rows = All<CNR>(file, ZavTyp::kNR);
    const auto nails = All<CNBR>(file, ZavTyp::kNBR);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(nails.size(), 3u);
    EXPECT_EQ(rows[0]->GetNailCount(), 2);
    EXPECT_EQ(rows[1]->GetNailCount(), 1);
    EXPECT_EQ(nails[0]->GetRow(), rows[0]);
    EXPECT_EQ(nails[1]->GetRow(), rows[0]);
    EXPECT_TRUE(nails[1]->IsDeactivated());
    EXPECT_EQ(nails[0]->GetParentBauteil(), rows[0]->GetParentBauteil())
        << "a nail's part is the row's board";
    EXPECT_EQ(double(nails[0]->GetRowXa()), 100.9);
    EXPECT_EQ(double(rows[0]->GetStartZ()), 175) << "the top of an inner board";
    EXPECT_EQ(double(nails[0]->GetParamZ()), 175);
    // 1.23456 comes back with its five decimals: loading and saving pass the line through, while
    // Recalculate would shorten it to 1.235.
    EXPECT_EQ(Output(file), kRows);
    EXPECT_TRUE(m_sink.Boxes().empty());
    file.DeleteContents(false);
}

TEST_F(NailFileTest, EditorFormIsStableAcrossSaves)
{
    // The file line in normal form gains the reader's blank once; what the
    // editor wrote reads back and writes back byte for byte.
    CZavFile file;
    // Six blanks follow NR and five follow NBR here; the first save writes seven and six, and the
    // second save must add none.
    ASSERT_TRUE(
        Load(file, "PLI1    0,0,0,10,10,1,1;\r\nNR      1,2,3,4,5,6;\r\nNBR     1,2,3;\r\n"));
    const std::string once = Output(file);
    EXPECT_EQ(once, "PLI1    0,0,0,10,10,1,1;\r\nNR       1,2,3,4,5,6;\r\nNBR      1,2,3;\r\n");
    CZavFile again;
    ASSERT_TRUE(Load(again, once));
    EXPECT_EQ(Output(again), once);
    file.DeleteContents(false);
    again.DeleteContents(false);
}

TEST_F(NailFileTest, ZeroSpacingRowStaysRowAndIsReportedOncePerLoad)
{
    // Faults mended: the row was turned into a "TXT " comment on save, and
    // each one stopped the load with a modal box of its own.
    const std::string bytes = "PLI1    0,0,0,10,10,1,1;\r\n"
                              "NR       10,20;\r\n"
                              "NBR      1,2,3;\r\n"
                              "NR       0,0,50,0,0,2;\r\n";
    CZavFile file;
    ASSERT_TRUE(Load(file, bytes));
    const auto rows = All<CNR>(file, ZavTyp::kNR);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->GetUngueltig(), 8);
    EXPECT_EQ(rows[1]->GetUngueltig(), 8);
    EXPECT_EQ(rows[0]->GetPositionCount(), 0);
    EXPECT_EQ(Output(file), bytes);
    const auto boxes = m_sink.Boxes();
    // Two bad rows share one box: its caption and quoted line come from the first, and the text
    // gives the count of 2.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(S(boxes[0].m_strCaption), "Error (div 0)  NagelR[1]");
    EXPECT_NE(S(boxes[0].m_strText).find("NR       10,20;"), std::string::npos);
    EXPECT_NE(S(boxes[0].m_strText).find("2 records"), std::string::npos);
    // Undo re-reads the element without a box.
    m_sink.Clear();
    file.PushUndo();
    rows[1]->SetText(CString(L"NR       0,0,60,0,0,2;"));
    file.Undo();
    EXPECT_TRUE(m_sink.Boxes().empty());
    file.DeleteContents(false);
}

TEST_F(NailFileTest, NailsWithoutRowStayText)
{
    const std::string bytes = "PLI1    0,0,0,10,10,1,1;\r\nNBR      1,2,3;\r\n";
    CZavFile file;
    ASSERT_TRUE(Load(file, bytes));
    // A nail needs a row to hang on, so the lone NBR line yields no CNBR object; its text is still
    // held and written back in place.
    EXPECT_TRUE(All<CNBR>(file, ZavTyp::kNBR).empty());
    EXPECT_EQ(Output(file), bytes);
    file.DeleteContents(false);
}

// Fault mended: a row read from the file kept no size of its own; it takes
// the element's, so the element's highest Z lies the element's height above
// the row, after an undo as well.
TEST_F(NailFileTest, RowTakesTheElementsSizeBeforeItReadsItsLine)
{
    CZavFile file;
    // The height is the telling value: the board shares the element's 6000 by 2800 but is 15 high,
    // so a row height of 160 points to the ELM line.
    ASSERT_TRUE(Load(file, "ELM     6000,2800,160,1;\r\n"
                           "PLI1    0,0,0,6000,2800,15,1;\r\n"
                           "NR       100,50,5900,50,150,1;\r\n"));
    const auto rows = All<CNR>(file, ZavTyp::kNR);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(double(rows[0]->GetLaenge()), 6000.0);
    EXPECT_EQ(double(rows[0]->GetBreite()), 2800.0);
    EXPECT_EQ(double(rows[0]->GetHoehe()), 160.0);
    EXPECT_FALSE(rows[0]->IsInModulList());
    EXPECT_EQ(double(file.m_rMaxZ), double(rows[0]->GetZLU()) + 160.0);
    // An undo reads the row again with the element's size, in place or not.
    for (bool bInPlace : {true, false})
    {
        // The mode is static and outlives this test; it goes back to true right after the undo,
        // before an ASSERT could end the test early.
        CZavFile::SetRestoreInPlace(bInPlace);
        file.PushUndo();
        All<CNR>(file, ZavTyp::kNR)[0]->SetText(CString(L"NR       100,60,5900,60,150,1;"));
        file.Undo();
        CZavFile::SetRestoreInPlace(true);
        const auto again = All<CNR>(file, ZavTyp::kNR);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(double(again[0]->GetHoehe()), 160.0) << "in place " << bInPlace;
        EXPECT_EQ(double(file.m_rMaxZ), double(again[0]->GetZLU()) + 160.0);
    }
    file.DeleteContents(false);
}

// Fault mended: a new row from the factory had no tool selection.
TEST_F(NailFileTest, NewRowHasToolSelectionOne)
{
    CZavFile file;
    std::unique_ptr<C3DObject> p(file.CreateObject(ZavTyp::kNR, nullptr, nullptr, nullptr));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetToolIndex(), 1);
}
} // namespace
