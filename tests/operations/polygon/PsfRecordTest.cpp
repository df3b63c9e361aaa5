// The PSF polygon on a board: its record line read by the class and by the
// element reader, its vertex lines (KB included), deactivated lines, a PSF
// behind a web, re-parenting, deselection and the byte-for-byte round trip.
#include "PolygonTestSupport.h"

#include "operations/polygon/CPSF.h"

namespace
{
class PsfRecordTest : public PolygonPartsTest
{
protected:
    // Takes the file as an argument because some tests load an element of their own. The new PSF
    // goes into that file's object list before its record is read. Without a board, -1 is passed
    // as the part type.
    static CPSF* ReadPsf(CZavFile& file, const wchar_t* pszRest, C3DObject* pBoard)
    {
        auto* p = new CPSF(&file);
        file.GetObjectList()->AddTail(p);
        p->ReadRecord(HandOff(L"PSF", pszRest), pBoard ? pBoard->GetTyp() : -1, pBoard);
        return p;
    }
};

} // namespace

TEST_F(PsfRecordTest, SideAndToolIndexOfTheRecordLine)
{
    struct Case
    {
        const wchar_t* pszRest;
        int nSide;
        bool bDeactivated;
        int nToolIndex;
        const wchar_t* pszStored;
    };
    // The stored text keeps the numbers as they were written, even where the values kept differ:
    // "7;" is held as side 2 and deactivated, and the tool index 5 in "3, 5;" becomes 0, but both
    // texts stay unchanged. An empty rest gets its semicolon.
    const Case cases[] = {
        {L"2;", 2, false, 0, L"PSF      2;"},       {L"", 2, false, 0, L"PSF      ;"},
        {L";", 2, false, 0, L"PSF      ;"},         {L"7;", 2, true, 0, L"PSF      7;"},
        {L"0;", 2, false, 0, L"PSF      0;"},       {L"3, 25;", 3, false, 25, L"PSF      3, 25;"},
        {L"3, 5;", 3, false, 0, L"PSF      3, 5;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszRest).ToUtf8());
        CPSF* p = ReadPsf(m_file, c.pszRest, m_pBoard);
        EXPECT_EQ(p->GetBezugsebeneSide(), c.nSide);
        EXPECT_EQ(p->IsDeactivated(), c.bDeactivated);
        EXPECT_EQ(p->GetToolIndex(), c.nToolIndex);
        EXPECT_EQ(p->GetText(), CString(c.pszStored));
        EXPECT_EQ(p->GetParentBauteil(), m_pBoard);
        EXPECT_EQ(p->GetBauteilTyp(), m_pBoard->GetTyp());
        EXPECT_EQ(p->GetLayerSide(), m_pBoard->GetLayerSide());
        EXPECT_EQ(p->GetLayerNumber(), m_pBoard->GetLayerNumber());
        // Find returns a list position, which is null when the object is not in the list.
        EXPECT_EQ(m_pBoard->m_plPSF->Find(p) != nullptr, true);
    }
    // One entry for each case: the PSF objects stay on the board from one pass to the next, and
    // the deactivated one counts too.
    EXPECT_EQ(m_pBoard->m_plPSF->GetCount(), 7);
}

TEST_F(PsfRecordTest, WithoutABoardThePsfHasNoParentAndAllowsSidesUpToEight)
{
    // The same line on a board gives side 2 and a deactivated record. With no board, 7 stands, and
    // the layer side and number are 0 and 1.
    CPSF* p = ReadPsf(m_file, L"7;", nullptr);
    EXPECT_EQ(p->GetParentBauteil(), nullptr);
    EXPECT_FALSE(p->IsDeactivated());
    EXPECT_EQ(p->GetBezugsebeneSide(), 7);
    EXPECT_EQ(p->GetLayerSide(), 0);
    EXPECT_EQ(p->GetLayerNumber(), 1);
}

TEST_F(PsfRecordTest, VertexKindsAndChainMarks)
{
    struct Case
    {
        std::vector<const wchar_t*> lines;
        // Expected type numbers, one for each entry in lines: 63 for a PP, 64 for an MP and 65 for
        // a KB.
        std::vector<int> types;
        bool bSecondMarked; // checked only behind a PP: the vertex walk sets it too
    };
    // The last case has an unknown keyword, XX, which is read as a PP and so gives 63.
    const Case cases[] = {
        {{L"PP 0,0,0,0", L"PP 100,0,0,0", L"KB 100,50,25,Acc,0,0,0"}, {63, 63, 65}, true},
        {{L"MP 50,50,25,0,0", L"PP 10,10,0,0"}, {64, 63}, false},
        {{L"XX 1,1,0,0", L"PP 2,2,0,0"}, {63, 63}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.lines[0]).ToUtf8());
        CPSF* p = ReadPsf(m_file, L"2;", m_pBoard);
        int n = 0;
        for (const wchar_t* psz : c.lines)
        {
            const CString s = psz;
            const int nBlank = s.Find(L' ');
            ++n;
            // The keyword and the rest go in separately. The number in the chain counts from 1,
            // and the object ids start at 501 so that they cannot be mistaken for it.
            CPP* v = p->AddVertexFromRecord(s.Mid(nBlank + 1), s.Left(nBlank), ZavTyp::kPSF, n,
                                            500 + n, false);
            EXPECT_EQ(v, p->GetLastPP());
            EXPECT_EQ(v->GetTyp(), c.types[n - 1]) << n;
            EXPECT_EQ(v->GetParentBauteil(), p);
            EXPECT_EQ(static_cast<int>(v->GetId()), 500 + n);
            // A vertex is entered twice: in the polygon's own list and at the end of the element's
            // object list.
            EXPECT_EQ(m_file.GetObjectList()->GetTail(), v);
        }
        EXPECT_EQ(p->m_plPP->GetCount(), static_cast<int>(c.lines.size()));
        EXPECT_TRUE(VertexAt(*p, 0)->IsFirstInChain());
        if (c.bSecondMarked)
        {
            EXPECT_TRUE(VertexAt(*p, 1)->IsSecondInChain());
        }
    }
    // KB lines are accepted when read, as the first case shows, although KB is not an allowed
    // child type of a PSF.
    EXPECT_FALSE(ReadPsf(m_file, L"", nullptr)->IsChildTypeAllowed(ZavTyp::kKB));
}

