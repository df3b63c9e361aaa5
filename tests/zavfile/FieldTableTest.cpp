// The field table walks: a table reads a record line as the record-line
// tokenizer cuts it (numbers, integers, a text field behind numbers), writes
// it back in column order, and serves the values by index, the saved state
// and the form's slots.
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "core/CPosition.h"
#include "model/C3DObject.h"
#include "operations/drilling-marking/OperationSupport.h"
#include "parts/beams/BeamRecordTools.h"
#include "zavfile/CZavField.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A record of x, text, y, an integer and a truncated number, in that order.
class FieldRecord : public C3DObject
{
public:
    // The type kKN does not choose the fields. Every walk is handed its table explicitly, which is
    // why the same class also serves the off-line and rest-of-line tables below.
    explicit FieldRecord(CZavFile* pFile) : C3DObject(pFile, ZavTyp::kKN) {}
    // Does nothing, so changing a field does not rewrite the record line; the tests look at what
    // Write returns instead.
    void Recalculate() override {}
    static const CZavField kFields[];

    // m_savedX and m_savedStr are the shadows that Save fills and Restore reads back. In kFields
    // the other values have none; in kOffLineFields m_t serves as the shadow of m_n.
    CReal m_x, m_y, m_savedX;
    CString m_str, m_savedStr;
    int m_n = 0, m_t = 0;
};

// The order of the rows is the order of the columns, for reading and writing alike. nProperty is a
// separate key for access by index, and the last row, without one, is reached only through the
// line.
const CZavField FieldRecord::kFields[] = {
    {.member = ZavMember<FieldRecord, &FieldRecord::m_x>,
     .saved = ZavMember<FieldRecord, &FieldRecord::m_savedX>,
     .nProperty = 1,
     .slot = CZavFieldSlot::kLength},
    {.member = ZavMember<FieldRecord, &FieldRecord::m_str>,
     .saved = ZavMember<FieldRecord, &FieldRecord::m_savedStr>,
     .format = CZavFieldFormat::kText,
     .nProperty = 2,
     .slot = CZavFieldSlot::kName},
    {.member = ZavMember<FieldRecord, &FieldRecord::m_y>,
     .saved = {},
     .format = CZavFieldFormat::kNumber3,
     .nProperty = 3},
    {.member = ZavMember<FieldRecord, &FieldRecord::m_n>,
     .saved = {},
     .format = CZavFieldFormat::kInteger,
     .nProperty = 4,
     .slot = CZavFieldSlot::kXlu,
     .bSide = true},
    {.member = ZavMember<FieldRecord, &FieldRecord::m_t>,
     .saved = {},
     .format = CZavFieldFormat::kTruncated},
};

// x and y on the line, n a value of the object between them but not on it.
const CZavField kOffLineFields[] = {
    {.member = ZavMember<FieldRecord, &FieldRecord::m_x>, .nProperty = 1},
    {.member = ZavMember<FieldRecord, &FieldRecord::m_n>,
     .saved = ZavMember<FieldRecord, &FieldRecord::m_t>,
     .format = CZavFieldFormat::kInteger,
     .nProperty = 2,
     .slot = CZavFieldSlot::kXlu,
     .bOffLine = true},
    {.member = ZavMember<FieldRecord, &FieldRecord::m_y>, .nProperty = 3},
};

struct Legacy
{
    double x = 0, y = 0;
    CString str;
    int n = 0, t = 0;
};

// The same line through the hand-written parse that the tables replace.
Legacy ReadByTokenizer(const CString& strLine)
{
    // Each call cuts its token off the front of the working copy, so the calls must follow the
    // column order. x is v[1] because the keyword takes the first of the two number places.
    Legacy r;
    CString work = strLine;
    double v[2] = {0, 0};
    OperationSupport::ReadNumbersThenText(work, 2, v, r.str);
    r.x = v[1];
    r.y = CTools::NextTokenDouble(work);
    r.n = CTools::NextTokenInt(work);
    // The last column is read as a double and then truncated, so 2.9 gives 2, whereas n goes
    // through the integer tokenizer.
    r.t = OperationSupport::TruncToInt(CTools::NextTokenDouble(work));
    return r;
}

