// Undo and redo that read again only the lines an edit changed: each edit
// is made on two copies of one element, one restoring in place and one
// reading the whole snapshot, and both must come out the same after every
// step: objects, lines, line numbers, owners, category and draw lists,
// selection, drawn state and element values.
#include "UndoCompareKit.h"
#include "ZavTestHelpers.h"

#include "core/ZavTyp.h"

#include <functional>
#include <random>
#include <sstream>

namespace
{
// Parts with their records, a module with a member, texts and a reference
// saw cut whose reference reaches the board behind it.
const char* const kElement =
    "VERSION 3.51;\r\n"
    "ELB     Wand Nord;\r\n"
    "ELA     INNEN;\r\n"
    "ELM     6000,2800,160,1;\r\n"
    "UG       6000,60,160,0,0,2,Schwelle,0;\r\n"
    "BOZ      600,30,12,-80;\r\n"
    "OG       6000,60,160,0,2740,1,Rahmen,0;\r\n"
    "QS       2680,60,160,1000,60,3,Stiel,0;\r\n"
    "FRZ      400,120,20,30;\r\n"
    "TXT     Stiel pruefen;\r\n"
    "MODUL    1200,400,160,3600,1000,Kasten,0;\r\n"
    "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;\r\n"
    "ENDMODUL    1200,400,160,3600,1000,Kasten,0;\r\n"
    "QS       2680,60,160,2000,60,3,Stiel,0;\r\n"
    "BOX      60,60,10,40;\r\n"
    "SG       630,0,160,90,90,160,2,1,0,0;\r\n"
    "RBE      900,0,160,90,90,2,0;\r\n"
    "PLI1     3000,2800,12.5,0,0,2,Gips;\r\n"
    "PP       0,0,0;\r\n"
    "PP       3000,0,0;\r\n"
    "PP       3000,2800,0;\r\n"
    "PP       0,2800,0;\r\n"
    "NR       50,50,2950,50,75,1;\r\n"
    "NBR      12.5,30,4;\r\n"
    "QS       2680,60,160,3000,60,3,Stiel,0;\r\n"
    "BOZ      700,30,12,-80;\r\n"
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
    "QS       2680,60,160,5000,60,3,Stiel,0;\r\n";

using UndoCompareKit::IndexOf;
using UndoCompareKit::Indices;

// Everything a step restores, as text: what differs shows in the diff.
std::wstring Describe(CZavFile& file)
{
    std::wostringstream s;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        UndoCompareKit::DescribeObject(s, file, p);
        UndoCompareKit::DescribeDerived(s, p);
        s << " sel " << p->GetSelectState() << " selected colour " << p->GetColorSelected()
          << L'\n';
    }
    UndoCompareKit::DescribeLists(s, file);
    s << "marked " << Indices(file, file.m_plMarkedList) << "\nshown "
      << Indices(file, file.GetDrawList()) << L'\n';
    s << "values " << double(file.GetElementLength()) << ' ' << double(file.GetElementWidth())
      << ' ' << double(file.GetElementHeight()) << ' ' << double(file.GetMaxX()) << ' '
      << double(file.GetMaxY()) << ' ' << file.m_nSelectedId << ' ' << file.m_nMaxDrawId << ' '
      << file.GetUndoCount() << ' ' << file.m_olRedo.GetCount() << ' '
      << file.GetUnplacedLineCount() << ' ' << file.GetElementDesignation().Str() << L'\n';
    s << "bounds " << double(file.m_rMinX) << ' ' << double(file.m_rMinY) << ' '
      << double(file.m_rMinZ) << ' ' << double(file.m_rMaxZ) << ' ' << double(file.m_rFrameHeight)
      << L'\n';
    return s.str();
}

C3DObject* FirstOfType(CZavFile& file, int nTyp, int nSkip = 0)
{
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        if (p->GetTyp() == nTyp && nSkip-- == 0)
            return p;
    }
    return nullptr;
}

C3DObject* LastObject(CZavFile& file)
{
    return static_cast<C3DObject*>(file.GetObjectList()->GetTail());
}

struct EditCase
{
    const char* pszName;
    std::function<void(CZavFile&)> edit;
    bool bTakesItsStep = false; // the edit pushes its own undo step
};

// One edit or step of a scripted run: an edit (with its own undo step), or
// an undo ('U') or redo ('R') taken in place on one copy and by the full
// read on the other.
struct ScriptStep
{
    char cStep = 0;
    std::function<void(CZavFile&)> edit;
};

class UndoInPlaceTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        CZavFile::SetRestoreInPlace(true);
        ZavFileTest::TearDown();
    }
    static void Step(CZavFile& file, bool bInPlace, bool bUndo)
    {
        CZavFile::SetRestoreInPlace(bInPlace);
        bUndo ? file.Undo() : file.Redo();
        CZavFile::SetRestoreInPlace(true);
    }
    // bAllInPlace: no step of the copy that restores in place reads the
    // whole snapshot.
    void RunScript(const std::vector<ScriptStep>& steps, const std::string& element = kElement,
                   bool bAllInPlace = false);
};
} // namespace

