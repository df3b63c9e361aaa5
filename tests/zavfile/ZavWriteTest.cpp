// Writing an element: round trip, encodings, header placement, the write
// through a temporary file and the change watch.
#include "ZavTestHelpers.h"

#include "platform/CodePage.h"
#include "zavfile/ZavElementSave.h"

#include <thread>

// The element's own forms: records in normal form, a MODUL with the one
// blank more that the reader hands it, its ENDMODUL "END" and its text.
TEST_F(ZavFileTest, FileInTheElementsFormsRoundTripsToTheSameBytes)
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

// The save's encoding gives the bytes of encoding every line on its own:
// in code pages that keep ASCII and in one that does not (EBCDIC), with
// lines inside and outside the code page.
TEST_F(ZavFileTest, SaveEncodingMatchesLineByLineConversion)
{
    const std::vector<std::vector<CString>> texts = {
        {CString(L"VERSION 3.2;"), CString(L"TXT     plain;"), CString()},
        {CString(L"TXT     Stra\u00DFe \u00E9t\u00E9;"), CString(L"ELB     Wand;")},
        {CString(L"TXT     \u6F22;"), CString(L"PP       1,2,3;")},
        {CString(L"\u00FF\u00FETXT bom-like start;")},
    };
    const std::string saved = ZavGetCodePage();
    for (const char* pszPage : {"1252", "1250", "932", "IBM037"})
    {
        if (!ZavSetCodePage(pszPage))
            continue;
        for (const std::vector<CString>& lines : texts)
        {
            BOOL bUnicode = FALSE;
            for (const CString& line : lines)
                CZavFile::NeedsUnicode(&bUnicode, line);
            EXPECT_EQ(CZavFile::EncodeText(lines, FALSE), CZavFile::EncodeLines(lines, bUnicode))
                << pszPage << " " << lines.front().ToUtf8();
            EXPECT_EQ(CZavFile::EncodeText(lines, TRUE), CZavFile::EncodeLines(lines, TRUE));
        }
    }
    ZavSetCodePage(saved.c_str());
}

// Plain lines are copied as bytes and the others converted: a converted
// line between plain ones must leave no trace of the attempted copy.
TEST_F(ZavFileTest, SaveOfMixedLinesGivesEachLinesOwnBytes)
{
    const std::string saved = ZavGetCodePage();
    if (!ZavSetCodePage("1252"))
        GTEST_SKIP() << "no code page 1252 here";
    const std::vector<CString> lines = {CString(L"VERSION 3.2;"), CString(L"TXT     Stra\u00DFe;"),
                                        CString(), CString(L"PP       1,2,3;")};
    EXPECT_EQ(CZavFile::EncodeText(lines, FALSE), "VERSION 3.2;\r\nTXT     Stra\xDF"
                                                  "e;\r\n\r\nPP       1,2,3;\r\n");
    ZavSetCodePage(saved.c_str());
}

