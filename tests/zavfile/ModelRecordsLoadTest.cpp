// Modules, units and vertices through the registered model classes: the
// objects a load builds, their pair and parent links, the bytes written
// back, and what the factory makes.
#include "ZavTestHelpers.h"

#include "model/CModul.h"
#include "model/CPP.h"
#include "model/CUnit.h"

#include <memory>

namespace
{
// The forms the element writes: the reader hands a record its line in
// normal form with one blank more after the keyword, a MODUL keeps it, an
// ENDMODUL is "END" and its MODUL's text; units likewise. Such a file comes
// back byte for byte. Nested pairs are deactivated by the reader, so the
// file has them so.
const char* const kGroups = "MODUL    1000,2000,300,50,60,M1;\r\n"
                            "TXT // MODUL    10,20,30,0,0,M2;\r\n"
                            "TXT // ENDMODUL    10,20,30,0,0,M2;\r\n"
                            "ENDMODUL    1000,2000,300,50,60,M1;\r\n"
                            "UNIT     U1;\r\n"
                            "TXT // UNIT     U2;\r\n"
                            "TXT // ENDUNIT     U2;\r\n"
                            "ENDUNIT     U1;\r\n"
                            "TXT // MODUL    5,5,5,0,0,M3;\r\n"
                            "TXT // ENDMODUL    5,5,5,0,0,M3;\r\n";
} // namespace

TEST_F(ZavFileTest, ModulesAndUnitsLoadAsRealObjectsWithTheirPairs)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, std::string(kGroups) + "ENDMODUL;\r\n"));
    ASSERT_EQ(file.GetObjectList()->GetCount(), 11);
    CModul* m1 = dynamic_cast<CModul*>(ObjectAt(file, 0));
    CModul* m2 = dynamic_cast<CModul*>(ObjectAt(file, 1));
    CModul* e2 = dynamic_cast<CModul*>(ObjectAt(file, 2));
    CModul* e1 = dynamic_cast<CModul*>(ObjectAt(file, 3));
    ASSERT_TRUE(m1 && m2 && e2 && e1);
    EXPECT_EQ(m1->GetTyp(), 9);
    EXPECT_EQ(e1->GetTyp(), 11);
    EXPECT_EQ(m1->GetEndModul(), e1);
    EXPECT_EQ(e1->GetBeginModul(), m1);
    EXPECT_EQ(m2->GetEndModul(), e2);
    EXPECT_EQ(e2->GetBeginModul(), m2);
    EXPECT_EQ(m1->GetName(), CString(L"M1"));
    EXPECT_EQ(double(m1->GetLaenge()), 1000.0);
    EXPECT_EQ(double(m1->GetXLU()), 50.0);
    EXPECT_EQ(double(m1->GetYLU()), 60.0);
    // Only the inner pair is nested, so only it is deactivated.
    EXPECT_FALSE(m1->IsDeactivated());
    EXPECT_TRUE(m2->IsDeactivated());
    EXPECT_TRUE(e2->IsDeactivated());
    EXPECT_FALSE(e1->IsDeactivated());

    CUnit* u1 = dynamic_cast<CUnit*>(ObjectAt(file, 4));
    CUnit* u2 = dynamic_cast<CUnit*>(ObjectAt(file, 5));
    CUnit* f2 = dynamic_cast<CUnit*>(ObjectAt(file, 6));
    CUnit* f1 = dynamic_cast<CUnit*>(ObjectAt(file, 7));
    ASSERT_TRUE(u1 && u2 && f2 && f1);
    EXPECT_EQ(u1->GetEndUnit(), f1);
    EXPECT_EQ(f1->GetBeginUnit(), u1);
    EXPECT_EQ(u2->GetEndUnit(), f2);
    EXPECT_EQ(f2->GetBeginUnit(), u2);
    EXPECT_EQ(u1->GetName(), CString(L"U1"));
    EXPECT_TRUE(u2->IsDeactivated());
    EXPECT_FALSE(u1->IsDeactivated());

    CModul* m3 = dynamic_cast<CModul*>(ObjectAt(file, 8));
    CModul* e3 = dynamic_cast<CModul*>(ObjectAt(file, 9));
    ASSERT_TRUE(m3 && e3);
    EXPECT_TRUE(m3->IsDeactivated());
    EXPECT_EQ(e3->GetBeginModul(), m3);
    // A lone end has no begin and is deactivated.
    CModul* lone = dynamic_cast<CModul*>(ObjectAt(file, 10));
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->GetBeginModul(), nullptr);
    EXPECT_TRUE(lone->IsDeactivated());
    EXPECT_EQ(file.GetUnplacedLineCount(), 0);
    EXPECT_TRUE(m_sink.Boxes().empty());
    // The lone end comes back deactivated, as its bare keyword.
    EXPECT_EQ(Output(file), std::string(kGroups) + "TXT // ENDMODUL\r\n");
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, ModuleMembersTakeTheModuleAndUnitMembersTheUnit)
{
    ScopedTestClasses classes({7});
    CZavFile file;
    const std::string text = "UNIT    U;\r\nMODUL   100,200,30,40,50,M;\r\nBT4     1;\r\n"
                             "ENDMODUL   100,200,30,40,50,M;\r\nENDUNIT    U;\r\nBT4     2;\r\n";
    ASSERT_TRUE(Load(file, text));
    C3DObject* pUnit = ObjectAt(file, 0);
    C3DObject* pModul = ObjectAt(file, 1);
    C3DObject* pBeam = ObjectAt(file, 2);
    ASSERT_NE(dynamic_cast<CModul*>(pModul), nullptr);
    ASSERT_EQ(pBeam->GetTyp(), 7);
    EXPECT_EQ(pBeam->GetParentModul(), pModul);
    EXPECT_TRUE(pBeam->IsInModulList());
    EXPECT_EQ(pBeam->GetParentUnit(), pUnit);
    EXPECT_EQ(pModul->GetParentUnit(), pUnit);
    EXPECT_EQ(ObjectAt(file, 5)->GetParentModul(), nullptr);
    EXPECT_EQ(ObjectAt(file, 5)->GetParentUnit(), nullptr);
    file.DeleteContents(false);
}

