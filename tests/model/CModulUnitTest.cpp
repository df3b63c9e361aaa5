// Module and unit records: parsing and rebuilding their lines, pair links
// and their deletion, copies with relinked members, deactivation.
#include "VertexTestOwners.h"

#include "model/CModul.h"
#include "model/CUnit.h"
#include "zavfile/CZavRecordType.h"
#include "model/CPP.h"
#include "model/CBauteilUnbekannt.h"
#include "model/CBauteilTXT.h"
#include "ModelTestObjects.h"

#include <gtest/gtest.h>

namespace
{
// Creates a record and appends it to the file's object list, as the tests need for records that
// look each other up. Deleting a record later takes it out of that list again, which the count at
// the end of the unit pair test relies on.
template <class T>
T* Make(CZavFile& file, int nTyp)
{
    T* p = new T(&file, nTyp);
    file.GetObjectList()->AddTail(p);
    return p;
}

// Turns the string into a std::wstring, so that the checks compare the characters and not
// addresses.
std::wstring W(const CString& s) { return s.Str(); }

// One row of the parse tables: the line to read, the flag handed to SetZFlag2, the name, index and
// z expected after reading, and the text expected after Recalculate.
struct ModulCase
{
    const wchar_t* pszLine;
    bool bWriteZ;
    const wchar_t* pszName;
    int nIndex;
    double z;
    const wchar_t* pszRebuilt;
};
} // namespace

TEST(CModul, ParseAndRebuildTable)
{
    // The first two rows differ in the flag alone: without it an unnamed module ends in ",_;",
    // with it in ",_,0;". A z given in the line, such as 120, is written back even with the flag
    // off. A last field of digits, such as 12, becomes the index, leaves the name empty and is not
    // written back.
    const ModulCase cases[] = {
        {L"MODUL    1000,2000,300,50,60;", false, L"", 0, 0, L"MODUL    1000,2000,300,50,60,_;"},
        {L"MODUL    1000,2000,300,50,60;", true, L"", 0, 0, L"MODUL    1000,2000,300,50,60,_,0;"},
        {L"MODUL    1000,2000,300,50,60,M1;", false, L"M1", 0, 0,
         L"MODUL    1000,2000,300,50,60,M1;"},
        {L"MODUL    1000,2000,300,50,60,12;", false, L"", 12, 0,
         L"MODUL    1000,2000,300,50,60,_;"},
        {L"MODUL    1000,2000,300,50,60,M1,120;", false, L"M1", 0, 120,
         L"MODUL    1000,2000,300,50,60,M1,120;"},
        // Fault: the second word of a name with blanks was read as z.
        {L"MODUL    1000,2000,300,50,60,Wall A,120;", false, L"Wall A", 0, 120,
         L"MODUL    1000,2000,300,50,60,Wall A,120;"},
        {L"MODUL    1000,2000,300,50,60,Wall A;", false, L"Wall A", 0, 0,
         L"MODUL    1000,2000,300,50,60,Wall A;"},
    };
    for (const ModulCase& c : cases)
    {
        // A fresh file for each row keeps the records of earlier rows out of the object list.
        OwningFile file;
        CModul* m = Make<CModul>(file, 9);
        m->SetZFlag2(c.bWriteZ);
        m->SetFromZavLine(c.pszLine, 0, 0, 0);
        EXPECT_EQ(W(m->GetName()), std::wstring(c.pszName)) << c.pszLine;
        EXPECT_EQ(m->GetIndex(), c.nIndex) << c.pszLine;
        EXPECT_EQ(m->GetZLU(), c.z) << c.pszLine;
        EXPECT_EQ(m->GetXLU(), 50);
        EXPECT_EQ(m->GetLaenge(), 1000);
        // Up to here the text is the line as read. Recalculate builds it anew from the stored
        // values, so the checks above test the reading and the one below the writing.
        m->Recalculate();
        EXPECT_EQ(W(m->GetText()), std::wstring(c.pszRebuilt)) << c.pszLine;
    }
}