// Lines of plain ASCII are held one byte per character, the others wide:
// the save of a load of both, and after the undo and redo of edits of
// either kind, gives each line's own bytes.
TEST_F(ZavFileTest, AsciiAndCodePageLinesRoundTripThroughSaveAndUndo)
{
    const std::string saved = ZavGetCodePage();
    if (!ZavSetCodePage("1252"))
        GTEST_SKIP() << "no code page 1252 here";
    const std::string bytes = "VERSION 3.2;\r\nELM     6000,2800,160,1;\r\n"
                              "QS       2680,60,160,15,60,3,Stiel,0;\r\n"
                              "TXT     Stra\xDF"
                              "e;\r\n"
                              "QS       2680,60,160,16,60,3,St\xE4nder,0;\r\n"
                              "TXT     plain;\r\n";
    CZavFile file;
    ASSERT_TRUE(Load(file, bytes));
    EXPECT_NE(ObjectAt(file, 0)->GetText().AsciiBytes().data(), nullptr);
    EXPECT_EQ(ObjectAt(file, 1)->GetText().AsciiBytes().data(), nullptr);
    EXPECT_EQ(ObjectAt(file, 2)->GetText(),
              CString(L"QS       2680,60,160,16,60,3,St\u00E4nder,0;"));
    EXPECT_EQ(file.EncodeFile(true), bytes);
    EXPECT_EQ(Output(file), bytes);
    file.PushUndo();
    ObjectAt(file, 0)->SetText(CString(L"QS       2680,60,160,17,60,3,Stiel,0;"));
    ObjectAt(file, 1)->SetText(CString(L"TXT     Gr\u00FC\u00DFe;"));
    ObjectAt(file, 3)->SetText(CString(L"TXT     \u00E4;"));
    const std::string edited = file.EncodeFile(true);
    EXPECT_EQ(edited, "VERSION 3.2;\r\nELM     6000,2800,160,1;\r\n"
                      "QS       2680,60,160,17,60,3,Stiel,0;\r\n"
                      "TXT     Gr\xFC\xDF"
                      "e;\r\n"
                      "QS       2680,60,160,16,60,3,St\xE4nder,0;\r\n"
                      "TXT     \xE4;\r\n");
    file.Undo();
    EXPECT_EQ(file.EncodeFile(true), bytes);
    EXPECT_EQ(Output(file), bytes);
    file.Redo();
    EXPECT_EQ(file.EncodeFile(true), edited);
    file.Undo();
    EXPECT_EQ(file.EncodeFile(true), bytes);
    file.DeleteContents(false);
    ZavSetCodePage(saved.c_str());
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

// Mended: the line count skipped a line at the end of a run of PP
// vertices, so a header record behind the run came back one object later
// on every save (found by the fuzzer). Each object's id is its line.
TEST_F(ZavFileTest, HeaderRecordBehindAVertexRunKeepsItsLine)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"board outline", "VERSION 3.2;\r\nPLI1     3000,2800,12.5,0,0,1,Gips;\r\n"
                          "PP       0,0,0;\r\nPP       3000,0,0;\r\nELM     6000,2800,160,1;\r\n"
                          "TXT     behind;\r\n\r\n"},
        {"beam milling", "VERSION 3.2;\r\nBT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;\r\n"
                         "PAF      3,120;\r\nPP       0,0,-10,121;\r\nPP       100,0,-10,121;\r\n"
                         "ELN     wall;\r\nTXT     behind;\r\nWNP     A;\r\nTXT     last;\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CZavFile file;
        ASSERT_TRUE(Load(file, c.bytes));
        EXPECT_EQ(Output(file), c.bytes);
        // The lines of the objects, as they stand in the file.
        std::vector<unsigned> ids, lines;
        unsigned nLine = 0;
        std::istringstream in(c.bytes);
        for (std::string line; std::getline(in, line);)
        {
            ++nLine;
            const std::string keyword = line.substr(0, line.find_first_of(" \r"));
            if (keyword != "VERSION" && keyword != "ELM" && keyword != "ELN" && keyword != "WNP")
                lines.push_back(nLine);
        }
        for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
            ids.push_back(static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos))->GetId());
        EXPECT_EQ(ids, lines);
        file.DeleteContents(false);
    }
}

