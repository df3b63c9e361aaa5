// Part record lines that lack their closing ";": the last field read like
// that of a closed line, and kept when another field changes and the line
// is rebuilt.
#include "model/CModul.h"
#include "parts/beams/CBT4.h"
#include "parts/beams/CBT6.h"
#include "parts/boards/CPLX.h"
#include "parts/boards/CSLX.h"
#include "parts/webs/CSteg.h"

#include "core/ZavTyp.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Feeds one record line straight to the reader of the class its type number stands for, without
// CZavFile::Load, so the line arrives exactly as the test wrote it, unclosed. The object goes back
// to the caller and is not added to the file's object list here. It was built with a pointer to
// the file, so the file must be declared before it and outlive it.
std::unique_ptr<C3DObject> Read(CZavFile& file, int nTyp, const CString& line)
{
    switch (nTyp)
    {
    case ZavTyp::kLS:
    {
        auto p = std::make_unique<CSteg>(&file, nTyp);
        p->SetFromZavLine(line, CReal(0), CReal(0), CReal(0));
        return p;
    }
    case ZavTyp::kPLI1:
    {
        auto p = std::make_unique<CPLX>(&file, nTyp);
        p->SetFromZavLine(line, 0, 0);
        return p;
    }
    case ZavTyp::kSLI1:
    {
        auto p = std::make_unique<CSLX>(&file, nTyp);
        p->SetFromZavLine(line, 0, 0);
        return p;
    }
    // Both beam types go through the one static reader of CBT4; only the constructed class
    // differs.
    case ZavTyp::kBT4:
    case ZavTyp::kBT6:
    {
        std::unique_ptr<CBT4> p;
        if (nTyp == ZavTyp::kBT4)
            p = std::make_unique<CBT4>(&file);
        else
            p = std::make_unique<CBT6>(&file);
        CBT4::ReadFromElement(p.get(), line, CPosition());
        return p;
    }
    // Every type number without a case of its own is read as a CModul, so a row of a new type in
    // the tables below needs a case here first.
    default:
    {
        auto p = std::make_unique<CModul>(&file, nTyp);
        p->SetFromZavLine(line, 0, 0, 0);
        return p;
    }
    }
}
} // namespace

// Fault: without its ";" a line counted one field less, so its last field
// (the z) was not read and the rebuilt line dropped it.
TEST(PartLineEnd, TheLastFieldOfALineWithoutItsSemicolonSurvivesARebuild)
{
    // In each row the third value is the one replaced: LS 2400,60,160 becomes 2400,60,99 while the
    // trailing 20 stays and the ";" is added. The second LS row has an empty name, which must keep
    // its place between the commas, or 20 would move up one field.
    const struct
    {
        int nTyp;
        const wchar_t* pszLine;
        double z;
        const wchar_t* pszRebuilt; // after hz := 99
    } cases[] = {
        {ZavTyp::kLS, L"LS       2400,60,160,100,0,0,St,20", 20,
         L"LS       2400,60,99,100,0,0,St,20;"},
        {ZavTyp::kLS, L"LS       2400,60,160,100,0,0,,20", 20, L"LS       2400,60,99,100,0,0,,20;"},
        {ZavTyp::kPLI1, L"PLI1     2500,1250,12.5,0,0,7,Gips,40", 40,
         L"PLI1     2500,1250,99,0,0,7,Gips,40;"},
        {ZavTyp::kSLI1, L"SLI1    1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1,40",
         40, L"SLI1    1000,625,99,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1,40;"},
        {ZavTyp::kBT4, L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,250", 250,
         L"BT4      1000,80,99,0,0,80,0,80,1000,0,1000,5,A1,250;"},
        {ZavTyp::kBT6, L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,30", 30,
         L"BT6      1240,80,99,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,30;"},
        {ZavTyp::kModul, L"MODUL    1000,2000,300,50,60,M1,120", 120,
         L"MODUL    1000,2000,99,50,60,M1,120;"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CString(c.pszLine).ToUtf8());
        CZavFile file;
        std::unique_ptr<C3DObject> p = Read(file, c.nTyp, c.pszLine);
        p->SetZFlag2(false);
        // The flag is cleared in the next test too, yet IsAutoZ is expected true there, so the
        // answer depends on whether the line gave its last field.
        EXPECT_FALSE(p->IsAutoZ());
        EXPECT_EQ(p->GetZLU().GetValue(), c.z);
        // Property 3 is the third value of the line for all these types. If the change is refused,
        // comparing the rebuilt text would say nothing, hence the ASSERT.
        ASSERT_TRUE(p->SetPropertyValue(3, CReal(99)));
        p->Recalculate();
        EXPECT_EQ(p->GetText().Str(), std::wstring(c.pszRebuilt));
    }
}

// A line without its ";" and without the optional field stays without it;
// a closed line counts as before.
TEST(PartLineEnd, ALineWithoutTheOptionalFieldGetsNone)
{
    // A bare comma after the name, or a comma and a blank, counts as no field: "St," and "St, "
    // both come back as "St;".
    const struct
    {
        int nTyp;
        const wchar_t* pszLine;
        const wchar_t* pszRebuilt;
    } cases[] = {
        {ZavTyp::kLS, L"LS       2400,60,160,100,0,0,St", L"LS       2400,60,160,100,0,0,St;"},
        {ZavTyp::kLS, L"LS       2400,60,160,100,0,0,St,", L"LS       2400,60,160,100,0,0,St;"},
        {ZavTyp::kLS, L"LS       2400,60,160,100,0,0,St, ", L"LS       2400,60,160,100,0,0,St;"},
        {ZavTyp::kPLI1, L"PLI1     2500,1250,12.5,0,0,7", L"PLI1     2500,1250,12.5,0,0,7;"},
        {ZavTyp::kBT4, L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1",
         L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1;"},
        {ZavTyp::kModul, L"MODUL    1000,2000,300,50,60,M1", L"MODUL    1000,2000,300,50,60,M1;"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CString(c.pszLine).ToUtf8());
        CZavFile file;
        std::unique_ptr<C3DObject> p = Read(file, c.nTyp, c.pszLine);
        p->SetZFlag2(false);
        EXPECT_TRUE(p->IsAutoZ());
        // Nothing was changed before this, so the rebuilt line may differ from the one read only
        // by its end.
        p->Recalculate();
        EXPECT_EQ(p->GetText().Str(), std::wstring(c.pszRebuilt));
    }
}
