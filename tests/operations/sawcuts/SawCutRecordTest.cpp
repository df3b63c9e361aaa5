// Saw-cut references RBE and saw cuts SG as records: reading, rebuilding,
// the angle folds and tilt conventions, values by index, the kerf widths,
// attaching and the element's reader, factory and saved state.
#include "SawCutTestSupport.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "operations/sawcuts/SawCutSupport.h"
#include "parts/beams/CBT4.h"
#include "parts/webs/CSteg.h"

#include <cmath>
#include <limits>

namespace
{
// An angle as given and the angle it must fold to, used for rotation, tilt and beta.
struct AngleCase
{
    double in;
    double want;
};
} // namespace

// Fault mended: the fold loops never ended for huge or non-finite angles.
TEST(SawCutAngles, RotationAndTiltFoldIntoZeroTo360)
{
    // Negative angles go up in steps of 180 and large ones down in steps of 360, so -30 becomes
    // 150 and 400 becomes 40. Exactly 360 is kept, which is why 720 ends at 360 and not at 0. The
    // two cases around 1e12 would take billions of single steps.
    const AngleCase cases[] = {{-90, 90},        {-200, 160}, {270, 270}, {400, 40},   {360, 360},
                               {360.001, 0.001}, {-30, 150},  {720, 360}, {1e12, 280}, {-1e12, 80}};
    for (const AngleCase& c : cases)
        EXPECT_NEAR(SawCutSupport::NormalizeAngle(c.in).GetValue(), c.want, 1e-6) << c.in;
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity minus 360 is still infinity, so stepping can never bring it into range; such values
    // are handed back as they are.
    EXPECT_TRUE(std::isinf(SawCutSupport::NormalizeAngle(inf).GetValue()));
    EXPECT_TRUE(std::isnan(
        SawCutSupport::NormalizeAngle(std::numeric_limits<double>::quiet_NaN()).GetValue()));
    EXPECT_TRUE(std::isinf(SawCutSupport::FoldBeta(-inf).GetValue()));
}

TEST(SawCutAngles, BetaFoldsIntoMinus90To90)
{
    // Beta folds in steps of 180 and both ends are allowed: 270 gives 90 and -270 gives -90, so
    // the sign at the limit depends on where the angle came from. For 1e15 the remainder by 180 is
    // 100, which folds to -80.
    const AngleCase cases[] = {{135, -45}, {200, 20}, {-100, 80},  {450, 90},
                               {720, 0},   {270, 90}, {-270, -90}, {1e15, -80}};
    for (const AngleCase& c : cases)
        EXPECT_NEAR(SawCutSupport::FoldBeta(c.in).GetValue(), c.want, 1e-6) << c.in;
}

using RbeTest = SawCutFileTest;

TEST_F(RbeTest, ExampleLineReadsAndRebuildsWithItsBlanks)
{
    ASSERT_TRUE(Load(Element(kBeam4)));
    CBT4* pBeam = First<CBT4>();
    ASSERT_NE(pBeam, nullptr);
    // The object goes into the file's list before its line is read, since reading attaches it to
    // the beam and builds its section at once.
    CRBE* p = new CRBE(&m_file);
    m_file.GetObjectList()->AddTail(p);
    p->SetFromZavLine(CString(L"RBE   100.5,20,0,90,45,2,0;"), pBeam);
    EXPECT_DOUBLE_EQ(D(p->GetDX()), 100.5);
    EXPECT_EQ(p->GetBezugsebene(), 2);
    EXPECT_EQ(p->GetParentBauteil(), pBeam);
    EXPECT_TRUE(pBeam->m_plRBE->Find(p));
    // Fewer than three points would not enclose an area, so the plane must have met the beam.
    EXPECT_GT(p->GetSectionPointCount(), 2);
    p->Recalculate();
    // The rebuild keeps the blanks after the keyword as they were read. Lengths are written as
    // short as possible and angles with three decimals.
    EXPECT_EQ(Utf8(p->GetText()), "RBE   100.5,20,0,90.000,45.000,2,0;");
    // Rereading the same object replaces its old values. Both negative angles gain 180, and the
    // rebuilt line carries the folded values.
    p->SetFromZavLine(CString(L"RBE 0,0,0,-90,-30,2,0;"), pBeam);
    EXPECT_DOUBLE_EQ(D(p->GetDrehwinkel()), 90);
    EXPECT_NEAR(D(p->GetNeigungswinkel(false)), 150, 1e-4);
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "RBE 0,0,0,90.000,150.000,2,0;");
    // Fields that are absent read as 0, so nothing may be left over from the line before.
    p->SetFromZavLine(CString(L"RBE 10,20,30;"), pBeam);
    EXPECT_DOUBLE_EQ(D(p->GetDrehwinkel()), 0);
    EXPECT_EQ(p->GetBezugsebene(), 0);
    EXPECT_EQ(p->GetParamS(), 0);
    // The side is cut down to 12, not rounded. The object keeps 12 while the rebuilt line has 2,
    // so the tens digit is lost once the text is rebuilt.
    p->SetFromZavLine(CString(L"RBE 1,2,3,90,90,12.9,0;"), pBeam);
    EXPECT_EQ(p->GetBezugsebene(), 12);
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "RBE 1,2,3,90.000,90.000,2,0;");
}