TEST_F(UndoInPlaceTest, InPlaceStepsGiveWhatTheFullReadGives)
{
    using namespace ZavTyp;
    const EditCase kCases[] = {
        {"field of a vertex",
         [](CZavFile& f) { FirstOfType(f, kPP, 5)->SetText(CString(L"PP       3000,2700,0;")); }},
        {"field of a part",
         [](CZavFile& f) {
             FirstOfType(f, kQS, 1)->SetText(CString(L"QS       2680,60,160,2100,60,3,Stiel,0;"));
         }},
        {"vertex deleted", [](CZavFile& f) { f.DeleteObject(FirstOfType(f, kPP, 9), false); }},
        {"part with children deleted",
         [](CZavFile& f) { f.DeleteObject(FirstOfType(f, kPLI1), false); }},
        {"machining inserted",
         [](CZavFile& f) {
             C3DObject* pBoz = FirstOfType(f, kBOZ, 1);
             f.InsertObject(ZavEdit::kInsert, nullptr, f.CloneObject(pBoz), pBoz, false);
         }},
        {"machining deactivated",
         [](CZavFile& f) { f.ToggleDeactivatedEdit(FirstOfType(f, kFRZ)); }, true},
        {"member of a module",
         [](CZavFile& f) {
             FirstOfType(f, kBT6)->SetText(
                 CString(L"BT6      1240,80,160,0,90,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;"));
         }},
        {"header record",
         [](CZavFile& f) {
             CZavHeaderRecords h = f.GetHeaderRecords();
             h.m_astrText[2] = CString(L"ELB     Wand Sued;");
             f.SetHeaderRecords(h);
         }},
        {"first line",
         [](CZavFile& f) {
             FirstOfType(f, kUG)->SetText(CString(L"UG       6000,60,160,0,0,2,Schwelle,1;"));
         }},
        {"last line",
         [](CZavFile& f) {
             LastObject(f)->SetText(CString(L"QS       2680,60,160,5100,60,3,Stiel,0;"));
         }},
        // The frame's height moves the studs behind the stretch: the draw
        // lists kept in place are out of order and are built again.
        {"frame height",
         [](CZavFile& f) {
             FirstOfType(f, kOG)->SetText(CString(L"OG       6000,60,200,0,2740,1,Rahmen,0;"));
         }},
    };
    for (const EditCase& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        CZavFile inPlace, full;
        ASSERT_TRUE(Load(inPlace, kElement));
        ASSERT_TRUE(Load(full, kElement));
        const std::string loaded = Output(full);
        for (CZavFile* f : {&inPlace, &full})
        {
            if (!c.bTakesItsStep)
                f->PushUndo();
            c.edit(*f);
        }
        ASSERT_EQ(Describe(inPlace), Describe(full));
        ASSERT_NE(Output(full), loaded);
        Step(inPlace, true, true);
        Step(full, false, true);
        EXPECT_EQ(Output(full), loaded);
        EXPECT_EQ(Describe(inPlace), Describe(full));
        Step(inPlace, true, false);
        Step(full, false, false);
        EXPECT_EQ(Describe(inPlace), Describe(full));
        Step(inPlace, true, true);
        Step(full, false, true);
        EXPECT_EQ(Describe(inPlace), Describe(full));
        inPlace.DeleteContents(false);
        full.DeleteContents(false);
    }
}

// A vertex deleted leaves its chain (the head's previous point, the flag
// of the last vertex) for a read to walk again: after a step elsewhere,
// which reads only the stud's lines in place, the chain is what the full
// read gives. The vertices of the inner board, the outer board and its
// milling; the milling's last vertex stands before a stud.
TEST_F(UndoInPlaceTest, AChainThatLostAVertexIsAsReadAfterAStepElsewhere)
{
    using namespace ZavTyp;
    auto deleteVertex = [](CZavFile& f, int n) {
        f.PushUndo();
        f.DeleteWithPartner(FirstOfType(f, kPP, n));
    };
    const EditCase kCases[] = {
        {"tail of the inner board", [&](CZavFile& f) { deleteVertex(f, 3); }},
        {"tail before the milling, then the milling",
         [&](CZavFile& f) {
             deleteVertex(f, 7);
             f.PushUndo();
             f.DeleteWithPartner(FirstOfType(f, kPSF));
         }},
        {"tail of the milling, before a stud", [&](CZavFile& f) { deleteVertex(f, 11); }},
        {"head, then the next vertex",
         [&](CZavFile& f) {
             deleteVertex(f, 4);
             deleteVertex(f, 4);
         }},
        {"middle vertex", [&](CZavFile& f) { deleteVertex(f, 1); }},
    };
    for (const EditCase& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        CZavFile inPlace, full;
        ASSERT_TRUE(Load(inPlace, kElement));
        ASSERT_TRUE(Load(full, kElement));
        for (CZavFile* f : {&inPlace, &full})
        {
            c.edit(*f);
            f->ToggleDeactivatedEdit(FirstOfType(*f, kQS));
        }
        ASSERT_EQ(Describe(inPlace), Describe(full));
        for (int nStep = 0; nStep < 3; ++nStep)
        {
            const uint64_t nFull = CZavFile::FullRestoreCount();
            Step(inPlace, true, nStep % 2 == 0);
            EXPECT_EQ(CZavFile::FullRestoreCount(), nFull) << "step " << nStep << " read it all";
            Step(full, false, nStep % 2 == 0);
            EXPECT_EQ(Describe(inPlace), Describe(full)) << "step " << nStep;
        }
        inPlace.DeleteContents(false);
        full.DeleteContents(false);
    }
}

// Fault mended: a module deleted leaves its member where the module placed
// it, where a read of the member's line places it alone; a later step that
// read only the stud's lines in place kept it so. Either end of the module
// taken.
TEST_F(UndoInPlaceTest, AModulesMemberIsAsReadAfterTheModuleWentAndAStepElsewhere)
{
    using namespace ZavTyp;
    for (int nTyp : {kModul, kEndModul})
    {
        SCOPED_TRACE(nTyp);
        CZavFile inPlace, full;
        ASSERT_TRUE(Load(inPlace, kElement));
        ASSERT_TRUE(Load(full, kElement));
        for (CZavFile* f : {&inPlace, &full})
        {
            f->PushUndo();
            f->DeleteWithPartner(FirstOfType(*f, nTyp));
            f->ToggleDeactivatedEdit(FirstOfType(*f, kQS));
        }
        ASSERT_EQ(Describe(inPlace), Describe(full));
        for (int nStep = 0; nStep < 3; ++nStep)
        {
            Step(inPlace, true, nStep % 2 == 0);
            Step(full, false, nStep % 2 == 0);
            EXPECT_EQ(Describe(inPlace), Describe(full)) << "step " << nStep;
        }
        inPlace.DeleteContents(false);
        full.DeleteContents(false);
    }
}

