// ZAV reader: the record branches through registered classes, the lines it
// cannot place, modules, saw-cut references and the Torvanek block.
#include "core/ZavTyp.h"
#include "zavfile/CZavRecordType.h"
#include "ZavTestHelpers.h"

#include "../core/ProgramFolderFixture.h"
#include "platform/PrivateProfile.h"

TEST_F(ZavFileTest, ProcessingsFindTheirPart)
{
    ScopedTestClasses classes({7, 19, 14, 10, 69});
    CZavFile file;
    ASSERT_TRUE(Load(file, "BT4 1;\r\nBOZ 2;\r\nNC 3;\r\nSG 4;\r\nPLI1 5;\r\nBOZ 6;\r\n"));
    C3DObject* pBeam = ObjectAt(file, 0);
    EXPECT_EQ(ObjectAt(file, 1)->GetParentBauteil(), pBeam);
    // NC takes the last processing, the BOZ, not the beam.
    EXPECT_EQ(ObjectAt(file, 2)->GetParentBauteil(), ObjectAt(file, 1));
    EXPECT_EQ(ObjectAt(file, 3)->GetParentBauteil(), pBeam);
    EXPECT_EQ(ObjectAt(file, 5)->GetParentBauteil(), ObjectAt(file, 4));
    EXPECT_EQ(ObjectAt(file, 5)->GetBezugsebene(), 2);
    EXPECT_EQ(pBeam->GetBezugsebene(), 0);
    EXPECT_EQ(file.GetUnplacedLineCount(), 0);
    EXPECT_TRUE(m_sink.Boxes().empty());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ObjectAt(file, i)->GetId(), unsigned(i + 1));
    file.DeleteContents(false);
}

// Fault mended: lines no branch took (an SG on a board, an SZ without a
// beam, a vertex without a host, ...) vanished on the next save, silently.
TEST_F(ZavFileTest, LinesThatCannotBePlacedAreKeptAndCounted)
{
    ScopedTestClasses classes({19, 10, 81});
    const std::string text =
        "SZ      1;\r\nPLI1    2;\r\nSG      3;\r\nMPL     4;\r\nXPLA    5;\r\n";
    CZavFile file;
    ASSERT_TRUE(Load(file, text));
    EXPECT_EQ(file.GetUnplacedLineCount(), 4);
    for (int i : {0, 2, 3, 4})
        EXPECT_EQ(ObjectAt(file, i)->GetTyp(), 84) << i;
    ASSERT_EQ(m_sink.Boxes().size(), 1u);
    EXPECT_GE(m_sink.LastText().Find(L"4 line"), 0);
    std::vector<CString> lines;
    file.GetOutputLines(lines, true);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], CString(L"SG      3;"));
    file.DeleteContents(false);
}

// Fault mended: every undo or redo that read the element again showed the
// notes of opening the file once more.
TEST_F(ZavFileTest, UndoAndRedoShowNoNotesOfTheLoad)
{
    ScopedTestClasses classes({19, 10, 81});
    CZavFile file;
    ASSERT_TRUE(Load(file, "SZ      1;\r\nPLI1    2;\r\nSG      3;\r\n"));
    ASSERT_EQ(m_sink.Boxes().size(), 1u);
    m_sink.Clear();
    for (bool bInPlace : {true, false})
    {
        CZavFile::SetRestoreInPlace(bInPlace);
        file.PushUndo();
        ObjectAt(file, 1)->SetText(CString(L"PLI1    7;"));
        file.Undo();
        file.Redo();
        EXPECT_TRUE(m_sink.Boxes().empty()) << "in place " << bInPlace;
        EXPECT_EQ(file.GetUnplacedLineCount(), 2);
    }
    CZavFile::SetRestoreInPlace(true);
    file.DeleteContents(false);
}

// Records whose code has no registered class stay text, and so do the records
// that belong to them: nothing is counted as misplaced.
TEST_F(ZavFileTest, RecordsWithoutClassKeepTheirFollowersAsText)
{
    ScopedTestClasses classes({14, 10});
    // The web and board classes stand aside here.
    struct StandAside
    {
        const CZavRecordType* p;
        explicit StandAside(int nTyp)
        {
            RegisterAllRecords();
            p = CZavRecordTypes::Find(nTyp);
            if (p)
                CZavRecordTypes::Unregister(*p);
        }
        ~StandAside()
        {
            if (p)
                CZavRecordTypes::Register(*p);
        }
    } noWeb(ZavTyp::kOG), noBoard(ZavTyp::kPLI1);
    CZavFile file;
    ASSERT_TRUE(
        Load(file, "OG 1;\r\nBOZ 2;\r\nSG 3;\r\nPLI1 4;\r\nPP 5;\r\nPP 6;\r\nNR 7;\r\nNBR 8;\r\n"));
    EXPECT_EQ(file.GetUnplacedLineCount(), 0);
    EXPECT_EQ(file.GetObjectList()->GetCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ObjectAt(file, i)->GetTyp(), 84) << i;
    EXPECT_TRUE(m_sink.Boxes().empty());
    file.DeleteContents(false);
}


