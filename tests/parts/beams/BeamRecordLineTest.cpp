// BT4 and BT6 record lines as files carry them: blank runs behind the
// keyword, a missing ";", number texts in other spellings, empty fields and
// module members. The reading's corner check rebuilds a beam whose corners
// have an order: each line reads, rebuilds and reads again to the text the
// table gives, byte for byte.
#include "BeamTestSupport.h"

#include "zavfile/CZavRecordType.h"

#include <map>

namespace
{
struct LineCase
{
    bool bSix;
    bool bInModule;
    const wchar_t* pszLine;
    const char* pszRebuilt;
};

const LineCase kLineCases[] = {
    {false, false, L"BT4 1000,80,200,0,0,80,0,80,1000,0,1000,5,A1;",
     "BT4 1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;"},
    {false, false, L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,250;",
     "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,250;"},
    {false, false, L"BT4\t1000,80,200,0,0,80,0,80,1000,0,1000,5,A1;",
     "BT4 1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;"},
    {false, false, L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,250",
     "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,250;"},
    {false, false, L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5",
     "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,,0;"},
    {false, false, L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,,250;",
     "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,,250;"},
    {false, false, L"BT4      1.50,80.0,2e2,-0,0,80,0,80,1000,0,1000,+5,A1,-0;",
     "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;"},
    {false, false, L"BT4      1e3,80,200,0.0004,0,80.0006,0,80,1000,0,1000,5,Riegel 2,12.5;",
     "BT4      999.9999,80,200,0,0,80.001,0,80,1000,0,1000,5,Riegel 2,12.5;"},
    {false, false, L"BT4      1000,,200,0,0,80,0,80,1000,0,1000,5,A1;",
     "BT4      1003.1949,200,0,0,80,0,80,1000,0,1000,5,0,,0;"},
    {false, false, L"BT4      1000, 80 ,200 , 0,0,80,0,80,1000,0,1000,5 , A1 ,250 ;",
     "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,250;"},
    {false, false,
     L"BT4      1000.12345,80.5,200.25,0.1234,0.5678,80.1234,0,80,1000,0,1000,5,A1,1.23456;",
     "BT4      1000.0098,80.5,200.25,0.123,0.568,80.123,0,80,1000,0,1000,5,A1,1.2346;"},
    {false, true, L"BT4      1000,80,200,10,0,90,0,90,1000,10,1000,5,A1;",
     "BT4      1000,80,200,10,0,90,0,90,1000,10,1000,5,A1,-10;"},
    {false, true, L"BT4      1000,80,200,10,0,90,0,90,1000,10,1000,5,A1,20;",
     "BT4      1000,80,200,10,0,90,0,90,1000,10,1000,5,A1,20;"},
    {true, false, L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;",
     "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;"},
    {true, false, L"BT6 1240.2549,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil",
     "BT6 1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;"},
    {true, false, L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,,12.3456;",
     "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,,12.346;"},
    {true, true, L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,5;",
     "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,5;"},
};
} // namespace

TEST_F(BeamTest, RecordLinesReadAndRebuildToTheirNormalForm)
{
    for (const LineCase& c : kLineCases)
    {
        SCOPED_TRACE(Text(CString(c.pszLine)));
        CModul* m = c.bInModule ? Module(L"MODUL    1000,1000,300,1000,500,M,10;") : nullptr;
        CBT4* b = c.bSix ? Read6(c.pszLine, m) : Read4(c.pszLine, m);
        // A beam whose corners have an order is rebuilt by the reading; one
        // without (code 7) keeps its line as it stands.
        EXPECT_EQ(Text(b->GetText()),
                  b->GetUngueltig() == 7 ? Text(CString(c.pszLine)) : std::string(c.pszRebuilt));
        b->Recalculate();
        EXPECT_EQ(Text(b->GetText()), c.pszRebuilt);
        // The rebuilt line reads and rebuilds to itself.
        CBT4* r =
            c.bSix ? Read6(b->GetText().Str().c_str(), m) : Read4(b->GetText().Str().c_str(), m);
        r->Recalculate();
        EXPECT_EQ(Text(r->GetText()), c.pszRebuilt);
    }
}

// The form and the record dialog take a beam's sizes, index and name from
// its field table; its length shows the saved length while the record's
// length field holds another.
TEST_F(BeamTest, FieldTableSlotsShowSizesIndexNameAndTheSavedLength)
{
    CBT4* b = Read4(L"BT4      1200,60,120,0,0,60,0,60,1200,0,1200,5,A1,0;");
    CBT6* s = Read6(L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;");
    b->SetPropertyValue(1, CReal(1300));
    const struct
    {
        CBT4* pBeam;
        double dLength, dWidth, dHeight, dIndex;
        const char* pszName;
    } cases[] = {{b, 1200, 60, 120, 5, "A1"}, {s, 1240, 80, 160, 8, "Keil"}};
    for (const auto& c : cases)
    {
        std::map<CZavFieldSlot, CZavSlotValue> shown;
        ZavFields::ForEachSlot(*c.pBeam, CZavRecordTypes::FieldsOf(*c.pBeam, c.pBeam->GetTyp()),
                               [&](const CZavSlotValue& v) { shown[v.slot] = v; });
        EXPECT_EQ(shown.size(), 5u);
        EXPECT_DOUBLE_EQ(shown[CZavFieldSlot::kLength].d, c.dLength);
        EXPECT_DOUBLE_EQ(shown[CZavFieldSlot::kWidth].d, c.dWidth);
        EXPECT_DOUBLE_EQ(shown[CZavFieldSlot::kHeight].d, c.dHeight);
        EXPECT_DOUBLE_EQ(shown[CZavFieldSlot::kIndex].d, c.dIndex);
        EXPECT_EQ(Text(shown[CZavFieldSlot::kName].str), c.pszName);
    }
    EXPECT_DOUBLE_EQ(D(b->GetLaenge()), 1300);
}