// m_file stands before m_record because the record takes its address: members are built in this
// order and destroyed in reverse, so the file outlives the record.
class FieldTableTest : public ::testing::Test
{
protected:
    CZavFile m_file;
    FieldRecord m_record{&m_file};
};

TEST_F(FieldTableTest, ReadsEveryLineAsTheTokenizerCutsIt)
{
    // Besides a full line these are the awkward ones: missing fields, an empty or padded text, a
    // tab or semicolon as separator, the bare keyword, and numbers too large for their type.
    const std::vector<std::wstring> lines = {
        L"KN       1250,W1,300.5,7,2.9;",
        L"KN 100,2;",
        L"KN       100, A B ,1,2,3;",
        L"KN       100,,1,2,3;",
        L"KN       100 ;",
        L"KN       100  ,T,1;",
        L"KN       100\tT,4,5,6",
        L"KN       100;T,4,5,6;",
        L"KN",
        L"KN       ,,,,;",
        L"KN       -1e400,X,1e10,99999999999,-3e10;",
        L"KN       1,T;;;7",
        L"KN       1,,;",
    };
    // One record reads all the lines in turn, so a field missing from a line must be reset by
    // Read. After the first line m_y holds 300.5, and the second line, which ends after the text,
    // must not leave it there.
    for (const std::wstring& line : lines)
    {
        SCOPED_TRACE(std::string(line.begin(), line.end()));
        const Legacy expected = ReadByTokenizer(CString(line.c_str()));
        ZavFields::Read(m_record, FieldRecord::kFields, line);
        // Compared through GetValue, so the plain numbers must be identical and no tolerance of
        // CReal can hide a difference.
        EXPECT_EQ(m_record.m_x.GetValue(), expected.x);
        EXPECT_EQ(m_record.m_str, expected.str);
        EXPECT_EQ(m_record.m_y.GetValue(), expected.y);
        EXPECT_EQ(m_record.m_n, expected.n);
        EXPECT_EQ(m_record.m_t, expected.t);
    }
}

TEST_F(FieldTableTest, WritesInColumnOrderWithEachFormat)
{
    // The default format rounds to four decimals, 0.1234567 to 0.1235, and kNumber3 to three,
    // 2.34567 to 2.346. kTruncated cuts towards zero, so -7.9 becomes -7 and not -8.
    ZavFields::Read(m_record, FieldRecord::kFields, L"KN 0.1234567,AB,2.34567,12,-7.9;");
    EXPECT_EQ(ZavFields::Write(m_record, FieldRecord::kFields).Str(),
              std::wstring(L"0.1235,AB,2.346,12,-7"));
    m_record.m_str.Empty(); // an empty text keeps its place as one blank
    EXPECT_EQ(ZavFields::Write(m_record, FieldRecord::kFields).Str(),
              std::wstring(L"0.1235, ,2.346,12,-7"));
}