// Mended: an empty line in a deactivated unit or module was written as a
// bare "TXT // ", which read back as a deactivated record of its own and
// changed on the next save (found by the fuzzer).
TEST_F(ZavFileTest, EmptyLineInADeactivatedGroupStaysEmpty)
{
    const std::string cases[] = {
        "TXT // UNIT     0L;\r\n\r\nENDUNIT     0L;\r\n",
        "TXT // MODUL    1000,2000,300,50,60,M1,0;\r\n\r\nTXT     in;\r\n"
        "TXT // ENDMODUL    1000,2000,300,50,60,M1,0;\r\n",
    };
    for (const std::string& bytes : cases)
    {
        SCOPED_TRACE(bytes);
        CZavFile file;
        ASSERT_TRUE(Load(file, bytes));
        const std::string once = Output(file);
        EXPECT_NE(once.find("\r\n\r\n"), std::string::npos) << once;
        file.DeleteContents(false);
        ASSERT_TRUE(Load(file, once));
        EXPECT_EQ(Output(file), once);
        file.DeleteContents(false);
    }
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

// Mended: undo and redo remembered the file's time anew, so that a change
// made outside before them no longer counted and the next save wrote over
// it without a question.
TEST_F(ZavFileTest, UndoAndRedoKeepAChangeMadeOutside)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, "VERSION 3.2;\r\nTXT     a;\r\n"));
    std::filesystem::last_write_time(m_dir / "e.zav",
                                     std::filesystem::last_write_time(m_dir / "e.zav") +
                                         std::chrono::seconds(5));
    ASSERT_TRUE(file.CheckExternalChange());
    auto* pText = static_cast<C3DObject*>(file.GetObjectList()->GetTail());
    file.PushUndo();
    pText->SetText(CString(L"TXT     b;"));
    file.Undo();
    EXPECT_TRUE(file.CheckExternalChange()) << "after undo";
    file.Redo();
    EXPECT_TRUE(file.CheckExternalChange()) << "after redo";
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

// The save's one pass over the element gives the bytes of gathering its
// lines and encoding them: header records between, behind and without
// objects, hidden objects written or left empty, lines outside the code
// page, a start that would read back as UTF-16, lines longer than the
// buffer's first guess and more lines than are written at a time, in code
// pages that keep ASCII and in one that does not; and so does the pass
// into a buffer used before, however much it held.
TEST_F(ZavFileTest, SaveInOnePassGivesTheBytesOfTheGatheredLines)
{
    // Lines enough to be written a few hundred at a time, one with an
    // accent far behind the first of them.
    std::string many = "VERSION 3.2;\r\n";
    for (int i = 0; i < 700; ++i)
        many += i == 500 ? "TXT     Stra\xDF"
                           "e;\r\n"
                         : "TXT     line " + std::to_string(i) + ";\r\n";
    const struct
    {
        const char* name;
        std::string bytes;
        int nHeaderSlot, nHeaderLine; // a header record set after the load
        bool bHideSecond;
        bool bToggleFirst; // the first object's deactivation toggled
    } cases[] = {
        {"plain", "VERSION 3.2;\r\nA;\r\nREIHE   ;\r\nB;\r\n", -1, 0, false, false},
        {"header behind", "VERSION 3.2;\r\nA;\r\nB;\r\n", 8, 9, false, false},
        {"hidden object", "VERSION 3.2;\r\nA;\r\nB;\r\nC;\r\n", -1, 0, true, false},
        {"deactivated", "VERSION 3.2;\r\nTXT // FOO 1;\r\nBOX     1,2,3;\r\n", -1, 0, false, false},
        {"toggled", "VERSION 3.2;\r\nFOO 1;\r\nTXT     x;\r\n", -1, 0, false, true},
        {"toggled back", "VERSION 3.2;\r\nTXT // FOO 1;\r\n", -1, 0, false, true},
        {"accents",
         "VERSION 3.2;\r\nTXT     Stra\xDF"
         "e;\r\n\r\nPP       1,2,3;\r\n",
         -1, 0, false, false},
        {"outside",
         std::string("\xFF\xFE", 2) + std::string("V\0E\0R\0;\0\r\0\n\0", 12) +
             std::string("T\0\x22\x6F;\0\r\0\n\0", 10),
         -1, 0, false, false},
        {"header only", "VERSION 3.2;\r\n", 5, 3, false, false},
        {"long lines",
         "VERSION 3.2;\r\nTXT     " + std::string(300, 'a') + ";\r\nTXT     \xE9" +
             std::string(200, 'b') + ";\r\n",
         -1, 0, false, false},
        {"many lines", many, 4, 600, true, true},
    };
    const std::string saved = ZavGetCodePage();
    for (const char* pszPage : {"1252", "IBM037"})
    {
        if (!ZavSetCodePage(pszPage))
            continue;
        for (const auto& c : cases)
        {
            CZavFile file;
            ASSERT_TRUE(Load(file, c.bytes)) << c.name;
            if (c.nHeaderSlot >= 0)
                file.SetHeaderRecord(c.nHeaderSlot, CString(L"WNP     A;"), c.nHeaderLine);
            if (c.bHideSecond)
                ObjectAt(file, 1)->SetHidden(true);
            if (c.bToggleFirst)
                ObjectAt(file, 0)->ToggleDeactivated(false);
            for (bool bHidden : {true, false})
            {
                std::vector<CString> lines;
                file.GetOutputLines(lines, bHidden);
                const std::string expected = CZavFile::EncodeText(lines, file.m_bUnicode);
                EXPECT_EQ(file.EncodeFile(bHidden), expected)
                    << pszPage << " " << c.name << " hidden " << bHidden;
                for (size_t nBefore : {size_t(0), size_t(3), size_t(4096)})
                {
                    std::string buffer(nBefore, 'x'); // what an earlier save left
                    EXPECT_EQ(file.EncodeFileInto(buffer, bHidden), expected)
                        << pszPage << " " << c.name << " buffer " << nBefore;
                }
            }
            file.DeleteContents(false);
        }
    }
    ZavSetCodePage(saved.c_str());
}

