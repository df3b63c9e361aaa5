// Every object keeps its node in the category list of its type, so that it
// leaves the list without a search: after any run of insertions, deletions,
// undo and redo steps (in place or by a full read), loads and copies made
// before a load, each object's node must be the one a walk of the list
// finds, and the ids the pending numbering computes must be the lines
// counted plainly, read in any order.
#include "ElementWalks.h"
#include "ZavTestHelpers.h"

#include "core/ZavTyp.h"

#include <algorithm>
#include <random>
#include <set>

namespace
{
// Each node of every category list is its object's node, and an object
// the walk does not find in its list knows no node.
void ExpectNodesOfTheWalk(CZavFile& file, const std::vector<C3DObject*>& extra, int nStep)
{
    std::vector<C3DObject*> objects = Listed(file);
    objects.insert(objects.end(), extra.begin(), extra.end());
    std::set<CObListChecked*> lists;
    for (C3DObject* p : objects)
    {
        CObListChecked* pList = file.GetCategoryList(p->GetTyp());
        if (!pList)
        {
            ASSERT_EQ(p->GetCategoryPos(), nullptr) << "step " << nStep << ", type " << p->GetTyp();
            continue;
        }
        lists.insert(pList);
        ASSERT_EQ(p->GetCategoryPos(), pList->Find(p))
            << "step " << nStep << ", type " << p->GetTyp();
    }
    for (CObListChecked* pList : lists)
    {
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            const POSITION here = pos;
            const C3DObject* p = static_cast<const C3DObject*>(pList->GetNext(pos));
            ASSERT_EQ(p->GetCategoryPos(), here) << "step " << nStep << ", type " << p->GetTyp();
        }
    }
}

// The ids against the lines counted plainly, asked in a random order.
void ExpectIdsInAnyOrder(CZavFile& file, std::mt19937& rng, int nStep)
{
    std::vector<std::pair<C3DObject*, unsigned>> lines;
    unsigned nLine = 1;
    for (C3DObject* p : Listed(file))
    {
        while (!file.GetHeaderLine(static_cast<int>(nLine)).IsEmpty())
            ++nLine;
        lines.emplace_back(p, nLine++);
    }
    std::shuffle(lines.begin(), lines.end(), rng);
    for (const auto& [p, n] : lines)
        ASSERT_EQ(p->GetId(), n) << "step " << nStep << ", type " << p->GetTyp();
}

} // namespace

class CategoryNodesTest : public ZavFileTest, public ::testing::WithParamInterface<unsigned>
{};

TEST_P(CategoryNodesTest, NodesAreThoseOfAWalkAndIdsThoseOfACountAfterEveryStep)
{
    const std::string bytes = SectionedElement(9);
    CZavFile file;
    ASSERT_TRUE(Load(file, bytes));
    file.Rebuild(true);
    std::mt19937 rng(GetParam());
    const int kCopied[] = {ZavTyp::kQS,  ZavTyp::kNR, ZavTyp::kTXT,
                           ZavTyp::kBOZ, ZavTyp::kPP, ZavTyp::kFRZ};
    // Copies made for the element but not placed yet: registered, in no
    // line.
    std::vector<C3DObject*> unplaced;
    for (int nStep = 0; nStep < 120; ++nStep)
    {
        const unsigned nKind = rng() % 12;
        if (nKind <= 3)
        {
            file.PushUndo();
            C3DObject* p = RandomOf(file, rng, kCopied[rng() % std::size(kCopied)]);
            if (p)
                file.InsertObject(ZavEdit::kInsert, nullptr, file.CloneObject(p), p,
                                  rng() % 2 == 0);
        }
        else if (nKind <= 6)
        {
            file.PushUndo();
            file.DeleteWithPartner(RandomOf(file, rng));
        }
        else if (nKind <= 8)
        {
            // In place, or by reading the whole snapshot again.
            const bool bInPlace = rng() % 3 != 0;
            CZavFile::SetRestoreInPlace(bInPlace);
            if (nKind == 7)
                file.Undo();
            else
                file.Redo();
            CZavFile::SetRestoreInPlace(true);
        }
        else if (nKind == 9)
        {
            // A copy kept aside, placed or dropped later, across a load: a
            // text, which needs no part (a load takes parts away) and has
            // no copies of operations of its own.
            if (C3DObject* p = RandomOf(file, rng, ZavTyp::kTXT))
                unplaced.push_back(file.CloneObject(p));
        }
        else if (nKind == 10 && !unplaced.empty())
        {
            C3DObject* p = unplaced.back();
            unplaced.pop_back();
            if (rng() % 2)
            {
                file.PushUndo();
                C3DObject* pAt = RandomOf(file, rng, p->GetTyp());
                // Refused without a part to go to: the element deleted it.
                file.InsertObject(ZavEdit::kInsert, nullptr, p, pAt, rng() % 2 == 0);
            }
            else
                delete p;
        }
        else
        {
            // Emptied and read again, as a document opens a file.
            file.DeleteContents(false);
            ASSERT_TRUE(Load(file, bytes));
            file.Rebuild(true);
        }
        if (rng() % 2)
            file.SettleEdits();
        ExpectNodesOfTheWalk(file, unplaced, nStep);
        ExpectIdsInAnyOrder(file, rng, nStep);
        if (HasFatalFailure())
            break;
    }
    for (C3DObject* p : unplaced)
        delete p;
    file.DeleteContents(false);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CategoryNodesTest, ::testing::Values(1u, 2u, 5u, 23u));
