// The lines an element keeps up for its next undo snapshot, cut again only
// where edits fell: after any run of edits they must be the snapshot a walk
// of every line builds (the same root, hence the same undo states), and the
// undo and redo steps between must bring back the lines of their snapshots.
#include "ElementWalks.h"
#include "ZavTestHelpers.h"

#include "core/CTools.h"

#include "core/CObListCheckedDeactivated.h"

#include <functional>
#include <random>

namespace
{
// A real wall's records, its body repeated (each copy with a text of its
// own) and a run of texts after which no chunk ends by content, so that
// chunks close at their size limit too.
std::string Element(int nCopies)
{
    const std::string wall =
        ReadBytes(std::filesystem::path(ZAV_TEST_DATA) / ".." / "examples" / "wall.zav");
    const size_t nBody = wall.find("UG ");
    const size_t nEnd = wall.find("TXT     end of element;");
    std::string s = wall.substr(0, nBody);
    for (int i = 0; i < nCopies; ++i)
    {
        s += wall.substr(nBody, nEnd - nBody);
        s += "TXT     copy " + std::to_string(i) + ";\r\n";
        if (i == nCopies / 2)
        {
            for (int k = 0, nRun = 0; nRun < 300; ++k)
            {
                const std::string line = "TXT     run " + std::to_string(k) + ";";
                // The hash a snapshot's line has (CZavSnapshotPool::InternLine).
                if ((CString::FromAscii(line).Hash() & 31) != 31)
                {
                    s += line + "\r\n";
                    ++nRun;
                }
            }
        }
    }
    return s + "TXT     end of element;\r\n";
}

// The snapshot a walk of every line builds in the element's pool.
std::unique_ptr<CZavSnapshot> FullBuild(CZavFile& file)
{
    CZavSnapshotPool::Builder builder(file.GetSnapshotPool());
    for (const std::wstring& line : WalkedLines(file))
        builder.Add(CString(line));
    return std::unique_ptr<CZavSnapshot>(builder.Finish());
}

std::vector<const CZavSnapshot::Line*> RefsOf(const CZavSnapshot& snapshot)
{
    std::vector<const CZavSnapshot::Line*> v;
    snapshot.GetLineRefs(v);
    return v;
}

// The snapshot just taken is the one a full walk builds.
::testing::AssertionResult SameAsFullBuild(CZavFile& file, const CZavSnapshot& taken)
{
    const std::unique_ptr<CZavSnapshot> full = FullBuild(file);
    if (!taken.SameLines(*full))
        return ::testing::AssertionFailure()
               << "the root differs from a full build's (" << taken.GetLineCount() << " lines, "
               << full->GetLineCount() << " walked)";
    if (RefsOf(taken) != RefsOf(*full))
        return ::testing::AssertionFailure() << "the lines differ from a full build's";
    return ::testing::AssertionSuccess();
}

CZavSnapshot* Newest(CObList& stack)
{
    return stack.IsEmpty() ? nullptr : static_cast<CZavSnapshot*>(stack.GetTail());
}
} // namespace

