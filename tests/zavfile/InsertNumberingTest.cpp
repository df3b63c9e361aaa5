// Runs of insertions and deletions: the ids read at any time, the header
// lines and the written text are those that numbering the whole element
// after every change gives; the deselection before an insertion reaches
// every selected object.
#include "EditTestObjects.h"
#include "ElementWalks.h"
#include "ZavTestHelpers.h"

#include "core/CObListCheckedDeactivated.h"
#include "zavfile/CZavRankTree.h"

#include <algorithm>
#include <random>

namespace
{
// A board that collects its operations, as boards do.
class Board : public EditBoard
{
public:
    Board(CZavFile* f, int n, double z = 0, int nTyp = 28) : EditBoard(f, nTyp, 15, z)
    {
        m_strKeyword = CString(L"PLA1 ") + CTools::IntToString(n);
        Recalculate();
    }
    void CollectInto(CPtrList* pList) override
    {
        pList->AddTail(this);
        for (C3DObject* p : m_vChildren)
            p->CollectInto(pList);
    }
    void RemoveChild(C3DObject* p) override
    {
        std::erase(m_vChildren, p);
        EditBoard::RemoveChild(p);
    }
    std::vector<C3DObject*> m_vChildren;
};

EditOp* NewOp(CZavFile& file, Board* pBoard, int n)
{
    EditOp* p = new EditOp(&file, 68, pBoard);
    p->m_strKeyword = CString(L"KN ") + CTools::IntToString(n);
    p->Recalculate();
    pBoard->m_vChildren.push_back(p);
    return p;
}

// The lines the objects take, counted plainly: every line from 1 on that
// no header record with a text holds, in list order.
std::vector<unsigned> PlainNumbering(CZavFile& file)
{
    std::vector<unsigned> v;
    unsigned nLine = 1;
    for (size_t i = 0; i < Listed(file).size(); ++i, ++nLine)
    {
        while (!file.GetHeaderLine(static_cast<int>(nLine)).IsEmpty())
            ++nLine;
        v.push_back(nLine);
    }
    return v;
}

std::vector<unsigned> Ids(CZavFile& file)
{
    std::vector<unsigned> v;
    for (C3DObject* p : Listed(file))
        v.push_back(p->GetId());
    return v;
}

std::vector<int> HeaderLines(CZavFile& file)
{
    const CZavHeaderRecords h = file.GetHeaderRecords();
    return std::vector<int>(std::begin(h.m_anLine), std::end(h.m_anLine));
}

std::vector<CString> Text(CZavFile& file)
{
    std::vector<CString> lines;
    file.GetOutputLines(lines, true);
    return lines;
}

// How a run treats the numbering between its edits.
enum class Reading
{
    Never,       // no id read until the end
    Pending,     // every id read after each edit, the numbering left pending
    AfterSettle, // the numbering done after each edit, as a draw would
};

struct Step
{
    std::vector<unsigned> ids;
    std::vector<int> headerLines;
};

struct Layout
{
    const char* pszName;
    std::vector<std::pair<int, int>> records; // slot, line
};

// One element and one seeded run of edits on it: boards with operations,
// new boards after a chosen board's block, new operations on a board, and
// deletions of operations and of whole boards.
std::vector<Step> RunEdits(CZavFile& file, const Layout& layout, unsigned nSeed, Reading reading)
{
    for (const auto& [nSlot, nLine] : layout.records)
        file.SetHeaderRecord(nSlot, CString(CZavHeaderRecords::KeywordOf(nSlot)) + CString(L" 1;"),
                             nLine);
    std::vector<Board*> boards;
    for (int i = 0; i < 12; ++i)
    {
        boards.push_back(Adopt(file, new Board(&file, i)));
        for (int k = 0; k < 2; ++k)
            Adopt(file, NewOp(file, boards.back(), 100 * i + k));
    }
    file.Rebuild(false);
    std::mt19937 rng(nSeed);
    std::vector<Step> steps;
    for (int nStep = 0; nStep < 120; ++nStep)
    {
        Board* pBoard = boards[rng() % boards.size()];
        const unsigned nKind = rng() % 6;
        if (nKind <= 1)
        {
            Board* pNew = new Board(&file, 1000 + nStep);
            file.InsertObject(ZavEdit::kInsert, nullptr, pNew, pBoard, false);
            boards.push_back(pNew);
        }
        else if (nKind <= 3)
            file.InsertObject(ZavEdit::kInsert, nullptr, NewOp(file, pBoard, 2000 + nStep), nullptr,
                              false);
        else if (nKind == 4 && !pBoard->m_vChildren.empty())
            file.DeleteObject(pBoard->m_vChildren[rng() % pBoard->m_vChildren.size()], false);
        else if (nKind == 5 && boards.size() > 4)
        {
            std::erase(boards, pBoard);
            file.DeleteObject(pBoard, false);
        }
        if (reading == Reading::AfterSettle)
            file.GetDrawList();
        if (reading != Reading::Never)
            steps.push_back(Step{Ids(file), HeaderLines(file)});
    }
    steps.push_back(Step{Ids(file), HeaderLines(file)});
    return steps;
}

const Layout kLayouts[] = {
    {"no header", {}},
    {"header on lines 1 to 4", {{0, 1}, {1, 2}, {2, 3}, {7, 4}}},
    {"records between the objects", {{0, 1}, {7, 2}, {8, 20}, {5, 41}, {3, 42}}},
    {"a record behind the objects", {{0, 3}, {8, 500}}},
};

// The objects of a draw list, in its order.
std::vector<C3DObject*> ListItems(CObList* pList)
{
    std::vector<C3DObject*> v;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        v.push_back(static_cast<C3DObject*>(pList->GetNext(pos)));
    return v;
}

// The numbering is the plain one, and the draw lists kept in place are
// those a rebuild makes.
void ExpectTheListsARebuildMakes(CZavFile& file, int nStep)
{
    const std::vector<C3DObject*> front = ListItems(file.m_plFrontDrawList);
    const std::vector<C3DObject*> back = ListItems(file.m_plBackDrawList);
    const std::vector<C3DObject*> marked = ListItems(file.m_plMarkedList);
    EXPECT_EQ(Ids(file), PlainNumbering(file));
    file.RebuildAll();
    EXPECT_EQ(ListItems(file.m_plFrontDrawList), front) << "step " << nStep;
    EXPECT_EQ(ListItems(file.m_plBackDrawList), back) << "step " << nStep;
    EXPECT_EQ(ListItems(file.m_plMarkedList), marked) << "step " << nStep;
}
} // namespace

