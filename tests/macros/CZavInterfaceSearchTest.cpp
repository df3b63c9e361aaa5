// The automation object "theApp" in a real element window: the tests on the
// actual object, the searches with their selection and walker position,
// the selection of owning parts, the counts and the two object stacks, all
// run from scripts.
#include "AutomationFixture.h"

#include <string>
#include <vector>

namespace
{
// Two webs, two BT4 beams and an outer board, in this file order.
constexpr const char* kElement = "VERSION 3.2;\r\n"
                                 "ELM     3000,2800,160,1;\r\n"
                                 "UG       3000,60,160,0,0,2,Schwelle;\r\n"
                                 "QS       2680,60,160,0,60,2,Stiel;\r\n"
                                 "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,"
                                 "7,Sturz,2200;\r\n"
                                 "BT4      1260,120,160,100,2320,100,2200,1360,2200,1360,2320,"
                                 "7,Riegel,2200;\r\n"
                                 "PLA1     3000,2800,15,0,0,5,OSB;\r\n";
// Holds no part or operation record. The ELM record sets up the element and is not itself an
// object, so GETCOUNT gives 0 here.
constexpr const char* kEmpty = "VERSION 3.2;\r\n"
                               "ELM     3000,2800,160,1;\r\n";

// Each test starts on a freshly opened kElement and compares what scripts do through theApp with
// the object pointers read straight from the file. The bare numbers are GetTyp values: 3 is the UG
// web, 7 a BT4 beam, 28 the outer board, 10 an SG saw cut, 57 a PAF and 63 a PP vertex.
class ZavInterfaceSearchTest : public AutomationFixture
{
protected:
    void SetUp() override
    {
        ElementWindowFixture::SetUp();
        Open(kElement);
    }
    // Hides the base's longer Open, so a test can swap the element in the middle of its run.
    // Pointers taken before such a call belong to the old element and must be fetched again.
    void Open(const char* pszElement) { AutomationFixture::Open(pszElement, "search.zav", 3); }
    // Any select state other than 0 counts. The result is in the order of Objects(), so comparing
    // it with a vector checks both which objects are selected and how many.
    std::vector<C3DObject*> Selected()
    {
        std::vector<C3DObject*> v;
        for (C3DObject* p : Objects())
        {
            if (p->GetSelectState() != 0)
                v.push_back(p);
        }
        return v;
    }
    // Keeps the order of Objects(), so element 0 is the one FINDFIRSTTYPE should find. The result
    // is a snapshot: after a deletion, an undo or a redo, call it again instead of keeping the
    // pointers.
    std::vector<C3DObject*> OfType(int nTyp)
    {
        std::vector<C3DObject*> v;
        for (C3DObject* p : Objects())
        {
            if (p->GetTyp() == nTyp)
                v.push_back(p);
        }
        return v;
    }
    // The object is the actual one and the only one selected.
    void ExpectActualAlone(C3DObject* p)
    {
        // Two separate checks, because the actual object and the selection can differ: FINDLAST,
        // for one, moves the first and leaves the second.
        EXPECT_EQ(m_pApp->GetActual(), p);
        EXPECT_EQ(Selected(), std::vector<C3DObject*>{p});
    }
    // Adds two saw cuts under the last beam and a PAF with one PP vertex
    // under the board.
    void AddOperations()
    {
        // The order of the script lines decides the owners. With nothing selected the SG cuts go
        // under a beam; FINDFIRSTTYPE 28 then selects the board so that PAF lands there, and PP
        // goes to the PAF that was just added.
        ASSERT_EQ(Run(L"SG 100,0,0,45,90,160,1,2,30,3\r\nSG 200,0,0,45,90,160,1,2,30,3\r\n"
                      L"theApp.FINDFIRSTTYPE 28\r\nPAF 3\r\nPP 10,20,-5,1,0,0\r\n"),
                  "");
        // Moves the selection and the walker back to the first object, so the tests don't start
        // from the vertex added last.
        ASSERT_EQ(Run(L"theApp.FINDFIRST\r\n"), "");
        ASSERT_EQ(OfType(10).size(), 2u);
        ASSERT_EQ(OfType(57).size(), 1u);
        ASSERT_EQ(OfType(63).size(), 1u);
        // Pins the owners that the parent tests climb to: the board for the PAF, and the second of
        // the two beams for the cuts.
        ASSERT_EQ(OfType(57)[0]->GetParentBauteil(), OfType(28).at(0));
        ASSERT_EQ(OfType(10)[0]->GetParentBauteil(), OfType(7).at(1));
    }
};

TEST_F(ZavInterfaceSearchTest, FindFirstAndNextWalkTheMasterListSelectingEach)
{
    const std::vector<C3DObject*> all = Objects();
    // One object for each of the five part records. The index all[4] below relies on this count.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(Eval(L"theApp.FINDFIRST"), "True");
    ExpectActualAlone(all[0]);
    for (size_t k = 1; k < all.size(); ++k)
    {
        EXPECT_EQ(Eval(L"theApp.FINDNEXT"), "True") << k;
        ExpectActualAlone(all[k]);
    }
    // Past the end: no actual object, the selection stays.
    EXPECT_EQ(Eval(L"theApp.FINDNEXT"), "False");
    EXPECT_EQ(m_pApp->GetActual(), nullptr);
    EXPECT_EQ(Selected(), std::vector<C3DObject*>{all[4]});
    EXPECT_EQ(Eval(L"theApp.ISPLATE"), "False");
    // Running off the end of the list is a normal result and not an error: the search says False
    // and the error text stays empty.
    EXPECT_EQ(Eval(L"theApp.GETLASTERROR"), "");
}

// The typed and the untyped search share one walker. In the order UG, QS, BT4, BT4, PLA1, the type
// search stops at the third and fourth objects, and a plain FINDNEXT then gives the fifth.
TEST_F(ZavInterfaceSearchTest, TypeSearchWalksBeamsAndFindNextContinuesAfterTheLast)
{
    const std::vector<C3DObject*> beams = OfType(7);
    ASSERT_EQ(beams.size(), 2u);
    EXPECT_EQ(Eval(L"theApp.FINDFIRSTTYPE(7)"), "True");
    ExpectActualAlone(beams[0]);
    EXPECT_EQ(Eval(L"theApp.FINDNEXTTYPE(7)"), "True");
    ExpectActualAlone(beams[1]);
    EXPECT_EQ(Eval(L"theApp.ISBEAM"), "True");
    // Any type from there on: the board after the second beam.
    EXPECT_EQ(Eval(L"theApp.FINDNEXT"), "True");
    ExpectActualAlone(OfType(28).at(0));
    // The walker stands on the board and no beam follows it. The search doesn't wrap round to the
    // first beam, and a failed search leaves the board selected.
    EXPECT_EQ(Eval(L"theApp.FINDNEXTTYPE(7)"), "False");
    EXPECT_EQ(Selected(), std::vector<C3DObject*>{OfType(28).at(0)});
    // No object in the element has type 99, so even a search from the start of the list finds
    // nothing.
    EXPECT_EQ(Eval(L"theApp.FINDFIRSTTYPE(99)"), "False");
}

TEST_F(ZavInterfaceSearchTest, FindLastAndFirstSelectedLeaveSelectionAndWalker)
{
    const std::vector<C3DObject*> all = Objects();
    // Nothing is selected right after opening, so there is no first selected object.
    EXPECT_EQ(Eval(L"theApp.FINDFIRSTSELECTED"), "False");
    EXPECT_EQ(Eval(L"theApp.FINDFIRST"), "True");
    EXPECT_EQ(Eval(L"theApp.FINDLAST"), "True");
    EXPECT_EQ(m_pApp->GetActual(), all.back());
    EXPECT_EQ(Eval(L"theApp.ISPLATE"), "True");
    // FINDLAST made the board actual, yet the selection is still the one FINDFIRST set.
    EXPECT_EQ(Selected(), std::vector<C3DObject*>{all[0]});
    // Set directly on the object, past theApp, so the first and third objects are now both
    // selected and the search has a second one to find.
    all[2]->SetSelectState(1);
    EXPECT_EQ(Eval(L"theApp.FINDFIRSTSELECTED"), "True");
    EXPECT_EQ(m_pApp->GetActual(), all[0]);
    EXPECT_EQ(Eval(L"theApp.FINDNEXTSELECTED"), "True");
    EXPECT_EQ(m_pApp->GetActual(), all[2]);
    // The walker still stands after the first object.
    EXPECT_EQ(Eval(L"theApp.FINDNEXT"), "True");
    // The result is all[1] and not all[3], so neither FINDLAST nor the selected searches moved the
    // walker. FINDNEXT also drops the earlier selection of two objects.
    ExpectActualAlone(all[1]);
}

// Fault mended: FINDNEXTSELECTED repeated FINDFIRSTSELECTED's object.
TEST_F(ZavInterfaceSearchTest, FindNextSelectedContinuesAfterTheFirstSearchsObject)
{
    const std::vector<C3DObject*> all = Objects();
    for (size_t k : {1u, 3u, 4u})
        all[k]->SetSelectState(1);
    // Three objects are selected, but without a FINDFIRSTSELECTED before it the search has no
    // place to continue from and answers False.
    EXPECT_EQ(Eval(L"theApp.FINDNEXTSELECTED"), "False");
    EXPECT_EQ(Eval(L"theApp.FINDFIRSTSELECTED"), "True");
    EXPECT_EQ(m_pApp->GetActual(), all[1]);
    for (size_t k : {3u, 4u})
    {
        EXPECT_EQ(Eval(L"theApp.FINDNEXTSELECTED"), "True") << k;
        EXPECT_EQ(m_pApp->GetActual(), all[k]);
    }
    EXPECT_EQ(Eval(L"theApp.FINDNEXTSELECTED"), "False");
    EXPECT_EQ(m_pApp->GetActual(), nullptr);
    // The search for selected objects only reads the selection: all three are still selected after
    // it has run out.
    EXPECT_EQ(Selected().size(), 3u);
}

// Fault mended: FINDNEXT after the found object was deleted walked on from
// the freed object (a use after free).
TEST_F(ZavInterfaceSearchTest, FindNextAfterTheFoundObjectIsDeletedContinuesAfterIt)
{
    // Both delete calls, each with and without an undo step pushed first. The walk has to come out
    // the same in all four cases.
    const struct
    {
        const char* pszHow;
        void (*pfnDelete)(CZavFile*, C3DObject*);
    } ways[] = {
        {"DeleteObject", [](CZavFile* f, C3DObject* p) { f->DeleteObject(p, false); }},
        {"DeleteObject after PushUndo",
         [](CZavFile* f, C3DObject* p) {
             f->PushUndo();
             f->DeleteObject(p, false);
         }},
        {"DeleteWithPartner", [](CZavFile* f, C3DObject* p) { f->DeleteWithPartner(p); }},
        {"DeleteWithPartner after PushUndo",
         [](CZavFile* f, C3DObject* p) {
             f->PushUndo();
             f->DeleteWithPartner(p);
         }},
    };
    for (const auto& w : ways)
    {
        SCOPED_TRACE(w.pszHow);
        // The round before deleted three of the five objects, so each way starts on a new element
        // and fetches its pointers anew.
        Open(kElement);
        std::vector<C3DObject*> all = Objects();
        ASSERT_EQ(Eval(L"theApp.FINDFIRST"), "True");
        ASSERT_EQ(Eval(L"theApp.FINDNEXT"), "True");
        ASSERT_EQ(m_pApp->GetActual(), all[1]);
        // The found object and the one the walker would return next go.
        w.pfnDelete(File(), all[1]);
        // With objects 1 and 2 gone, the walker can rely neither on the object it stood on nor on
        // that object's old successor. The next one has to be all[3], and once that is deleted
        // too, all[4].
        w.pfnDelete(File(), all[2]);
        EXPECT_EQ(m_pApp->GetActual(), nullptr);
        EXPECT_EQ(Eval(L"theApp.FINDNEXT"), "True");
        ExpectActualAlone(all[3]);
        w.pfnDelete(File(), all[3]);
        EXPECT_EQ(Eval(L"theApp.FINDNEXT"), "True");
        ExpectActualAlone(all[4]);
    }
}

// After undo or redo every object is new: the walk, the stacks and the
// actual object start over, and nothing freed is touched.
TEST_F(ZavInterfaceSearchTest, UndoAndRedoForgetTheWalkStacksAndActualObject)
{
    // Fills stack 1 before the undo step is pushed; stack 2 is filled after it, so entries from
    // both sides of the step are covered.
    ASSERT_EQ(Run(L"theApp.FINDFIRSTTYPE 7\r\ntheApp.PUSHACTUAL1\r\n"), "");
    File()->PushUndo();
    ASSERT_EQ(Run(L"SG 100,0,0,45,90,160,1,2,30,3\r\ntheApp.PUSHACTUAL2\r\n"), "");
    // Makes sure there is something to forget. Otherwise the null checks in the loop would pass
    // without Undo having done anything.
    ASSERT_NE(m_pApp->GetLastAdded(), nullptr);
    ASSERT_EQ(Eval(L"theApp.FINDFIRSTSELECTED"), "True");
    // Undo has to come first, since Redo needs an undone step to bring back.
    for (void (CZavFile::*pfnStep)() : {&CZavFile::Undo, &CZavFile::Redo})
    {
        (File()->*pfnStep)();
        EXPECT_EQ(m_pApp->GetActual(), nullptr);
        EXPECT_EQ(m_pApp->GetLastAdded(), nullptr);
        EXPECT_EQ(Eval(L"theApp.FINDNEXT"), "False");
        EXPECT_EQ(Eval(L"theApp.FINDNEXTSELECTED"), "False");
        EXPECT_EQ(Eval(L"theApp.POPACTUAL1"), "False");
        EXPECT_EQ(Eval(L"theApp.POPACTUAL2"), "False");
        // Sets the walker and the actual object again, so the second pass shows that Redo clears
        // them as well. It also shows that the new objects can be searched at once.
        EXPECT_EQ(Eval(L"theApp.FINDFIRST"), "True");
    }
}

// Operations and vertices count like parts: 5 parts, 2 cuts, 1 PAF and 1 PP make 9. A type that no
// object has, even a negative one, gives 0.
TEST_F(ZavInterfaceSearchTest, Counts)
{
    AddOperations();
    const struct
    {
        const wchar_t* pszExpr;
        const char* pszResult;
    } cases[] = {{L"theApp.GETCOUNT", "9"},          {L"theApp.GETCOUNTTYPE(7)", "2"},
                 {L"theApp.GETCOUNTTYPE(10)", "2"},  {L"theApp.GETCOUNTTYPE(28)", "1"},
                 {L"theApp.GETCOUNTTYPE(104)", "0"}, {L"theApp.GETCOUNTTYPE(-1)", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.pszExpr), c.pszResult) << CString(c.pszExpr).ToUtf8();
}

// Each result string holds the first letters of True or False. A saw cut gives FFTTF: neither beam
// nor plate, but a processing and a beam processing. The UG web of type 3 counts as a beam just
// like a BT4.
TEST_F(ZavInterfaceSearchTest, TestsOnTheActualObjectByKind)
{
    AddOperations();
    // Entry results in order: beam, plate, processing, beam processing,
    // plate processing.
    const struct
    {
        int nTyp;
        const char* pszResults;
    } cases[] = {{7, "TFFFF"}, {3, "TFFFF"}, {28, "FTFFF"}, {10, "FFTTF"}, {57, "FFTFT"}};
    const wchar_t* tests[] = {L"ISBEAM", L"ISPLATE", L"ISPROCESSING", L"ISBEAMPROCESSING",
                              L"ISPLATEPROCESSING"};
    for (const auto& c : cases)
    {
        ASSERT_EQ(Eval(L"theApp.FINDFIRSTTYPE(" + std::to_wstring(c.nTyp) + L")"), "True");
        std::string results;
        for (const wchar_t* pszTest : tests)
            results += Eval(std::wstring(L"theApp.") + pszTest).substr(0, 1);
        EXPECT_EQ(results, c.pszResults) << c.nTyp;
        // A test leaves the actual object.
        EXPECT_EQ(m_pApp->GetActual(), OfType(c.nTyp).at(0));
    }
}

// A deleted actual object was read after its deletion.
TEST_F(ZavInterfaceSearchTest, ActualObjectDeletedSinceCountsAsNone)
{
    AddOperations();
    ASSERT_EQ(Eval(L"theApp.FINDFIRSTTYPE(10)"), "True");
    // Deletes through the file and not through theApp, so the automation object has to notice by
    // itself that its actual object has gone. For a live cut ISBEAMPROCESSING would be True.
    File()->DeleteObject(OfType(10).at(0), false);
    EXPECT_EQ(Eval(L"theApp.ISBEAMPROCESSING"), "False");
    EXPECT_EQ(m_pApp->GetActual(), nullptr);
}

TEST_F(ZavInterfaceSearchTest, EmptyElement)
{
    Open(kEmpty);
    EXPECT_EQ(Eval(L"theApp.FINDFIRST"), "False");
    EXPECT_EQ(Eval(L"theApp.FINDLAST"), "False");
    EXPECT_EQ(Eval(L"theApp.GETCOUNT"), "0");
    // Pushing succeeds without an actual object, but the pop after it finds nothing to select and
    // answers False.
    EXPECT_EQ(Eval(L"theApp.PUSHACTUAL1"), "True");
    EXPECT_EQ(Eval(L"theApp.POPACTUAL1"), "False");
    EXPECT_EQ(Eval(L"theApp.SELECTPARENT"), "False");
    EXPECT_EQ(Eval(L"theApp.GETLASTERROR"), "");
}

TEST_F(ZavInterfaceSearchTest, PopSelectsThePushedSawCutAndTheTypeWalkContinuesAfterIt)
{
    AddOperations();
    const std::vector<C3DObject*> cuts = OfType(10);
    ASSERT_EQ(Eval(L"theApp.FINDFIRSTTYPE(10)"), "True");
    EXPECT_EQ(Eval(L"theApp.PUSHACTUAL1"), "True");
    ASSERT_EQ(Eval(L"theApp.FINDFIRST"), "True");
    // The pop also moves the walker. FINDFIRST had put it on the first object, from where the type
    // search would meet cuts[0] again; after the pop it goes on to cuts[1].
    EXPECT_EQ(Eval(L"theApp.POPACTUAL1"), "True");
    ExpectActualAlone(cuts[0]);
    EXPECT_EQ(Eval(L"theApp.FINDNEXTTYPE(10)"), "True");
    ExpectActualAlone(cuts[1]);
    EXPECT_EQ(Eval(L"theApp.POPACTUAL1"), "False");
}

TEST_F(ZavInterfaceSearchTest, StacksReadTheTopOrTakeItAndAreSeparate)
{
    const std::vector<C3DObject*> beams = OfType(7);
    const C3DObject* pBoard = OfType(28).at(0);
    // Stack 1 gets the first beam and then the second, stack 2 only the board.
    ASSERT_EQ(Run(L"theApp.FINDFIRSTTYPE 7\r\ntheApp.PUSHACTUAL1\r\n"
                  L"theApp.FINDNEXTTYPE 7\r\ntheApp.PUSHACTUAL1\r\n"
                  L"theApp.FINDFIRSTTYPE 28\r\ntheApp.PUSHACTUAL2\r\n"),
              "");
    // Done twice to show that SELECTSTACKACTUAL1 leaves the entry in place: the second read gives
    // the same beam.
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_EQ(Eval(L"theApp.SELECTSTACKACTUAL1"), "True");
        ExpectActualAlone(beams[1]);
    }
    EXPECT_EQ(Eval(L"theApp.POPACTUAL1"), "True");
    ExpectActualAlone(beams[1]);
    // Last in, first out: the second beam came off first, and now the first beam pushed follows.
    EXPECT_EQ(Eval(L"theApp.POPACTUAL1"), "True");
    ExpectActualAlone(beams[0]);
    EXPECT_EQ(Eval(L"theApp.POPACTUAL1"), "False");
    // A pop from an empty stack also clears the actual object and doesn't keep the beam popped
    // before.
    EXPECT_EQ(m_pApp->GetActual(), nullptr);
    EXPECT_EQ(Eval(L"theApp.SELECTSTACKACTUAL1"), "False");
    // Emptying stack 1 has not touched the board on stack 2.
    EXPECT_EQ(Eval(L"theApp.SELECTSTACKACTUAL2"), "True");
    ExpectActualAlone(const_cast<C3DObject*>(pBoard));
    EXPECT_EQ(Eval(L"theApp.POPACTUAL2"), "True");
    EXPECT_EQ(Eval(L"theApp.POPACTUAL2"), "False");
}