TEST_F(RbeTest, TiltConventionsConvertBothWays)
{
    ASSERT_TRUE(Load(Element(kBeam4)));
    CRBE* p = new CRBE(&m_file);
    m_file.GetObjectList()->AddTail(p);
    // With s 1 the tilt is in the CAD convention and is converted by the tangent: tan 45 times sin
    // 30 is 0.5, and its arc tangent is 26.565. The getter with true leads back to 45.
    p->SetFromZavLine(CString(L"RBE 0,0,0,30,45,2,1;"), First<CBT4>());
    EXPECT_NEAR(D(p->GetNeigungswinkel(false)), 26.565, 1e-3);
    EXPECT_NEAR(D(p->GetNeigungswinkel(true)), 45, 1e-4);
    EXPECT_NEAR(D(p->GetRelkNeigungswinkel()), 45, 1e-4);
    // At a rotation of 90 the sine is 1, so both conventions agree.
    p->SetFromZavLine(CString(L"RBE 0,0,0,90,30,2,1;"), First<CBT4>());
    EXPECT_NEAR(D(p->GetNeigungswinkel(false)), 30, 1e-4);
    // At a rotation of 0 the formula would flatten any tilt to 0. The tilt is taken over as it is
    // instead.
    p->SetFromZavLine(CString(L"RBE 0,0,0,0,40,2,1;"), First<CBT4>());
    EXPECT_NEAR(D(p->GetNeigungswinkel(false)), 40, 1e-4);
    EXPECT_NEAR(D(p->GetRelkNeigungswinkel()), 40, 1e-4);
    // Own convention given to the setter: the CAD tilt stays as it was.
    p->SetFromValues(0, 0, 0, 0, 30, 60, 2, 0);
    // Own tilt and CAD tilt are stored separately, so after this setter they may disagree: 60 in
    // the info text against the 40 of the line before.
    EXPECT_NEAR(D(p->GetRelkNeigungswinkel()), 40, 1e-4);
    EXPECT_EQ(Utf8(p->GetInfoText()).find("alpha: 30, gamma: 60, e: 2, s: 0") != std::string::npos,
              true)
        << Utf8(p->GetInfoText());
}