TEST_F(FieldTableTest, PropertiesSavedStateAndSlots)
{
    ZavFields::Read(m_record, FieldRecord::kFields, L"KN 5,AB,6,12,0;");
    CReal v;
    EXPECT_TRUE(ZavFields::GetProperty(m_record, FieldRecord::kFields, 4, v));
    EXPECT_EQ(v.GetValue(), 12);
    EXPECT_FALSE(ZavFields::GetProperty(m_record, FieldRecord::kFields, 2, v)); // a text
    // No row has property 9, so the call reports failure. The text "a,b" is refused as well,
    // because its comma would split it into two columns on the next reading; the old text stays.
    EXPECT_FALSE(ZavFields::SetProperty(m_record, FieldRecord::kFields, 9, CReal(1)));
    EXPECT_FALSE(ZavFields::SetPropertyString(m_record, FieldRecord::kFields, 2, L"a,b"));
    EXPECT_EQ(m_record.m_str, CString(L"AB"));

    // Save copies 5 and AB into the shadows, the two setters change the live values to 8 and CD,
    // and Restore brings 5 and AB back.
    ZavFields::Save(m_record, FieldRecord::kFields);
    EXPECT_TRUE(ZavFields::SetProperty(m_record, FieldRecord::kFields, 1, CReal(8)));
    EXPECT_TRUE(ZavFields::SetPropertyString(m_record, FieldRecord::kFields, 2, L"CD"));
    ZavFields::Restore(m_record, FieldRecord::kFields);
    EXPECT_EQ(m_record.m_x.GetValue(), 5);
    EXPECT_EQ(m_record.m_str, CString(L"AB"));

    std::vector<CZavSlotValue> slots;
    // Three of the five rows name a slot, and they arrive in table order; rows without a slot are
    // passed over.
    ZavFields::ForEachSlot(m_record, FieldRecord::kFields,
                           [&](const CZavSlotValue& s) { slots.push_back(s); });
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].slot, CZavFieldSlot::kLength);
    EXPECT_EQ(slots[1].str, CString(L"AB"));
    EXPECT_EQ(slots[2].d, 2); // the side: the units digit of 12
}
TEST_F(FieldTableTest, AnOffLineFieldIsAValueButNoColumn)
{
    // Set before the reading, so that the check below shows Read leaves an off-line value alone.
    // The row takes no column either: m_y gets the second number, 2.5, and the 3 at the end is
    // ignored.
    m_record.m_n = 4;
    ZavFields::Read(m_record, kOffLineFields, L"KN 1.5,2.5,3;");
    EXPECT_EQ(m_record.m_x.GetValue(), 1.5);
    EXPECT_EQ(m_record.m_y.GetValue(), 2.5);
    EXPECT_EQ(m_record.m_n, 4);
    EXPECT_EQ(ZavFields::Write(m_record, kOffLineFields).Str(), std::wstring(L"1.5,2.5"));
    // In this table m_t is the shadow of m_n: 4 is saved there, the property is set to 7, and
    // Restore returns 4.
    ZavFields::Save(m_record, kOffLineFields);
    EXPECT_TRUE(ZavFields::SetProperty(m_record, kOffLineFields, 2, CReal(7)));
    CReal v;
    EXPECT_TRUE(ZavFields::GetProperty(m_record, kOffLineFields, 2, v));
    EXPECT_EQ(v.GetValue(), 7);
    ZavFields::Restore(m_record, kOffLineFields);
    EXPECT_EQ(m_record.m_n, 4);
    int nSlots = 0;
    ZavFields::ForEachSlot(m_record, kOffLineFields, [&](const CZavSlotValue& s) {
        ++nSlots;
        EXPECT_EQ(s.d, 4);
    });
    EXPECT_EQ(nSlots, 1);
}

// The rest of the line behind the keyword, as a comment and as a name take
// it; the slot shows what the class says (here the text trimmed left).
const CZavField kRestFields[] = {
    {.member = ZavMember<FieldRecord, &FieldRecord::m_str>,
     .saved = ZavMember<FieldRecord, &FieldRecord::m_savedStr>,
     .format = CZavFieldFormat::kRest,
     .nProperty = 1,
     .slot = CZavFieldSlot::kName,
     .pfnShownText =
         [](C3DObject& o) {
             // Trims a copy, so the member keeps its leading blanks for writing. The cast relies
             // on the table being used with FieldRecord objects only.
             CString str = static_cast<FieldRecord&>(o).m_str;
             str.TrimLeft();
             return str;
         }},
};
const CZavField kRestNameFields[] = {
    {.member = ZavMember<FieldRecord, &FieldRecord::m_str>,
     .format = CZavFieldFormat::kRestName,
     .nProperty = 1},
};

