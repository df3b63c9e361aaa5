// Undo and redo across a change of the element's side (ELA INNEN and
// AUSSEN): boards, their vertex chains, millings and nail rows take the side
// as they are read, so after every step the element must be what a fresh
// read of its text gives, down to every object's derived values.
#include "UndoCompareKit.h"
#include "ZavTestHelpers.h"
#include "../bench/zavfile/ZavWallElement.h"

#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "operations/nails/CNR.h"
#include "parts/boards/CPLX.h"

#include <filesystem>
#include <random>
#include <sstream>

namespace
{
// What a read derives from the side beyond DescribeDerived: each object's
// origin, saved state and MPR z, a board's corners, a nail row's face
// offset, drawing start, saved start and end and positions, a vertex's
// depth, edge points and the saved point and value copies its own saved
// state takes.
void DescribeSideDerived(std::wostream& s, C3DObject* p)
{
    using UndoCompareKit::Num;
    const CPosition o = p->GetOrigin();
    s << " origin " << Num(o.GetX()) << ',' << Num(o.GetY()) << ',' << Num(o.GetZ()) << " saved "
      << Num(p->GetSavedX()) << ',' << Num(p->GetSavedY()) << ',' << Num(p->GetSavedZ()) << ' '
      << Num(p->GetSavedLaenge()) << ',' << Num(p->GetSavedBreite()) << ','
      << Num(p->GetSavedHoehe()) << ' ' << p->GetSavedIndex() << ' ' << p->GetSavedTyp() << ' '
      << p->GetSavedDeactivated() << ' ' << p->GetSavedName().Str() << " | "
      << p->GetSavedText().Str() << " | mpr z " << Num(p->GetMprPointZ());
    if (const CPLX* pBoard = dynamic_cast<const CPLX*>(p))
    {
        s << " corners";
        for (int i = 0; i < 24; ++i)
            s << ' ' << pBoard->GetCorners()[i] + 0.0f;
    }
    if (CNR* pRow = dynamic_cast<CNR*>(p))
    {
        const float* pStart = pRow->GetDrawStart();
        const CPosition a = pRow->GetSavedStartPos();
        const CPosition e = pRow->GetSavedEndPos();
        s << " face " << pRow->GetFaceOffset() << " start " << pStart[0] << ',' << pStart[1] << ','
          << pStart[2] + 0.0f << " saved " << Num(a.GetX()) << ',' << Num(a.GetY()) << ','
          << Num(a.GetZ()) << ' ' << Num(e.GetX()) << ',' << Num(e.GetY()) << ',' << Num(e.GetZ())
          << " nails";
        for (int i = 0; i < pRow->GetPositionCount(); ++i)
        {
            const CPosition q = pRow->GetPosition(i);
            s << ' ' << Num(q.GetX()) << ',' << Num(q.GetY()) << ',' << Num(q.GetZ());
        }
    }
    if (const CPP* v = dynamic_cast<const CPP*>(p))
    {
        const CPositionValues& saved = v->m_posPunktSaved;
        s << " depth " << Num(v->GetTiefe()) << " saved point " << Num(saved.GetX()) << ','
          << Num(saved.GetY()) << ',' << Num(saved.GetZ()) << " copies " << Num(v->GetPM1Copy())
          << ',' << Num(v->GetPM6Copy()) << ',' << Num(v->GetPM8Copy()) << " edges";
        for (int i = 0; i < 12; ++i)
            s << ' ' << v->GetEdgePoints()[i] + 0.0f;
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

// The example wall with millings whose vertices have depths on both kinds
// of board and on a lintel: chains of one, two and more vertices, a PSZ
// with a centre point, a PSG and a PML on boards, a PSF with a depth.
std::string WallWithDeepMillings()
{
    return WallExample() +
           "PLI1     3000,2800,12.5,0,0,1,Gips;\r\n"
           "PML      2;\r\n"
           "PP       100,100,-6,112;\r\n"
           "PP       2900,100,-6,112;\r\n"
           "PSZ      2;\r\n"
           "PP       500,500,-4,125;\r\n"
           "MP       700,500,50,-4,125;\r\n"
           "PSG      2;\r\n"
           "PP       10,0,-3,0;\r\n"
           "PP       10,120,-3,0;\r\n"
           "PP       80,120,-3,0;\r\n"
           "PLA1     6000,2800,15,0,0,3,OSB;\r\n"
           "PSF      2;\r\n"
           "PP       1200,1000,-2,0;\r\n"
           "PP       2400,1000,-2,0;\r\n"
           "PP       2400,2200,-2,0;\r\n"
           "PML      2;\r\n"
           "PP       300,300,-7,112;\r\n"
           "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,0;\r\n"
           "PAF      2;\r\n"
           "PP       500,20,-10,0;\r\n"
           "PZF      6;\r\n"
           "PP       0,30,-20,111;\r\n"
           "PP       0,60,-25,111;\r\n"
           "PP       0,90,-20,111;\r\n"
           "PAF      3,120;\r\n"
           "PP       0,0,-10,121;\r\n"
           "KB       100,50,25,Acw,-10,121,0;\r\n";
}

// Boards on every layer of both faces, each layer of its own thickness,
// each board with a nail row and a milling with a depth: the side moves
// more heights than the draw lists' merge counts out one by one.
std::string WallWithEveryLayer()
{
    std::string s = WallExample();
    for (int n = 1; n <= 10; ++n)
    {
        for (const bool bInner : {true, false})
        {
            const std::string keyword = (bInner ? "PLI" : "PLA") + std::to_string(n);
            s += keyword + std::string(9 - keyword.size(), ' ') + "3000,2800," +
                 std::to_string(bInner ? 10 + n : 30 + n) +
                 ",0,0,1,Gips;\r\n"
                 "NR       50,50,2950,50,75,1;\r\n"
                 "PSF      2;\r\n"
                 "PP       100,100,-2,0;\r\n"
                 "PP       900,100,-2,0;\r\n"
                 "PP       900,900,-2,0;\r\n";
        }
    }
    return s;
}

// Panels on both faces, one with its own height, and boards with their own
// heights beside boards placed on their layers, each with an outline, a
// nail row and a milling with a depth: a board that keeps its height saves
// its state where one on a layer moves.
std::string WallWithPanelsAndOwnHeights()
{
    return WallExample() +
           "SLI1     1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,1,P1;\r\n"
           "NR       50,50,950,50,75,1;\r\n"
           "SLA1     1000,625,15,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,1,P2;\r\n"
           "SLI2     1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,1,P3,40;\r\n"
           "PLA2     3000,2800,15,0,0,1,OSB,40;\r\n"
           "PP       0,0,0;\r\n"
           "PP       3000,0,0;\r\n"
           "PP       3000,2800,0;\r\n"
           "PP       0,2800,0;\r\n"
           "NR       50,50,2950,50,75,1;\r\n"
           "PSF      2;\r\n"
           "PP       100,100,-2,0;\r\n"
           "PP       900,100,-2,0;\r\n"
           "PP       900,900,-2,0;\r\n"
           "PLI2     3000,2800,12.5,3000,0,1,Gips;\r\n"
           "PP       3000,0,0;\r\n"
           "PP       6000,0,0;\r\n"
           "PP       6000,2800,0;\r\n"
           "PP       3000,2800,0;\r\n"
           "NR       3050,50,5950,50,75,1;\r\n"
           "PML      2;\r\n"
           "PP       3100,100,-6,112;\r\n"
           "PP       5900,100,-6,112;\r\n"
           "PLI3     3000,2800,10,0,0,1,Gips,-30;\r\n"
           "PP       0,0,0;\r\n"
           "PP       3000,0,0;\r\n"
           "PP       3000,2800,0;\r\n";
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
    // Load, the side changed, then undone and redone three times.
    void ExpectStepsAcrossTheSideAsRead(const std::string& wall);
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
    for (const std::string& wall : {WallExample(), WallWithDeepMillings(), WallWithEveryLayer(),
                                    WallWithPanelsAndOwnHeights()})
    {
        ExpectStepsAcrossTheSideAsRead(wall);
        if (HasFatalFailure())
            return;
    }
}

void UndoSideTest::ExpectStepsAcrossTheSideAsRead(const std::string& wall)
{
    CZavFile file;
    const Emptied emptied{file};
    ASSERT_TRUE(Load(file, wall));
    CZavHeaderRecords h = file.GetHeaderRecords();
    h.m_astrText[6] = CString(L"ELA     AUSSEN;");
    file.PushUndo();
    file.SetHeaderRecords(h);
    const uint64_t nFullBefore = CZavFile::FullRestoreCount();
    for (int nStep = 0; nStep < 6; ++nStep)
    {
        nStep % 2 ? file.Redo() : file.Undo();
        ASSERT_EQ(file.GetSide(), nStep % 2 ? 1 : 0);
        // Each step turns the objects it keeps to the side it restores.
        EXPECT_EQ(CZavFile::FullRestoreCount(), nFullBefore) << nStep;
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
    const uint64_t nFullBefore = CZavFile::FullRestoreCount();
    const auto step = [&](bool bUndo, const char* pszWhat) {
        bUndo ? file.Undo() : file.Redo();
        EXPECT_EQ(CZavFile::FullRestoreCount(), nFullBefore) << pszWhat;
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
    for (const std::string& wall : {WallExample(), GeneratedWall(300), WallWithEveryLayer()})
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

// The end of a step across the side gives every object the drawing flags
// of a restore's end (the view's solid or wire mode, a board's solid state
// toggled as a pick toggles it) and counts the lines kept unplaced (a reference saw cut after a
// stud), as the full restore does; the steps are taken in place.
TEST_F(UndoSideTest, AStepAcrossTheSideEndsAsTheFullRestoreEnds)
{
    const std::string wall = WallExample() + "QS       2680,60,160,600,60,3,Stiel,0;\r\n"
                                             "RBE      900,0,160,90,90,2,0;\r\n";
    const auto describe = [](CZavFile& f) {
        std::wostringstream s;
        s << f.GetUnplacedLineCount() << ':';
        for (POSITION pos = f.GetObjectList()->GetHeadPosition(); pos;)
        {
            const C3DObject* p = static_cast<const C3DObject*>(f.GetObjectList()->GetNext(pos));
            s << ' ' << p->IsDrawSolid() << p->IsShowEdges() << p->IsDrawn();
        }
        return s.str();
    };
    // In place again however the test ends.
    struct InPlaceAgain
    {
        ~InPlaceAgain() { CZavFile::SetRestoreInPlace(true); }
    } const inPlaceAgain;
    std::vector<std::wstring> steps[2];
    for (const bool bInPlace : {true, false})
    {
        CZavFile::SetRestoreInPlace(bInPlace);
        CZavFile file;
        const Emptied emptied{file};
        ASSERT_TRUE(Load(file, wall));
        ASSERT_EQ(file.GetUnplacedLineCount(), 1);
        ChangeSide(file);
        const uint64_t nFullBefore = CZavFile::FullRestoreCount();
        for (const char* psz : {"undo", "redo", "undo", "redo"})
        {
            // The view switched between solid and wire before each step,
            // and a board's solid state toggled.
            file.m_bDrawSolid = !file.m_bDrawSolid;
            file.m_bDrawWire = !file.m_bDrawSolid;
            C3DObject* pPicked = Nth(file, ZavTyp::kPLA1, 0);
            pPicked->SetDrawSolid(!pPicked->IsDrawSolid());
            psz[0] == 'u' ? file.Undo() : file.Redo();
            steps[bInPlace].push_back(describe(file));
            EXPECT_EQ(CZavFile::FullRestoreCount() == nFullBefore, bInPlace) << psz;
        }
    }
    ASSERT_EQ(steps[1].size(), 4u);
    EXPECT_EQ(steps[1], steps[0]);
}

// Random runs of side changes among other edits (deletions of nail rows,
// parts with their operations, vertices and boards, copies, deactivations,
// the sizes) and undo and redo steps, on the example wall and on a
// generated one: after every step the element is what a read gives.
TEST_F(UndoSideTest, RandomStepsAmongSideChangesAreAsRead)
{
    using namespace ZavTyp;
    const std::string walls[] = {WallExample(), GeneratedWall(300), WallWithDeepMillings()};
    for (unsigned nSeed = 1; nSeed <= 24; ++nSeed)
    {
        SCOPED_TRACE(nSeed);
        std::mt19937 rng(nSeed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        CZavFile file;
        const Emptied emptied{file};
        ASSERT_TRUE(Load(file, walls[nSeed % 3]));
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