TEST_F(RbeTest, ValuesByIndexAndDeactivatedBlanks)
{
    // A deactivated reference is stored as a text record with the real line behind the slashes. It
    // is still read as an object, so its values can be edited.
    ASSERT_TRUE(Load(Element(std::string(kBeam4) + "TXT // RBE  5,80,100,90,90,1,0;\r\n")));
    CRBE* p = First<CRBE>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsDeactivated());
    EXPECT_TRUE(p->SetPropertyValue(1, 50));
    EXPECT_TRUE(p->SetPropertyValue(4, -90));
    // Through the index a side of 2.5 is rounded to 3, unlike the reader, which cuts 12.9 down to
    // 12. Setting an unknown index is refused, and reading one gives 0.
    EXPECT_TRUE(p->SetPropertyValue(6, 2.5));
    EXPECT_FALSE(p->SetPropertyValue(8, 1));
    EXPECT_DOUBLE_EQ(D(p->GetPropertyValue(4)), 90);
    EXPECT_DOUBLE_EQ(D(p->GetPropertyValue(6)), 3);
    EXPECT_DOUBLE_EQ(D(p->GetPropertyValue(9)), 0);
    p->Recalculate();
    // The rebuilt line stays deactivated: the prefix is kept and the blanks after the keyword are
    // filled up to the usual column.
    EXPECT_EQ(Utf8(p->GetOrgString()), "TXT // RBE      50,80,100,90.000,90.000,3,0;");
}

TEST_F(RbeTest, ReaderKeepsLinesByteForByteAndOnlyOnBeams)
{
    // One line of each kind behind a beam, a web and a board. The reference behind the web and the
    // cut behind the board do not become objects but must still be written out.
    const std::string lines =
        std::string(kBeam4) + "RBE      100.5,20,0,90,45,2,0;\r\n" +
        "SG       100,0,0,90,90,50,3,1,0,0;\r\n" + kWeb + "RBE      1,2,3,90,90,3,0;\r\n" +
        "SG       500,0,0,90,90,40,3,1,0,0;\r\n" + "PLI1     3000,2800,12.5,0,0,1,Gips;\r\n" +
        "SG       10,0,0,90,90,50,3,1,0,0;\r\n";
    ASSERT_TRUE(Load(Element(lines)));
    EXPECT_EQ(ObjectsOf<CRBE>().size(), 1u) << "an RBE on a web stays text";
    EXPECT_EQ(ObjectsOf<CSG>().size(), 2u);
    EXPECT_EQ(ObjectsOf<CSG>()[1]->GetParentBauteil(), First<CSteg>());
    // Fault guarded: an SG after a board was dropped on save.
    EXPECT_EQ(Output(), Element(lines));
    // Just the saw cuts are rebuilt, so the expected text changes in two lines and the reference
    // keeps its short angles.
    for (C3DObject* p : ObjectsOf<CSG>())
        p->Recalculate();
    std::string rebuilt = Element(lines);
    // This changes the first match. If the text is not found, replace throws for the position
    // npos, so a mistyped pattern cannot pass unnoticed.
    auto replace = [&rebuilt](const std::string& a, const std::string& b) {
        rebuilt.replace(rebuilt.find(a), a.size(), b);
    };
    replace("SG       100,0,0,90,90,50,3,1,0,0;", "SG       100,0,0,90.000,90.000,50,3,1,0.000,0;");
    replace("SG       500,0,0,90,90,40,3,1,0,0;", "SG       500,0,0,90.000,90.000,40,3,1,0.000,0;");
    EXPECT_EQ(Output(), rebuilt);
    // Reading the rebuilt file and writing it again must change nothing more; otherwise files
    // would alter with each save.
    CZavFile again;
    ASSERT_TRUE(Load(again, rebuilt));
    EXPECT_EQ(Output(again), rebuilt);
    again.DeleteContents(false);
}

TEST_F(RbeTest, DeletingAReferenceClearsItsFollowers)
{
    ASSERT_TRUE(Load(Element(std::string(kBeam4) + "RBE      1,2,3,90,90,3,0;\r\n" +
                             "SG       100,0,0,90,90,50,3,1,0,0;\r\n")));
    CRBE* p = First<CRBE>();
    CSG* pCut = First<CSG>();
    // The reader ties a cut to the reference in front of it; without that tie the check after the
    // deletion would prove nothing.
    ASSERT_EQ(pCut->GetParentRBE(), p);
    // The entry leaves the list before the object is deleted, so the file does not hold a dangling
    // pointer.
    m_file.GetObjectList()->RemoveAt(m_file.GetObjectList()->Find(p));
    delete p;
    EXPECT_EQ(pCut->GetParentRBE(), nullptr);
}