TEST(CModul, ParseAndRebuildLinesAsFilesCarryThem)
{
    // When a field is empty the rest shifts left. In "1000,,300,50,60,M1" the numbers become 1000,
    // 300, 50, 60, and M1 lands in the fifth number's place, where it reads as 0. No name is left,
    // hence "1000,300,50,60,0,_". In "60,,120" the 120 moves into the name's place and, being
    // digits, turns into the index.
    const ModulCase cases[] = {
        // Other spellings of the numbers, blanks around fields, a missing
        // ";", an empty field (the fields behind it move up) and a name of
        // digits (the index).
        {L"MODUL 1.50,2e3,-0,+5,0.0004,M1;", false, L"M1", 0, 0, L"MODUL 1.5,2000,0,5,0.0004,M1;"},
        {L"MODUL    1000,2000,300,50,60,M1,120", false, L"M1", 0, 120,
         L"MODUL    1000,2000,300,50,60,M1,120;"},
        {L"MODUL    1000,2000,300,50,60", false, L"", 0, 0, L"MODUL    1000,2000,300,50,60,_;"},
        {L"MODUL    1000,2000,300,50,60,,120;", false, L"", 120, 0,
         L"MODUL    1000,2000,300,50,60,_,0;"},
        {L"MODUL    1000, 2000 ,300,50,60, M 1 ,120 ;", false, L"M 1", 0, 120,
         L"MODUL    1000,2000,300,50,60,M 1,120;"},
        {L"MODUL    1000,,300,50,60,M1;", false, L"", 0, 0, L"MODUL    1000,300,50,60,0,_;"},
        {L"MODUL    1000,2000,300,50,60,M1,1e2;", false, L"M1", 0, 100,
         L"MODUL    1000,2000,300,50,60,M1,100;"},
        {L"MODUL    1000,2000,300,50,60,007;", false, L"", 7, 0,
         L"MODUL    1000,2000,300,50,60,_;"},
    };
    for (const ModulCase& c : cases)
    {
        OwningFile file;
        CModul* m = Make<CModul>(file, 9);
        m->SetZFlag2(c.bWriteZ);
        m->SetFromZavLine(c.pszLine, 0, 0, 0);
        // Reading keeps the line character for character, odd blanks and missing ";" included. The
        // normal form appears with Recalculate.
        EXPECT_EQ(W(m->GetText()), std::wstring(c.pszLine));
        EXPECT_EQ(W(m->GetName()), std::wstring(c.pszName)) << c.pszLine;
        EXPECT_EQ(m->GetIndex(), c.nIndex) << c.pszLine;
        EXPECT_EQ(m->GetZLU(), c.z) << c.pszLine;
        m->Recalculate();
        EXPECT_EQ(W(m->GetText()), std::wstring(c.pszRebuilt)) << c.pszLine;
    }
}

// Fault mended: a tab behind the keyword gave no blank in the rebuilt
// line, and the first value was glued to the keyword ("MODUL1000,...").
TEST(CModul, ATabBehindTheKeywordRebuildsWithOneBlank)
{
    OwningFile file;
    CModul* m = Make<CModul>(file, 9);
    m->SetZFlag2(false);
    m->SetFromZavLine(L"MODUL\t1000,2000,300,50,60,M1;", 0, 0, 0);
    m->Recalculate();
    EXPECT_EQ(W(m->GetText()), L"MODUL 1000,2000,300,50,60,M1;");
}

