// Header store: line lookups and shifts, dimensions, replacing the records
// and applying them again (zero point, bounds).
#include "ZavTestHelpers.h"

#include "../core/ProgramFolderFixture.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

TEST(CZavFileHeader, EmptyStoreAndShifts)
{
    CZavFile file;
    EXPECT_EQ(file.GetLastHeaderLine(), INT_MIN);
    EXPECT_TRUE(file.GetHeaderLine(1).IsEmpty());
    file.ShiftHeaderLines(1, true);
    file.SetHeaderRecord(0, CString(L"VERSION 3.2;"), 1);
    file.SetHeaderRecord(1, CString(L"ANR     1;"), 2);
    file.SetHeaderRecord(8, CString(L"WNP     A;"), 40);
    file.SetHeaderRecord(9, CString(L"X"), 5);
    file.ShiftHeaderLines(20, false);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[8], 39);
    file.ShiftHeaderLines(1, false);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[0], 1);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[1], 1);
    // Two entries on one line: the lower slot wins.
    EXPECT_EQ(file.GetHeaderLine(1), CString(L"VERSION 3.2;"));
    file.ShiftHeaderLines(20, true);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[8], 39);
    file.ShiftHeaderLines(39, true);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[8], 40);
    EXPECT_EQ(file.GetLastHeaderLine(), 40);
}

TEST(CZavFileHeader, DimensionsRebuildTheElmRecord)
{
    CZavFile file;
    EXPECT_TRUE(file.SetElementLength(6000));
    EXPECT_TRUE(file.SetElementWidth(2500));
    EXPECT_TRUE(file.SetElementHeight(160.5));
    EXPECT_EQ(file.GetHeaderRecords().m_astrText[7], CString(L"ELM     6000,2500,160.5,0;"));
    EXPECT_TRUE(file.SetElementWidth(0));
    EXPECT_FALSE(file.SetElementWidth(-1));
    EXPECT_EQ(file.GetHeaderRecords().m_astrText[7], CString(L"ELM     6000,0,160.5,0;"));
}

TEST(CZavFileHeader, ReplacingRecordsPlacesThemAndAppliesValues)
{
    CZavFile file;
    CZavHeaderRecords records;
    records.m_astrText[0] = L"VERSION   3.51 ED;";
    records.m_anLine[0] = 1;
    records.m_astrText[1] = L"ANR     17;";
    records.m_anLine[1] = 2;
    records.m_astrText[6] = L"ELA     aussen;";
    records.m_astrText[7] = L"ELM     6000,2800,160,1;";
    file.SetHeaderRecords(records);
    for (int i = 2; i < 9; ++i)
        EXPECT_EQ(file.GetHeaderRecords().m_anLine[i], i + 1);
    EXPECT_EQ(file.GetOrderNumber(), 17);
    EXPECT_EQ(file.GetSide(), 1);
    EXPECT_EQ(double(file.GetElementWidth()), 2800.0);
    EXPECT_EQ(file.GetElementCount(), 1);
    EXPECT_EQ(file.FormatHeaderSummary(), CString(L"VERSION 3.51ED"));
    EXPECT_FLOAT_EQ(file.GetVersion(), 3.51f);
}

// A second record of a header keyword takes the slot; the first used to have
// no holder and was missing from the saved file.
TEST_F(ZavFileTest, RepeatedHeaderKeywordKeepsTheReplacedLine)
{
    const std::string bytes = "VERSION 3.2;\r\nELM     6000,2800,160,1;\r\nTXT     a;\r\n"
                              "ELA     INNEN;\r\nELM     5000,2500,140,2;\r\nTXT     b;\r\n"
                              "ELM     4000,2000,120,3;\r\nTXT     c;\r\n";
    CZavFile file;
    ASSERT_TRUE(Load(file, bytes));
    EXPECT_EQ(Output(file), bytes);
    // The last record's values and text win, as before.
    EXPECT_EQ(double(file.GetElementLength()), 4000.0);
    EXPECT_EQ(file.GetElementCount(), 3);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[7], 7);
    EXPECT_EQ(file.GetRepeatedHeaderLineCount(), 2);
    ASSERT_FALSE(m_sink.Boxes().empty());
    EXPECT_NE(m_sink.LastText().Find(L"2 of them are header records"), -1);
    // The kept lines are unknown records on their own lines; an undo
    // re-read keeps them as well.
    EXPECT_EQ(ObjectAt(file, 0)->GetTyp(), ZavTyp::kUnknown);
    EXPECT_EQ(ObjectAt(file, 0)->GetId(), 2u);
    file.PushUndo();
    file.Undo();
    EXPECT_EQ(Output(file), bytes);
    file.DeleteContents(false);
}

TEST(CZavFileIds, NextObjectIdNeverRepeats)
{
    CZavFile file;
    auto* p = new TestOp(&file, ZavTyp::kTXT);
    p->SetId(40);
    file.GetObjectList()->AddTail(p);
    EXPECT_EQ(file.NextObjectId(), 41);
    // Called again with no object added in between: the next one.
    EXPECT_EQ(file.NextObjectId(), 42);
    auto* q = new TestOp(&file, ZavTyp::kTXT);
    q->SetId(50);
    file.GetObjectList()->AddTail(q);
    EXPECT_EQ(file.NextObjectId(), 51);
    file.DeleteContents(false);
}

