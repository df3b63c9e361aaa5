// Header store: line lookups and shifts, dimensions, replacing the records.
#include "ZavTestHelpers.h"

#include <climits>

TEST(CZavFileHeader, EmptyStoreAndShifts)
{
    CZavFile file;
    EXPECT_EQ(file.GetLastHeaderLine(), INT_MIN);
    EXPECT_TRUE(file.GetHeaderLine(1).IsEmpty());
    file.ShiftHeaderLines(1, true);
    file.SetHeaderRecord(0, CString(L"VERSION 3.2;"), 1);
    file.SetHeaderRecord(1, CString(L"ANR     1;"), 2);
    file.SetHeaderRecord(8, CString(L"WNP     A;"), 40);
    file.SetHeaderRecord(9, CString(L"X"), 5);
    file.ShiftHeaderLines(20, false);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[8], 39);
    file.ShiftHeaderLines(1, false);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[0], 1);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[1], 1);
    // Two entries on one line: the lower slot wins.
    EXPECT_EQ(file.GetHeaderLine(1), CString(L"VERSION 3.2;"));
    file.ShiftHeaderLines(20, true);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[8], 39);
    file.ShiftHeaderLines(39, true);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[8], 40);
    EXPECT_EQ(file.GetLastHeaderLine(), 40);
}

TEST(CZavFileHeader, DimensionsRebuildTheElmRecord)
{
    CZavFile file;
    EXPECT_TRUE(file.SetElementLength(6000));
    EXPECT_TRUE(file.SetElementWidth(2500));
    EXPECT_TRUE(file.SetElementHeight(160.5));
    EXPECT_EQ(file.GetHeaderRecords().m_astrText[7], CString(L"ELM     6000,2500,160.5,0;"));
    EXPECT_TRUE(file.SetElementWidth(0));
    EXPECT_FALSE(file.SetElementWidth(-1));
    EXPECT_EQ(file.GetHeaderRecords().m_astrText[7], CString(L"ELM     6000,0,160.5,0;"));
}

TEST(CZavFileHeader, ReplacingRecordsPlacesThemAndAppliesValues)
{
    CZavFile file;
    CZavHeaderRecords records;
    records.m_astrText[0] = L"VERSION   3.51 ED;";
    records.m_anLine[0] = 1;
    records.m_astrText[1] = L"ANR     17;";
    records.m_anLine[1] = 2;
    records.m_astrText[6] = L"ELA     aussen;";
    records.m_astrText[7] = L"ELM     6000,2800,160,1;";
    file.SetHeaderRecords(records);
    for (int i = 2; i < 9; ++i)
        EXPECT_EQ(file.GetHeaderRecords().m_anLine[i], i + 1);
    EXPECT_EQ(file.GetOrderNumber(), 17);
    EXPECT_EQ(file.GetSide(), 1);
    EXPECT_EQ(double(file.GetElementWidth()), 2800.0);
    EXPECT_EQ(file.GetElementCount(), 1);
    EXPECT_EQ(file.FormatHeaderSummary(), CString(L"VERSION 3.51ED"));
    EXPECT_FLOAT_EQ(file.GetVersion(), 3.51f);
}