// The save's encoding in runs (on threads of their own) gives the bytes of
// gathering the lines and encoding them, whatever the runs: special
// characters in each code page (accents, the euro sign, bytes the code page
// leaves undefined, Cyrillic, CJK), a line outside the code page in the
// first run or the last, a start that would read back as UTF-16, empty and
// long lines, a hidden and a deactivated object, and header records at a
// run's first object, inside a run and behind the objects.
TEST_F(ZavFileTest, SaveInRunsGivesTheBytesOfTheGatheredLines)
{
    constexpr int kObjects = 12;
    const std::wstring strLong = L"TXT     " + std::wstring(300, L'\u00E9') + L";";
    const struct
    {
        const char* name;
        bool bVersionFirst;                              // a header record on line 1
        std::vector<std::pair<int, std::wstring>> texts; // object index, its new text
    } cases[] = {
        {"plain", true, {}},
        {"accents",
         true,
         {{3, L"TXT     Stra\u00DFe \u00E9t\u00E9;"}, {9, L"TXT     \u00C4\u00D6\u00DC;"}}},
        {"euro and quotes", true, {{5, L"TXT     \u20AC \u201Ezitat\u201C;"}}},
        {"undefined byte", true, {{6, L"TXT     \u0081\u008D;"}}},
        {"cyrillic first", true, {{0, L"TXT     \u0416\u0438\u0442;"}}},
        {"outside last", true, {{kObjects - 1, L"TXT     \u6F22\u5B57;"}}},
        {"outside beside", true, {{4, L"TXT     \u00E9;"}, {8, L"TXT     \u6F22;"}}},
        {"byte-order start", false, {{0, L"\u00FF\u00FETXT bom;"}}},
        {"empty and long", true, {{4, L""}, {10, strLong}}},
    };
    const std::string saved = ZavGetCodePage();
    for (const char* pszPage : {"1252", "1250", "932", "IBM037"})
    {
        if (!ZavSetCodePage(pszPage))
            continue;
        for (const auto& c : cases)
        {
            std::string bytes = c.bVersionFirst ? "VERSION 3.2;\r\n" : "";
            for (int i = 0; i < kObjects; ++i)
                bytes += "TXT     line " + std::to_string(i) + ";\r\n";
            CZavFile file;
            ASSERT_TRUE(Load(file, bytes)) << c.name;
            ASSERT_FALSE(file.m_bUnicode);
            for (const auto& [nIndex, strText] : c.texts)
                ObjectAt(file, nIndex)->SetText(CString(strText));
            ObjectAt(file, 7)->SetHidden(true);
            ObjectAt(file, 2)->ToggleDeactivated(false);
            // With line 1 taken: line 5 comes before object 3 (the first of
            // the second of four runs), line 8 before object 5, line 10
            // before object 6 (the first of the second of two runs), and
            // line 40 behind the objects.
            file.SetHeaderRecord(5, CString(L"REIHE   ;"), 5);
            file.SetHeaderRecord(8, CString(L"WNP     A;"), 8);
            file.SetHeaderRecord(3, CString(L"ELN     \u00C4;"), 10);
            file.SetHeaderRecord(1, CString(L"ANR     \u00E9;"), 40);
            for (size_t nPerRun : {size_t(0), size_t(1), size_t(2), size_t(5)})
            {
                ZavSetObjectsPerEncodeRun(nPerRun);
                for (bool bHidden : {true, false})
                {
                    std::vector<CString> lines;
                    file.GetOutputLines(lines, bHidden);
                    const std::string expected = CZavFile::EncodeText(lines, file.m_bUnicode);
                    std::string buffer(nPerRun * 7, 'x'); // what an earlier save left
                    EXPECT_EQ(file.EncodeFileInto(buffer, bHidden), expected)
                        << pszPage << " " << c.name << " runs of " << nPerRun << " hidden "
                        << bHidden;
                }
                std::vector<CString> lines;
                file.GetOutputLines(lines, true);
                ASSERT_TRUE(file.WriteFile(PathOf("out.zav")));
                EXPECT_EQ(ReadBytes(m_dir / "out.zav"),
                          CZavFile::EncodeText(lines, file.m_bUnicode))
                    << pszPage << " " << c.name << " runs of " << nPerRun;
            }
            ZavSetObjectsPerEncodeRun(0);
            file.DeleteContents(false);
        }
    }
    ZavSetCodePage(saved.c_str());
}