TEST_F(FieldTableTest, TheRestOfTheLineIsKeptAsItStands)
{
    // kRest drops one separator behind the keyword and the semicolons that end the line: "TXT\t
    // x;;" leaves " x". kRestName skips blanks only, so in that line the tab stays, as does the
    // comma of "TXT,1.5,-0;".
    const struct
    {
        const wchar_t* pszLine;
        const wchar_t* pszRest;     // behind the one separator
        const wchar_t* pszRestName; // behind the blanks
    } cases[] = {
        {L"TXT     a, b;c ;", L"    a, b;c ", L"a, b;c "},
        {L"TXT\t x;;", L" x", L"\t x"},
        {L"TXT,1.5,-0;", L"1.5,-0", L",1.5,-0"},
        {L"  TXT x", L"x", L"x"},
        {L"TXT;", L"", L""},
        {L"TXT", L"", L""},
        {L"TXT     ", L"    ", L""},
        {L"TXT  ;a; ;", L" ;a; ", L";a; "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CString(c.pszLine).ToUtf8());
        ZavFields::Read(m_record, kRestFields, c.pszLine);
        EXPECT_EQ(m_record.m_str.Str(), c.pszRest);
        EXPECT_EQ(ZavFields::Write(m_record, kRestFields).Str(), c.pszRest);
        ZavFields::Read(m_record, kRestNameFields, c.pszLine);
        EXPECT_EQ(m_record.m_str.Str(), c.pszRestName);
        // An empty name is written as "_", while an empty kRest text is written as nothing.
        EXPECT_EQ(ZavFields::Write(m_record, kRestNameFields).Str(),
                  *c.pszRestName ? c.pszRestName : L"_");
    }
}

TEST_F(FieldTableTest, ARestOfTheLineTakesWhatReadsBackAndShowsItsOwnText)
{
    // "," and ";" within are text; what the reading would cut off is refused.
    EXPECT_TRUE(ZavFields::SetPropertyString(m_record, kRestFields, 1, L"  a, b;c "));
    // Each refusal matches what reading would lose: a semicolon at the end is cut off as the end
    // of the line, and a line break would split the record.
    EXPECT_FALSE(ZavFields::SetPropertyString(m_record, kRestFields, 1, L"a;"));
    EXPECT_FALSE(ZavFields::SetPropertyString(m_record, kRestFields, 1, L"a\nb"));
    // The leading blank would be skipped on reading back, so kRestName refuses it, while kRest
    // accepted two of them above.
    EXPECT_FALSE(ZavFields::SetPropertyString(m_record, kRestNameFields, 1, L" a"));
    EXPECT_TRUE(ZavFields::SetPropertyString(m_record, kRestNameFields, 1, L"a, b"));
    EXPECT_EQ(m_record.m_str, CString(L"a, b"));
    m_record.m_str = L"  a, b;c ";
    // The saved state takes the text as stored, with its leading blanks. Only the slot goes
    // through pfnShownText, which trims the left side and leaves the blank at the end.
    ZavFields::Save(m_record, kRestFields);
    EXPECT_EQ(m_record.m_savedStr, m_record.m_str);
    std::vector<CZavSlotValue> slots;
    ZavFields::ForEachSlot(m_record, kRestFields,
                           [&](const CZavSlotValue& v) { slots.push_back(v); });
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].slot, CZavFieldSlot::kName);
    EXPECT_EQ(slots[0].str, CString(L"a, b;c "));
}
} // namespace

namespace
{
// A part's record: three sizes, x, y, the index, the name and an optional z.
class PartRecord : public C3DObject
{
public:
    explicit PartRecord(CZavFile* pFile) : C3DObject(pFile, ZavTyp::kLS) {}
    void Recalculate() override {}
    static const CZavField kFields[];