// An edit near the end reads again only the block around it: the objects
// before it are the same objects after the step.
TEST_F(UndoInPlaceTest, ObjectsAwayFromTheEditStay)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    C3DObject* pFirst = ObjectAt(file, 0);
    file.PushUndo();
    LastObject(file)->SetText(CString(L"QS       2680,60,160,5100,60,3,Stiel,0;"));
    pFirst->SetSelectState(1);
    file.Undo();
    ASSERT_EQ(ObjectAt(file, 0), pFirst);
    EXPECT_EQ(pFirst->GetSelectState(), 0);
    file.Redo();
    ASSERT_EQ(ObjectAt(file, 0), pFirst);
    file.DeleteContents(false);
}

// The layers, colours, numbering and category places that a step works
// out for what it read only, while the rest stands: over random runs of
// edits that change the layer tables and the line count, both copies
// agree, and each step's stored line numbers are the lines.
TEST_F(UndoInPlaceTest, RandomEditsOfBoardsAndCountsGiveWhatTheFullReadGives)
{
    using namespace ZavTyp;
    // Blocks behind the edits: the numbering and the category lists behind
    // a stretch matter. No reference saw cut: what its reference reaches
    // changes with the deletions.
    std::string element = kElement;
    const std::string kReference = "RBE      900,0,160,90,90,2,0;\r\n";
    element.erase(element.find(kReference), kReference.size());
    for (int i = 0; i < 4; ++i)
        element += "QS       2680,60,160," + std::to_string(5200 + 100 * i) +
                   ",60,3,Stiel,0;\r\nBOZ      600,30,12,-80;\r\nFRZ      400,120,20,30;\r\n"
                   "PLA1     600,2800,15,0,0,3,OSB;\r\nPP       0,0,0;\r\nPP       600,0,0;\r\n"
                   "PP       600,2800,0;\r\nNR       50,50,550,50,75,1;\r\n";
    // An object of the type, the n-th while there are as many; none left
    // makes the edit no edit.
    auto some = [](CZavFile& f, int nTyp, int n) {
        C3DObject* p = FirstOfType(f, nTyp, n % 5);
        return p ? p : FirstOfType(f, nTyp);
    };
    auto deleteOne = [some](CZavFile& f, int nTyp, int n) {
        if (C3DObject* p = some(f, nTyp, n))
        {
            f.PushUndo();
            f.DeleteObject(p, false);
        }
    };
    const std::function<void(CZavFile&, int)> kEdits[] = {
        [some](CZavFile& f, int n) { f.ToggleDeactivatedEdit(some(f, kFRZ, n)); },
        [some](CZavFile& f, int n) { f.ToggleDeactivatedEdit(some(f, kBOZ, n)); },
        [deleteOne](CZavFile& f, int n) { deleteOne(f, kNR, n); },
        // Without the inner board or an outer one the layer tables change.
        [deleteOne](CZavFile& f, int n) { deleteOne(f, kPLI1, n); },
        [deleteOne](CZavFile& f, int n) { deleteOne(f, kPLA1, n); },
        [some](CZavFile& f, int n) { f.ToggleDeactivatedEdit(some(f, kNR, n)); },
        [deleteOne](CZavFile& f, int n) { deleteOne(f, kQS, n); },
    };
    for (unsigned nSeed = 1; nSeed <= 10; ++nSeed)
    {
        SCOPED_TRACE(nSeed);
        std::mt19937 rng(nSeed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        CZavFile inPlace, full;
        ASSERT_TRUE(Load(inPlace, element));
        ASSERT_TRUE(Load(full, element));
        for (int nStep = 0; nStep < 24; ++nStep)
        {
            const int nAction = pick(13);
            const int n = pick(40);
            if (nAction < 7)
            {
                for (CZavFile* f : {&inPlace, &full})
                    kEdits[nAction](*f, n);
            }
            else
            {
                const bool bUndo = nAction < 11;
                Step(inPlace, true, bUndo);
                Step(full, false, bUndo);
                // The stored numbers are the lines, as a full numbering gives.
                std::wstring stored;
                for (CZavFile* f : {&inPlace, &full})
                {
                    std::wostringstream s;
                    for (POSITION pos = f->GetObjectList()->GetHeadPosition(); pos;)
                        s << static_cast<C3DObject*>(f->GetObjectList()->GetNext(pos))->GetDrawnId()
                          << ' ';
                    if (f == &inPlace)
                        stored = s.str();
                    else
                        ASSERT_EQ(stored, s.str()) << "step " << nStep;
                }
            }
            ASSERT_EQ(Describe(inPlace), Describe(full)) << "step " << nStep;
            ASSERT_EQ(Output(inPlace), Output(full)) << "step " << nStep;
        }
        inPlace.DeleteContents(false);
        full.DeleteContents(false);
    }
}

namespace
{
// The objects each object collects (its block), by index: a part that
// lost an operation or a vertex without its board shows here.
std::wstring DescribeBlocks(CZavFile& file)
{
    std::wostringstream s;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        CPtrList block;
        p->CollectInto(&block);
        s << IndexOf(file, p) << ':';
        for (POSITION b = block.GetHeadPosition(); b;)
            s << ' ' << IndexOf(file, static_cast<C3DObject*>(block.GetNext(b)));
        s << L'\n';
    }
    return s.str();
}

// The sizes every object keeps (the nail rows take the element's), which
// Describe leaves out.
std::wstring DescribeSizes(CZavFile& file)
{
    std::wostringstream s;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        s << double(p->GetLaenge()) << ',' << double(p->GetBreite()) << ',' << double(p->GetHoehe())
          << ' ';
    }
    s << L"\nversion " << file.GetVersion() << " zero " << file.GetZeroPoint() << " side "
      << file.GetSide() << " bounds " << double(file.m_rMinX) << ' ' << double(file.m_rMaxX) << ' '
      << double(file.m_rMinY) << ' ' << double(file.m_rMaxY);
    return s.str();
}

