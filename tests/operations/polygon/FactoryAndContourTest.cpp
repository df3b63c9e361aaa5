// New polygon machinings from the element's factory, copies with their
// vertices, and the contour preparation for a turned part.
#include "PolygonTestSupport.h"

#include "operations/polygon/CPF_.h"
#include "operations/polygon/CPML.h"
#include "operations/polygon/CPSG.h"

#include <memory>

using FactoryAndContourTest = PolygonPartsTest;

TEST_F(FactoryAndContourTest, TheFactoryMakesEveryKindWithItsRecordLine)
{
    struct Case
    {
        int nTyp;
        const wchar_t* pszKeyword;
    };
    const Case cases[] = {{ZavTyp::kPAF, L"PAF"}, {ZavTyp::kPZF, L"PZF"}, {ZavTyp::kPSG, L"PSG"},
                          {ZavTyp::kPML, L"PML"}, {ZavTyp::kPSZ, L"PSZ"}, {ZavTyp::kPFY, L"PFY"},
                          {ZavTyp::kPFZ, L"PFZ"}};
    for (const Case& c : cases)
    {
        C3DObject* p = m_file.CreateObject(c.nTyp, nullptr, nullptr, nullptr);
        ASSERT_NE(p, nullptr) << c.pszKeyword;
        EXPECT_TRUE(p->IsPPBearbeitung());
        const CString strText = p->GetText();
        EXPECT_EQ(strText.Left(3), CString(c.pszKeyword));
        EXPECT_EQ(strText.Right(1), CString(L";")) << strText.GetString();
        delete p;
    }
}

// Fault mended: a new PML or PSZ had its line rebuilt with side 2 (and the
// PSZ with one blank); the polygon kinds take no values, so a template
// changes nothing either.
TEST_F(FactoryAndContourTest, NewPolygonLinesAreTheDefaultLines)
{
    CPSG* pTemplate = Read<CPSG>(L"PSG", L"3,1;", m_pBT4);
    ASSERT_EQ(pTemplate->GetBezugsebeneSide(), 3);
    const struct
    {
        int nTyp;
        const char* pszLine;
    } cases[] = {{ZavTyp::kPAF, "PAF     2;"},
                 {ZavTyp::kPZF, "PZF     2;"},
                 {ZavTyp::kPSG, "PSG     2;"},
                 {ZavTyp::kPML, "PML     ;"},
                 {ZavTyp::kPSZ, "PSZ     ;"}};
    for (const auto& c : cases)
    {
        std::unique_ptr<C3DObject> p(m_file.CreateObject(c.nTyp, nullptr, nullptr, nullptr));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetText().ToUtf8(), c.pszLine);
    }
    std::unique_ptr<C3DObject> p(m_file.CreateObject(ZavTyp::kPSG, nullptr, pTemplate, nullptr));
    EXPECT_EQ(p->GetText().ToUtf8(), "PSG     2;") << "from a template of side 3";
}

TEST_F(FactoryAndContourTest, ACopyTakesItsVertices)
{
    CPAF* p = Read<CPAF>(L"PAF", L"3,120;", m_pBT4);
    AddVertices(*p, {L"PP 0,0,-5,111;", L"KB 100,50,25,Acw,-5,111,0;"});
    C3DObject* pCopy = m_file.CloneObject(p);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->GetVertexList()->GetCount(), 2);
    EXPECT_NE(pCopy->GetVertexList()->GetHead(), p->m_plPP->GetHead());
    EXPECT_EQ(pCopy->GetToolIndex(), 120);
    EXPECT_EQ(pCopy->GetText(), p->GetText());
    CPtrList vertices;
    static_cast<CPAF*>(pCopy)->DetachVertices(&vertices);
    for (POSITION pos = vertices.GetHeadPosition(); pos;)
        delete static_cast<C3DObject*>(vertices.GetNext(pos));
    delete pCopy;
    // The factory copies no PZF.
    CPAF* z = Read<CPAF>(L"PZF", L"6;", m_pBT4);
    EXPECT_EQ(m_file.CloneObject(z), nullptr);
}

TEST_F(FactoryAndContourTest, ContourPreparationOnATurnedPart)
{
    CPAF* p = Read<CPAF>(L"PAF", L"1;", m_pBT4);
    AddVertices(*p, {L"PP 10,20,-5,121,0,30;", L"KB 40,20,25,Acw,-5,121,0,30;"});
    const CReal w = p->GetBreite(), h = p->GetHoehe();
    // No turn changes nothing, not even the size.
    p->PrepareContour(p, 0, TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, 0);
    EXPECT_EQ(p->GetBezugsebeneSide(), 1);
    // Four quarter turns keep the side and the size.
    p->PrepareContour(p, 4, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, 0);
    EXPECT_EQ(p->GetBezugsebeneSide(), 1);
    EXPECT_DOUBLE_EQ(double(p->GetBreite()), double(w));
    // Two quarter turns, kind 2: side 3, the correction side swapped, the
    // arc's direction mapped and its record line a clean vertex record.
    p->PrepareContour(p, 2, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, 2);
    EXPECT_EQ(p->GetBezugsebeneSide(), 3);
    EXPECT_EQ(VertexAt(*p, 0)->GetIndex(), 221);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(VertexAt(*p, i)->GetText().Find(L'['), -1);
    // A quarter turn with the swaps exchanges width and height once each way.
    p->PrepareContour(p, 1, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 0);
    EXPECT_DOUBLE_EQ(double(p->GetBreite()), double(h));
    EXPECT_EQ(p->GetBezugsebeneSide(), 4);
}

TEST_F(FactoryAndContourTest, AnArcKeepsItsDirectionWhereTheMappingComputesNone)
{
    // Fault mended: kind 3 without a reference saw cut computes no arc
    // direction, and the KB lost its own.
    CPAF* p = Read<CPAF>(L"PAF", L"1;", m_pBT4);
    AddVertices(*p, {L"PP 10,20,-5,121,0,30;", L"KB 40,20,25,ACC,-5,121,0,30;"});
    p->PrepareContour(p, 1, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, 3);
    EXPECT_EQ(int(VertexAt(*p, 1)->GetPM4()), 3);
}
