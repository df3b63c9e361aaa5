// Automatic nail rows across boards: the row layout, the pieces over the
// supporting boards, the default outline, the guards and the undo step.
#include "../../zavfile/ZavTestHelpers.h"
#include "elementcalc/parts/GenNr.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "operations/nails/CNR.h"
#include "parts/boards/CPLX.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// A board 2500 x 1250 of layer 2 given clockwise from (0, 0), up its left
// edge first, lying on a layer-1 board of the same size without vertices.
const char* const kTwoLayers = "ELM     2500,1250,160,1;\n"
                               "PLI1     2500,1250,12.5,0,0,1,Gips;\n"
                               "PLI2     2500,1250,15,0,0,2,OSB;\n"
                               "PP       0,0,0;\n"
                               "PP       0,1250,0;\n"
                               "PP       2500,1250,0;\n"
                               "PP       2500,0,0;\n"
                               "PP       0,0,0;\n";

// The rows' texts from the lowest row to the highest, left to right.
std::vector<std::wstring> RowTexts(CZavFile& file)
{
    std::vector<std::tuple<double, double, std::wstring>> rows;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* o = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        if (CNR* r = dynamic_cast<CNR*>(o))
            rows.emplace_back(double(r->GetStartPos().GetY()), double(r->GetStartPos().GetX()),
                              o->GetText().Str());
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::wstring> v;
    for (const auto& r : rows)
        v.push_back(std::get<2>(r));
    return v;
}

// The reader writes every keyword in a column of nine.
std::string AsReadBack(const std::string& s)
{
    return std::regex_replace(s, std::regex("\n(NR|PP) +"), "\n$1       ");
}

C3DObject* FirstOfType(CZavFile& file, int nTyp)
{
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* o = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        if (o->GetTyp() == nTyp)
            return o;
    }
    return nullptr;
}

class GenNrTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    C3DObject* LoadTwoLayers()
    {
        EXPECT_TRUE(Load(m_file, kTwoLayers));
        return FirstOfType(m_file, ZavTyp::kPLI1 + 1);
    }
    CZavFile m_file;
};
} // namespace

TEST_F(GenNrTest, SevenRowsAcrossTheBoardOnTheLayerBelow)
{
    C3DObject* pli2 = LoadTwoLayers();
    ASSERT_NE(pli2, nullptr);
    const int undo = m_file.GetUndoCount();
    CString err;
    EXPECT_EQ(GenNrForBoard(&m_file, pli2, 100, -1, 20, 200, 2, 0, 1, &err), 7);
    const std::vector<std::wstring> rows = RowTexts(m_file);
    ASSERT_EQ(rows.size(), 7u);
    const int ys[7] = {20, 222, 424, 626, 828, 1030, 1232};
    for (int r = 0; r < 7; ++r)
    {
        const std::wstring y = std::to_wstring(ys[r]);
        EXPECT_EQ(rows[r], L"NR 20," + y + L",2480," + y + L",100,0;");
    }
    EXPECT_EQ(m_file.GetUndoCount(), undo + 1);
}

// GENNR used to leave its rows and the default outlines without an undo
// step: the whole change is one step now.
TEST_F(GenNrTest, RowsAndDefaultOutlineAreOneUndoStep)
{
    C3DObject* pli2 = LoadTwoLayers();
    const std::string before = Output(m_file);
    ASSERT_GT(GenNrForBoard(&m_file, pli2, 100, -1, 20, 200, 2, 0, 1), 0);
    const std::string after = Output(m_file);
    // The layer-1 board got its outline as five complete PP records.
    EXPECT_NE(after.find("PLI1     2500,1250,12.5,0,0,1,Gips;\r\nPP   0,0,12.5,0,0;\r\n"
                         "PP   2500,0,12.5,0,0;\r\nPP   2500,1250,12.5,0,0;\r\n"
                         "PP   0,1250,12.5,0,0;\r\nPP   0,0,12.5,0,0;\r\n"),
              std::string::npos)
        << after;
    m_file.Undo();
    EXPECT_EQ(Output(m_file), before);
    m_file.Redo();
    EXPECT_EQ(Output(m_file), AsReadBack(after));
}