namespace
{
// An element in a program folder whose NullPunkt.INI names the corner ECKE
// as zero point 3; its bottom plate runs from x 500 to 4500.
class HeaderApplyTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        WriteProgramFile("NullPunkt.INI", "[deu]\r\nECKE=3\r\n");
        const std::filesystem::path path = m_root / "e.zav";
        std::ofstream(path, std::ios::binary) << "VERSION 3.2;\r\n"
                                                 "ELM     6000,2800,160,1;\r\n"
                                                 "WNP     ECKE;\r\n"
                                                 "UG       4000,60,160,500,0,2,Schwelle,0;\r\n";
        ASSERT_TRUE(m_file.Load(CString(path.wstring()), nullptr, nullptr));
    }
    void TearDown() override
    {
        CZavFile::SetRestoreInPlace(true);
        m_file.DeleteContents(false);
        ProgramFolderTest::TearDown();
    }
    C3DObject* Plate() { return static_cast<C3DObject*>(m_file.GetObjectList()->GetHead()); }
    CZavFile m_file;
};
} // namespace

// Fault mended: the zero point's name was looked up with the record's ";",
// so every undo, redo and header replacement set the zero point to -1.
TEST_F(HeaderApplyTest, ZeroPointSurvivesHeaderReplacementUndoAndRedo)
{
    ASSERT_EQ(m_file.GetZeroPoint(), 3);
    m_file.SetHeaderRecords(m_file.GetHeaderRecords());
    EXPECT_EQ(m_file.GetZeroPoint(), 3);
    for (bool bInPlace : {true, false})
    {
        CZavFile::SetRestoreInPlace(bInPlace);
        m_file.PushUndo();
        Plate()->SetText(CString(L"UG       4000,60,160,500,0,3,Schwelle,0;"));
        m_file.Undo();
        EXPECT_EQ(m_file.GetZeroPoint(), 3) << "undo, in place " << bInPlace;
        m_file.Redo();
        EXPECT_EQ(m_file.GetZeroPoint(), 3) << "redo, in place " << bInPlace;
    }
}

// Fault mended: applying the header records left the bounds and the frame
// height as they were; after an undo they were those of the objects alone.
TEST_F(HeaderApplyTest, BoundsAndFrameHeightFollowTheAppliedHeader)
{
    ASSERT_EQ(double(m_file.m_rMinX), 0.0);
    ASSERT_EQ(double(m_file.GetMaxX()), 6000.0);
    EXPECT_TRUE(m_file.SetElementLength(8000));
    Plate()->SetHoehe(CReal(200));
    m_file.SetHeaderRecords(m_file.GetHeaderRecords());
    EXPECT_EQ(double(m_file.GetMaxX()), 8000.0);
    EXPECT_EQ(double(m_file.GetExtentX()), 8000.0);
    EXPECT_EQ(double(m_file.m_rFrameHeight), 200.0);
    for (bool bInPlace : {true, false})
    {
        CZavFile::SetRestoreInPlace(bInPlace);
        m_file.PushUndo();
        Plate()->SetText(CString(L"UG       4000,60,160,500,0,3,Schwelle,0;"));
        m_file.Undo();
        EXPECT_EQ(double(m_file.m_rMinX), 0.0) << "in place " << bInPlace;
        EXPECT_EQ(double(m_file.GetMaxX()), 8000.0) << "in place " << bInPlace;
        EXPECT_EQ(double(m_file.GetMaxY()), 2800.0) << "in place " << bInPlace;
        EXPECT_EQ(double(m_file.m_rFrameHeight), 160.0) << "in place " << bInPlace;
    }
}

// A size given as "nan" or "inf" is kept in the record and gives no size:
// the bounds are the objects', as for a size of 0, after the header is
// applied and after an undo. Fault: the NaN or infinity became the bounds.
TEST_F(HeaderApplyTest, ANonFiniteSizeLeavesTheBoundsToTheObjects)
{
    const auto expectObjectBounds = [this](const std::string& what) {
        EXPECT_EQ(double(m_file.m_rMinX), 500.0) << what;
        EXPECT_EQ(double(m_file.GetMaxX()), 4500.0) << what;
        EXPECT_EQ(double(m_file.m_rMinY), 0.0) << what;
        EXPECT_EQ(double(m_file.GetMaxY()), 60.0) << what;
        EXPECT_EQ(double(m_file.GetMaxExtent()), 4000.0) << what;
        std::vector<CString> lines;
        m_file.GetOutputLines(lines, true);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), CString(L"ELM     nan,inf,160,1;")), 1)
            << what;
    };
    CZavHeaderRecords h = m_file.GetHeaderRecords();
    h.m_astrText[7] = CString(L"ELM     nan,inf,160,1;");
    m_file.SetHeaderRecords(h);
    expectObjectBounds("applied");
    for (bool bInPlace : {true, false})
    {
        CZavFile::SetRestoreInPlace(bInPlace);
        m_file.PushUndo();
        Plate()->SetText(CString(L"UG       4000,60,160,500,0,3,Schwelle,0;"));
        m_file.Undo();
        expectObjectBounds(bInPlace ? "undo in place" : "undo by a fresh read");
    }
}