class InsertNumberingTest : public ::testing::TestWithParam<std::tuple<int, unsigned>>
{};

TEST_P(InsertNumberingTest, IdsHeaderLinesAndTextAreThoseOfNumberingAfterEveryEdit)
{
    const Layout& layout = kLayouts[std::get<0>(GetParam())];
    const unsigned nSeed = std::get<1>(GetParam());
    SCOPED_TRACE(layout.pszName);
    CZavFile pending, settled, unread;
    const std::vector<Step> a = RunEdits(pending, layout, nSeed, Reading::Pending);
    const std::vector<Step> b = RunEdits(settled, layout, nSeed, Reading::AfterSettle);
    const std::vector<Step> c = RunEdits(unread, layout, nSeed, Reading::Never);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        ASSERT_EQ(a[i].ids, b[i].ids) << "after edit " << i;
        ASSERT_EQ(a[i].headerLines, b[i].headerLines) << "after edit " << i;
    }
    EXPECT_EQ(c.back().ids, b.back().ids);
    EXPECT_EQ(c.back().headerLines, b.back().headerLines);
    EXPECT_EQ(Ids(settled), PlainNumbering(settled));
    EXPECT_EQ(Ids(pending), PlainNumbering(pending));
    EXPECT_EQ(Text(pending), Text(settled));
    EXPECT_EQ(Text(unread), Text(settled));
    // Numbering the pending run now changes no id.
    const std::vector<unsigned> before = Ids(unread);
    unread.AssignLineNumbers(nullptr);
    EXPECT_EQ(Ids(unread), before);
    for (CZavFile* p : {&pending, &settled, &unread})
        p->DeleteContents(false);
}

INSTANTIATE_TEST_SUITE_P(Runs, InsertNumberingTest,
                         ::testing::Combine(::testing::Range(0, 4),
                                            ::testing::Values(1u, 7u, 42u)));

TEST(InsertNumbering, APickAndTheDrawListsSeeTheInsertedObjectsAtOnce)
{
    CZavFile file;
    file.SetHeaderRecord(0, CString(L"VERSION 3.51;"), 1);
    Board* pFirst = Adopt(file, new Board(&file, 1));
    Adopt(file, new Board(&file, 2));
    file.Rebuild(false);
    Board* pNew = new Board(&file, 3);
    file.InsertObject(ZavEdit::kInsert, nullptr, pNew, pFirst, false);
    EXPECT_EQ(pNew->GetId(), 3u);
    file.SetDrawList(file.GetObjectList());
    POSITION pos = file.FindObjectByPickName(5000 + 20 * 3);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(file.GetObjectList()->GetAt(pos), pNew);
    EXPECT_EQ(file.m_plFrontDrawList->GetCount(), 3);
    EXPECT_FALSE(file.HasPendingEdits());
    file.DeleteContents(false);
}