const unsigned kRandomRuns = 40;
} // namespace

// The draw lists, layers and bounds a step keeps in place and updates for
// what it read: over random runs of edits and steps, both copies agree.
// The edits: deactivations, deletions of whole blocks, changed fields and
// copies inserted beside their originals (a part with its operations, a
// vertex of a board, an operation).
TEST_F(UndoInPlaceTest, RandomEditsAndStepsGiveWhatTheFullReadGives)
{
    using namespace ZavTyp;
    const int kTypes[] = {kPP, kBOZ, kFRZ, kNR, kQS, kBOX, kPLI1};
    for (unsigned nSeed = 1; nSeed <= kRandomRuns; ++nSeed)
    {
        SCOPED_TRACE(nSeed);
        std::mt19937 rng(nSeed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        CZavFile inPlace, full;
        ASSERT_TRUE(Load(inPlace, kElement));
        ASSERT_TRUE(Load(full, kElement));
        for (int nStep = 0; nStep < 12; ++nStep)
        {
            const int nAction = pick(7);
            const int nTyp = kTypes[pick(7)];
            const int nSkip = pick(3);
            const int nValue = 100 * pick(40);
            if (nAction < 5)
            {
                for (CZavFile* f : {&inPlace, &full})
                {
                    C3DObject* p = FirstOfType(*f, nTyp, nSkip);
                    if (!p)
                        p = FirstOfType(*f, nTyp);
                    if (!p)
                        continue;
                    if (nAction == 0)
                    {
                        f->ToggleDeactivatedEdit(p);
                        continue;
                    }
                    f->PushUndo();
                    if (nAction == 1)
                        f->DeleteObject(p, false);
                    else if (nAction == 2)
                        f->InsertObject(ZavEdit::kInsert, nullptr, f->CloneObject(p), p, false);
                    else if (nTyp == kQS || nTyp == kBOZ)
                    {
                        // A stud's or a drilling's x typed into the record
                        // dialog.
                        UndoCompareKit::TypeInDialog(p, CZavFieldSlot::kXlu, nValue);
                        f->RebuildAfterEdit();
                        f->CalcLayersAfterEdit();
                    }
                }
            }
            else
            {
                const bool bUndo = nAction == 5;
                Step(inPlace, true, bUndo);
                Step(full, false, bUndo);
            }
            ASSERT_EQ(Describe(inPlace), Describe(full)) << "step " << nStep;
            ASSERT_EQ(DescribeBlocks(inPlace), DescribeBlocks(full)) << "step " << nStep;
            ASSERT_EQ(Output(inPlace), Output(full)) << "step " << nStep;
        }
        inPlace.DeleteContents(false);
        full.DeleteContents(false);
    }
}

// Every kind of step a user takes, over random runs on an element of
// several sections with units and modules: nail rows deleted with their
// nail records, parts deleted with their operations and copied beside
// themselves, modules deleted (their members stay) and their lines
// changed, header records changed (the name, the side, the sizes) and
// records deactivated; after every edit, undo and redo both copies agree.
TEST_F(UndoInPlaceTest, RandomStepsOfEveryKindGiveWhatTheFullReadGives)
{
    using namespace ZavTyp;
    const std::string kAll = kElement;
    const size_t nBody = kAll.find("UG ");
    const std::string kUnit = "UNIT     1-001-1 Wall;\r\n"
                              "MODUL    1200,400,160,1200,1000,Kasten,0;\r\n"
                              "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,"
                              "Sturz,0;\r\n"
                              "BOZ      600,60,12,-80;\r\n"
                              "ENDMODUL    1200,400,160,1200,1000,Kasten,0;\r\n"
                              "ENDUNIT     1-001-1 Wall;\r\n";
    std::string element = kAll.substr(0, nBody);
    for (int i = 0; i < 4; ++i)
        element += kUnit + kAll.substr(nBody);
    const int kDeleted[] = {kNR, kQS, kPLI1, kBT6, kModul, kEndModul, kBT4, kPLA1};
    const int kCopied[] = {kQS, kBT4, kNR, kBOZ, kPLI1};
    const int kToggled[] = {kNR, kFRZ, kBT4, kModul, kQS};
    const wchar_t* const kHeaders[][2] = {
        {L"ELB     Wand Sued;", nullptr},
        {nullptr, L"ELA     AUSSEN;"},
        {L"ELB     Wand Ost;", L"ELA     INNEN;"},
    };
    for (unsigned nSeed = 1; nSeed <= kRandomRuns / 2; ++nSeed)
    {
        SCOPED_TRACE(nSeed);
        std::mt19937 rng(nSeed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        CZavFile inPlace, full;
        ASSERT_TRUE(Load(inPlace, element));
        ASSERT_TRUE(Load(full, element));
        for (int nStep = 0; nStep < 16; ++nStep)
        {
            const int nAction = pick(9);
            const int nSkip = pick(4);
            const int nDeleted = kDeleted[pick(8)];
            const int nCopied = kCopied[pick(5)];
            const int nToggled = kToggled[pick(5)];
            const int nHeader = pick(3);
            const int nValue = 1000 + 100 * pick(30);
            for (CZavFile* f : {&inPlace, &full})
            {
                auto some = [&](int nTyp) {
                    C3DObject* p = FirstOfType(*f, nTyp, nSkip);
                    return p ? p : FirstOfType(*f, nTyp);
                };
                if (nAction == 0)
                {
                    if (C3DObject* p = some(nDeleted))
                    {
                        f->PushUndo();
                        f->DeleteWithPartner(p);
                    }
                }
                else if (nAction == 1)
                {
                    if (C3DObject* p = some(nCopied))
                    {
                        f->PushUndo();
                        f->InsertObject(ZavEdit::kInsert, nullptr, f->CloneObject(p), p, false);
                    }
                }
                else if (nAction == 2)
                {
                    if (C3DObject* p = some(nToggled))
                        f->ToggleDeactivatedEdit(p);
                }
                else if (nAction == 3)
                {
                    CZavHeaderRecords h = f->GetHeaderRecords();
                    if (kHeaders[nHeader][0])
                        h.m_astrText[2] = CString(kHeaders[nHeader][0]);
                    if (kHeaders[nHeader][1])
                        h.m_astrText[6] = CString(kHeaders[nHeader][1]);
                    f->PushUndo();
                    f->SetHeaderRecords(h);
                }
                else if (nAction == 4)
                {
                    if (C3DObject* p = some(kModul))
                    {
                        f->PushUndo();
                        UndoCompareKit::MoveInDialog(*f, p, nValue);
                    }
                }
            }
            if (nAction >= 5)
            {
                const bool bUndo = nAction < 7;
                Step(inPlace, true, bUndo);
                Step(full, false, bUndo);
            }
            ASSERT_EQ(Describe(inPlace), Describe(full)) << "step " << nStep;
            ASSERT_EQ(DescribeBlocks(inPlace), DescribeBlocks(full)) << "step " << nStep;
            ASSERT_EQ(Output(inPlace), Output(full)) << "step " << nStep;
        }
        inPlace.DeleteContents(false);
        full.DeleteContents(false);
    }
}

// The draw lists a step in place keeps are known to be in order from the
// last rebuild or step on: recalculations of the whole element between the
// steps (layers, nail rows, a rebuild) must leave them as the full read's.
TEST_F(UndoInPlaceTest, StepsAfterRecalculationsKeepTheFullReadsDrawLists)
{
    using namespace ZavTyp;
    const int kTypes[] = {kPP, kNR, kQS, kPLI1, kPLA1, kFRZ};
    const std::function<void(CZavFile&)> kRecalculations[] = {
        [](CZavFile& f) { f.CalcLayers(); },
        [](CZavFile& f) { f.ResetNailRowTools(); },
        [](CZavFile& f) { f.Rebuild(true); },
        [](CZavFile& f) { f.SettleEdits(); },
    };
    for (unsigned nSeed = 1; nSeed <= kRandomRuns; ++nSeed)
    {
        SCOPED_TRACE(nSeed);
        std::mt19937 rng(nSeed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        CZavFile inPlace, full;
        ASSERT_TRUE(Load(inPlace, kElement));
        ASSERT_TRUE(Load(full, kElement));
        for (int nStep = 0; nStep < 16; ++nStep)
        {
            const int nAction = pick(6);
            const int nTyp = kTypes[pick(6)];
            const int nSkip = pick(2);
            const int nRecalculation = pick(4);
            for (CZavFile* f : {&inPlace, &full})
            {
                C3DObject* p = FirstOfType(*f, nTyp, nSkip);
                if (!p)
                    p = FirstOfType(*f, nTyp);
                if (nAction == 0 && p)
                    f->ToggleDeactivatedEdit(p);
                else if (nAction == 1 && p)
                {
                    f->PushUndo();
                    f->InsertObject(ZavEdit::kInsert, nullptr, f->CloneObject(p), p, false);
                }
                else if (nAction == 2 && p)
                {
                    f->PushUndo();
                    f->DeleteObject(p, false);
                }
                else if (nAction == 3)
                    kRecalculations[nRecalculation](*f);
            }
            if (nAction >= 4)
            {
                Step(inPlace, true, nAction == 4);
                Step(full, false, nAction == 4);
            }
            ASSERT_EQ(Describe(inPlace), Describe(full)) << "step " << nStep;
            ASSERT_EQ(Output(inPlace), Output(full)) << "step " << nStep;
        }
        inPlace.DeleteContents(false);
        full.DeleteContents(false);
    }
}

namespace
{
// The test element with its body thirty times: enough sections for several
// of the folds the bounds keep between steps.
std::string LargeElement()
{
    const std::string all = kElement;
    const size_t nBody = all.find("UG ");
    std::string element = all.substr(0, nBody);
    for (int i = 0; i < 30; ++i)
        element += all.substr(nBody);
    return element;
}
} // namespace

// Sections enough for several of the folds the bounds keep between steps:
// parts deactivated, deleted and copied move the bounds, wherever they
// stand against the folds.
TEST_F(UndoInPlaceTest, StepsInALargeElementGiveTheFullReadsBounds)
{
    using namespace ZavTyp;
    const std::string element = LargeElement();
    const int kTypes[] = {kQS, kPLA1, kPLI1, kUG, kBOZ};
    for (unsigned nSeed = 1; nSeed <= kRandomRuns / 4; ++nSeed)
    {
        SCOPED_TRACE(nSeed);
        std::mt19937 rng(nSeed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        CZavFile inPlace, full;
        ASSERT_TRUE(Load(inPlace, element));
        ASSERT_TRUE(Load(full, element));
        for (int nStep = 0; nStep < 16; ++nStep)
        {
            const int nAction = pick(5);
            const int nTyp = kTypes[pick(5)];
            const int nSkip = pick(30);
            for (CZavFile* f : {&inPlace, &full})
            {
                C3DObject* p = FirstOfType(*f, nTyp, nSkip);
                if (!p)
                    p = FirstOfType(*f, nTyp);
                if (!p || nAction >= 3)
                    continue;
                if (nAction == 0)
                {
                    f->ToggleDeactivatedEdit(p);
                    continue;
                }
                f->PushUndo();
                if (nAction == 1)
                    f->DeleteObject(p, false);
                else
                    f->InsertObject(ZavEdit::kInsert, nullptr, f->CloneObject(p), p, false);
            }
            if (nAction >= 3)
            {
                Step(inPlace, true, nAction == 3);
                Step(full, false, nAction == 3);
            }
            ASSERT_EQ(Describe(inPlace), Describe(full)) << "step " << nStep;
            ASSERT_EQ(Output(inPlace), Output(full)) << "step " << nStep;
        }
        inPlace.DeleteContents(false);
        full.DeleteContents(false);
    }
}

// Steps that add or take away many lines at once, one after another: the
// bounds' folds behind each step move by its count, and must still give the
// full read's bounds at every later step.
TEST_F(UndoInPlaceTest, StepsOfManyLinesInALargeElementGiveTheFullReadsBounds)
{
    using namespace ZavTyp;
    const std::string element = LargeElement();
    const int kTypes[] = {kQS, kPLA1, kUG, kBOZ};
    const int kRuns[] = {1, 7, 25};
    for (unsigned nSeed = 1; nSeed <= kRandomRuns / 4; ++nSeed)
    {
        SCOPED_TRACE(nSeed);
        std::mt19937 rng(nSeed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        CZavFile inPlace, full;
        ASSERT_TRUE(Load(inPlace, element));
        ASSERT_TRUE(Load(full, element));
        for (int nStep = 0; nStep < 12; ++nStep)
        {
            // Edits of one step each, then undo and redo over them.
            const bool bEdit = nStep < 4 || pick(3) == 0;
            const bool bUndo = pick(3) != 0;
            const bool bDelete = pick(2) == 0;
            const int nTyp = kTypes[pick(4)];
            const int nRun = kRuns[pick(3)];
            const int nSkip = pick(20);
            if (bEdit)
            {
                for (CZavFile* f : {&inPlace, &full})
                {
                    f->PushUndo();
                    for (int k = 0; k < nRun; ++k)
                    {
                        C3DObject* p = FirstOfType(*f, nTyp, nSkip);
                        if (!p)
                            p = FirstOfType(*f, nTyp);
                        if (!p)
                            break;
                        if (bDelete)
                            f->DeleteObject(p, false);
                        else
                            f->InsertObject(ZavEdit::kInsert, nullptr, f->CloneObject(p), p, false);
                    }
                }
            }
            else
            {
                Step(inPlace, true, bUndo);
                Step(full, false, bUndo);
            }
            ASSERT_EQ(Describe(inPlace), Describe(full)) << "step " << nStep;
            ASSERT_EQ(Output(inPlace), Output(full)) << "step " << nStep;
        }
        inPlace.DeleteContents(false);
        full.DeleteContents(false);
    }
}

namespace
{
void CopyBeside(CZavFile& f, int nTyp, int nSkip)
{
    C3DObject* p = FirstOfType(f, nTyp, nSkip);
    f.InsertObject(ZavEdit::kInsert, nullptr, f.CloneObject(p), p, false);
}

} // namespace

// Both copies take the steps and must agree after each.
void UndoInPlaceTest::RunScript(const std::vector<ScriptStep>& steps, const std::string& element,
                                bool bAllInPlace)
{
    CZavFile inPlace, full;
    ASSERT_TRUE(Load(inPlace, element));
    ASSERT_TRUE(Load(full, element));
    for (size_t i = 0; i < steps.size(); ++i)
    {
        const ScriptStep& s = steps[i];
        if (s.cStep)
        {
            const uint64_t nFull = CZavFile::FullRestoreCount();
            Step(inPlace, true, s.cStep == 'U');
            if (bAllInPlace)
            {
                EXPECT_EQ(CZavFile::FullRestoreCount(), nFull) << "step " << i << " read it all";
            }
            Step(full, false, s.cStep == 'U');
        }
        else
        {
            s.edit(inPlace);
            s.edit(full);
        }
        const bool bSame = Describe(inPlace) == Describe(full) &&
                           DescribeBlocks(inPlace) == DescribeBlocks(full) &&
                           DescribeSizes(inPlace) == DescribeSizes(full) &&
                           Output(inPlace) == Output(full);
        EXPECT_EQ(Describe(inPlace), Describe(full)) << "step " << i;
        EXPECT_EQ(DescribeBlocks(inPlace), DescribeBlocks(full)) << "step " << i;
        EXPECT_EQ(DescribeSizes(inPlace), DescribeSizes(full)) << "step " << i;
        EXPECT_EQ(Output(inPlace), Output(full)) << "step " << i;
        if (!bSame)
            break;
    }
    inPlace.DeleteContents(false);
    full.DeleteContents(false);
}

TEST_F(UndoInPlaceTest, ScriptedRunsGiveWhatTheFullReadGives)
{
    using namespace ZavTyp;
    auto deactivateLast = [](CZavFile& f) { f.ToggleDeactivatedEdit(LastObject(f)); };
    auto edit = [](std::function<void(CZavFile&)> e) {
        return ScriptStep{0, [e](CZavFile& f) {
                              f.PushUndo();
                              e(f);
                          }};
    };
    const ScriptStep kUndo{'U', {}}, kRedo{'R', {}};
    const struct
    {
        const char* pszName;
        std::vector<ScriptStep> steps;
    } kCases[] = {
        {"stud with a drilling copied after a step in place",
         {ScriptStep{0, [](CZavFile& f) { f.ToggleDeactivatedEdit(FirstOfType(f, kBOX)); }}, kUndo,
          edit([](CZavFile& f) { CopyBeside(f, kQS, 1); }), kUndo, kRedo, kUndo}},
        // A deactivated vertex of a board reads active again.
        {"board deactivated again after a step",
         {ScriptStep{0, [](CZavFile& f) { f.ToggleDeactivatedEdit(FirstOfType(f, kPLI1)); }}, kUndo,
          ScriptStep{0, [](CZavFile& f) { f.ToggleDeactivatedEdit(FirstOfType(f, kPLI1)); }},
          edit([](CZavFile& f) { CopyBeside(f, kFRZ, 0); }), kUndo, kRedo, kUndo}},
        // The copy of an operation joins no list of its part's, that of a
        // vertex no board: a step elsewhere must not keep them so.
        {"milling copied, then a step elsewhere",
         {edit([](CZavFile& f) { CopyBeside(f, kFRZ, 0); }), ScriptStep{0, deactivateLast}, kUndo,
          kRedo, kUndo}},
        {"board vertex copied, then a step elsewhere",
         {edit([](CZavFile& f) { CopyBeside(f, kPP, 1); }), ScriptStep{0, deactivateLast}, kUndo,
          kRedo, kUndo}},
        // The copy stands last in its category list, not in file order.
        {"drilling copied, then a step elsewhere",
         {edit([](CZavFile& f) { CopyBeside(f, kBOZ, 0); }), ScriptStep{0, deactivateLast}, kUndo,
          kRedo, kUndo}},
        // Without the stud the reference saw cut is read on the module's
        // beam, and its reference reaches the board.
        {"stud before the reference saw cut deleted, then a step elsewhere",
         {edit([](CZavFile& f) { f.DeleteObject(FirstOfType(f, kQS, 1), false); }),
          edit([](CZavFile& f) { f.DeleteObject(FirstOfType(f, kNR), false); }), kUndo, kRedo,
          kUndo}},
        {"board behind the reference saw cut deleted, then a step elsewhere",
         {edit([](CZavFile& f) { f.DeleteObject(FirstOfType(f, kPLI1), false); }),
          ScriptStep{0, deactivateLast}, kUndo, kRedo, kUndo}},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        RunScript(c.steps);
    }
}

namespace
{
void SetHeaderText(CZavFile& f, int nSlot, const wchar_t* pszText)
{
    CZavHeaderRecords h = f.GetHeaderRecords();
    h.m_astrText[nSlot] = CString(pszText);
    f.SetHeaderRecords(h);
}

// The large element with a zero point record behind its sizes.
std::string LargeElementWithZeroPoint()
{
    std::string element = LargeElement();
    const size_t nBody = element.find("UG ");
    element.insert(nBody, "WNP     1;\r\n");
    return element;
}
} // namespace

// A header record replaced, undone and redone: the records no object reads
// (version, name, zero point) and the sizes the nail rows take are
// restored in place, the side in place only back to the side the records
// were read with (else by the full read); each step gives what the full
// read gives.
TEST_F(UndoInPlaceTest, HeaderStepsGiveWhatTheFullReadGives)
{
    const struct
    {
        const char* pszName;
        int nSlot;
        const wchar_t* pszText;
        bool bInPlace;
    } kCases[] = {
        {"version", 0, L"VERSION 3.2;", true},
        {"name", 2, L"ELB     Wand Sued;", true},
        {"sizes", 7, L"ELM     6400,3000,200,2;", true},
        {"sizes given as none", 7, L"ELM     0,0,0,1;", true},
        {"zero point", 8, L"WNP     2;", true},
        {"side", 6, L"ELA     AUSSEN;", false},
    };
    const std::string element = LargeElementWithZeroPoint();
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        const auto edit = [&](CZavFile& f) {
            f.PushUndo();
            SetHeaderText(f, c.nSlot, c.pszText);
        };
        const ScriptStep kUndo{'U', {}}, kRedo{'R', {}};
        RunScript({{0, edit}, kUndo, kRedo, kUndo, kRedo}, element, c.bInPlace);
        // The same after an edit of the objects, undone over the header.
        RunScript({{0, edit},
                   {0,
                    [](CZavFile& f) {
                        f.PushUndo();
                        f.DeleteObject(FirstOfType(f, ZavTyp::kNR, 20), false);
                    }},
                   kUndo,
                   kUndo,
                   kRedo,
                   kRedo,
                   kUndo},
                  element, c.bInPlace);
    }
}

// Copies placed far from their originals, and steps far from a copy that
// an earlier edit placed: the blocks far from the step's lines that it must
// read again are read each from its own lines, not with the whole element.
TEST_F(UndoInPlaceTest, StepsFarFromACopyGiveWhatTheFullReadGives)
{
    using namespace ZavTyp;
    const auto edit = [](std::function<void(CZavFile&)> e) {
        return ScriptStep{0, [e](CZavFile& f) {
                              f.PushUndo();
                              e(f);
                          }};
    };
    const ScriptStep kUndo{'U', {}}, kRedo{'R', {}};
    const auto copyFirstStud = [](CZavFile& f) { CopyBeside(f, kQS, 0); };
    const auto deleteRow = [](CZavFile& f) { f.DeleteObject(FirstOfType(f, kNR, 15), false); };
    const struct
    {
        const char* pszName;
        std::vector<ScriptStep> steps;
    } kCases[] = {
        // A beam's copy goes behind the last beams, far from its original,
        // whose operations it shares the lines of.
        {"stud copied far from it", {edit(copyFirstStud), kUndo, kRedo, kUndo, kRedo}},
        {"board copied far from it",
         {edit([](CZavFile& f) { CopyBeside(f, kPLI1, 2); }), kUndo, kRedo, kUndo}},
        {"nail row deleted after a stud was copied far from it",
         {edit(copyFirstStud), edit(deleteRow), kUndo, kRedo, kUndo, kUndo, kRedo, kRedo}},
        {"copies far from each other, then a step between them",
         {edit(copyFirstStud), edit([](CZavFile& f) { CopyBeside(f, kBOZ, 20); }), edit(deleteRow),
          kUndo, kRedo, kUndo, kUndo, kUndo, kRedo}},
        // The stretch's start is found behind modules, before and after the
        // copy's block is read again.
        {"module's member deleted after a stud was copied far from it",
         {edit(copyFirstStud),
          edit([](CZavFile& f) { f.DeleteObject(FirstOfType(f, kBT6, 15), false); }), kUndo, kRedo,
          kUndo, kUndo, kRedo}},
        {"header name after a copy",
         {edit(copyFirstStud), edit([](CZavFile& f) { SetHeaderText(f, 2, L"ELB     Nord;"); }),
          kUndo, kRedo, kUndo}},
        {"milling deactivated after a copy",
         {edit(copyFirstStud),
          ScriptStep{0, [](CZavFile& f) { f.ToggleDeactivatedEdit(FirstOfType(f, kFRZ, 12)); }},
          kUndo, kRedo, kUndo}},
    };
    const std::string element = LargeElement();
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        RunScript(c.steps, element, true);
    }
}

// The first undo after a copy placed far from its original reads the
// copy's block again; the objects the edits made or recoloured since the
// element coloured them all keep the others' colours only where that read
// takes them all. Each element alone in its turn (the other's reads would
// leave it no note of its own to go by): after the undo in place it is
// what the full read gives, colours included, with and without a sill that
// the last edit recoloured.
TEST_F(UndoInPlaceTest, TheFirstUndoAfterAFarCopyGivesTheColoursOfTheFullRead)
{
    const std::string element = LargeElement();
    for (const bool bRecolour : {false, true})
    {
        SCOPED_TRACE(bRecolour ? "sill recoloured" : "nothing recoloured");
        std::wstring described[2];
        for (const bool bInPlace : {true, false})
        {
            CZavFile file;
            ASSERT_TRUE(Load(file, element));
            file.PushUndo();
            CopyBeside(file, ZavTyp::kQS, 0);
            file.PushUndo();
            file.DeleteObject(FirstOfType(file, ZavTyp::kNR, 15), false);
            if (bRecolour)
                FirstOfType(file, ZavTyp::kUG, 0)->SetColor(5);
            const uint64_t nFull = CZavFile::FullRestoreCount();
            Step(file, bInPlace, true);
            if (bInPlace)
            {
                EXPECT_EQ(CZavFile::FullRestoreCount(), nFull) << "the undo read it all";
            }
            described[bInPlace] = Describe(file);
            file.DeleteContents(false);
        }
        EXPECT_EQ(described[true], described[false]);
    }
}

namespace
{
// Every object's z and the element's frame height to the last digit: the
// layers placed by a frame height a hair off show here.
std::wstring PreciseHeights(CZavFile& file)
{
    std::wostringstream s;
    s.precision(17);
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
        s << double(static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos))->GetZLU()) << ' ';
    s << L"\nframe " << double(file.m_rFrameHeight);
    return s.str();
}
} // namespace

// Frame parts whose tops lie within the comparison's tolerance of each
// other: the walk over the element in file order keeps the first of them
// even where a later one is a hair higher, and the steps in place after a
// copy placed far from its original place the layers by that height too,
// as the full read does (in a debug build the height a step takes is
// checked against the walk's as it is taken).
TEST_F(UndoInPlaceTest, StepsInPlaceTakeTheFrameHeightOfTheWalkInFileOrder)
{
    const struct
    {
        const char* pszName;
        const char* pszLastStud;
    } kCases[] = {
        {"the last stud a hair higher", "QS       2680,60,160.0004,5000,60,3,Stiel,0;\r\n"},
        {"the last stud clearly higher", "QS       2680,60,161,5000,60,3,Stiel,0;\r\n"},
        {"all alike", "QS       2680,60,160,5000,60,3,Stiel,0;\r\n"},
    };
    const std::string stud = "QS       2680,60,160,5000,60,3,Stiel,0;\r\n";
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        std::string element = LargeElement();
        element.replace(element.rfind(stud), stud.size(), c.pszLastStud);
        CZavFile inPlace, full;
        ASSERT_TRUE(Load(inPlace, element));
        ASSERT_TRUE(Load(full, element));
        for (CZavFile* f : {&inPlace, &full})
        {
            f->PushUndo();
            CopyBeside(*f, ZavTyp::kQS, 0);
            f->PushUndo();
            f->DeleteObject(FirstOfType(*f, ZavTyp::kNR, 15), false);
        }
        for (const bool bUndo : {true, true, false, false})
        {
            const uint64_t nFull = CZavFile::FullRestoreCount();
            Step(inPlace, true, bUndo);
            EXPECT_EQ(CZavFile::FullRestoreCount(), nFull) << "the step read it all";
            Step(full, false, bUndo);
            EXPECT_EQ(PreciseHeights(inPlace), PreciseHeights(full));
            EXPECT_EQ(Describe(inPlace), Describe(full));
        }
        inPlace.DeleteContents(false);
        full.DeleteContents(false);
    }
}

// A file's nail row read before the sizes record has none, while a
// snapshot's read gives every row the sizes: the first step in place gives
// the rows what the full read gives.
TEST_F(UndoInPlaceTest, ARowReadBeforeTheSizesTakesThemAtTheFirstStep)
{
    std::string element = kElement;
    const std::string sizes = "ELM     6000,2800,160,1;\r\n";
    element.erase(element.find(sizes), sizes.size());
    const std::string row = "NR       50,50,2950,50,75,1;\r\n";
    element.insert(element.find(row) + row.size(), sizes);
    const ScriptStep kUndo{'U', {}}, kRedo{'R', {}};
    RunScript({{0,
                [](CZavFile& f) {
                    f.PushUndo();
                    f.DeleteObject(FirstOfType(f, ZavTyp::kQS, 3), false);
                }},
               kUndo,
               kRedo,
               kUndo},
              element, true);
}