TEST_F(RbeTest, FactoryMakesDefaultsAndCopiesTemplates)
{
    ASSERT_TRUE(Load(Element(kBeam4)));
    CBT4* pBeam = First<CBT4>();
    C3DObject* p = m_file.CreateObject(ZavTyp::kRBE, pBeam, nullptr, nullptr);
    ASSERT_NE(p, nullptr);
    m_file.GetObjectList()->AddTail(p);
    // The keyword is skipped and the defaults are compared: point at 0, both angles 90 and side 3.
    EXPECT_EQ(Utf8(p->GetText()).substr(3), "      0,0,0,90.000,90.000,3,0;");
    EXPECT_EQ(p->GetParentBauteil(), pBeam);
    C3DObject* pSg = m_file.CreateObject(ZavTyp::kSG, pBeam, nullptr, nullptr);
    ASSERT_NE(pSg, nullptr);
    m_file.GetObjectList()->AddTail(pSg);
    EXPECT_EQ(Utf8(pSg->GetText()).substr(2), "      0,0,0,90.000,90.000,0,3,1,0.000,0;");
    // Fault mended: a new cut got its values before its part and cut a
    // body of no size.
    EXPECT_DOUBLE_EQ(D(pSg->GetBreite()), 80);
    EXPECT_TRUE(static_cast<CSG*>(pSg)->IsGeometryValid());
    // The template gets values outside the usual ranges. The copy is written from the stored
    // values, so -30 appears as 150, the depth of -5 as 0 and beta 135 as -45.
    static_cast<CSG*>(pSg)->SetFromValues(0, 10, 0, 0, -30, 90, -5, 3, 2, 135, 0);
    C3DObject* pCopy = m_file.CreateObject(ZavTyp::kSG, pBeam, pSg, nullptr);
    m_file.GetObjectList()->AddTail(pCopy);
    EXPECT_EQ(Utf8(pCopy->GetText()).substr(2), "      10,0,0,150.000,90.000,0,3,2,-45.000,0;");
}

using SgTest = SawCutFileTest;

TEST_F(SgTest, ExampleLinesReadTheirFields)
{
    // The lines differ in what they leave out or use: the full form, no beta and s, no s, a side
    // of 13, and a tilt in the CAD convention.
    ASSERT_TRUE(Load(Element(std::string(kBeam4) + "SG 100,0,0,90,90,50,3,1,0,0;\r\n" +
                             "SG 100,0,0,90,90,50,3,1;\r\n" + "SG 100,0,0,90,90,50,3,1,2;\r\n" +
                             "SG 1,2,3,33.3333333,45,10,13,1,0,0;\r\n" +
                             "SG 1,0,0,30,45,10,3,1,0,1;\r\n")));
    const std::vector<CSG*> cuts = ObjectsOf<CSG>();
    ASSERT_EQ(cuts.size(), 5u);
    CSG* p = cuts[0];
    EXPECT_DOUBLE_EQ(D(p->GetDX()), 100);
    EXPECT_DOUBLE_EQ(D(p->GetTiefe()), 50);
    EXPECT_EQ(p->GetBezugsebene(), 3);
    EXPECT_EQ(p->GetIndex(), 1);
    // Reading pads the keyword to its column but leaves the numbers as typed; they are reformatted
    // by Recalculate.
    EXPECT_EQ(Utf8(p->GetText()), "SG       100,0,0,90,90,50,3,1,0,0;");
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "SG       100,0,0,90.000,90.000,50,3,1,0.000,0;");
    EXPECT_DOUBLE_EQ(D(cuts[1]->GetBeta()), 0);
    EXPECT_EQ(cuts[1]->GetParamS(), 0);
    EXPECT_DOUBLE_EQ(D(cuts[2]->GetBeta()), 2);
    // The angle is held in single precision, so the wanted value has to be rounded to float first;
    // the plain double would differ.
    EXPECT_DOUBLE_EQ(D(cuts[3]->GetDrehwinkel()), double(33.3333333f));
    EXPECT_EQ(cuts[3]->GetBezugsebene(), 13);
    cuts[3]->Recalculate();
    EXPECT_EQ(Utf8(cuts[3]->GetText()), "SG       1,2,3,33.333,45.000,10,3,1,0.000,0;");
    EXPECT_NEAR(D(cuts[4]->GetRelkNeigungswinkel()), 45, 1e-4);
    EXPECT_NEAR(D(cuts[4]->GetNeigungswinkel(false)), 26.565, 1e-3);
    cuts[4]->Recalculate();
    // The tilt is written in the own convention and s goes back to 0. Had s stayed 1, the next
    // reader would convert 26.565 a second time.
    EXPECT_EQ(Utf8(cuts[4]->GetText()), "SG       1,0,0,30.000,26.565,10,3,1,0.000,0;");
    EXPECT_EQ(Utf8(cuts[0]->GetInfoText()).substr(cuts[0]->GetInfoText().Find(L"x:")),
              "x: 100, y: 0, z: 0, alpha: 90, gamma: 90, h: 50, e: 3, i: 1, beta: 0, s: 0");
}