// Fault mended: a name set by index was taken with a "," or ";", and the
// rebuilt line gained a field.
TEST(CModul, ValuesByIndexAndNamesTheLineCannotCarry)
{
    OwningFile file;
    CModul* m = Make<CModul>(file, 9);
    m->SetZFlag2(false);
    m->SetFromZavLine(L"MODUL    1000,2000,300,50,60,M1;", 0, 0, 0);
    // Properties 1 to 5 are the five leading numbers, 6 is the index, 7 the name and 8 the z.
    // Asked for as a number, the name gives 0.
    const double values[] = {1000, 2000, 300, 50, 60, 0, 0, 0};
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(m->GetPropertyValue(i), values[i - 1]) << i;
    EXPECT_EQ(W(m->GetPropertyString(7)), L"M1");
    // Property 7 takes a string and refuses a number, and 9 lies past the last property. Both
    // calls must return false.
    EXPECT_FALSE(m->SetPropertyValue(7, CReal(1)));
    EXPECT_FALSE(m->SetPropertyValue(9, CReal(1)));
    // A comma would start a new field, a semicolon would end the record and a line break would
    // start another line, so each of them is refused.
    for (const wchar_t* bad : {L"A,B", L"A;B", L"A\nMODUL 1;"})
        EXPECT_FALSE(m->SetPropertyString(7, bad)) << W(CString(bad));
    EXPECT_TRUE(m->SetPropertyString(7, L"Wall B"));
    // The index is stored beside the name without replacing it: the rebuilt line still carries
    // "Wall B", and the 4 can be read back with GetIndex alone.
    EXPECT_TRUE(m->SetPropertyValue(6, CReal(4)));
    EXPECT_TRUE(m->SetPropertyValue(8, CReal(0)));
    EXPECT_TRUE(m->IsAutoZ()); // an unchanged z stays automatic
    // A value other than the current z ends the automatic mode, and from then on the rebuilt line
    // carries ",25".
    EXPECT_TRUE(m->SetPropertyValue(8, CReal(25)));
    EXPECT_FALSE(m->IsAutoZ());
    m->Recalculate();
    EXPECT_EQ(W(m->GetText()), L"MODUL    1000,2000,300,50,60,Wall B,25;");
    EXPECT_EQ(m->GetIndex(), 4);
}

TEST(CModul, EndModulAndBox)
{
    OwningFile file;
    CModul* m = Make<CModul>(file, 9);
    m->SetFromZavLine(_T("MODUL    1000,2000,300,50,60,M1,120;"), 0, 0, 0);
    CModul* e = Make<CModul>(file, 11);
    // The pair is linked in both directions by hand, and before the end record reads its line.
    m->SetEndModul(e);
    e->SetBeginModul(m);
    // The end record reads the same fields as its partner, but its origin is the far corner in x
    // and y: 50 + 1000 = 1050 and 60 + 2000 = 2060. Its z stays 0 although the line says 120.
    e->SetFromZavLine(_T("END") + m->GetOrgString(), 0, 0, 0);
    EXPECT_EQ(W(e->GetText()), L"ENDMODUL    1000,2000,300,50,60,M1,120;");
    EXPECT_EQ(e->GetXLU(), 1050);
    EXPECT_EQ(e->GetYLU(), 2060);
    EXPECT_EQ(e->GetZLU(), 0);
    EXPECT_FALSE(e->IsDrawn());
    EXPECT_EQ(e->GetParentModul(), m);
    // A rebuild drops the fields of the end record and leaves the keyword with its blanks.
    e->Recalculate();
    EXPECT_EQ(W(e->GetText()), L"ENDMODUL    ;");
    // Eight corners of three floats each, widened by 1 beyond the module on every side checked
    // here. The top is 120 + 300 + 1 = 421.
    const float* c = m->GetCorners();
    EXPECT_FLOAT_EQ(c[0], 49.0f);           // corner 0: x - 1
    EXPECT_FLOAT_EQ(c[2], 421.0f);          // z + H + 1
    EXPECT_FLOAT_EQ(c[6 * 3 + 0], 1051.0f); // corner 6: x + L + 1
    EXPECT_FLOAT_EQ(c[6 * 3 + 2], 119.0f);  // z - 1
    // Raising the origin above a lower layer; layer 10 and above stay.
    m->ShiftAboveLayer(0, 10, 5);
    EXPECT_EQ(m->GetZLU(), 120);
    // Layer 3 lies below the limit of 10, so z goes from 120 to 125. The text follows at once,
    // without a call of Recalculate.
    m->ShiftAboveLayer(0, 3, 5);
    EXPECT_EQ(m->GetZLU(), 125);
    EXPECT_EQ(W(m->GetText()), L"MODUL    1000,2000,300,50,60,M1,125;");
    // A changed automatic z becomes explicit.
    CModul* a = Make<CModul>(file, 9);
    a->SetZFlag2(false);
    a->SetFromZavLine(_T("MODUL 10,20,30,0,0,A;"), 0, 0, 0);
    EXPECT_TRUE(a->SetPropertyValue(8, 40));
    a->Recalculate();
    EXPECT_EQ(W(a->GetText()), L"MODUL 10,20,30,0,0,A,40;");
}