TEST_F(ZavInterfaceSearchTest, PushedObjectDeletedIsNeverPopped)
{
    AddOperations();
    C3DObject* pCut = OfType(10).at(0);
    ASSERT_EQ(Eval(L"theApp.FINDFIRSTTYPE(10)"), "True");
    ASSERT_EQ(Eval(L"theApp.PUSHACTUAL2"), "True");
    File()->DeleteObject(pCut, false);
    // The entry is dropped and not replaced, although a second cut of the same type is still in
    // the element.
    EXPECT_EQ(Eval(L"theApp.POPACTUAL2"), "False");
    EXPECT_EQ(m_pApp->GetActual(), nullptr);
}

// Each call climbs one level: from the PP vertex to its PAF, then from the PAF to the board.
TEST_F(ZavInterfaceSearchTest, SelectParentClimbsFromVertexToOperationToPart)
{
    AddOperations();
    C3DObject* pPaf = OfType(57).at(0);
    C3DObject* pBoard = OfType(28).at(0);
    ASSERT_EQ(Eval(L"theApp.FINDFIRSTTYPE(63)"), "True");
    EXPECT_EQ(Eval(L"theApp.SELECTPARENT"), "True");
    ExpectActualAlone(pPaf);
    EXPECT_EQ(Eval(L"theApp.SELECTPARENT"), "True");
    ExpectActualAlone(pBoard);
    // A part has no owner: it stays selected and actual.
    EXPECT_EQ(Eval(L"theApp.SELECTPARENT"), "True");
    ExpectActualAlone(pBoard);
    File()->DeselectAll();
    // The climb starts from the selection, so with nothing selected it fails and leaves no actual
    // object.
    EXPECT_EQ(Eval(L"theApp.SELECTPARENT"), "False");
    EXPECT_EQ(m_pApp->GetActual(), nullptr);
}

