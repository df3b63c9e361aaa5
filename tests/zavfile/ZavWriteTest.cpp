// Writing an element: round trip, encodings, header placement, the write
// through a temporary file and the change watch.
#include "ZavTestHelpers.h"

#include <thread>

TEST_F(ZavFileTest, FileInNormalFormRoundTripsToTheSameBytes)
{
    const std::string bytes = DataFile("normal.zav");
    CZavFile file;
    ASSERT_TRUE(Load(file, bytes));
    EXPECT_FALSE(file.m_bUnicode);
    EXPECT_EQ(Output(file), bytes);
    ASSERT_TRUE(file.WriteFile(PathOf("out.zav")));
    EXPECT_EQ(ReadBytes(m_dir / "out.zav"), bytes);
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, WritingTwiceGivesTheBytesOfWritingOnce)
{
    CZavFile first;
    ASSERT_TRUE(Load(first, DataFile("messy.zav")));
    const std::string once = Output(first);
    CZavFile second;
    ASSERT_TRUE(Load(second, once));
    EXPECT_EQ(Output(second), once);
    first.DeleteContents(false);
    second.DeleteContents(false);
}

TEST_F(ZavFileTest, LineOutsideTheCodePageSwitchesToUtf16)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, "VERSION 3.2;\r\nFOO 1;\r\n"));
    const std::string ansi = Output(file);
    EXPECT_EQ(ansi, "VERSION 3.2;\r\nFOO 1;\r\n");
    static_cast<C3DObject*>(file.GetObjectList()->GetHead())->SetText(CString(L"TXT     \u6F22;"));
    std::vector<CString> lines;
    file.GetOutputLines(lines, true);
    BOOL bUnicode = FALSE;
    CZavFile::NeedsUnicode(&bUnicode, CString(L"TXT plain"));
    EXPECT_FALSE(bUnicode);
    CZavFile::NeedsUnicode(&bUnicode, CString(L"TXT \u6F22"));
    EXPECT_TRUE(bUnicode);
    // Fault: a marker line lost its characters outside the code page.
    BOOL bMarker = FALSE;
    CZavFile::NeedsUnicode(&bMarker, CString(L"TXT !* ZavEditor *! \u6F22"));
    EXPECT_TRUE(bMarker);
    const std::string utf16 = CZavFile::EncodeLines({CString(L"A")}, TRUE);
    EXPECT_EQ(utf16, std::string("\xFF\xFE"
                                 "A\0\r\0\n\0",
                                 8));
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, HeaderRecordsKeepTheirLinesBetweenObjects)
{
    CZavFile file;
    file.SetHeaderRecord(0, CString(L"VERSION 3.2;"), 1);
    file.SetHeaderRecord(5, CString(L"REIHE   ;"), 3);
    file.SetHeaderRecord(8, CString(L"WNP     A;"), 9);
    std::vector<CString> lines;
    file.GetOutputLines(lines, true);
    EXPECT_EQ(lines, (std::vector<CString>{CString(L"VERSION 3.2;"), CString(L"REIHE   ;"),
                                           CString(L"WNP     A;")}));
    CZavFile loaded;
    ASSERT_TRUE(Load(loaded, "VERSION 3.2;\r\nA;\r\nREIHE   ;\r\nB;\r\n"));
    loaded.SetHeaderRecord(8, CString(L"WNP     A;"), 9);
    loaded.GetOutputLines(lines, true);
    // A header record behind the last object is written, not lost.
    EXPECT_EQ(lines,
              (std::vector<CString>{CString(L"VERSION 3.2;"), CString(L"A;"), CString(L"REIHE   ;"),
                                    CString(L"B;"), CString(L"WNP     A;")}));
    loaded.DeleteContents(false);
}

TEST_F(ZavFileTest, FailedWriteLeavesTheOldFileWhole)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, "VERSION 3.2;\r\n"));
    EXPECT_FALSE(file.WriteFile(PathOf("no-such-dir/out.zav")));
    std::filesystem::create_directory(m_dir / "ro");
    const CString target = PathOf("ro/out.zav");
    std::ofstream(m_dir / "ro" / "out.zav") << "old";
    std::filesystem::permissions(m_dir / "ro", std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_exec);
    if (!file.WriteFile(target)) // root may write anyway
    {
        EXPECT_EQ(ReadBytes(m_dir / "ro" / "out.zav"), "old");
    }
    std::filesystem::permissions(m_dir / "ro", std::filesystem::perms::owner_all);
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, ChangeWatch)
{
    CZavFile never;
    EXPECT_FALSE(never.CheckExternalChange());
    CZavFile file;
    ASSERT_TRUE(Load(file, "VERSION 3.2;\r\n"));
    EXPECT_FALSE(file.CheckExternalChange());
    ASSERT_TRUE(file.WriteFile(file.GetFilePath()));
    EXPECT_FALSE(file.CheckExternalChange());
    std::filesystem::last_write_time(m_dir / "e.zav",
                                     std::filesystem::last_write_time(m_dir / "e.zav") +
                                         std::chrono::seconds(5));
    EXPECT_TRUE(file.CheckExternalChange());
    EXPECT_TRUE(file.CheckExternalChange());
    file.RememberFileTime(CString());
    EXPECT_FALSE(file.CheckExternalChange());
    std::filesystem::remove(m_dir / "e.zav");
    EXPECT_FALSE(file.CheckExternalChange());
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, ExampleElementLoadsAndRoundTrips)
{
    const std::string bytes =
        ReadBytes(std::filesystem::path(ZAV_TEST_DATA) / ".." / "examples" / "wall.zav");
    ASSERT_FALSE(bytes.empty());
    CZavFile file;
    ASSERT_TRUE(Load(file, bytes));
    EXPECT_EQ(file.GetUnplacedLineCount(), 0);
    EXPECT_EQ(double(file.GetElementLength()), 6000.0);
    EXPECT_EQ(Output(file), bytes);
    file.DeleteContents(false);
}