TEST_F(SgTest, SettersWriteTheValuesAsPassedAndStoreThemFolded)
{
    ASSERT_TRUE(Load(Element(std::string(kBeam4) + "SG 100,0,0,90,90,50,3,1,0,0;\r\n")));
    CSG* p = First<CSG>();
    // Text and stored values part ways here: the line keeps -30 and 135 as passed while the object
    // holds 150 and -45. The negative depth is raised to 0 in both.
    p->SetFromValues(0, 100, 0, 0, -30, 90, -5, 3, 1, 135, 0);
    EXPECT_EQ(Utf8(p->GetText()), "SG       100,0,0,-30.000,90.000,0,3,1,135.000,0;");
    EXPECT_DOUBLE_EQ(D(p->GetDrehwinkel()), 150);
    EXPECT_DOUBLE_EQ(D(p->GetBeta()), -45);
    EXPECT_DOUBLE_EQ(D(p->GetTiefe()), 0);
    // Setting a value to what was just read must be accepted for all ten indexes, which a generic
    // property editor depends on. Index 11 is the first one refused.
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(p->SetPropertyValue(i, p->GetPropertyValue(i))) << i;
    EXPECT_FALSE(p->SetPropertyValue(11, 1));
    // The index route applies the same limits as the setter: a negative depth becomes 0 and a beta
    // of 200 folds to 20.
    p->SetPropertyValue(6, -3);
    EXPECT_DOUBLE_EQ(D(p->GetPropertyValue(6)), 0);
    p->SetPropertyValue(9, 200);
    EXPECT_DOUBLE_EQ(D(p->GetPropertyValue(9)), 20);
    // Restoring brings beta back from the 20 set by index to the -45 that was there before.
    p->RestoreState(true, false, false);
    EXPECT_DOUBLE_EQ(D(p->GetBeta()), -45);
    // Without a text nothing at all changes.
    CSG bare(&m_file);
    bare.SetFromValues(0, 1, 2, 3, 4, 5, 6, 1, 1, 0, 0);
    EXPECT_TRUE(bare.GetText().IsEmpty());
    EXPECT_DOUBLE_EQ(D(bare.GetDX()), 0);
}

// alpha and gamma are the rotation and the own tilt, relk is the CAD tilt, and a and b are the
// wanted results for the two kerf widths.
struct KerfCase
{
    double alpha, gamma;
    int e;
    double relk;
    double a, b;
    bool bInvalid;
};