TEST_F(ZavFileTest, NestedModulesAndLoneEnds)
{
    ScopedTestClasses classes({9, 11, 7});
    CZavFile file;
    ASSERT_TRUE(
        Load(file, "MODUL 1;\r\nMODUL 2;\r\nBT4 3;\r\nENDMODUL;\r\nENDMODUL;\r\nENDMODUL 9;\r\n"));
    const bool expected[] = {false, true, true, true, false, true};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ObjectAt(file, i)->IsDeactivated(), expected[i]) << i;
    EXPECT_EQ(ObjectAt(file, 2)->GetParentModul(), ObjectAt(file, 1));
    EXPECT_TRUE(ObjectAt(file, 2)->IsInModulList());
    EXPECT_EQ(ObjectAt(file, 4)->GetText(), CString(L"ENDMODUL    1;"));
    EXPECT_EQ(ObjectAt(file, 5)->GetText(), CString(L"ENDMODUL"));
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, MembersOfAModuleKeptAsTextStayText)
{
    ScopedTestClasses classes({7});
    // A module class that makes nothing keeps the module as text.
    ScopedRecordType noModules{ZavTyp::kModul, ZavTyp::kEndModul};
    CZavFile file;
    ASSERT_TRUE(Load(file, "MODUL 1;\r\nBT4 3;\r\nENDMODUL;\r\nBT4 4;\r\n"));
    EXPECT_EQ(ObjectAt(file, 1)->GetTyp(), 84);
    EXPECT_EQ(ObjectAt(file, 3)->GetTyp(), 7);
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, SawCutReferenceGoesToTheNextRecord)
{
    ScopedTestClasses classes({7, 98, 10});
    CZavFile file;
    ASSERT_TRUE(Load(file, "BT4 1;\r\nRBE 2;\r\nSG 3;\r\nRBE 4;\r\nTXT x;\r\nSG 5;\r\n"));
    C3DObject* pRbe1 = ObjectAt(file, 1);
    C3DObject* pRbe2 = ObjectAt(file, 3);
    EXPECT_EQ(ObjectAt(file, 2)->GetParentRBE(), pRbe1);
    EXPECT_EQ(ObjectAt(file, 4)->GetParentRBE(), pRbe2);
    EXPECT_EQ(ObjectAt(file, 5)->GetParentRBE(), nullptr);
    file.DeleteContents(false);
}

// Fault mended: a deactivated record ("TXT // ...") carried the reference
// on as a text line does, so a milling that a save had deactivated took the
// RBE of the cut before it, and the next reading deactivated the RBE too.
TEST_F(ZavFileTest, DeactivatedRecordTakesTheSawCutReferenceAsTheRecordWould)
{
    const std::string head = "VERSION 3.2;\r\n"
                             "BT4      1000,80,200,0,80,0,0,1000,0,1000,80,1,B1,0;\r\n"
                             "RBE      100.5,20,0,90,45,2,0;\r\n";
    for (const char* pszCut : {"SG       100,0,0,90,90,50,3,1,0,0;\r\n",
                               "TXT // SG       100,0,0,90,90,50,3,1,0,0;\r\n"})
    {
        SCOPED_TRACE(pszCut);
        CZavFile file;
        ASSERT_TRUE(Load(file, head + pszCut + "TXT // PAF      2;\r\nTXT note;\r\n"));
        C3DObject* pRbe = ObjectAt(file, 1);
        ASSERT_EQ(pRbe->GetTyp(), ZavTyp::kRBE);
        EXPECT_EQ(ObjectAt(file, 2)->GetParentRBE(), pRbe);
        EXPECT_EQ(ObjectAt(file, 3)->GetTyp(), ZavTyp::kPAF);
        EXPECT_EQ(ObjectAt(file, 3)->GetParentRBE(), nullptr);
        EXPECT_FALSE(pRbe->IsDeactivated());
        file.DeleteContents(false);
    }
}

TEST_F(ZavFileTest, BtlMergeFailureIsReported)
{
    static CString s_strError;
    CZavFile::SetBTLMergeHook([](CZavFile*, CStringList& lines, CString& strError) -> BOOL {
        lines.AddTail(CString(L"FOO 1;"));
        strError = s_strError;
        return FALSE;
    });
    CZavFile file;
    s_strError = L"Nothing to import";
    ASSERT_TRUE(Load(file, "VERSION 3.2;\r\n"));
    EXPECT_TRUE(m_sink.Boxes().empty());
    EXPECT_EQ(file.GetObjectList()->GetCount(), 1);
    s_strError = L"BTL file missing";
    file.DeleteContents(false);
    ASSERT_TRUE(Load(file, "VERSION 3.2;\r\n"));
    EXPECT_EQ(m_sink.LastText(), CString(L"BTL file missing"));
    CZavFile::SetBTLMergeHook(nullptr);
    file.DeleteContents(false);
}

