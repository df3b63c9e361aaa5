// Who holds a nail: its row's list, the element's object list, copies of
// rows, deletion in any order, and the attach-to-row operation.
#include "NailTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A board, a row starting at x 100, y 50, and three nails with distinct values so that each can be
// told apart. The board lies at 160 and is 15 thick, so nails on its top sit at 175.
const char* const kElement = "PLI1    0,0,160,3000,2800,15,1;\r\n"
                             "NR       100,50,1000,50,100,1;\r\n"
                             "NBR      1,1,1;\r\n"
                             "NBR      2,2,2;\r\n"
                             "NBR      3,3,3;\r\n";

// A snapshot of the row's list in its order. Later changes to the row do not reach it, so tests
// can compare the order before and after; the nails still belong to the element.
std::vector<CNBR*> NailsOf(CNR* pRow)
{
    std::vector<CNBR*> v;
    CObList* pList = pRow->GetNBRList();
    // GetNext returns the current entry and moves pos on, so the loop has no step of its own.
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        v.push_back(static_cast<CNBR*>(pList->GetNext(pos)));
    return v;
}

TEST_F(NailFileTest, AttachToRowOrderAndOrigin)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    CNR* pRow = All<CNR>(file, ZavTyp::kNR).at(0);
    const auto read = NailsOf(pRow);
    CNBR* pFront = Add<CNBR>(file);
    // No predecessor puts the nail at the head of the row; otherwise it goes right behind the nail
    // given, as pMiddle does behind read[0].
    pFront->AttachToRow(pRow, nullptr);
    CNBR* pMiddle = Add<CNBR>(file);
    pMiddle->AttachToRow(pRow, read[0]);
    const auto now = NailsOf(pRow);
    ASSERT_EQ(now.size(), 5u);
    EXPECT_EQ(now[0], pFront);
    EXPECT_EQ(now[1], read[0]);
    EXPECT_EQ(now[2], pMiddle);
    for (CNBR* p : now)
    {
        // The joined nails had no place of their own: the row gives them its start, 100 and 50,
        // the height 160 + 15 = 175, and its part.
        EXPECT_EQ(double(p->GetRowXa()), 100);
        EXPECT_EQ(double(p->GetRowYa()), 50);
        EXPECT_EQ(double(p->GetParamZ()), 175);
        EXPECT_EQ(p->GetParentBauteil(), pRow->GetParentBauteil());
    }
    // Attached again behind another nail it moves; it is never listed twice.
    pFront->AttachToRow(pRow, read[2]);
    EXPECT_EQ(NailsOf(pRow).back(), pFront);
    EXPECT_EQ(NailsOf(pRow).size(), 5u);
    // No row: the nail leaves its part and its row.
    pMiddle->AttachToRow(nullptr, nullptr);
    EXPECT_EQ(pMiddle->GetParentBauteil(), nullptr);
    EXPECT_EQ(pMiddle->GetRow(), nullptr);
    EXPECT_EQ(NailsOf(pRow).size(), 4u);
    file.DeleteContents(false);
}

TEST_F(NailFileTest, JoiningNailPlacesNailsMovedApart)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    CNR* pRow = All<CNR>(file, ZavTyp::kNR).at(0);
    CNBR* pMoved = NailsOf(pRow)[0];
    // Changes this nail's own x only; the row still starts at 100.
    pMoved->SetPropertyValue(1, 7);
    EXPECT_EQ(double(pMoved->GetRowXa()), 7) << "drawn apart until the row places it";
    // Another nail joining makes the row place all its nails, so the moved one goes back from 7 to
    // 100. The height set below is put right the same way, from 5 to 175.
    Add<CNBR>(file)->AttachToRow(pRow, nullptr);
    EXPECT_EQ(double(pMoved->GetRowXa()), 100);
    pMoved->SetParamZ(5);
    Add<CNBR>(file)->AttachToRow(pRow, nullptr);
    EXPECT_EQ(double(pMoved->GetParamZ()), 175);
    file.DeleteContents(false);
}

TEST_F(NailFileTest, NailMovedToAnotherRowLeavesTheFirst)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, std::string(kElement) + "NR       0,0,10,0,5,2;\r\n"));
    const auto rows = All<CNR>(file, ZavTyp::kNR);
    // The middle nail, so the first row has to close the gap between two that stay.
    CNBR* pNail = NailsOf(rows[0])[1];
    pNail->AttachToRow(rows[1], nullptr);
    EXPECT_EQ(rows[0]->GetNailCount(), 2);
    EXPECT_EQ(rows[1]->GetNailCount(), 1);
    // The x is now the second row's start, 0, no longer 100.
    EXPECT_EQ(double(pNail->GetRowXa()), 0);
    file.DeleteContents(false);
}