TEST_F(PsfRecordTest, MovingToAnotherBoardOrNoBoardReparents)
{
    // This test needs an inner and an outer board, and m_file has only one board.
    CZavFile file;
    ASSERT_TRUE(Load(file, "VERSION 3.2;\r\n"
                           "PLI1     3000,2800,12.5,0,0,1,Gips;\r\n"
                           "PLA1     3000,2800,15,0,0,5,OSB;\r\n"
                           "BT4      1000,100,60,0,0,0,100,1000,100,1000,0,7,Balken,0;\r\n"));
    // Holds exactly the three records above in file order; a further record there needs a larger
    // array.
    C3DObject* parts[3] = {};
    int i = 0;
    for (C3DObject* p : ObjectsOfClass<C3DObject>(file))
        parts[i++] = p;
    C3DObject* pInner = parts[0];
    C3DObject* pOuter = parts[1];
    ASSERT_TRUE(pInner->IsPlatte() && pOuter->IsPlatte() && parts[2]->IsBalken());
    CPSF* p = ReadPsf(file, L"2;", pInner);
    p->AddVertexFromRecord(L"10,10,0,0", L"PP", ZavTyp::kPSF, 1, 1, false);
    // The vertex is resolved to the board it lies under, which is the board the PSF already has,
    // so the list must still hold it once.
    p->SetParentBauteil(VertexAt(*p, 0)); // an object under the same board
    EXPECT_EQ(p->GetParentBauteil(), pInner);
    EXPECT_EQ(pInner->m_plPSF->GetCount(), 1);
    // Moving takes the PSF out of the old board's list, enters it in the new one's and takes over
    // the layer side of the outer board, 1.
    p->SetParentBauteil(pOuter);
    EXPECT_EQ(p->GetParentBauteil(), pOuter);
    EXPECT_EQ(pInner->m_plPSF->GetCount(), 0);
    EXPECT_EQ(pOuter->m_plPSF->GetCount(), 1);
    EXPECT_EQ(p->GetLayerSide(), 1);
    // A beam cannot carry a PSF: the PSF leaves its board and ends up without a parent, and the
    // beam's list stays empty.
    p->SetParentBauteil(parts[2]);
    EXPECT_EQ(p->GetParentBauteil(), nullptr);
    EXPECT_EQ(pOuter->m_plPSF->GetCount(), 0);
    EXPECT_EQ(parts[2]->m_plPSF->GetCount(), 0);
    // Puts the PSF back on a board from having no parent, so that DetachFromParent has an entry to
    // remove.
    p->SetParentBauteil(pInner);
    p->DetachFromParent();
    EXPECT_EQ(pInner->m_plPSF->GetCount(), 0);
    file.DeleteContents(false);
}