// A record its class refuses (a reference saw cut on a stud) is dropped at
// once and kept as text; the drop unlinks it from its stud and its
// category list only, and what stands around it keeps its links.
TEST_F(ZavFileTest, RefusedRecordsAreDroppedAndKeptAsText)
{
    const std::string text =
        "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,S,0;\r\n"
        "RBE      900,0,160,90,90,2,0;\r\n"
        "SG       630,0,160,90,90,160,2,1,0,0;\r\n"
        "QS       2680,60,160,600,60,3,Stiel,0;\r\n"
        "RBE      900,0,160,90,90,2,0;\r\n"
        "BOZ      600,60,12,-80;\r\n"
        "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,K,0;\r\n"
        "RBE      400,0,160,90,90,2,0;\r\n";
    CZavFile file;
    ASSERT_TRUE(Load(file, text));
    EXPECT_EQ(file.GetUnplacedLineCount(), 1);
    EXPECT_EQ(ObjectAt(file, 4)->GetTyp(), ZavTyp::kUnknown);
    C3DObject* pStud = ObjectAt(file, 3);
    EXPECT_EQ(ObjectAt(file, 5)->GetParentBauteil(), pStud);
    EXPECT_EQ(ObjectAt(file, 2)->GetParentRBE(), ObjectAt(file, 1));
    CObListChecked* pRBE = file.GetCategoryList(ZavTyp::kRBE);
    ASSERT_EQ(pRBE->GetCount(), 2);
    EXPECT_EQ(pRBE->GetHead(), ObjectAt(file, 1));
    EXPECT_EQ(pRBE->GetTail(), ObjectAt(file, 7));
    EXPECT_EQ(Output(file), text);
    // The stud holds nothing of the dropped record: deleting it is clean.
    file.DeleteWithPartner(pStud);
    EXPECT_EQ(file.GetObjectList()->GetCount(), 6);
    file.DeleteContents(false);
}

class ZavTorvanekTest : public ProgramFolderTest
{};

// Fault mended: the file named the INI section that its values went into.
TEST_F(ZavTorvanekTest, BlockWritesOnlyTheThreeKeysOfTheStartSection)
{
    std::ofstream(m_root / "t.zav", std::ios::binary)
        << "TXT [TORVANEK_START]=Evil;\r\nTXT TORVANEK_FILENAME=a.mpr;\r\n"
           "TXT TORVANEK_OTHER=x;\r\nTXT [TORVANEK_END];\r\nTXT TORVANEK_CUTREST=late;\r\n";
    CZavFile file;
    file.GetParVar().m_bTorvanekBlock = true;
    ASSERT_TRUE(file.Load(CString((m_root / "t.zav").wstring()), nullptr, nullptr));
    const CString ini = CTools::GetWorksIniPath();
    wchar_t buf[256];
    GetPrivateProfileString(L"TORVANEK_START", L"TORVANEK_FILENAME", L"", buf, 256, ini);
    EXPECT_EQ(CString(buf), CString(L"a.mpr"));
    GetPrivateProfileString(L"TORVANEK_START", L"TORVANEK_CUTREST", L"", buf, 256, ini);
    EXPECT_EQ(CString(buf), CString(L"NULL"));
    GetPrivateProfileString(L"Evil", L"TORVANEK_FILENAME", L"none", buf, 256, ini);
    EXPECT_EQ(CString(buf), CString(L"none"));
    EXPECT_EQ(file.GetObjectList()->GetCount(), 5);
    file.DeleteContents(false);
}

// Fault mended: records dropped by [SONDER] ClearIndex vanished on saving.
TEST_F(ZavTorvanekTest, ClearIndexDropsTheRecordButNotItsLine)
{
    WritePrivateProfileString(L"SONDER", L"ClearIndex", L"7", CTools::GetWorksIniPath());
    std::ofstream(m_root / "c.zav", std::ios::binary)
        << "OG      7;\r\nBOZ     1;\r\nOG      3;\r\nBOZ     2;\r\n";
    ScopedTestClasses classes({2, 14});
    CRecordingMessageSink sink;
    CZavFile file;
    ASSERT_TRUE(file.Load(CString((m_root / "c.zav").wstring()), nullptr, nullptr));
    EXPECT_EQ(file.GetObjectList()->GetCount(), 4);
    auto at = [&file](int i) {
        return static_cast<C3DObject*>(
            file.GetObjectList()->GetAt(file.GetObjectList()->FindIndex(i)));
    };
    EXPECT_EQ(at(0)->GetTyp(), 84);
    EXPECT_EQ(at(1)->GetTyp(), 84);
    EXPECT_EQ(at(2)->GetTyp(), 2);
    EXPECT_EQ(at(3)->GetParentBauteil(), at(2));
    EXPECT_EQ(file.GetUnplacedLineCount(), 1);
    EXPECT_EQ(sink.Boxes().size(), 1u);
    std::vector<CString> lines;
    file.GetOutputLines(lines, true);
    EXPECT_EQ(lines[0], CString(L"OG      7;"));
    EXPECT_EQ(lines[1], CString(L"BOZ     1;"));
    file.DeleteContents(false);
}