    CPosition m_pos; // the sizes: length, width, height
    CReal m_x, m_y, m_z;
    int m_nIndex = 0;
    CString m_strName;
    // Consulted by the table's last row when writing only. Reading takes z whenever the line has
    // it, even while this is false.
    bool m_bWriteZ = false;
};

// The first three rows reach into m_pos, so one CPosition member fills three columns. The optional
// z must stay last: a column behind it would shift whenever z is left out.
const CZavField PartRecord::kFields[] = {
    {.member = ZavMemberOf<PartRecord, &PartRecord::m_pos, &CPosition::m_dX>},
    {.member = ZavMemberOf<PartRecord, &PartRecord::m_pos, &CPosition::m_dY>},
    {.member = ZavMemberOf<PartRecord, &PartRecord::m_pos, &CPosition::m_dZ>},
    {.member = ZavMember<PartRecord, &PartRecord::m_x>},
    {.member = ZavMember<PartRecord, &PartRecord::m_y>},
    {.member = ZavMember<PartRecord, &PartRecord::m_nIndex>, .format = CZavFieldFormat::kInteger},
    {.member = ZavMember<PartRecord, &PartRecord::m_strName>, .format = CZavFieldFormat::kName},
    {.member = ZavMember<PartRecord, &PartRecord::m_z>,
     .pfnWritten = [](C3DObject& o) { return static_cast<PartRecord&>(o).m_bWriteZ; }},
};

struct LegacyPart
{
    double v[5] = {};
    int nIndex = 0;
    CString strName;
    bool bZ = false;
    double z = 0;
};

// The hand-written parse of web, board and panel lines the table replaces.
LegacyPart ReadPartByTokenizer(const CString& strLine)
{
    LegacyPart r;
    CString line = strLine;
    // Drops the keyword; the five numbers, the index and the name then follow in column order,
    // each call shortening the line.
    CTools::NextTokenString(line);
    CTools::NextTokenDoubles(line, 5, r.v);
    r.nIndex = CTools::NextTokenInt(line);
    r.strName = BeamRecordTools::ReadName(line);
    // Counts on the untouched strLine, since the working copy has lost its first seven fields by
    // now. With fewer than eight fields z keeps its 0.
    r.bZ = ZavFields::CountFields(strLine.Str()) >= 8;
    if (r.bZ)
        r.z = CTools::NextTokenDouble(line);
    return r;
}

TEST(FieldTablePartLine, ReadsNameAndOptionalZAsTheTokenizerCutsThem)
{
    // Several lines leave the name empty in front of a further field, as in ",,20;" or ",,St;",
    // where name and z could be mixed up. Others lack the closing semicolon, stop early or use
    // tabs.
    const std::vector<std::wstring> lines = {
        L"LS       2400,60,160,100,0,0,St,20;",
        L"LS       2400,60,160,100,0,0,,20;",
        L"LS       2400,60,160,100,0,0,,St;",
        L"LS       2400,60,160,100,0,0,, 20 ;",
        L"LS       2400,60,160,100,0,0,,2e1;",
        L"LS       2400,60,160,100,0,0,St,20",
        L"LS       2400,60,160,100,0,0,St  ",
        L"LS       2400,60,160,100,0,0, Stiel 2 ,-0;",
        L"LS       2400,60,160,100,0,0;",
        L"LS       2400,60,160,100,0,0,,;",
        L"LS       2400,60,160,100,0,0,;;",
        L"LS       2400,,160,100,0,0,St;",
        L"LS       2400\t60\t160\t100\t0\t7.6 ,St,1.50;",
        L"LS       2400,60,160;",
        L"LS",
    };
    for (const std::wstring& line : lines)
    {
        SCOPED_TRACE(std::string(line.begin(), line.end()));
        CZavFile file;
        PartRecord record(&file);
        // A value no line contains. Where a line has no z, the expected result is 0, so a Read
        // that skipped the missing column would leave 99 and fail.
        record.m_z = CReal(99);
        const LegacyPart expected = ReadPartByTokenizer(CString(line.c_str()));
        ZavFields::Read(record, PartRecord::kFields, line);
        const CReal got[5] = {record.m_pos.GetX(), record.m_pos.GetY(), record.m_pos.GetZ(),
                              record.m_x, record.m_y};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(got[i].GetValue(), expected.v[i]);
        EXPECT_EQ(record.m_nIndex, expected.nIndex);
        EXPECT_EQ(record.m_strName.Str(), expected.strName.Str());
        EXPECT_EQ(ZavFields::HasOptional(PartRecord::kFields, line), expected.bZ);
        EXPECT_EQ(record.m_z.GetValue(), expected.z);
    }
}

// A closed line counts as C3DObject::CountFields does; one without its ";"
// counts its last field when that is not blank.
TEST(FieldTablePartLine, CountsTheLastFieldOfALineWithoutItsSemicolon)
{
    // A comma closes a field but opens none unless something follows: "1,2,3," counts 3, while the
    // second comma of "1,2,3,," closes an empty fourth. Counting stops at the first semicolon, so
    // "1,2,3;,,,x" is 3.
    const struct
    {
        const wchar_t* pszLine;
        int n;
    } cases[] = {
        {L"", 0},
        {L"LS", 0},
        {L"LS      ", 0},
        {L"LS      ;", 1},
        {L"LS      2400", 1},
        {L"LS      2400;", 1},
        {L"LS      1,2,3", 3},
        {L"LS      1,2,3;", 3},
        {L"LS      1,2,3,", 3},
        {L"LS      1,2,3, \t", 3},
        {L"LS      1,2,3,,", 4},
        {L"LS      1,2,3;,,,x", 3},
        {L"LS      1,2,St,20", 4},
        {L"LS      1,2,,20", 4},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ZavFields::CountFields(c.pszLine), c.n) << CString(c.pszLine).ToUtf8();
        if (std::wstring_view(c.pszLine).find(L';') != std::wstring_view::npos)
        {
            EXPECT_EQ(ZavFields::CountFields(c.pszLine), C3DObject::CountFields(c.pszLine));
        }
    }
}