// Fault: deleting one record of a MODUL/ENDMODUL pair left the other
// with a dangling link.
TEST(CModul, DeletingEitherRecordOfAPairLeavesNoDanglingLink)
{
    OwningFile file;
    // The first pass deletes the begin record and the second the end record, because each has to
    // clear the links that the other side holds.
    for (int nDelete = 0; nDelete < 2; ++nDelete)
    {
        CModul* m = Make<CModul>(file, 9);
        CModul* e = Make<CModul>(file, 11);
        TestBeam* beam = Make<TestBeam>(file, 7);
        m->SetEndModul(e);
        e->SetBeginModul(m);
        // Membership is stored twice, as the member's parent link and as an entry in the module's
        // list. Deleting the module has to clear the parent link, or the beam would point to freed
        // memory.
        beam->SetParentModul(m);
        m->m_plBauteile->AddTail(beam);
        if (nDelete == 0)
        {
            delete m;
            EXPECT_EQ(e->GetBeginModul(), nullptr);
            EXPECT_EQ(e->GetParentModul(), nullptr);
            EXPECT_EQ(beam->GetParentModul(), nullptr);
        }
        else
        {
            delete e;
            EXPECT_EQ(m->GetEndModul(), nullptr);
            // A member deleted before its module is not touched again.
            delete beam;
            delete m;
        }
    }
}

TEST(CModul, CopiesOfMembersBelongToTheNewModule)
{
    OwningFile file;
    // The copier is a static hook of the class. Copying a module calls it for each entry of the
    // member list, and here it clones beams and returns null for other types. It has to be set
    // before the first copy is made.
    CModul::SetMemberCopier([](const C3DObject& member) -> C3DObject* {
        const TestBeam* p = dynamic_cast<const TestBeam*>(&member);
        return p ? new TestBeam(*p) : nullptr;
    });
    CModul* m = Make<CModul>(file, 9);
    CModul* e = Make<CModul>(file, 11);
    m->SetFromZavLine(_T("MODUL 10,20,30,0,0,A;"), 0, 0, 0);
    m->SetEndModul(e);
    e->SetBeginModul(m);
    TestBeam* beam = Make<TestBeam>(file, 7);
    beam->SetParentModul(m);
    m->m_plBauteile->AddTail(beam);
    auto* m2 = new CModul(*m);
    auto* e2 = new CModul(*e);
    // The copies come from plain new, so the test has to put them in the file's list itself.
    file.GetObjectList()->AddTail(m2);
    file.GetObjectList()->AddTail(e2);
    EXPECT_EQ(m2->GetEndModul(), e); // the source's partner until relinked
    // Each copy still points to the source's partner. Relinking joins the two copies to each
    // other, and the begin record ends up with no begin link.
    CModul::RelinkCopiedPair(m2, e2);
    EXPECT_EQ(m2->GetEndModul(), e2);
    EXPECT_EQ(m2->GetBeginModul(), nullptr);
    EXPECT_EQ(e2->GetBeginModul(), m2);
    EXPECT_EQ(e2->GetParentModul(), m2);
    ASSERT_EQ(m2->m_plBauteile->GetCount(), 1);
    C3DObject* pCopy = static_cast<C3DObject*>(m2->m_plBauteile->GetHead());
    // The member is cloned, not shared: the clone names the new module as its parent while the
    // original beam keeps the old one.
    EXPECT_NE(pCopy, beam);
    EXPECT_EQ(pCopy->GetParentModul(), m2);
    EXPECT_EQ(beam->GetParentModul(), m);
    file.GetObjectList()->AddTail(pCopy);
    // The hook is static and would stay set for the tests that run later.
    CModul::SetMemberCopier(nullptr);
}