// Vertices are placed only by a host that takes them; without one they stay
// text, unchanged.
TEST_F(ZavFileTest, VerticesWithoutAHostStayText)
{
    ScopedTestClasses classes({19});
    CZavFile file;
    const std::string vertices = "PP      1,2,3,4,5;\r\nMP      1,2,3,4,5;\r\n";
    ASSERT_TRUE(Load(file, "PLI1    1;\r\n" + vertices));
    EXPECT_EQ(ObjectAt(file, 1)->GetTyp(), 84);
    EXPECT_EQ(ObjectAt(file, 2)->GetTyp(), 84);
    EXPECT_EQ(file.GetUnplacedLineCount(), 0);
    EXPECT_NE(Output(file).find(vertices), std::string::npos);
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, FactoryMakesModulesAndVerticesButNoUnits)
{
    CZavFile file;
    std::unique_ptr<C3DObject> pModul(file.CreateObject(9, nullptr, nullptr, nullptr));
    ASSERT_NE(dynamic_cast<CModul*>(pModul.get()), nullptr);
    EXPECT_EQ(pModul->GetTyp(), 9);
    std::unique_ptr<C3DObject> pEnd(file.CreateObject(11, pModul.get(), nullptr, nullptr));
    ASSERT_NE(dynamic_cast<CModul*>(pEnd.get()), nullptr);
    EXPECT_EQ(pEnd->GetTyp(), 11);
    for (int t : {63, 64, 65})
    {
        std::unique_ptr<C3DObject> p(file.CreateObject(t, nullptr, nullptr, nullptr));
        ASSERT_NE(dynamic_cast<CPP*>(p.get()), nullptr) << t;
        EXPECT_EQ(p->GetTyp(), t);
    }
    EXPECT_EQ(file.CreateObject(96, nullptr, nullptr, nullptr), nullptr);
    EXPECT_TRUE(m_sink.Boxes().empty());
    EXPECT_EQ(file.GetObjectList()->GetCount(), 0);
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, NewModuleTakesTheTemplateValues)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, "MODUL   1000,2000,300,50,60,M1;\r\n"));
    std::unique_ptr<C3DObject> p(file.CreateObject(9, nullptr, ObjectAt(file, 0), nullptr));
    ASSERT_NE(dynamic_cast<CModul*>(p.get()), nullptr);
    EXPECT_EQ(double(p->GetLaenge()), 1000.0);
    EXPECT_EQ(double(p->GetBreite()), 2000.0);
    EXPECT_EQ(double(p->GetXLU()), 50.0);
    EXPECT_EQ(double(p->GetYLU()), 60.0);
    EXPECT_EQ(p->GetName(), CString(L"M1"));
    EXPECT_EQ(p->GetText().Left(5), CString(L"MODUL"));
    file.DeleteContents(false);
}

// A stand-in put in place of a class is read through while it is in place;
// the class holds its codes again afterwards.
TEST_F(ZavFileTest, StandInClassReplacesTheModelClassForItsScope)
{
    {
        ScopedTestClasses classes({9});
        CZavFile file;
        ASSERT_TRUE(Load(file, "MODUL   1,2,3,0,0,M;\r\n"));
        EXPECT_EQ(dynamic_cast<CModul*>(ObjectAt(file, 0)), nullptr);
        EXPECT_EQ(ObjectAt(file, 0)->GetTyp(), 9);
        file.DeleteContents(false);
    }
    EXPECT_EQ(CZavRecordTypes::Find(ZavTyp::kModul), &CModul::RecordType());
    EXPECT_EQ(CZavRecordTypes::Find(ZavTyp::kEndModul), &CModul::RecordType());
    CZavFile file;
    ASSERT_TRUE(Load(file, "MODUL   1,2,3,0,0,M;\r\n"));
    EXPECT_NE(dynamic_cast<CModul*>(ObjectAt(file, 0)), nullptr);
    file.DeleteContents(false);
}