TEST(FieldTablePartLine, WritesTheNameOnlyWhenItOrAFieldBehindItIsThere)
{
    // An empty name keeps its place when z follows, giving ",,7.5"; without that place z would
    // move into the name's column. With neither name nor z the line ends after the index, with no
    // comma left over.
    const struct
    {
        const wchar_t* pszName;
        bool bWriteZ;
        const wchar_t* pszWritten;
    } cases[] = {
        {L"St", true, L"1,2,3,4,5,6,St,7.5"},
        {L"", true, L"1,2,3,4,5,6,,7.5"},
        {L"St", false, L"1,2,3,4,5,6,St"},
        {L"", false, L"1,2,3,4,5,6"},
    };
    for (const auto& c : cases)
    {
        CZavFile file;
        PartRecord record(&file);
        // The line supplies z = 7.5 for every case; afterwards only the name and the flag are
        // changed, so the flag alone decides whether 7.5 appears.
        ZavFields::Read(record, PartRecord::kFields, L"LS 1,2,3,4,5,6,X,7.5;");
        record.m_strName = c.pszName;
        record.m_bWriteZ = c.bWriteZ;
        EXPECT_EQ(ZavFields::Write(record, PartRecord::kFields).Str(), std::wstring(c.pszWritten));
    }
}
} // namespace

// A rebuilt line keeps the old text of each number that reads as the same
// value; a changed number, a text field, other blanks or a line that lost
// fields give the rebuilt line.
TEST(KeepEqualNumberTextsTest, KeepsOnlyTheNumbersThatReadTheSame)
{
    // Each number is judged on its own: 2680.0 and +0 survive beside a changed text or number.
    // 0.0004 against 0.000 counts as a change, and so the new text stands. An old number in
    // exponent form is not kept: 1e3 gives way to 1000.
    const struct
    {
        const wchar_t* pszOld;
        const wchar_t* pszNew;
        const wchar_t* pszKept;
    } cases[] = {
        {L"PP   0,0,-10,121,0,0;", L"PP   5,0,-10,121,0.000,0;", L"PP   5,0,-10,121,0,0;"},
        {L"SG  630.0,+0,33.3;", L"SG  630,0,33.300;", L"SG  630.0,+0,33.3;"},
        {L"PP 1,2,-3,4;", L"PP 1,2,-3,4,0.000,0;", L"PP 1,2,-3,4,0.000,0;"},
        {L"PP 1,2,-3,4,0.0004,0;", L"PP 1,2,-3,4,0.000,0;", L"PP 1,2,-3,4,0.000,0;"},
        {L"QS 2680.0,60,Stiel 1;", L"QS 2680,60,Stiel 2;", L"QS 2680.0,60,Stiel 2;"},
        {L"PP  0,0,0;", L"PP 0,0,0.000;", L"PP 0,0,0.000;"},
        {L"PP 1,2,3,4;", L"PP 1,2,3;", L"PP 1,2,3;"},
        {L"PP 1e3,2;", L"PP 1000,2;", L"PP 1000,2;"},
        {L"TXT 1,0;", L"TXT 1,0.000", L"TXT 1,0.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZavFields::KeepEqualNumberTexts(c.pszOld, c.pszNew).Str(),
                  std::wstring(c.pszKept))
            << CString(c.pszOld).ToUtf8();
}
