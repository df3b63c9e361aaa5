// Automatic nail rows across boards: the row layout, the pieces over the
// supporting boards, the default outline, the guards and the undo step.
#include "../../zavfile/ZavTestHelpers.h"
#include "calc/parts/GenNr.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "operations/nails/CNR.h"
#include "parts/boards/CPLX.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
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

// The rows' texts from the lowest row to the highest.
std::vector<std::wstring> RowTexts(CZavFile& file)
{
    std::vector<std::pair<double, std::wstring>> rows;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* o = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        if (CNR* r = dynamic_cast<CNR*>(o))
            rows.emplace_back(double(r->GetStartPos().GetY()), o->GetText().Str());
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::wstring> v;
    for (const auto& r : rows)
        v.push_back(r.second);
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