TEST(CModul, DeactivationReachesMembersAndTheEndRecord)
{
    OwningFile file;
    CModul* m = Make<CModul>(file, 9);
    CModul* e = Make<CModul>(file, 11);
    // The end record gets its begin link and the beam its parent link, while the module's own end
    // link and member list stay empty. Deactivation therefore has to find both records by the
    // links that point to the module.
    e->SetBeginModul(m);
    TestBeam* beam = Make<TestBeam>(file, 7);
    beam->SetParentModul(m);
    // Deactivating the end record must not spread back to the module or its members.
    e->SetDeactivated(true, false);
    EXPECT_FALSE(m->IsDeactivated());
    EXPECT_FALSE(beam->IsDeactivated());
    m->SetDeactivated(true, false);
    EXPECT_TRUE(e->IsDeactivated());
    EXPECT_TRUE(beam->IsDeactivated());
    m->SetFromZavLine(_T("MODUL 10,20,30,0,0,A;"), 0, 0, 0);
    m->Recalculate();
    // rfind with position 0 can match at the start alone, so it tests for a prefix. GetText still
    // starts with the keyword, while the original string of a deactivated module carries "TXT // "
    // in front.
    EXPECT_EQ(W(m->GetText()).rfind(L"MODUL", 0), 0u);
    EXPECT_EQ(W(m->GetOrgString()).rfind(L"TXT // MODUL", 0), 0u);
}

TEST(CUnit, ParseRebuildAndPairs)
{
    OwningFile file;
    CUnit* u = Make<CUnit>(file, 96);
    u->SetFromZavLine(_T("UNIT     1-001-1 Wall;"));
    EXPECT_EQ(W(u->GetName()), L"1-001-1 Wall");
    u->Recalculate();
    EXPECT_EQ(W(u->GetText()), L"UNIT     1-001-1 Wall;");
    CUnit* e = Make<CUnit>(file, 97);
    u->SetEndUnit(e);
    e->SetBeginUnit(u);
    // As with modules, the end record is read from "END" and the partner's line, and a rebuild
    // reduces it to the keyword and its blanks.
    e->SetFromZavLine(_T("END") + u->GetOrgString());
    EXPECT_EQ(W(e->GetText()), L"ENDUNIT     1-001-1 Wall;");
    e->Recalculate();
    EXPECT_EQ(W(e->GetText()), L"ENDUNIT     ;");
    // The links only go one way per record kind.
    e->SetEndUnit(u);
    u->SetBeginUnit(e);
    EXPECT_EQ(e->GetEndUnit(), nullptr);
    EXPECT_EQ(u->GetBeginUnit(), nullptr);
    // An empty name is written as "_", so the line is never left without one.
    u->SetName(CString());
    u->Recalculate();
    EXPECT_EQ(W(u->GetText()), L"UNIT     _;");

    TestObject* rec = Make<TestObject>(file, 83);
    rec->SetParentUnit(u);
    e->SetParentUnit(u);
    // Deactivation goes from the begin record to the rest and not back: the end record leaves rec
    // active, whereas the UNIT reaches both.
    e->SetDeactivated(true, false);
    EXPECT_FALSE(rec->IsDeactivated());
    u->SetDeactivated(true, false);
    EXPECT_TRUE(rec->IsDeactivated());
    EXPECT_TRUE(e->IsDeactivated());
    // Deleting the ENDUNIT deletes its UNIT too; no record keeps a link.
    delete e;
    // By now u points to a deleted record. Its address may be looked up in the list, but the
    // object must not be used. One record remains, rec, with its unit link cleared.
    EXPECT_FALSE(file.GetObjectList()->Contains(u));
    EXPECT_EQ(file.GetObjectList()->GetCount(), 1);
    EXPECT_EQ(rec->GetParentUnit(), nullptr);
}

