// Runs of insertions, deletions, undos and redos on a real element, with
// draws between them: every object's id is the line that numbering the
// whole element gives, every drawn object is found by its pick names and
// by no other's, and neither an edit nor the draw after it changes the pick
// name of an object the edit left alone.
#include "ElementWalks.h"
#include "ZavTestHelpers.h"

#include "core/ZavTyp.h"
#include "zavfile/CZavPlaceShifts.h"

#include <map>
#include <random>
#include <set>

namespace
{
std::map<const C3DObject*, int> PickNames(CZavFile& file)
{
    std::map<const C3DObject*, int> names;
    for (C3DObject* p : Listed(file))
        names[p] = p->GetPickName();
    return names;
}

// The ids against the lines counted plainly, and the picks of the drawn
// objects.
void ExpectLinesAndPicks(CZavFile& file, std::mt19937& rng, int nStep)
{
    unsigned nLine = 1;
    for (C3DObject* p : Listed(file))
    {
        while (!file.GetHeaderLine(static_cast<int>(nLine)).IsEmpty())
            ++nLine;
        ASSERT_EQ(p->GetId(), nLine) << "step " << nStep << ", type " << p->GetTyp();
        ++nLine;
    }
    std::vector<C3DObject*> drawn;
    std::set<unsigned> names;
    CObListChecked* pList = file.GetDrawList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        ASSERT_TRUE(names.insert(p->GetDrawnId()).second) << "step " << nStep << ": a name twice";
        drawn.push_back(p);
    }
    for (int i = 0; i < 6 && !drawn.empty(); ++i)
    {
        C3DObject* p = drawn[rng() % drawn.size()];
        const unsigned nName = static_cast<unsigned>(p->GetPickName());
        ASSERT_EQ(file.FindDrawnObject(nName), p) << "step " << nStep;
        ASSERT_EQ(file.FindDrawnObject(nName + 1), p) << "step " << nStep << ": a part's name";
    }
}

} // namespace

class NumberingRunTest : public ZavFileTest, public ::testing::WithParamInterface<unsigned>
{};

TEST_P(NumberingRunTest, IdsAndPicksAreThoseOfTheWholeNumberingAfterEveryStep)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, SectionedElement(9)));
    file.Rebuild(true);
    std::mt19937 rng(GetParam());
    const int kCopied[] = {ZavTyp::kQS, ZavTyp::kNR, ZavTyp::kTXT, ZavTyp::kBOZ, ZavTyp::kPP};
    for (int nStep = 0; nStep < 90; ++nStep)
    {
        const unsigned nKind = rng() % 10;
        const std::map<const C3DObject*, int> before = PickNames(file);
        bool bEdit = true;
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
        else if (nKind == 7)
        {
            file.Undo();
            bEdit = false;
        }
        else if (nKind == 8)
        {
            file.Redo();
            bEdit = false;
        }
        else
        {
            // A pick name looked up as a line numbers every line.
            C3DObject* p = RandomOf(file, rng);
            ASSERT_NE(p, nullptr);
            const POSITION pos =
                file.FindObjectByPickName(5000 + 20 * static_cast<int>(p->GetId()));
            ASSERT_NE(pos, nullptr);
            EXPECT_EQ(file.GetDrawList()->GetAt(pos), p) << "step " << nStep;
            EXPECT_EQ(p->GetDrawnId(), p->GetId());
            bEdit = false;
        }
        // Drawn or not, the objects an edit left alone keep their names.
        if (rng() % 2)
            file.SettleEdits();
        if (bEdit)
        {
            for (const auto& [p, nName] : PickNames(file))
            {
                const auto it = before.find(p);
                if (it != before.end())
                {
                    ASSERT_EQ(nName, it->second) << "step " << nStep << ", type " << p->GetTyp();
                }
            }
        }
        ExpectLinesAndPicks(file, rng, nStep);
        if (HasFatalFailure())
            break;
    }
    // Numbering the run now changes no id.
    std::vector<unsigned> ids;
    for (C3DObject* p : Listed(file))
        ids.push_back(p->GetId());
    file.AssignLineNumbers(nullptr);
    std::vector<unsigned> numbered;
    for (C3DObject* p : Listed(file))
        numbered.push_back(p->GetId());
    EXPECT_EQ(numbered, ids);
    file.DeleteContents(false);
}

INSTANTIATE_TEST_SUITE_P(Seeds, NumberingRunTest, ::testing::Values(1u, 2u, 3u, 17u, 99u));

TEST(PlaceShifts, SumsAreThoseOfThePlainShiftsBelowAKey)
{
    CZavPlaceShifts shifts;
    std::vector<std::pair<int64_t, int>> plain;
    std::mt19937 rng(7);
    for (int i = 0; i < 600; ++i)
    {
        if (i == 300)
        {
            shifts.Clear();
            plain.clear();
        }
        const int64_t nKey = static_cast<int64_t>(rng() % 200) - 1;
        const int nDelta = rng() % 2 ? 1 : -1;
        shifts.Add(nKey, nDelta);
        plain.emplace_back(nKey, nDelta);
        const int64_t nAt = static_cast<int64_t>(rng() % 203) - 2;
        int64_t nSum = 0;
        for (const auto& [k, d] : plain)
            nSum += k < nAt ? d : 0;
        ASSERT_EQ(shifts.SumBelow(nAt), nSum) << "step " << i;
    }
}