TEST_F(SgTest, KerfWidthsFollowTheBladeWidth)
{
    ASSERT_TRUE(Load(Element(kBeam4)));
    // On a long face the kerf is the blade width over the sine of alpha: 6 / sin 45 = 8.485, and
    // for alpha 0 there is none, so the cut is marked 7. On end face 5 an alpha of 90 fills the
    // first width, while 30 fills the second with 6 / sin 60 = 6.93. A CAD tilt of 0 is invalid
    // there too.
    const KerfCase cases[] = {{90, 90, 3, 90, 6, 0, false},
                              {45, 90, 3, 90, 8.485281, 0, false},
                              {0, 90, 3, 90, 0, 0, true},
                              {90, 90, 5, 90, 6, 0, false},
                              {30, 90, 5, 90, 0, 6 / std::sin(60 * M_PI / 180), false},
                              {90, 90, 5, 0, 0, 0, true}};
    for (const KerfCase& c : cases)
    {
        CSG cut(&m_file);
        cut.SetDrehwinkelRaw(c.alpha);
        cut.SetNeigungswinkelRaw(c.gamma, 0);
        cut.SetPropertyValue(7, c.e);
        cut.SetNeigungswinkel(c.relk, 1);
        // Setting the CAD tilt also converts it into the own tilt, so gamma is put back raw to let
        // the case choose both freely.
        cut.SetNeigungswinkelRaw(c.gamma, 0);
        // The width comes last, when angles and side are in place. Passing 0 gives the kerfs of
        // the usual width of 6.
        cut.SetWZSGBreite(0);
        EXPECT_NEAR(D(cut.GetSaege3DBreite()), c.a, 1e-5) << c.alpha << " " << c.e;
        EXPECT_NEAR(D(cut.GetSaege3DBreiteA()), c.b, 1e-5) << c.alpha << " " << c.e;
        EXPECT_EQ(cut.GetUngueltig() == 7, c.bInvalid) << c.alpha << " " << c.e;
    }
}

TEST(SawCutOffset, ProjectedLengths)
{
    // Kind 2 multiplies by the cosine, kind 1 divides by the tangent and kind 3 multiplies by the
    // sine: 100 * cos 60 = 50, 10 / tan 45 = 10 and 10 * sin 30 = 5.
    EXPECT_NEAR(CSG::CalcOffset(2, 60, 100).GetValue(), 50, 1e-4);
    EXPECT_NEAR(CSG::CalcOffset(1, 45, 10).GetValue(), 10, 1e-4);
    EXPECT_NEAR(CSG::CalcOffset(3, 30, 10).GetValue(), 5, 1e-4);
    // The tangent of 0 would divide by zero, so the result is a very large but finite 1e9. An
    // unknown kind gives 0.
    EXPECT_NEAR(CSG::CalcOffset(1, 0, 10).GetValue(), 1e9, 1);
    EXPECT_DOUBLE_EQ(CSG::CalcOffset(4, 30, 10).GetValue(), 0);
}

TEST_F(SgTest, PointOnTheAxisMovesToTheCornerOfItsFace)
{
    const std::string beam = "BT4      1000,80,200,0,80,0,0,1000,0,1000,80,1,B1,0;\r\n";
    struct Case
    {
        int e;
        double y, z;
    };
    // The records all give y 0 and z 0. On the 80 by 200 beam side 1 moves the point to the corner
    // 80, 200, side 2 raises it to z 200, side 4 shifts it to y 80, and side 3 leaves it where it
    // is.
    for (const Case& c : {Case{1, 80, 200}, Case{2, 0, 200}, Case{4, 80, 0}, Case{3, 0, 0}})
    {
        const std::string line = "SG       500,0,0,90,90,20," + std::to_string(c.e) + ",1,0,0;\r\n";
        CZavFile file;
        ASSERT_TRUE(Load(file, Element(beam + line)));
        CSG* p = nullptr;
        for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos && !p;)
            p = dynamic_cast<CSG*>(static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos)));
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(D(p->GetDY()), c.y) << c.e;
        EXPECT_DOUBLE_EQ(D(p->GetDZ()), c.z) << c.e;
        file.DeleteContents(false);
    }
}