// The name is what follows the keyword behind its blanks (a tab or ","
// stays in it), closing ";" removed; the rebuild keeps the blank run.
TEST(CUnit, NameIsTheRestBehindTheKeywordsBlanks)
{
    // Blanks are skipped up to the first other character, so in "UNIT  \t x" the name starts with
    // the tab. Of "y;;" both closing semicolons go and the rebuild adds one. An empty name is
    // rebuilt as "_", and "_" reads as a name of its own, so an empty name does not survive
    // writing and reading again.
    const struct
    {
        const wchar_t* pszLine;
        const wchar_t* pszName;
        const wchar_t* pszRebuilt;
    } cases[] = {
        {L"UNIT     1-001-1 Wall;", L"1-001-1 Wall", L"UNIT     1-001-1 Wall;"},
        {L"  UNIT x;", L"x", L"UNIT  x;"},
        {L"UNIT\tA, B;C ;", L"\tA, B;C ", L"UNIT\tA, B;C ;"},
        {L"UNIT  \t x", L"\t x", L"UNIT  \t x;"},
        {L"UNIT,x;", L",x", L"UNIT,x;"},
        {L"UNIT     y;;", L"y", L"UNIT     y;"},
        {L"UNIT     ", L"", L"UNIT     _;"},
        {L"UNIT     _;", L"_", L"UNIT     _;"},
    };
    for (const auto& c : cases)
    {
        OwningFile file;
        CUnit* u = Make<CUnit>(file, ZavTyp::kUnit);
        u->SetFromZavLine(CString(c.pszLine));
        EXPECT_EQ(W(u->GetName()), c.pszName) << c.pszLine;
        EXPECT_EQ(W(u->GetSavedName()), c.pszName) << c.pszLine;
        u->Recalculate();
        EXPECT_EQ(W(u->GetText()), c.pszRebuilt) << c.pszLine;
    }
}

// Every code of the model classes makes an object of its class through the
// registered descriptor.
TEST(ModelRecordTypes, EachCodeMakesItsClassThroughTheDescriptor)
{
    OwningFile file;
    // The descriptors have to be registered before Find can return one for a code.
    RegisterAllRecords();
    struct Case
    {
        int nTyp;
        // A dynamic_cast needs its class at compile time, so each row brings its own small test
        // function.
        bool (*pfnIsClass)(C3DObject*);
    };
    const Case cases[] = {
        {63, [](C3DObject* p) { return dynamic_cast<CPP*>(p) != nullptr; }},
        {65, [](C3DObject* p) { return dynamic_cast<CPP*>(p) != nullptr; }},
        {9, [](C3DObject* p) { return dynamic_cast<CModul*>(p) != nullptr; }},
        {11, [](C3DObject* p) { return dynamic_cast<CModul*>(p) != nullptr; }},
        {96, [](C3DObject* p) { return dynamic_cast<CUnit*>(p) != nullptr; }},
        {97, [](C3DObject* p) { return dynamic_cast<CUnit*>(p) != nullptr; }},
        {83, [](C3DObject* p) { return dynamic_cast<CBauteilTXT*>(p) != nullptr; }},
        {84, [](C3DObject* p) { return dynamic_cast<CBauteilUnbekannt*>(p) != nullptr; }}};
    for (const Case& c : cases)
    {
        const CZavRecordType* pType = CZavRecordTypes::Find(c.nTyp);
        ASSERT_NE(pType, nullptr) << c.nTyp;
        C3DObject* p = pType->pfnCreate(&file, c.nTyp, 8);
        ASSERT_NE(p, nullptr);
        // Appended after the null check, so that a failed creation never reaches the object list.
        file.GetObjectList()->AddTail(p);
        EXPECT_EQ(p->GetTyp(), c.nTyp);
        EXPECT_TRUE(c.pfnIsClass(p)) << c.nTyp;
    }
}