// The default outline's vertices had no ";": the saved file reads back as
// written.
TEST_F(GenNrTest, SavedFileReadsBackAsWritten)
{
    C3DObject* pli2 = LoadTwoLayers();
    ASSERT_GT(GenNrForBoard(&m_file, pli2, 0, -1, 20, 200, 2, 3, 1), 0);
    const std::string saved = Output(m_file);
    EXPECT_NE(saved.find("NR 20,20,2480,20,100,3;"), std::string::npos); // spacing 0 -> 100
    CZavFile again;
    ASSERT_TRUE(Load(again, saved));
    EXPECT_EQ(Output(again), AsReadBack(saved));
    C3DObject* pli1 = FirstOfType(again, ZavTyp::kPLI1);
    ASSERT_NE(pli1, nullptr);
    EXPECT_EQ(static_cast<CPLX*>(pli1)->m_plPP->GetCount(), 5);
    again.DeleteContents(false);
}

// GENNR divided by a margin divisor of 0 and did not guard a row distance of
// 0: both are refused with a message and change nothing.
TEST_F(GenNrTest, GuardsRefuseDivisorZeroAndRowDistance)
{
    C3DObject* pli2 = LoadTwoLayers();
    const std::string before = Output(m_file);
    const int undo = m_file.GetUndoCount();
    struct Case
    {
        int rowDistance, divisor;
    } cases[] = {{200, 0}, {0, 2}, {-5, 2}};
    for (const Case& c : cases)
    {
        CString err;
        EXPECT_EQ(GenNrForBoard(&m_file, pli2, 100, -1, 20, c.rowDistance, c.divisor, 0, 1, &err),
                  -1);
        EXPECT_FALSE(err.IsEmpty());
    }
    EXPECT_EQ(Output(m_file), before);
    EXPECT_EQ(m_file.GetUndoCount(), undo);
}

// GENNR reported success when it made no row: it reports 0 now, and leaves
// no undo step for an unchanged element.
TEST_F(GenNrTest, NoRowsNoUndoStep)
{
    // Without its layer-1 board the layer-2 board rests on nothing.
    std::string text = kTwoLayers;
    text.erase(text.find("PLI1"), text.find("PLI2") - text.find("PLI1"));
    ASSERT_TRUE(Load(m_file, text));
    C3DObject* pli2 = FirstOfType(m_file, ZavTyp::kPLI1 + 1);
    const std::string before = Output(m_file);
    const int undo = m_file.GetUndoCount();
    EXPECT_EQ(GenNrForBoard(&m_file, pli2, 100, -1, 20, 200, 2, 0, 1), 0);
    EXPECT_EQ(Output(m_file), before);
    EXPECT_EQ(m_file.GetUndoCount(), undo);
}

namespace
{
// The layer-2 board of kTwoLayers over the given layer-1 records.
std::string OnLayer1(const std::string& layer1)
{
    std::string text = kTwoLayers;
    const size_t at = text.find("PLI1");
    text.replace(at, text.find("PLI2") - at, layer1);
    return text;
}

int RowCount(CZavFile& file) { return int(RowTexts(file).size()); }
} // namespace

TEST_F(GenNrTest, TwoSupportsWithAGapGiveTwoRowsPerLine)
{
    ASSERT_TRUE(Load(m_file, OnLayer1("PLI1     1200,1250,12.5,0,0,1,A;\n"
                                      "PLI1     1200,1250,12.5,1300,0,2,B;\n")));
    C3DObject* pli2 = FirstOfType(m_file, ZavTyp::kPLI1 + 1);
    EXPECT_EQ(GenNrForBoard(&m_file, pli2, 100, -1, 20, 200, 2, 0, 1), 14);
    const std::vector<std::wstring> rows = RowTexts(m_file);
    EXPECT_EQ(rows[0], L"NR 20,20,1180,20,100,0;");
    EXPECT_EQ(rows[1], L"NR 1320,20,2480,20,100,0;");
}