TEST_F(SgTest, SawWidthGoesOnlyToCutsWithoutKerf)
{
    // The cuts differ in rotation, 90 against 0. The first derives its own kerf and must keep a
    // second width of 0, which would be 6 if the element's width went to both.
    ASSERT_TRUE(Load(Element(std::string(kBeam4) + "SG 100,0,0,90,90,50,3,1,0,0;\r\n" +
                             "SG 200,0,0,0,90,50,3,1,0,0;\r\n")));
    const std::vector<CSG*> cuts = ObjectsOf<CSG>();
    EXPECT_DOUBLE_EQ(D(cuts[0]->GetSaege3DBreite()), 6);
    EXPECT_DOUBLE_EQ(D(cuts[0]->GetSaege3DBreiteA()), 0);
    // The cut whose kerf cannot be derived took the element's width.
    EXPECT_DOUBLE_EQ(D(cuts[1]->GetSaege3DBreite()), 6);
    EXPECT_DOUBLE_EQ(D(cuts[1]->GetSaege3DBreiteA()), 6);
}

TEST_F(SgTest, ExampleElementReadsItsSawCutsAndWritesBackByteForByte)
{
    const std::filesystem::path path =
        std::filesystem::path(ZAV_TEST_DATA) / ".." / "examples" / "wall.zav";
    // Binary mode keeps the line ends as they are in the file; a translated line end would break
    // the byte comparison below.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(Load(bytes));
    const std::vector<CSG*> cuts = ObjectsOf<CSG>();
    ASSERT_EQ(cuts.size(), 4u); // two of them cut the converted notch
    ASSERT_EQ(ObjectsOf<CRBE>().size(), 1u);
    EXPECT_TRUE(cuts[0]->IsGeometryValid());
    EXPECT_EQ(cuts[0]->GetParentBauteil(), First<CBT4>());
    EXPECT_EQ(Output(), bytes);
}

TEST_F(SgTest, SeedRoundTripIsStable)
{
    const std::filesystem::path path =
        std::filesystem::path(ZAV_TEST_DATA) / "fuzz" / "corpus" / "sawcut-sg-rbe.zav";
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing file would give an empty string, and this stops the test there with a clear cause.
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(ObjectsOf<CRBE>().size(), 3u);
    EXPECT_EQ(ObjectsOf<CSG>().size(), 7u);
    // Keywords come back padded to the reader's columns; from then on the
    // file stays as it is.
    const std::string once = Output();
    CZavFile again;
    ASSERT_TRUE(Load(again, once));
    EXPECT_EQ(Output(again), once);
    again.DeleteContents(false);
}

namespace
{
struct LineCase
{
    const char* pszLine;
    const char* pszWritten; // the line as the element writes it
    const char* pszValues;  // the values by index 1 to 10
    const char* pszRebuilt; // the line after Recalculate
};

// Ten values are printed for a reference as well, although it has seven; the rest come out as 0.
// Each value is followed by a blank, so the expected strings end in one.
std::string ValuesByIndex(C3DObject* p)
{
    std::string s;
    for (int i = 1; i <= 10; ++i)
        s += CTools::DoubleToString(p->GetPropertyValue(i).GetValue()).ToUtf8() + " ";
    return s;
}
} // namespace

