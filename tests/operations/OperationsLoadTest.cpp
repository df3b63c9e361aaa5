// The element reader and writer with the operation classes: every record
// line of the examples reads into its class on its part and is written
// back byte for byte; notches and zones without a beam stay unknown
// records.
#include "OperationTestHosts.h"

#include "operations/drilling-marking/CBO_.h"
#include "operations/drilling-marking/CFR_.h"
#include "operations/drilling-marking/CKER.h"
#include "operations/drilling-marking/CKN.h"
#include "operations/drilling-marking/CSZ.h"

#include <fstream>
#include <sstream>

namespace
{
// One element file that the tests read with Load and compare with what Output writes. A line
// belongs to the part read before it, so the lines up to the TXT line are on the BT4 beam and the
// last two on the PLI1 board. The tests count on this content and order: five drillings (the one
// behind TXT // included), two millings, three marking texts, two notches and one zone. A line
// added or moved shifts the counts and indices they check.
const char kElement[] = "VERSION 3.2;\r\n"
                        "ELM     3000,2800,160,1;\r\n"
                        "BT4      0,0,0,3000,60,80,1;\r\n"
                        "BOZ      120,40,12,-30;\r\n"
                        "BOX      50,20,10,40;\r\n"
                        "BOY      300,20,8,-25;\r\n"
                        "FRY      1250,80,-60.5,0.123;\r\n"
                        "FRZ      100,-50,20,30;\r\n"
                        "KN       1250,2,W1,300.5,0,7;\r\n"
                        "KN       1300,2, ,300.5,0,8;\r\n"
                        "REFKER   125.5,A,3;\r\n"
                        "REFKER   5, ,3;\r\n"
                        "SZ       500,120;\r\n"
                        "TXT // BOZ      200,40,12,-30;\r\n"
                        "PLI1     0,0,160,2500,1200,15,1;\r\n"
                        "BOZ      600,60,12,-15,175;\r\n"
                        "KN       100,2,P1,50,175,0;\r\n";

TEST_F(OperationFileTest, RecordsReadIntoTheirClassesAndWriteBackByteForByte)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    EXPECT_EQ(ObjectsOf<CBO_>(file).size(), 5u);
    EXPECT_EQ(ObjectsOf<CFR_>(file).size(), 2u);
    EXPECT_EQ(ObjectsOf<CKN>(file).size(), 3u);
    EXPECT_EQ(ObjectsOf<CKER>(file).size(), 2u);
    EXPECT_EQ(ObjectsOf<CSZ>(file).size(), 1u);
    // ObjectsOf walks the object list from its head, so the indices follow the lines: 0 is the
    // first BOZ, 3 the one behind TXT //, 4 the one on the board.
    const std::vector<CBO_*> drillings = ObjectsOf<CBO_>(file);
    // The line gives no z; 80 is the beam's lower z 0 plus its height 80.
    EXPECT_DOUBLE_EQ(drillings[0]->GetParamZ().GetValue(), 80);
    EXPECT_TRUE(drillings[3]->IsDeactivated());
    EXPECT_TRUE(drillings[4]->IsPlattenBearbeitung());
    // 175 is the line's fifth value and also the board's upper face, 160 + 15.
    EXPECT_DOUBLE_EQ(drillings[4]->GetParamZ().GetValue(), 175);
    // A text field of one blank reads as empty, yet the values behind it keep their places, and
    // the blank is still there when the line is written.
    EXPECT_TRUE(ObjectsOf<CKER>(file)[1]->GetParamTxt().IsEmpty());
    EXPECT_EQ(ObjectsOf<CKER>(file)[1]->GetBezugsebene(), 3);
    EXPECT_TRUE(ObjectsOf<CKN>(file)[1]->GetParamTxt().IsEmpty());
    EXPECT_EQ(ObjectsOf<CKN>(file)[1]->GetIndex(), 8);
    EXPECT_EQ(Output(file), kElement);
    // A rebuild of every record gives the same lines again.
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
        static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos))->Recalculate();
    std::string rebuilt = kElement;
    const std::string folded = "FRZ      100,-50,20,30;"; // a negative xb is written folded
    // The start moves by the negative length, 100 - 50 = 50, and the length turns positive, so the
    // milling still covers 50 to 100. All other lines must come back from the rebuild unchanged.
    rebuilt.replace(rebuilt.find(folded), folded.size(), "FRZ      50,50,20,30;");
    EXPECT_EQ(Output(file), rebuilt);
    file.DeleteContents(false);
}

// The first pair comes before any part, the second while the current part is a board, so both ways
// of having no beam are covered.
TEST_F(OperationFileTest, NotchesAndZonesWithoutABeamStayUnknownRecords)
{
    // Fault guarded: REFKER and SZ lines read without a current beam must
    // be kept, not dropped.
    const char kLines[] = "VERSION 3.2;\r\n"
                          "REFKER   125.5,A,3;\r\n"
                          "SZ       500,120;\r\n"
                          "PLI1     0,0,160,2500,1200,15,1;\r\n"
                          "REFKER   5,B,3;\r\n"
                          "SZ       1,2;\r\n";
    CZavFile file;
    ASSERT_TRUE(Load(file, kLines));
    EXPECT_TRUE(ObjectsOf<CKER>(file).empty());
    EXPECT_TRUE(ObjectsOf<CSZ>(file).empty());
    EXPECT_EQ(Output(file), kLines);
    file.DeleteContents(false);
}

TEST_F(OperationFileTest, FactoryAndUndoKeepTheRecords)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    C3DObject* pBeam = ObjectsOf<HostBeam>(file).front();
    C3DObject* pNew = file.CreateObject(ZavTyp::kFRZ, pBeam, ObjectsOf<CFR_>(file)[0], nullptr);
    ASSERT_NE(dynamic_cast<CFR_*>(pNew), nullptr);
    EXPECT_EQ(Utf8(pNew->GetText()).substr(0, 4), "FRZ ");
    EXPECT_TRUE(pBeam->m_plFR->Find(pNew));
    // The new milling is on the beam's list but was not added to the file's object list here, so
    // the test deletes it itself. This comes before PushUndo so that the later output holds the
    // loaded records alone.
    delete pNew;
    CKN* pText = ObjectsOf<CKN>(file)[0];
    file.PushUndo();
    pText->SetFromValues(0, CReal(1), CReal(2), CReal(3), 4, L"NEW", 5);
    file.Undo();
    // The check goes through the file's output and not through pText, so it holds whether undo
    // restores the object or puts another in its place.
    EXPECT_EQ(Output(file), kElement);
    file.DeleteContents(false);
}
} // namespace

namespace
{
TEST_F(OperationFileTest, FuzzSeedOfTheOperationsRoundTripsOnParts)
{
    const std::filesystem::path seed =
        std::filesystem::path(ZAV_TEST_DATA) / "fuzz" / "corpus" / "operations";
    std::ifstream in(seed, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A seed that cannot be opened gives an empty string; without this stop the round trip would
    // compare next to nothing.
    ASSERT_FALSE(bytes.str().empty());
    CZavFile file;
    ASSERT_TRUE(Load(file, bytes.str()));
    // Lines kept as unknown records would round-trip as well, so this makes sure that the
    // operation classes really read some of them.
    EXPECT_GE(ObjectsOf<CKN>(file).size(), 5u);
    const std::string once = Output(file);
    file.DeleteContents(false);
    CZavFile again;
    ASSERT_TRUE(Load(again, once));
    // The second output is compared with the first, not with the seed, whose lines may be written
    // in another form the first time.
    EXPECT_EQ(Output(again), once);
    again.DeleteContents(false);
}
} // namespace