// A supporting board whose outline is left open (its left edge missing)
// has one crossing on each row line; the support pairs behind it shift, and
// one ran from its right edge back to a glue area. Fault mended: cutting
// the row span by that backward pair appended its rests without end, and
// GENNR took all memory. A backward pair supports and cuts out nothing
// now: every row line gets its row over the board beside it.
TEST_F(GenNrTest, ASupportPairShiftedOutOfOrderEndsAndSupportsNothing)
{
    ASSERT_TRUE(Load(m_file, OnLayer1("PLI1     1200,1250,12.5,0,0,1,A;\n"
                                      "PLI1     1300,1250,12.5,1200,0,2,B;\n"
                                      "PP       1200,0,0;\n"
                                      "PP       2500,0,0;\n"
                                      "PP       2500,1250,0;\n"
                                      "PP       1200,1250,0;\n"
                                      "PSF      2;\n"
                                      "PP       1300,200,0,0;\n"
                                      "PP       1850,200,0,0;\n"
                                      "PP       1850,500,0,0;\n"
                                      "PP       1300,500,0,0;\n"
                                      "PP       1300,200,0,0;\n")));
    C3DObject* pli2 = FirstOfType(m_file, ZavTyp::kPLI1 + 1);
    EXPECT_EQ(GenNrForBoard(&m_file, pli2, 100, -1, 20, 200, 2, 0, 1), 7);
    for (const std::wstring& row : RowTexts(m_file))
        EXPECT_TRUE(std::regex_match(row, std::wregex(L"NR 20,\\d+,1180,\\d+,100,0;")))
            << std::string(row.begin(), row.end());
    m_file.DeleteContents(false);
    // Rows along a stud under that board, on the first layer: the backward
    // pair lay inside the stud's span, and each cut appended it again.
    ASSERT_TRUE(Load(m_file, "ELM     6000,2800,160,1;\n"
                             "PLI1     3000,2800,12.5,0,0,1,A;\n"
                             "QS       2680,60,160,3750,60,3,S,0;\n"
                             "PLI1     3000,2800,12.5,3000,0,2,B;\n"
                             "PP       3000,0,0;\n"
                             "PP       6000,0,0;\n"
                             "PP       6000,2800,0;\n"
                             "PP       3000,2800,0;\n"
                             "PSF      2;\n"
                             "PP       3200,200,0,0;\n"
                             "PP       3800,200,0,0;\n"
                             "PP       3800,700,0,0;\n"
                             "PP       3200,700,0,0;\n"
                             "PP       3200,200,0,0;\n"));
    EXPECT_EQ(GenNrForBoard(&m_file, FirstOfType(m_file, ZavTyp::kPLI1), 150, 0, 20, 100, 2, 1, 1),
              0);
}