// A deletion takes its block out of up-to-date draw lists in place: the
// front, back and marked lists are those a rebuild makes (equal heights in
// file order), and the numbering, left until asked for, is the plain one.
TEST(InsertNumbering, DeletionLeavesTheDrawListsAsARebuildMakesThem)
{
    CZavFile file;
    file.SetHeaderRecord(0, CString(L"VERSION 3.51;"), 1);
    std::vector<Board*> boards;
    for (int i = 0; i < 18; ++i)
    {
        // Every third a board of the frame, which the marked list holds.
        const int nTyp = i % 3 == 1 ? ZavTyp::kOG : 28;
        boards.push_back(Adopt(file, new Board(&file, i, 12.5 * (i % 4), nTyp)));
        for (int k = 0; k < 2; ++k)
            Adopt(file, NewOp(file, boards.back(), 100 * i + k));
    }
    file.Rebuild(false);
    ASSERT_FALSE(file.m_plMarkedList->IsEmpty());
    std::mt19937 rng(5);
    for (int nStep = 0; nStep < 8; ++nStep)
    {
        // Two deletions: an operation, then a whole board.
        Board* pBoard = boards[rng() % boards.size()];
        if (!pBoard->m_vChildren.empty())
            file.DeleteWithPartner(pBoard->m_vChildren[rng() % pBoard->m_vChildren.size()]);
        pBoard = boards[rng() % boards.size()];
        std::erase(boards, pBoard);
        file.DeleteWithPartner(pBoard);
        EXPECT_TRUE(file.HasPendingEdits()) << "the numbering waits, step " << nStep;
        ExpectTheListsARebuildMakes(file, nStep);
    }
    file.DeleteContents(false);
}

// An insertion puts its block into up-to-date draw lists in place: the new
// objects are listed at once, where a rebuild puts them, for heights shared
// with others (file order among equals), heights of their own and frame
// boards, which the marked list holds.
TEST(InsertNumbering, InsertionPutsTheBlockIntoTheDrawListsAsARebuildDoes)
{
    CZavFile file;
    file.SetHeaderRecord(0, CString(L"VERSION 3.51;"), 1);
    std::vector<Board*> boards;
    for (int i = 0; i < 6; ++i)
    {
        boards.push_back(
            Adopt(file, new Board(&file, i, 12.5 * (i % 3), i % 3 ? 28 : ZavTyp::kOG)));
        Adopt(file, NewOp(file, boards.back(), 100 * i));
    }
    file.Rebuild(false);
    std::mt19937 rng(11);
    for (int nStep = 0; nStep < 40; ++nStep)
    {
        Board* pAt = boards[rng() % boards.size()];
        C3DObject* pNew = nullptr;
        const unsigned nKind = rng() % 4;
        if (nKind <= 1)
        {
            // Mostly a height the element has, now and then one of its own.
            const double z = nKind == 0 ? 12.5 * (rng() % 4) : 7.0 + nStep;
            Board* pBoard = new Board(&file, 1000 + nStep, z, rng() % 3 ? 28 : ZavTyp::kOG);
            boards.push_back(pBoard);
            pNew = pBoard;
            file.InsertObject(ZavEdit::kInsert, nullptr, pBoard, pAt, false);
        }
        else if (nKind == 2)
        {
            pNew = NewOp(file, pAt, 2000 + nStep);
            file.InsertObject(ZavEdit::kInsert, nullptr, pNew, nullptr, false);
        }
        else if (!pAt->m_vChildren.empty())
            file.DeleteWithPartner(pAt->m_vChildren.front());
        if (pNew)
        {
            const std::vector<C3DObject*> front = ListItems(file.m_plFrontDrawList);
            EXPECT_EQ(std::count(front.begin(), front.end(), pNew), 1) << "step " << nStep;
        }
        ExpectTheListsARebuildMakes(file, nStep);
    }
    file.DeleteContents(false);
}

TEST(InsertNumbering, AnIdSetByHandStaysUntilTheNextNumbering)
{
    CZavFile file;
    Board* pFirst = Adopt(file, new Board(&file, 1));
    Board* pSecond = Adopt(file, new Board(&file, 2));
    file.Rebuild(false);
    file.InsertObject(ZavEdit::kInsert, nullptr, new Board(&file, 3), pFirst, false);
    pSecond->SetId(77);
    EXPECT_EQ(pSecond->GetId(), 77u);
    EXPECT_EQ(pFirst->GetId(), 1u);
    // A header record set afterwards does not renumber by itself either.
    file.SetHeaderRecord(0, CString(L"VERSION 3.51;"), 1);
    EXPECT_EQ(pFirst->GetId(), 1u);
    file.RebuildAll();
    EXPECT_EQ(pFirst->GetId(), 2u);
    EXPECT_EQ(pSecond->GetId(), 4u);
    file.DeleteContents(false);
}

