// Drilling and vertex record lines that lack their closing ";": the last
// field counts as on a closed line and survives the rebuild; a closed line
// keeps what it wrote before.
#include "OperationTestHosts.h"

#include "operations/drilling-marking/CBO_.h"

#include "../model/VertexTestOwners.h"

namespace
{
class LineEndTest : public OperationTest
{
protected:
    // The line as the class writes it back after reading it.
    CString Rebuilt(int nTyp, const wchar_t* pszLine)
    {
        if (nTyp == ZavTyp::kBOZ)
        {
            CBO_* p = Adopt(new CBO_(&m_file, nTyp));
            p->SetFromZavLine(pszLine, nTyp, m_pBoard->GetTyp(), m_pBoard);
            p->SetZFlag2(false);
            p->RebuildRecord();
            return p->GetText();
        }
        TestPolyOwner owner(&m_file, ZavTyp::kPML);
        CPP v(&m_file, nTyp);
        v.SetZFlag2(false);
        v.ReadZav(pszLine, 0, 0, nTyp, 0, 1, &owner);
        return v.GetText();
    }
};
} // namespace

// Fault: without its ";" a BOZ drilling or a vertex line counted one field
// less, so its last field (the z) was not taken and the rebuild dropped it.
TEST_F(LineEndTest, TheLastFieldOfADrillingOrVertexLineWithoutItsSemicolonSurvives)
{
    const struct
    {
        int nTyp;
        const wchar_t* pszLine;
        const wchar_t* pszRebuilt;
    } cases[] = {
        {ZavTyp::kBOZ, L"BOZ      120,40,12,30,55", L"BOZ      120,40,12,30,55;"},
        {ZavTyp::kBOZ, L"BOZ      120,40,12,30,55;", L"BOZ      120,40,12,30,55;"},
        {ZavTyp::kBOZ, L"BOZ      120,40,12,30", L"BOZ      120,40,12,30;"},
        {ZavTyp::kBOZ, L"BOZ      120,40,12,30,", L"BOZ      120,40,12,30;"},
        {ZavTyp::kPP, L"PP 1,2,-3,4,5,6", L"PP 1,2,-3,4,5.000,6;"},
        {ZavTyp::kPP, L"PP   1.5,2,-3,7,0,12.25;", L"PP   1.5,2,-3,7,0.000,12.25;"},
        {ZavTyp::kPP, L"PP 1,2,-3,4,5", L"PP 1,2,-3,4,5.000;"},
        {ZavTyp::kPP, L"PP 1,2,-3,4,5, ", L"PP 1,2,-3,4,5.000;"},
        {ZavTyp::kMP, L"MP 0,0,50,-10.5,4,7", L"MP 0,0,50.000,-10.5,4,7;"},
        {ZavTyp::kMP, L"MP 0,0,50,-10.5,4,7;", L"MP 0,0,50.000,-10.5,4,7;"},
        {ZavTyp::kKB, L"KB 10,20,5,Acc,-8,2,45,3", L"KB 10,20,5.000,Acc,-8,2,45.000,3;"},
        {ZavTyp::kKB, L"KB 10,20,5,ACW,-8,2,45", L"KB 10,20,5.000,ACW,-8,2,45.000;"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CString(c.pszLine).ToUtf8());
        EXPECT_EQ(Utf8(Rebuilt(c.nTyp, c.pszLine)), CString(c.pszRebuilt).ToUtf8());
    }
}
