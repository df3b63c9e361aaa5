// Undo and redo against a fresh load: after every step over random runs of
// edits (deletions, copies, one-record edits, deactivations, header records
// with the side among them, module edits), the element must be what loading
// its own text into a new element gives: the same lines byte for byte, the
// same line numbers and ids, owners, category and draw lists, layers and
// element values.
#include "UndoCompareKit.h"
#include "ZavTestHelpers.h"

#include "core/ZavTyp.h"
#include "zavfile/CZavField.h"
#include "zavfile/CZavRecordType.h"

#include <functional>
#include <random>
#include <sstream>

namespace
{
// Two sections of a wall with every record class it has: units, modules,
// beams with drillings, millings, tenons and polygon millings, boards with
// their outlines, cut-outs, markings, polygon nail lines and nail rows, a
// reference saw cut and text lines.
const char* const kHeader = "VERSION 3.2;\r\n"
                            "ANR     1;\r\n"
                            "ELB     Wall;\r\n"
                            "ELN     test;\r\n"
                            "ZNR     1;\r\n"
                            "REIHE   ;\r\n"
                            "ELA     INNEN;\r\n"
                            "ELM     6000,2800,160,1;\r\n"
                            "WNP     1;\r\n";

const char* const kSection =
    "UNIT     1-001-1 Wall;\r\n"
    "MODUL    1200,400,160,3600,1000,Kasten,0;\r\n"
    "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;\r\n"
    "ENDMODUL    1200,400,160,3600,1000,Kasten,0;\r\n"
    "ENDUNIT     1-001-1 Wall;\r\n"
    "UG       6000,60,160,0,0,2,Schwelle,0;\r\n"
    "OG       6000,60,160,0,2740,1,Rahmen,0;\r\n"
    "QS       2680,60,160,15,60,3,Stiel,0;\r\n"
    "LS       565,60,160,3185,1400,4,Riegel,0;\r\n"
    "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,0;\r\n"
    "BOZ      600,60,12,-80;\r\n"
    "BOX      60,60,10,40;\r\n"
    "FRZ      400,120,20,30;\r\n"
    "SZ       500,120;\r\n"
    "KN       630,2,W1,60,0,7;\r\n"
    "PAF      2;\r\n"
    "PP       500,20,-10,0,0,0;\r\n"
    "PP       600,20,-10,0,0,0;\r\n"
    "PP       600,70,-10,0,0,0;\r\n"
    "PP       500,20,-10,0,0,0;\r\n"
    "SG       630,0,160,90,90,160,2,1,0,0;\r\n"
    "RBE      900,0,160,90,90,2,0;\r\n"
    "PLI1     3000,2800,12.5,32,0,2,Gips;\r\n"
    "PP       3000,0,0;\r\n"
    "PP       6000,0,0;\r\n"
    "PP       6000,2800,0;\r\n"
    "PP       3000,2800,0;\r\n"
    "PSF      2;\r\n"
    "PP       3200,200,0,0;\r\n"
    "PP       3800,200,0,0;\r\n"
    "PP       3800,700,0,0;\r\n"
    "PP       3200,200,0,0;\r\n"
    "NR       50,50,2950,50,75,1;\r\n"
    "NR       50,650,2950,650,75,1;\r\n"
    "NBR      12.5,30,4;\r\n"
    "PLA1     6000,2800,15,0,0,3,OSB;\r\n"
    "PP       0,0,0;\r\n"
    "PP       6000,0,0;\r\n"
    "PP       6000,2800,0;\r\n"
    "PP       0,2800,0;\r\n"
    "PSF      2;\r\n"
    "PP       1200,1000,0,0;\r\n"
    "PP       2400,1000,0,0;\r\n"
    "PP       2400,2200,0,0;\r\n"
    "PP       1200,1000,0,0;\r\n"
    "MP       1500,1400,40,0,0;\r\n"
    "PML      2;\r\n"
    "PP       100,100,0,112;\r\n"
    "PP       2900,100,0,112;\r\n"
    "NR       50,50,5950,50,75,1;\r\n"
    "NR       50,500,5950,500,75,1;\r\n"
    "NBR      12.5,30,4;\r\n"
    "TXT     section;\r\n";

std::string Element()
{
    std::string element = kHeader;
    for (int i = 0; i < 3; ++i)
        element += kSection;
    return element;
}

C3DObject* Some(CZavFile& f, int nTyp, int nSkip)
{
    C3DObject* pFirst = nullptr;
    for (POSITION pos = f.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(f.GetObjectList()->GetNext(pos));
        if (p->GetTyp() != nTyp)
            continue;
        if (nSkip-- == 0)
            return p;
        if (!pFirst)
            pFirst = p;
    }
    return pFirst;
}

// The ENDMODUL that closes the module.
C3DObject* EndOf(CZavFile& f, C3DObject* pModul)
{
    int nDepth = 0;
    POSITION pos = f.GetObjectList()->Find(pModul);
    for (f.GetObjectList()->GetNext(pos); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(f.GetObjectList()->GetNext(pos));
        if (p->GetTyp() == ZavTyp::kModul)
            ++nDepth;
        else if (p->GetTyp() == ZavTyp::kEndModul && nDepth-- == 0)
            return p;
    }
    return nullptr;
}

// Empties the element however the test ends.
struct Emptied
{
    CZavFile& file;
    ~Emptied() { file.DeleteContents(false); }
};

CString Numbered(const wchar_t* pszBefore, int n, const wchar_t* pszAfter)
{
    return CString(pszBefore) + CString(std::to_wstring(n).c_str()) + CString(pszAfter);
}

class UndoFreshLoadTest : public ZavFileTest
{
protected:
    // The element as a new element loads its text.
    void ExpectAsLoaded(CZavFile& file, int nStep)
    {
        const std::string text = Output(file);
        CZavFile fresh;
        const Emptied emptied{fresh};
        ASSERT_TRUE(Load(fresh, text)) << "step " << nStep;
        ASSERT_EQ(Output(fresh), text) << "step " << nStep;
        ASSERT_EQ(UndoCompareKit::DescribeAsLoaded(file), UndoCompareKit::DescribeAsLoaded(fresh))
            << "step " << nStep;
    }
};

using UndoCompareKit::MoveInDialog;
using UndoCompareKit::TypeInDialog;

// One random edit of the kind nAction, with its undo step.
void RandomEdit(CZavFile& f, int nAction, int nSkip, int nValue)
{
    using namespace ZavTyp;
    const int kDeleted[] = {kNR, kQS, kPLI1, kBT4, kKN, kPAF, kPP, kBOZ};
    const int kCopied[] = {kQS, kBT4, kNR, kBOZ, kPLA1};
    const int kToggled[] = {kNR, kFRZ, kBT4, kModul, kPSF};
    const int nKind = nValue % 8;
    switch (nAction)
    {
    case 0:
        if (C3DObject* p = Some(f, kDeleted[nKind], nSkip))
        {
            f.PushUndo();
            f.DeleteWithPartner(p);
        }
        break;
    case 1:
        if (C3DObject* p = Some(f, kCopied[nKind % 5], nSkip))
        {
            f.PushUndo();
            f.InsertObject(ZavEdit::kInsert, nullptr, f.CloneObject(p), p, false);
        }
        break;
    case 2:
        if (C3DObject* p = Some(f, kToggled[nKind % 5], nSkip))
            f.ToggleDeactivatedEdit(p);
        break;
    case 3:
    {
        // The sill's height typed into the record dialog.
        if (nKind % 4 == 0)
        {
            if (C3DObject* p = Some(f, kUG, nSkip))
            {
                f.PushUndo();
                TypeInDialog(p, CZavFieldSlot::kHeight, 120.0 + nValue);
                f.RebuildAfterEdit();
                f.CalcLayersAfterEdit();
            }
            break;
        }
        // A stud's or a drilling's x typed into the record dialog.
        C3DObject* p = Some(f, nKind % 2 ? kQS : kBOZ, nSkip);
        if (!p)
            break;
        f.PushUndo();
        TypeInDialog(p, CZavFieldSlot::kXlu, 100.0 + nValue);
        f.RebuildAfterEdit();
        f.CalcLayersAfterEdit();
        break;
    }
    case 4:
    {
        CZavHeaderRecords h = f.GetHeaderRecords();
        // The name, the side or the sizes.
        const int nSlot = nKind % 3 == 0 ? 2 : nKind % 3 == 1 ? 6 : 7;
        h.m_astrText[nSlot] =
            nSlot == 2   ? Numbered(L"ELB     Wall ", nValue, L";")
            : nSlot == 7 ? Numbered(L"ELM     ", 5000 + 100 * nValue, L",2600,200,1;")
                         : CString(f.GetSide() == 1 ? L"ELA     INNEN;" : L"ELA     AUSSEN;");
        f.PushUndo();
        f.SetHeaderRecords(h);
        break;
    }
    default:
        // A module deleted (its members stay) or moved.
        if (C3DObject* p = Some(f, kModul, nSkip))
        {
            f.PushUndo();
            C3DObject* pEnd = EndOf(f, p);
            if (nKind % 2 || !pEnd)
                f.DeleteWithPartner(p);
            else
                MoveInDialog(f, p, 1000 + 100 * nValue);
        }
        break;
    }
}
} // namespace