TEST_F(ZavFileTest, KeptLinesMatchAFullBuildOverRandomEditsAndSteps)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, Element(12)));
    ASSERT_GT(file.GetObjectList()->GetCount(), 1000);
    std::mt19937 rng(46);
    auto pick = [&](INT_PTR n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto any = [&]() {
        return ObjectAt(file, pick(std::max<INT_PTR>(1, file.GetObjectList()->GetCount())));
    };
    // One edit of a kind; several may fall between two snapshots.
    const std::vector<std::function<void(int)>> edits = {
        [&](int i) {
            // A text changed (TXT records keep any text).
            C3DObject* p = any();
            if (p && p->GetTyp() == ZavTyp::kTXT)
                p->SetText(CString(L"TXT     edited ") + CTools::IntToString(i) + CString(L";"));
        },
        [&](int) {
            // Records read back as they were deactivated (a vertex takes
            // its polygon along, which a read gives back otherwise).
            C3DObject* p = any();
            if (p && (p->GetTyp() == ZavTyp::kTXT || p->GetTyp() == ZavTyp::kQS))
                p->ToggleDeactivated(true);
        },
        [&](int) {
            // A copy of an object beside it, as the copy command places it.
            C3DObject* p = any();
            if (p && p->GetTyp() == ZavTyp::kTXT)
                file.InsertObject(ZavEdit::kInsert, nullptr, file.CloneObject(p), p,
                                  rng() % 2 == 0);
        },
        [&](int i) {
            TestObject* p = new TestObject(&file, ZavTyp::kTXT);
            p->SetText(CString(L"TXT     added ") + CTools::IntToString(i) + CString(L";"));
            if (!file.InsertObject(ZavEdit::kInsert, nullptr, p, any(), rng() % 2 == 0))
                ADD_FAILURE() << "a text was refused";
        },
        [&](int) {
            C3DObject* p = any();
            if (p && file.GetObjectList()->GetCount() > 100)
                file.DeleteObject(p, false);
        },
        [&](int i) {
            // At either end of the list.
            TestObject* p = new TestObject(&file, ZavTyp::kTXT);
            p->SetText(CString(L"TXT     end ") + CTools::IntToString(i) + CString(L";"));
            if (rng() % 2)
                file.GetObjectList()->AddHead(p);
            else
                file.GetObjectList()->AddTail(p);
        },
    };
    for (int i = 0; i < 200; ++i)
    {
        const int nStep = pick(10);
        if (nStep < 2 && !file.m_olUndo.IsEmpty())
        {
            // The step brings back the lines of the snapshot it takes.
            const std::vector<std::wstring> target = LinesOf(*Newest(file.m_olUndo));
            file.Undo();
            ASSERT_EQ(WalkedLines(file), target) << "undo at step " << i;
        }
        else if (nStep < 4 && !file.m_olRedo.IsEmpty())
        {
            const std::vector<std::wstring> target = LinesOf(*Newest(file.m_olRedo));
            file.Redo();
            ASSERT_EQ(WalkedLines(file), target) << "redo at step " << i;
        }
        else
        {
            file.PushUndo();
            ASSERT_TRUE(SameAsFullBuild(file, *Newest(file.m_olUndo))) << "push at step " << i;
            for (int n = 1 + pick(3); n > 0; --n)
                edits[static_cast<size_t>(pick(static_cast<INT_PTR>(edits.size())))](i);
        }
        const std::unique_ptr<CZavSnapshot> taken(file.TakeSnapshot());
        ASSERT_TRUE(SameAsFullBuild(file, *taken)) << "step " << i;
    }
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, KeptLinesSeeChangesTheyCannotPlace)
{
    // Each change is followed by an edit of the same object: the lines
    // taken after either are those of a full walk.
    struct Case
    {
        const char* pszName;
        std::function<C3DObject*(CZavFile&, CZavFile&)> change;
    } cases[] = {
        {"an object of another element listed",
         [](CZavFile& f, CZavFile& other) {
             TestObject* p = new TestObject(&other, ZavTyp::kTXT);
             p->SetText(CString(L"TXT     foreign;"));
             f.GetObjectList()->AddTail(p);
             return p;
         }},
        {"an object that left its element",
         [](CZavFile& f, CZavFile&) {
             C3DObject* p = ObjectAt(f, 40);
             p->LeaveOwner();
             return p;
         }},
        {"an object listed twice",
         [](CZavFile& f, CZavFile&) {
             C3DObject* p = ObjectAt(f, 30);
             CObListCheckedDeactivated unchecked;
             f.GetObjectList()->AddTail(p);
             return p;
         }},
        {"an entry added behind the list's back",
         [](CZavFile& f, CZavFile&) {
             TestObject* p = new TestObject(&f, ZavTyp::kTXT);
             p->SetText(CString(L"TXT     unseen;"));
             static_cast<CObList*>(f.GetObjectList())->AddTail(p);
             return p;
         }},
    };
    for (const Case& c : cases)
    {
        CZavFile file, other;
        ASSERT_TRUE(Load(file, Element(2))) << c.pszName;
        std::unique_ptr<CZavSnapshot> before(file.TakeSnapshot());
        C3DObject* p = c.change(file, other);
        std::unique_ptr<CZavSnapshot> taken(file.TakeSnapshot());
        EXPECT_TRUE(SameAsFullBuild(file, *taken)) << c.pszName;
        p->SetText(CString(L"TXT     edited;"));
        taken.reset(file.TakeSnapshot());
        EXPECT_TRUE(SameAsFullBuild(file, *taken)) << c.pszName << ", then edited";
        EXPECT_EQ(LinesOf(*taken), WalkedLines(file)) << c.pszName;
        // Out of the list again before the element goes (a foreign or
        // ownerless object is freed here, an object listed twice once).
        CZavObjectList* pList = file.GetObjectList();
        while (pList->CountOf(p) > 1)
            pList->RemoveTail();
        if (p->GetOwner() != &file)
        {
            pList->RemoveObject(p);
            delete p;
        }
        file.DeleteContents(false);
    }
}