TEST_F(GenNrTest, ClosedCutOutsSplitRowsAndGlueAreasCanBeSkipped)
{
    // A PAF and a PSF on the layer-1 board, counter-clockwise with a vertex
    // index of the 100s (correction side 1), across the two lowest rows.
    const std::string contour = "PP       1000,0,-10,111;\n"
                                "PP       1500,0,-10,111;\n"
                                "PP       1500,300,-10,111;\n"
                                "PP       1000,300,-10,111;\n"
                                "PP       1000,0,-10,111;\n";
    for (const char* kind : {"PAF", "PSF"})
    {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(Load(m_file, OnLayer1("PLI1     2500,1250,12.5,0,0,1,A;\n" + std::string(kind) +
                                          "      2;\n" + contour)));
        C3DObject* pli2 = FirstOfType(m_file, ZavTyp::kPLI1 + 1);
        GenNrOnPlate(1, 1, &m_file, m_file.GetObjectList(), pli2, 100, -1, 20, 200, 2,
                     m_file.NextObjectId(), 0, 0);
        std::vector<std::wstring> rows = RowTexts(m_file);
        ASSERT_EQ(rows.size(), 9u);
        EXPECT_EQ(rows[0], L"NR 20,20,980,20,100,0;");
        EXPECT_EQ(rows[1], L"NR 1520,20,2480,20,100,0;");
        m_file.DeleteContents(false);
        if (std::string(kind) == "PSF")
        {
            ASSERT_TRUE(Load(
                m_file, OnLayer1("PLI1     2500,1250,12.5,0,0,1,A;\nPSF      2;\n" + contour)));
            pli2 = FirstOfType(m_file, ZavTyp::kPLI1 + 1);
            GenNrOnPlate(1, 1, &m_file, m_file.GetObjectList(), pli2, 100, -1, 20, 200, 2,
                         m_file.NextObjectId(), 0, 1);
            EXPECT_EQ(RowCount(m_file), 7); // glue areas skipped
            m_file.DeleteContents(false);
        }
    }
}

TEST_F(GenNrTest, AngleNinetyStepsVerticalRowsFromTheRight)
{
    LoadTwoLayers();
    C3DObject* pli2 = FirstOfType(m_file, ZavTyp::kPLI1 + 1);
    EXPECT_EQ(GenNrForBoard(&m_file, pli2, 100, 90, 20, 200, 2, 0, 1), 13);
    const std::vector<std::wstring> rows = RowTexts(m_file);
    EXPECT_NE(std::find(rows.begin(), rows.end(), L"NR 2480,20,2480,1230,100,0;"), rows.end());
}

TEST_F(GenNrTest, MarginDecidesBetweenOneRowAndNone)
{
    // A strip 30 high: margin 20 leaves one row in the middle; margin 40
    // none, and the second attempt with 40 / 2 finds the middle row again.
    const std::string strip = "ELM     2500,30,160,1;\n"
                              "PLI1     2500,30,12.5,0,0,1,A;\n"
                              "PLI2     2500,30,15,0,0,2,OSB;\n"
                              "PP       0,0,0;\nPP       0,30,0;\nPP       2500,30,0;\n"
                              "PP       2500,0,0;\nPP       0,0,0;\n";
    struct Case
    {
        int margin, divisor, rows;
    } cases[] = {{20, 1000, 1}, {40, 1000, 0}, {40, 2, 1}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Load(m_file, strip));
        C3DObject* pli2 = FirstOfType(m_file, ZavTyp::kPLI1 + 1);
        EXPECT_EQ(GenNrForBoard(&m_file, pli2, 100, -1, c.margin, 200, c.divisor, 0, 1), c.rows)
            << c.margin << "/" << c.divisor;
        m_file.DeleteContents(false);
    }
}

TEST_F(GenNrTest, LayerOneRowsRunAlongTheStudsOnly)
{
    ASSERT_TRUE(Load(m_file, "ELM     2500,1250,160,1;\n"
                             "QS       1250,60,160,0,0,1,S;\n"
                             "QS       1250,60,160,1200,0,2,S;\n"
                             "PLI1     2500,1250,12.5,0,0,1,A;\n"));
    C3DObject* pli1 = FirstOfType(m_file, ZavTyp::kPLI1);
    const int rows = GenNrForBoard(&m_file, pli1, 100, -1, 20, 200, 2, 0, 1);
    EXPECT_EQ(rows, 4);
    for (POSITION pos = m_file.GetObjectList()->GetHeadPosition(); pos;)
        if (CNR* r =
                dynamic_cast<CNR*>(static_cast<C3DObject*>(m_file.GetObjectList()->GetNext(pos))))
        {
            const double x = double(r->GetStartPos().GetX());
            EXPECT_EQ(x, double(r->GetEndPos().GetX()));
            EXPECT_TRUE((x > 0 && x < 60) || (x > 1200 && x < 1260)) << x;
        }
}