TEST_F(PsfRecordTest, DeselectSetsTheSolidFlagOfEveryVertex)
{
    CPSF* p = ReadPsf(m_file, L"2;", m_pBoard);
    for (int n = 1; n <= 2; ++n)
        p->AddVertexFromRecord(n == 1 ? L"0,0,0,0" : L"10,0,0,0", L"PP", ZavTyp::kPSF, n, n, false);
    p->SetSelectState(1);
    for (int i = 0; i < 2; ++i)
    {
        // Switched off beforehand, so that the flag found below can only have been set by
        // Deselect.
        VertexAt(*p, i)->SetDrawSolid(false);
        VertexAt(*p, i)->SetSelectState(1);
    }
    // One call on the polygon also clears the select state of its vertices.
    p->Deselect();
    EXPECT_EQ(p->GetSelectState(), 0);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(VertexAt(*p, i)->IsDrawSolid());
        EXPECT_EQ(VertexAt(*p, i)->GetSelectState(), 0);
    }
}

namespace
{
// Two boards with PSF blocks: one of PP corners with a KB arc, a circle
// about an MP, a deactivated one, one with a tool index, and a PSF behind a
// web that has no board to lie on.
const char kPsfElement[] = "VERSION 3.2;\r\n"
                           "ELM     3000,2800,160,1;\r\n"
                           "PLI1     1250,2800,12.5,0,0,1,Gips;\r\n"
                           "PSF      2;\r\n"
                           "PP       100,100,0,0;\r\n"
                           "PP       600,100,0,0;\r\n"
                           "KB       600,400,150,Acc,0,0,0;\r\n"
                           "PP       100,400,0,0;\r\n"
                           "PP       100,100,0,0;\r\n"
                           "PSF      3, 25;\r\n"
                           "MP       900,1400,50,0,0;\r\n"
                           "TXT // PSF      2;\r\n"
                           "TXT // PP       200,2000,0,0;\r\n"
                           "TXT // PP       300,2000,0,0;\r\n"
                           "TXT // PP       300,2100,0,0;\r\n"
                           "PLA1     1250,2800,15,1250,0,5,OSB;\r\n"
                           "PSF      ;\r\n"
                           "PP       1300,50,0,0;\r\n"
                           "PP       1400,50,0,0;\r\n"
                           "PP       1400,150,0,0;\r\n"
                           "UG       3000,60,160,0,0,2,Schwelle;\r\n"
                           "PSF      2;\r\n"
                           "PP       5,5,0,0;\r\n";
} // namespace

TEST_F(PsfRecordTest, PsfBlocksLoadAsObjectsAndSaveByteForByte)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kPsfElement));
    // The PSF behind the UG must come out unchanged as well, although no CPSF is made for it.
    EXPECT_EQ(Output(file), kPsfElement);
    const auto psfs = ObjectsOfClass<CPSF>(file);
    // The element has five PSF lines but only four objects, since the one behind the UG has no
    // board to lie on.
    ASSERT_EQ(psfs.size(), 4u);
    EXPECT_EQ(psfs[0]->m_plPP->GetCount(), 5);
    EXPECT_EQ(VertexAt(*psfs[0], 2)->GetTyp(), ZavTyp::kKB);
    EXPECT_EQ(psfs[0]->GetBauteilTyp(), ZavTyp::kPLI1);
    EXPECT_EQ(psfs[1]->GetToolIndex(), 25);
    EXPECT_EQ(VertexAt(*psfs[1], 0)->GetTyp(), ZavTyp::kMP);
    EXPECT_TRUE(psfs[2]->IsDeactivated());
    // Here both the PSF line and its PP lines have the prefix.
    EXPECT_TRUE(VertexAt(*psfs[2], 0)->IsDeactivated());
    EXPECT_EQ(psfs[3]->GetLayerSide(), 1);
    // Only its own PSF is on the outer board. The one behind the UG must not be attached to the
    // last board read before it.
    EXPECT_EQ(psfs[3]->GetParentBauteil()->m_plPSF->GetCount(), 1);
    for (CPSF* p : psfs)
        EXPECT_TRUE(p->GetParentBauteil() && p->GetParentBauteil()->IsPlatte());
    file.DeleteContents(false);
}

TEST_F(PsfRecordTest, TheFactoryMakesAnEmptyPsfWithTheDefaultLine)
{
    CZavFile file;
    C3DObject* p = file.CreateObject(ZavTyp::kPSF, nullptr, nullptr, nullptr);
    ASSERT_NE(dynamic_cast<CPSF*>(p), nullptr);
    // The default line has five blanks behind the keyword, one fewer than the lines built by
    // HandOff.
    EXPECT_EQ(p->GetText().ToUtf8(), "PSF     ;");
    EXPECT_EQ(p->GetParentBauteil(), nullptr);
    // The test owns the clone and the object made by the factory: the pointer frees the clone, and
    // p is deleted by hand below.
    std::unique_ptr<C3DObject> pCopy(file.CloneObject(p));
    ASSERT_NE(dynamic_cast<CPSF*>(pCopy.get()), nullptr);
    delete p;
}