TEST(InsertNumbering, InsertionDeselectsEveryObjectAndClearsTheLabelPositions)
{
    CZavFile file;
    Board* pFirst = Adopt(file, new Board(&file, 1));
    Board* pSecond = Adopt(file, new Board(&file, 2));
    Board* pThird = Adopt(file, new Board(&file, 3));
    file.Rebuild(false);
    pFirst->SetSelectState(1);
    pSecond->SetLabelPosition(10, 20, 1, false, 1.0f, 0, 255, 0.5f);
    // A copy comes with its original's selection.
    Board* pCopy = new Board(*pFirst);
    file.InsertObject(ZavEdit::kInsert, nullptr, pCopy, pThird, false);
    EXPECT_EQ(pFirst->GetSelectState(), 0);
    EXPECT_FALSE(pSecond->HasLabelPosition());
    EXPECT_EQ(pCopy->GetSelectState(), 1);
    pThird->SetSelectState(2);
    file.InsertObject(ZavEdit::kInsert, nullptr, new Board(&file, 4), pThird, false);
    EXPECT_EQ(pCopy->GetSelectState(), 0);
    EXPECT_EQ(pThird->GetSelectState(), 0);
    file.DeleteContents(false);
}

TEST(InsertNumbering, RankTreeKeepsTheIndexOfEveryEntry)
{
    CZavRankTree tree;
    std::vector<CZavRankTree::Node> order = tree.Build(50);
    std::mt19937 rng(3);
    for (int i = 0; i < 3000; ++i)
    {
        const unsigned nKind = rng() % 4;
        const size_t k = order.empty() ? 0 : rng() % order.size();
        if (order.empty() || nKind == 0)
            order.insert(order.begin(), tree.InsertAfter(CZavRankTree::kNone));
        else if (nKind == 1)
            order.insert(order.begin() + static_cast<long>(k) + 1, tree.InsertAfter(order[k]));
        else if (nKind == 2)
            order.insert(order.begin() + static_cast<long>(k), tree.InsertBefore(order[k]));
        else
        {
            tree.Erase(order[k]);
            order.erase(order.begin() + static_cast<long>(k));
        }
        const size_t j = order.empty() ? 0 : rng() % order.size();
        if (!order.empty())
        {
            ASSERT_EQ(tree.IndexOf(order[j]), j) << "step " << i;
        }
    }
    ASSERT_EQ(tree.GetCount(), order.size());
    for (size_t j = 0; j < order.size(); ++j)
        ASSERT_EQ(tree.IndexOf(order[j]), j);
}

TEST(InsertNumbering, RankTreeInsertsAtBothEndsWithoutAPlace)
{
    // kNone puts an entry after nothing (the head) or before nothing (the tail).
    CZavRankTree tree;
    const CZavRankTree::Node a = tree.InsertBefore(CZavRankTree::kNone);
    const CZavRankTree::Node b = tree.InsertBefore(CZavRankTree::kNone);
    const CZavRankTree::Node c = tree.InsertAfter(CZavRankTree::kNone);
    const CZavRankTree::Node d = tree.InsertBefore(CZavRankTree::kNone);
    const CZavRankTree::Node e = tree.InsertAfter(a);
    const CZavRankTree::Node f = tree.InsertBefore(c);
    const std::vector<CZavRankTree::Node> order = {f, c, a, e, b, d};
    ASSERT_EQ(tree.GetCount(), order.size());
    for (size_t j = 0; j < order.size(); ++j)
        EXPECT_EQ(tree.IndexOf(order[j]), j) << "entry " << j;
}

TEST(InsertNumbering, MasterListIndexFollowsEveryChange)
{
    CZavFile file;
    std::vector<C3DObject*> v;
    for (int i = 0; i < 6; ++i)
        v.push_back(Adopt(file, new Board(&file, i)));
    CZavObjectList* pList = file.GetObjectList();
    pList->InsertBefore(pList->FindObject(v[2]), new Board(&file, 9));
    pList->RemoveAt(pList->FindObject(v[0]));
    C3DObject* pGone = v[0];
    C3DObject* pReplaced = v[3];
    pList->SetAt(pList->FindObject(v[3]), new Board(&file, 10));
    const std::vector<C3DObject*> listed = Listed(file);
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(pList->IndexOf(listed[i]), static_cast<INT_PTR>(i));
    EXPECT_EQ(pList->IndexOf(pGone), CZavObjectList::kNotListed);
    {
        CObListCheckedDeactivated twice;
        pList->AddTail(listed[1]);
    }
    EXPECT_EQ(pList->IndexOf(listed[1]), CZavObjectList::kAmbiguous);
    pList->RemoveTail();
    EXPECT_EQ(pList->IndexOf(listed.back()), static_cast<INT_PTR>(listed.size() - 1));
    delete pGone;
    delete pReplaced;
    file.DeleteContents(false);
}
