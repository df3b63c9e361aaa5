// Undo and redo across a change of the element's side (ELA INNEN and
// AUSSEN): boards, their vertex chains, millings and nail rows take the side
// as they are read, so after every step the element must be what a fresh
// read of its text gives, down to every object's derived values.
#include "UndoCompareKit.h"
#include "ZavTestHelpers.h"
#include "../bench/zavfile/ZavWallElement.h"

#include "core/ZavTyp.h"
#include "operations/nails/CNR.h"
#include "parts/boards/CPLX.h"

#include <filesystem>
#include <random>
#include <sstream>

namespace
{
// What a read derives from the side beyond DescribeDerived: each object's
// origin, saved and MPR z, a board's corners, a nail row's face offset,
// drawing start and positions.
void DescribeSideDerived(std::wostream& s, C3DObject* p)
{
    using UndoCompareKit::Num;
    const CPosition o = p->GetOrigin();
    s << " origin " << Num(o.GetX()) << ',' << Num(o.GetY()) << ',' << Num(o.GetZ()) << " saved z "
      << Num(p->GetSavedZ()) << " mpr z " << Num(p->GetMprPointZ());
    if (const CPLX* pBoard = dynamic_cast<const CPLX*>(p))
    {
        s << " corners";
        for (int i = 0; i < 24; ++i)
            s << ' ' << pBoard->GetCorners()[i] + 0.0f;
    }
    if (CNR* pRow = dynamic_cast<CNR*>(p))
    {
        const float* pStart = pRow->GetDrawStart();
        s << " face " << pRow->GetFaceOffset() << " start " << pStart[0] << ',' << pStart[1] << ','
          << pStart[2] + 0.0f << " nails";
        for (int i = 0; i < pRow->GetPositionCount(); ++i)
        {
            const CPosition q = pRow->GetPosition(i);
            s << ' ' << Num(q.GetX()) << ',' << Num(q.GetY()) << ',' << Num(q.GetZ());
        }
    }
}

std::wstring Describe(CZavFile& f)
{
    std::wostringstream s;
    s << UndoCompareKit::DescribeAsLoaded(f, false) << L'\n';
    for (POSITION pos = f.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(f.GetObjectList()->GetNext(pos));
        s << UndoCompareKit::IndexOf(f, p);
        DescribeSideDerived(s, p);
        s << L'\n';
    }
    return s.str();
}

std::string WallExample()
{
    return ReadBytes(std::filesystem::path(ZAV_TEST_DATA) / ".." / "examples" / "wall.zav");
}

// The benchmarks' generated wall: every record class in real proportions.
std::string GeneratedWall(int nLines) { return ZavBench::MakeWall(nLines); }

// Empties the element however the test ends.
struct Emptied
{
    CZavFile& file;
    ~Emptied() { file.DeleteContents(false); }
};

C3DObject* Nth(CZavFile& f, int nTyp, int n)
{
    const std::vector<C3DObject*> v = ObjectsOfType(f, nTyp);
    return v.empty() ? nullptr : v[static_cast<size_t>(n) % v.size()];
}

class UndoSideTest : public ZavFileTest
{
protected:
    // The element as a new element loads its text.
    void ExpectAsLoaded(CZavFile& file, const std::string& strStep)
    {
        const std::string text = Output(file);
        CZavFile fresh;
        const Emptied emptied{fresh};
        ASSERT_TRUE(Load(fresh, text)) << strStep;
        ASSERT_EQ(Output(fresh), text) << strStep;
        ASSERT_EQ(Describe(file), Describe(fresh)) << strStep;
    }
    // The side changed in the header as the header dialog changes it.
    static void ChangeSide(CZavFile& f)
    {
        CZavHeaderRecords h = f.GetHeaderRecords();
        h.m_astrText[6] = CString(f.GetSide() == 1 ? L"ELA     INNEN;" : L"ELA     AUSSEN;");
        f.PushUndo();
        f.SetHeaderRecords(h);
    }
};

// Fault mended: restored in place after the side went back, the second
// vertex of a beam's polygon milling (PZF, "PP 0,90,-20,111") kept the
// edge points of the other side (z 20 where a read gives -20).
TEST_F(UndoSideTest, TheWallExampleIsAsReadAfterTheSideIsUndoneAndRedone)
{
    CZavFile file;
    const Emptied emptied{file};
    ASSERT_TRUE(Load(file, WallExample()));
    CZavHeaderRecords h = file.GetHeaderRecords();
    h.m_astrText[6] = CString(L"ELA     AUSSEN;");
    file.PushUndo();
    file.SetHeaderRecords(h);
    for (int nStep = 0; nStep < 6; ++nStep)
    {
        nStep % 2 ? file.Redo() : file.Undo();
        ASSERT_EQ(file.GetSide(), nStep % 2 ? 1 : 0);
        ExpectAsLoaded(file, "step " + std::to_string(nStep));
        if (HasFatalFailure())
            return;
    }
}

// The side changed on the generated wall, undone and redone, then an edit
// made on the other side and both steps walked back and forth.
TEST_F(UndoSideTest, AGeneratedWallIsAsReadAfterEveryStepAcrossTheSide)
{
    CZavFile file;
    const Emptied emptied{file};
    ASSERT_TRUE(Load(file, GeneratedWall(400)));
    ChangeSide(file);
    const auto step = [&](bool bUndo, const char* pszWhat) {
        bUndo ? file.Undo() : file.Redo();
        ExpectAsLoaded(file, pszWhat);
    };
    for (const char* psz : {"undo side", "redo side", "undo side again", "redo side again"})
    {
        step(psz[0] == 'u', psz);
        if (HasFatalFailure())
            return;
    }
    file.PushUndo();
    file.DeleteWithPartner(Nth(file, ZavTyp::kNR, 7));
    for (const char* psz : {"undo deletion", "undo side", "redo side", "redo deletion",
                            "undo deletion", "undo side", "redo side"})
    {
        step(psz[0] == 'u', psz);
        if (HasFatalFailure())
            return;
    }
}

// An edit right after the side changed, undone and redone: the state it
// returns to has the new side in its header, and a read of it reads every
// object with that side.
TEST_F(UndoSideTest, AnEditRightAfterASideChangeIsUndoneAsRead)
{
    for (const std::string& wall : {WallExample(), GeneratedWall(300)})
    {
        CZavFile file;
        const Emptied emptied{file};
        ASSERT_TRUE(Load(file, wall));
        ChangeSide(file);
        file.PushUndo();
        file.DeleteWithPartner(Nth(file, ZavTyp::kNR, 1));
        for (const char* psz : {"undo deletion", "undo side", "redo side", "redo deletion"})
        {
            psz[0] == 'u' ? file.Undo() : file.Redo();
            ExpectAsLoaded(file, psz);
            if (HasFatalFailure())
                return;
        }
    }
}

// Random runs of side changes among other edits (deletions of nail rows,
// parts with their operations, vertices and boards, copies, deactivations,
// the sizes) and undo and redo steps, on the example wall and on a
// generated one: after every step the element is what a read gives.
TEST_F(UndoSideTest, RandomStepsAmongSideChangesAreAsRead)
{
    using namespace ZavTyp;
    const std::string walls[] = {WallExample(), GeneratedWall(300)};
    for (unsigned nSeed = 1; nSeed <= 16; ++nSeed)
    {
        SCOPED_TRACE(nSeed);
        std::mt19937 rng(nSeed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        CZavFile file;
        const Emptied emptied{file};
        ASSERT_TRUE(Load(file, walls[nSeed % 2]));
        for (int nStep = 0; nStep < 24; ++nStep)
        {
            const int nAction = pick(12);
            const int n = pick(40);
            if (nAction < 3)
                ChangeSide(file);
            else if (nAction < 6)
            {
                const int kDeleted[] = {kNR, kBT4, kPP, kPLI1, kPSF, kQS};
                if (C3DObject* p = Nth(file, kDeleted[n % 6], n))
                {
                    file.PushUndo();
                    file.DeleteWithPartner(p);
                }
            }
            else if (nAction == 6)
            {
                if (C3DObject* p = Nth(file, n % 2 ? kNR : kPLA1, n))
                {
                    file.PushUndo();
                    file.InsertObject(ZavEdit::kInsert, nullptr, file.CloneObject(p), p, false);
                }
            }
            else if (nAction == 7)
            {
                if (C3DObject* p = Nth(file, n % 2 ? kNR : kPSF, n))
                    file.ToggleDeactivatedEdit(p);
            }
            else if (nAction == 8)
            {
                CZavHeaderRecords h = file.GetHeaderRecords();
                h.m_astrText[7] = CString(L"ELM     ") +
                                  CString(std::to_wstring(5000 + 100 * n).c_str()) +
                                  L",2600,200,1;";
                file.PushUndo();
                file.SetHeaderRecords(h);
            }
            else
            {
                const bool bUndo = nAction < 11;
                if ((bUndo ? file.GetUndoCount() : file.m_olRedo.GetCount()) == 0)
                    continue;
                bUndo ? file.Undo() : file.Redo();
                ExpectAsLoaded(file, "step " + std::to_string(nStep));
                if (HasFatalFailure())
                    return;
            }
        }
    }
}
} // namespace