TEST_F(NailFileTest, CopiedRowBringsNailsAndEntersThemIntoTheElement)
{
    // Fault mended: the copy's nails were in no object list: not written,
    // not deleted with the element.
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    CNR* pRow = All<CNR>(file, ZavTyp::kNR).at(0);
    // The clone has nails of its own but stands outside the element until InsertObject.
    auto* pCopy = static_cast<CNR*>(file.CloneObject(pRow));
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->GetNailCount(), 3);
    EXPECT_EQ(pCopy->GetPositionCount(), pRow->GetPositionCount());
    const auto src = NailsOf(pRow), copy = NailsOf(pCopy);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NE(copy[i], src[i]);
        EXPECT_EQ(S(copy[i]->GetText()), S(src[i]->GetText()));
        // A nail still pointing to the source row would tie the copy to the wrong row.
        EXPECT_EQ(copy[i]->GetRow(), pCopy);
    }
    // Only the row is passed in; its three nails must enter with it, making 3 + 3 = 6.
    ASSERT_TRUE(file.InsertObject(ZavEdit::kInsert, nullptr, pCopy, pRow, false));
    EXPECT_EQ(All<CNBR>(file, ZavTyp::kNBR).size(), 6u);
    const std::string out = Output(file);
    // 33 is the length of the board's line with its line break, so the rest is the row and its
    // nails. Changing that line in kElement means changing this number.
    EXPECT_EQ(out.substr(std::string(kElement).size()), std::string(kElement).substr(33))
        << "the copy is written behind its source, with its nails";
    file.DeleteContents(false);
}

TEST_F(NailFileTest, CopyNeverInsertedIsDeletedWithItsNails)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    // Counted after loading, so the difference is the copy's nails alone.
    const int nBefore = CNBR::GetInstanceCount();
    C3DObject* pCopy = file.CloneObject(All<CNR>(file, ZavTyp::kNR).at(0));
    EXPECT_EQ(CNBR::GetInstanceCount(), nBefore + 3);
    // Never inserted, the copy belongs to the test, and deleting the row must free its nails too.
    delete pCopy;
    EXPECT_EQ(CNBR::GetInstanceCount(), nBefore);
    file.DeleteContents(false);
}

TEST_F(NailFileTest, DeletingElementRowOrNailFreesEachOnce)
{
    // Fault mended: the row deleted the nails that the element deleted too.
    const int nNails = CNBR::GetInstanceCount();
    const int nRows = CNR::GetInstanceCount();
    {
        CZavFile file;
        ASSERT_TRUE(Load(file, kElement));
        // A nail moved in front of its row is freed first while emptying.
        CNBR* pLast = All<CNBR>(file, ZavTyp::kNBR).back();
        // Only the element's order changes; the row still lists the nail. Freeing the nail must
        // therefore take it out of the row's list, or the row would later reach a freed object.
        file.GetObjectList()->RemoveObject(pLast);
        file.GetObjectList()->AddHead(pLast);
        file.DeleteContents(false);
    }
    {
        CZavFile file;
        ASSERT_TRUE(Load(file, kElement));
        CNR* pRow = All<CNR>(file, ZavTyp::kNR).at(0);
        // Deleting one nail leaves the row with two; deleting the row then takes those along.
        file.DeleteObject(NailsOf(pRow)[1], false);
        EXPECT_EQ(pRow->GetNailCount(), 2);
        EXPECT_EQ(Output(file).find("NBR      2,2,2;"), std::string::npos);
        file.DeleteObject(pRow, false);
        EXPECT_TRUE(All<CNBR>(file, ZavTyp::kNBR).empty());
        file.DeleteContents(false);
    }
    EXPECT_EQ(CNBR::GetInstanceCount(), nNails);
    EXPECT_EQ(CNR::GetInstanceCount(), nRows);
}

TEST_F(NailFileTest, ReattachPutsNailBackAtItsPlace)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    CNR* pRow = All<CNR>(file, ZavTyp::kNR).at(0);
    const auto before = NailsOf(pRow);
    pRow->SetPropertyValue(1, 300);
    pRow->Recalculate();
    file.ReattachObject(before[1]);
    // Compares pointers and order, so the nail must be the same object between the same neighbours
    // and listed once.
    EXPECT_EQ(NailsOf(pRow), before);
    EXPECT_EQ(double(before[1]->GetRowXa()), 300) << "the row placed its nails again";
    file.DeleteContents(false);
}

TEST_F(NailFileTest, RowPassesDeactivationAndHidingToNails)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    CNR* pRow = All<CNR>(file, ZavTyp::kNR).at(0);
    // The row was loaded active, so this toggle deactivates it.
    pRow->ToggleDeactivated(true);
    for (CNBR* p : NailsOf(pRow))
        EXPECT_TRUE(p->IsDeactivated());
    pRow->SetHidden(true);
    for (CNBR* p : NailsOf(pRow))
        EXPECT_TRUE(p->IsHidden());
    // The nails are hidden by now as well: hiding does not keep them out of the file, and
    // deactivation shows as the prefix on each nail's own line.
    EXPECT_NE(Output(file).find("TXT // NBR      2,2,2;"), std::string::npos);
    file.DeleteContents(false);
}
} // namespace