// Saves in many short runs, one right after the other, each give the bytes
// of the gathered lines: a helper thread of one save that starts late
// takes nothing of the next (a changed line in another run each time,
// accents among the runs, and from one save on a line outside the code
// page).
TEST_F(ZavFileTest, SavesInManyRunsOneAfterTheOtherGiveTheirOwnBytes)
{
    std::string bytes = "VERSION 3.2;\r\n";
    for (int i = 0; i < 300; ++i)
        bytes += i % 37 == 5 ? "TXT     Stra\xDF"
                               "e " +
                                   std::to_string(i) + ";\r\n"
                             : "TXT     line " + std::to_string(i) + ";\r\n";
    const std::string saved = ZavGetCodePage();
    ASSERT_TRUE(ZavSetCodePage("1252"));
    CZavFile file;
    ASSERT_TRUE(Load(file, bytes));
    ZavSetObjectsPerEncodeRun(4);
    for (int nSave = 0; nSave < 24; ++nSave)
    {
        ObjectAt(file, nSave * 11)
            ->SetText(CString(L"TXT     save " + std::to_wstring(nSave) +
                              (nSave == 20 ? L" \u6F22;" : L";")));
        std::vector<CString> lines;
        file.GetOutputLines(lines, true);
        ASSERT_TRUE(file.WriteFile(PathOf("out.zav"))) << nSave;
        EXPECT_EQ(ReadBytes(m_dir / "out.zav"), CZavFile::EncodeText(lines, file.m_bUnicode))
            << "save " << nSave;
    }
    ZavSetObjectsPerEncodeRun(0);
    file.DeleteContents(false);
    ZavSetCodePage(saved.c_str());
}