TEST_F(UndoFreshLoadTest, EveryStepGivesWhatAFreshLoadOfItsTextGives)
{
    const std::string element = Element();
    for (unsigned nSeed = 1; nSeed <= 24; ++nSeed)
    {
        SCOPED_TRACE(nSeed);
        std::mt19937 rng(nSeed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        CZavFile file;
        const Emptied emptied{file};
        ASSERT_TRUE(Load(file, element));
        for (int nStep = 0; nStep < 20; ++nStep)
        {
            const int nAction = pick(10);
            const int nSkip = pick(3);
            const int nValue = pick(24);
            if (nAction < 6)
            {
                RandomEdit(file, nAction, nSkip, nValue);
                continue;
            }
            // A step with nothing to take leaves the edited element.
            const bool bUndo = nAction < 8;
            if ((bUndo ? file.GetUndoCount() : file.m_olRedo.GetCount()) == 0)
                continue;
            bUndo ? file.Undo() : file.Redo();
            ExpectAsLoaded(file, nStep);
            if (HasFatalFailure())
                return;
        }
    }
}

// The side changed in the header and the change undone and redone: every
// record that takes the side (boards, their polygon millings and nail
// rows) is what a load of the element with that side gives.
TEST_F(UndoFreshLoadTest, StepsOverASideChangeGiveWhatAFreshLoadGives)
{
    CZavFile file;
    const Emptied emptied{file};
    ASSERT_TRUE(Load(file, Element()));
    CZavHeaderRecords h = file.GetHeaderRecords();
    h.m_astrText[6] = CString(L"ELA     AUSSEN;");
    file.PushUndo();
    file.SetHeaderRecords(h);
    for (int nStep = 0; nStep < 6; ++nStep)
    {
        nStep % 2 ? file.Redo() : file.Undo();
        EXPECT_EQ(file.GetSide(), nStep % 2 ? 1 : 0);
        ExpectAsLoaded(file, nStep);
        if (HasFatalFailure())
            return;
    }
}

// Fault mended: a module moved in the dialog wrote its end line with one
// blank fewer than a read of the same text gives it, so that redo and a
// fresh load gave another line than the move.
TEST_F(UndoFreshLoadTest, AModuleMovedInTheDialogKeepsItsEndLineAsAReadGivesIt)
{
    // The second with a milling and a drilling on the module's beam.
    for (const char* pszEnd : {"ENDMODUL    1200,400,160,3600,1000,Kasten,0;\r\n",
                               "ENDMODUL 1200,400,160,3600,1000,Kasten,0;\r\n",
                               "PAF      2;\r\nPP       100,20,-10,0,0,0;\r\n"
                               "PP       300,20,-10,0,0,0;\r\nPP       300,60,-10,0,0,0;\r\n"
                               "PP       100,20,-10,0,0,0;\r\nBOZ      600,40,12,-80;\r\n"
                               "ENDMODUL    1200,400,160,3600,1000,Kasten,0;\r\n"})
    {
        SCOPED_TRACE(pszEnd);
        std::string element = Element();
        const std::string end = "ENDMODUL    1200,400,160,3600,1000,Kasten,0;\r\n";
        element.replace(element.find(end), end.size(), pszEnd);
        CZavFile file;
        const Emptied emptied{file};
        ASSERT_TRUE(Load(file, element));
        const std::string before = Output(file);
        file.PushUndo();
        MoveInDialog(file, Some(file, ZavTyp::kModul, 0), 1500);
        const std::string moved = Output(file);
        EXPECT_NE(moved.find("ENDMODUL    1200,400,160,1500,1000,Kasten,0;"), std::string::npos);
        ExpectAsLoaded(file, 0);
        file.Undo();
        EXPECT_EQ(Output(file), before);
        file.Redo();
        EXPECT_EQ(Output(file), moved);
        ExpectAsLoaded(file, 1);
    }
}

// A sill's height typed into the record dialog, undone and redone: the
// parts and layers that stand on the sill are where a read puts them.
TEST_F(UndoFreshLoadTest, ASillHeightTypedInTheDialogGivesWhatAReadGives)
{
    CZavFile file;
    const Emptied emptied{file};
    ASSERT_TRUE(Load(file, Element()));
    file.PushUndo();
    TypeInDialog(Some(file, ZavTyp::kUG, 1), CZavFieldSlot::kHeight, 130.0);
    file.RebuildAfterEdit();
    file.CalcLayersAfterEdit();
    EXPECT_NE(Output(file).find(",130,"), std::string::npos);
    ExpectAsLoaded(file, 0);
    file.Undo();
    ExpectAsLoaded(file, 1);
    file.Redo();
    ExpectAsLoaded(file, 2);
}

namespace
{
// Two boards with outlines of four vertices, the first followed by a
// polygon milling, the second at once by a stud.
const char* const kOutlines = "QS       2680,60,160,0,60,2,Stiel,0;\r\n"
                              "PLI1     3000,2800,12.5,0,0,1,Gips;\r\n"
                              "PP       0,0,0;\r\n"
                              "PP       3000,0,0;\r\n"
                              "PP       3000,2800,0;\r\n"
                              "PP       0,2800,0;\r\n"
                              "PSF      2;\r\n"
                              "PP       200,200,0,0;\r\n"
                              "PP       800,200,0,0;\r\n"
                              "PP       800,700,0,0;\r\n"
                              "PLA1     6000,2800,15,0,0,3,OSB;\r\n"
                              "PP       0,0,0;\r\n"
                              "PP       6000,0,0;\r\n"
                              "PP       6000,2800,0;\r\n"
                              "PP       0,2800,0;\r\n"
                              "QS       2680,60,160,5940,60,2,Stiel,0;\r\n"
                              "NR       50,50,2950,50,75,1;\r\n";

// The n-th vertex (from 0) of the first object of the type.
C3DObject* VertexOf(CZavFile& f, int nTyp, int n)
{
    CPtrList* pList = Some(f, nTyp, 0)->GetVertexList();
    POSITION pos = pList->FindIndex(n);
    return pos ? static_cast<C3DObject*>(pList->GetAt(pos)) : nullptr;
}
} // namespace

// Fault mended: a board's last vertex deleted leaves the chain's head with
// the deleted vertex as its previous point and no vertex flagged last,
// where a read walks the shorter chain; a later step that read only the
// stud's lines kept the chain so. The other cases guard the chain's head
// and middle.
TEST_F(UndoFreshLoadTest, AChainThatLostAVertexIsAsReadAfterAStepElsewhere)
{
    using namespace ZavTyp;
    const struct
    {
        const char* pszName;
        std::function<void(CZavFile&)> edit;
    } kCases[] = {
        {"tail before a milling, then the milling",
         [](CZavFile& f) {
             f.PushUndo();
             f.DeleteWithPartner(VertexOf(f, kPLI1, 3));
             f.PushUndo();
             f.DeleteWithPartner(Some(f, kPSF, 0));
         }},
        {"tail before a stud",
         [](CZavFile& f) {
             f.PushUndo();
             f.DeleteWithPartner(VertexOf(f, kPLA1, 3));
         }},
        {"head before a vertex, then that vertex",
         [](CZavFile& f) {
             f.PushUndo();
             f.DeleteWithPartner(VertexOf(f, kPLA1, 0));
             f.PushUndo();
             f.DeleteWithPartner(VertexOf(f, kPLA1, 0));
         }},
        {"middle vertex",
         [](CZavFile& f) {
             f.PushUndo();
             f.DeleteWithPartner(VertexOf(f, kPLI1, 1));
         }},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        CZavFile file;
        const Emptied emptied{file};
        ASSERT_TRUE(Load(file, std::string(kHeader) + kOutlines));
        c.edit(file);
        // An edit of the first stud, undone and redone: each step reads
        // lines in place, not the whole element.
        file.ToggleDeactivatedEdit(Some(file, kQS, 0));
        for (int nStep = 0; nStep < 3; ++nStep)
        {
            const uint64_t nFull = CZavFile::FullRestoreCount();
            nStep % 2 ? file.Redo() : file.Undo();
            EXPECT_EQ(CZavFile::FullRestoreCount(), nFull) << "step " << nStep;
            ExpectAsLoaded(file, nStep);
            if (HasFatalFailure())
                return;
        }
    }
}