// Lines as files hold them (blank runs, no ";", "1.50", "-0", "1e3", empty
// fields, long and huge angles) read back byte for byte, give their values
// by index and rebuild from them. Fault mended: value 8 of a saw cut was 8,
// not its index; value 7 of a reference (s) could be set but read as 0.
TEST_F(SgTest, OddNumberTextsReadAndRebuild)
{
    // In a saw cut an empty field is dropped and later values move up: 100,,0,90,90,,3,1 reads
    // gamma as 3 and depth as 1. Numbers too large for single precision turn into inf, and an
    // index beyond int stops at 2147483647. Lines with s 1 get a converted tilt: 60 at a rotation
    // of 30 gives 40.8934.
    const LineCase cases[] = {
        {"SG       1.50,-0,1e3,33.3333333,45,10,13,1;",
         "SG       1.50,-0,1e3,33.3333333,45,10,13,1;", "1.5 0 1000 33.3333 45 10 13 1 0 0 ",
         "SG       1.5,0,1000,33.333,45.000,10,3,1,0.000,0;"},
        {"SG 100,,0,90,90,,3,1,,0", "SG       100,,0,90,90,,3,1,,0;", "100 0 90 90 3 1 0 0 0 0 ",
         "SG       100,0,90,90.000,3.000,1,0,0,0.000,0;"},
        {"SG       500,0,200,-90,400,200,2,3,-120,1;", "SG       500,0,200,-90,400,200,2,3,-120,1;",
         "500 0 200 90 40 200 2 3 60 1 ", "SG       500,0,200,90.000,40.000,200,2,3,60.000,0;"},
        {"SG\t10,20,30,1e40,-1e40,5,2,2,7.25,1;", "SG       10,20,30,1e40,-1e40,5,2,2,7.25,1;",
         "10 20 30 inf -nan 5 2 2 7.25 1 ", "SG       10,20,30,inf,-nan,5,2,2,7.250,0;"},
        {"SG       40,60,160,30,60,-30,4,3,100,1;", "SG       40,60,160,30,60,-30,4,3,100,1;",
         "40 60 160 30 40.8934 0 4 3 -80 1 ", "SG       40,60,160,30.000,40.893,0,4,3,-80.000,0;"},
        {"SG       2e9,0,0,90,90,50,3,99999999999,0,0;",
         "SG       2e9,0,0,90,90,50,3,99999999999,0,0;",
         "2000000000 0 0 90 90 50 3 2147483647 0 0 ",
         "SG       2000000000,0,0,90.000,90.000,50,3,2147483647,0.000,0;"},
        {"RBE      100.5,20,0,90,45,2,0;", "RBE      100.5,20,0,90,45,2,0;",
         "100.5 20 0 90 45 2 0 0 0 0 ", "RBE      100.5,20,0,90.000,45.000,2,0;"},
        {"RBE 0,0,0,-90,-30,5,1;", "RBE      0,0,0,-90,-30,5,1;", "0 0 0 90 150 5 1 0 0 0 ",
         "RBE      0,0,0,90.000,150.000,5,0;"},
        {"RBE      1.50,-0,1e3,30.1234567,60,6,1", "RBE      1.50,-0,1e3,30.1234567,60,6,1;",
         "1.5 0 1000 30.1235 40.999 6 1 0 0 0 ", "RBE      1.5,0,1000,30.123,40.999,6,0;"},
        {"RBE      20,40,200,,,,;", "RBE      20,40,200,,,,;", "20 40 200 0 0 0 0 0 0 0 ",
         "RBE      20,40,200,0.000,0.000,0,0;"},
    };
    for (const LineCase& c : cases)
    {
        const std::string bytes = Element(std::string(kBeam4) + c.pszLine + "\r\n");
        CZavFile file;
        ASSERT_TRUE(Load(file, bytes)) << c.pszLine;
        const std::string written = Element(std::string(kBeam4) + c.pszWritten + "\r\n");
        // The file is written before anything is rebuilt, so the numbers must still stand as
        // typed, with just the keyword padding and the closing semicolon added.
        EXPECT_EQ(Output(file), written) << c.pszLine;
        CZavFile again;
        ASSERT_TRUE(Load(again, written)) << c.pszLine;
        EXPECT_EQ(Output(again), written) << c.pszLine;
        again.DeleteContents(false);
        C3DObject* p = nullptr;
        // The cast to CRBE also accepts a saw cut, so one loop serves both kinds of line.
        // ObjectsOf<CRBE> behaves differently and leaves the saw cuts out.
        for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
            if (auto* q = dynamic_cast<CRBE*>(
                    static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos))))
                p = q;
        ASSERT_NE(p, nullptr) << c.pszLine;
        // The values are taken before Recalculate so that they show what was read from the line
        // and not what a rebuild may have changed.
        const std::string values = ValuesByIndex(p);
        p->Recalculate();
        EXPECT_EQ(values, c.pszValues) << c.pszLine;
        EXPECT_EQ(Utf8(p->GetText()), c.pszRebuilt) << c.pszLine;
        file.DeleteContents(false);
    }
}