TEST_F(ZavInterfaceSearchTest, SelectParentBeam)
{
    AddOperations();
    C3DObject* pCut = OfType(10).at(0);
    // Without an owner the comparisons below would expect a null pointer and say nothing about the
    // beam.
    ASSERT_NE(pCut->GetParentBauteil(), nullptr);
    ASSERT_EQ(Eval(L"theApp.FINDFIRSTTYPE(10)"), "True");
    EXPECT_EQ(Eval(L"theApp.SELECTPARENTBEAM"), "True");
    ExpectActualAlone(pCut->GetParentBauteil());
    // A selected beam is never tested itself: false, the beam stays.
    EXPECT_EQ(Eval(L"theApp.SELECTPARENTBEAM"), "False");
    ExpectActualAlone(pCut->GetParentBauteil());
    // From a vertex on a board operation no beam is reached: the vertex
    // comes back.
    C3DObject* pVertex = OfType(63).at(0);
    ASSERT_EQ(Eval(L"theApp.FINDFIRSTTYPE(63)"), "True");
    EXPECT_EQ(Eval(L"theApp.SELECTPARENTBEAM"), "False");
    ExpectActualAlone(pVertex);
    File()->DeselectAll();
    EXPECT_EQ(Eval(L"theApp.SELECTPARENTBEAM"), "False");
    EXPECT_EQ(m_pApp->GetActual(), nullptr);
}

// Runs all entries in two setups: an automation object with no window, and one with a window but
// no document. Each refusal gives False, or 0 for the counts, and sets the text of the setup.
TEST_F(ZavInterfaceSearchTest, WithoutWindowOrDocumentEveryEntryRefusesWithTheText)
{
    const struct
    {
        bool bWindow;
        const char* pszText;
    } setups[] = {{false, "Can't add part: no parent window."},
                  {true, "Can't add part: no open document."}};
    const std::pair<const wchar_t*, const char*> entries[] = {{L"ISBEAM", "False"},
                                                              {L"ISPLATEPROCESSING", "False"},
                                                              {L"SELECTPARENT", "False"},
                                                              {L"SELECTPARENTBEAM", "False"},
                                                              {L"FINDFIRSTSELECTED", "False"},
                                                              {L"FINDNEXTSELECTED", "False"},
                                                              {L"FINDLAST", "False"},
                                                              {L"FINDFIRST", "False"},
                                                              {L"FINDNEXT", "False"},
                                                              {L"FINDFIRSTTYPE(7)", "False"},
                                                              {L"FINDNEXTTYPE(7)", "False"},
                                                              {L"GETCOUNT", "0"},
                                                              {L"GETCOUNTTYPE(7)", "0"},
                                                              {L"PUSHACTUAL1", "False"},
                                                              {L"POPACTUAL1", "False"},
                                                              {L"SELECTSTACKACTUAL1", "False"},
                                                              {L"PUSHACTUAL2", "False"},
                                                              {L"POPACTUAL2", "False"},
                                                              {L"SELECTSTACKACTUAL2", "False"}};
    for (const auto& s : setups)
    {
        // A new object for each setup instead of m_pApp, which is already tied to the open
        // element. It is declared before the engine and so outlives it, which keeps the dispatch
        // pointer given to the engine valid.
        CZavInterface app;
        if (s.bWindow)
            app.SetParentWindow(m_w->frame.get());
        ScriptEngine engine;
        engine.AddObject(L"theApp", app.GetDispatch(), true);
        for (const auto& [pszEntry, pszResult] : entries)
        {
            // CStr turns truth values and counts alike into text, so one string comparison serves
            // all entries.
            ASSERT_TRUE(engine.AddCode(std::wstring(L"r_ = CStr(theApp.") + pszEntry + L")\r\n"));
            ScriptValue v;
            ASSERT_TRUE(engine.GetGlobal(L"r_", v));
            EXPECT_EQ(CString(v.AsString().c_str()).ToUtf8(), pszResult)
                << CString(pszEntry).ToUtf8();
            EXPECT_EQ(app.GetLastError().ToUtf8(), s.pszText) << CString(pszEntry).ToUtf8();
        }
    }
}
} // namespace
