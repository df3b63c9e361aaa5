// ZAV file format: encodings, trimming, normal form, keywords, text,
// deactivated and header records, and lines kept whole.
#include "ZavTestHelpers.h"

#include "model/CBauteilTXT.h"
#include "model/CBauteilUnbekannt.h"
#include "platform/CodePage.h"

#include <random>

namespace
{
CString TextAt(CZavFile& file, int n)
{
    C3DObject* p =
        static_cast<C3DObject*>(file.GetObjectList()->GetAt(file.GetObjectList()->FindIndex(n)));
    return p->GetDisplayText();
}
} // namespace

TEST_F(ZavFileTest, Utf16WithMarkIsReadAsUtf16AndWrittenBackSo)
{
    CZavFile file;
    const std::string bytes = DataFile("utf16.zav");
    ASSERT_TRUE(Load(file, bytes));
    EXPECT_TRUE(file.m_bUnicode);
    EXPECT_FLOAT_EQ(file.GetVersion(), 3.2f);
    EXPECT_EQ(file.GetHeaderLine(1), CString(L"VERSION 3.2;"));
    EXPECT_EQ(TextAt(file, 0), CString(L"TXT     \u03A9 and \u6F22\u5B57;"));
    EXPECT_EQ(Output(file), bytes);
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, Utf16TextWithoutMarkIsReadAsCodePage)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, DataFile("ansi_utf16_text.zav")));
    EXPECT_FALSE(file.m_bUnicode);
    EXPECT_EQ(file.GetLastHeaderLine(), INT_MIN);
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, LinesAreTrimmedNormalisedAndClassified)
{
    ScopedTestClasses classes({2});
    CZavFile file;
    ASSERT_TRUE(Load(file, DataFile("messy.zav")));
    // "   OG 1,2  ": trimmed, ";" appended, keyword padded to column 8.
    C3DObject* pOG = ObjectAt(file, 0);
    EXPECT_EQ(pOG->GetTyp(), 2);
    EXPECT_EQ(pOG->GetText(), CString(L"OG       1,2;"));
    // A keyword in lower case is no keyword; it is kept as read.
    EXPECT_EQ(ObjectAt(file, 1)->GetTyp(), 84);
    EXPECT_EQ(ObjectAt(file, 1)->GetDisplayText(), CString(L"og\t3;"));
    // An empty line keeps its place as an unknown record with no text.
    EXPECT_EQ(ObjectAt(file, 2)->GetTyp(), 84);
    EXPECT_EQ(ObjectAt(file, 2)->GetId(), 3u);
    EXPECT_TRUE(ObjectAt(file, 2)->GetDisplayText().IsEmpty());
    // "//" later in the text: a comment that keeps it.
    auto* pTxt = dynamic_cast<CBauteilTXT*>(ObjectAt(file, 3));
    ASSERT_NE(pTxt, nullptr);
    EXPECT_TRUE(pTxt->IsComment());
    EXPECT_EQ(pTxt->GetTextTrimmed(), CString(L"see a // b"));
    // ELA in lower case: outer side; the second ELM wins.
    EXPECT_EQ(file.GetSide(), 1);
    EXPECT_EQ(file.GetSideText(), CString(L"AUSSEN"));
    EXPECT_EQ(double(file.GetElementLength()), 6000.0);
    EXPECT_EQ(double(file.GetElementHeight()), 160.5);
    EXPECT_EQ(file.GetElementCount(), 1);
    EXPECT_EQ(file.GetHeaderLine(7), CString(L"ELM     6000,2800,160.5,1;"));
    file.DeleteContents(false);
}

// Fault mended: a comment behind a tab or "," (as an edit or a macro may
// set it) was rebuilt as "TXTA, B;", which reads back as another keyword.
TEST_F(ZavFileTest, ARebuiltCommentKeepsItsKeywordApartFromItsText)
{
    const struct
    {
        const wchar_t* line;
        const wchar_t* rebuilt;
    } cases[] = {
        {L"TXT\tA, B;", L"TXT A, B;"},
        {L"TXT,A;", L"TXT A;"},
        {L"TXT     kept;", L"TXT     kept;"},
        {L"TXT;", L"TXT;"},
        // Lines as callers hand them in: the blanks before the keyword count
        // as its run, a tab behind it is the separator, closing ";" go.
        {L"  TXT x;", L"TXT  x;"},
        {L"TXT  \t x", L"TXT  x;"},
        {L"\tTXT\ty;", L"TXT y;"},
        {L"TXT", L"TXT;"},
        {L"TXT     a;;;", L"TXT     a;"},
        {L"TXT     trailing   ;", L"TXT     trailing   ;"},
        {L"TXT     no semicolon", L"TXT     no semicolon;"},
    };
    for (const auto& c : cases)
    {
        CBauteilTXT txt(nullptr);
        txt.SetFromZavLine(CString(c.line), 0, 0);
        txt.Recalculate();
        EXPECT_EQ(txt.GetOrgString().Str(), std::wstring(c.rebuilt)) << c.line;
        const std::wstring out = txt.GetOrgString().Str();
        CZavFile file;
        ASSERT_TRUE(Load(file, "TXT     x;\r\n" + std::string(out.begin(), out.end()) + "\r\n"));
        EXPECT_NE(dynamic_cast<CBauteilTXT*>(ObjectAt(file, 1)), nullptr) << c.line;
        file.DeleteContents(false);
    }
}

// Fault mended: a deactivated ELM replaced the live header record and came
// back active on saving.
TEST_F(ZavFileTest, DeactivatedHeaderStaysADeactivatedLine)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, "ELM     6000,2800,160,1;\r\nTXT // ELM     9,9,9,9;\r\n"));
    EXPECT_EQ(double(file.GetElementLength()), 6000.0);
    EXPECT_EQ(file.GetHeaderLine(1), CString(L"ELM     6000,2800,160,1;"));
    C3DObject* p = ObjectAt(file, 0);
    EXPECT_TRUE(p->IsDeactivated());
    EXPECT_EQ(Output(file), "ELM     6000,2800,160,1;\r\nTXT // ELM     9,9,9,9;\r\n");
    file.DeleteContents(false);
}

// Fault mended: unknown records were deactivated on reading, so the first
// save turned every PRESSE record and every newer record kind into a comment.
TEST_F(ZavFileTest, UnknownRecordsAreWrittenBackAsRead)
{
    const std::string text = "PRESSE  1,2,3;\r\nNOTPRESSE 4;\r\nTxt     x;\r\nFOO 1,2\r\n"
                             "TXT // PRESSE  9;\r\nTXT // FOO;\r\n";
    CZavFile file;
    ASSERT_TRUE(Load(file, text));
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(ObjectAt(file, i)->GetTyp(), 84);
        EXPECT_FALSE(ObjectAt(file, i)->IsDeactivated()) << i;
        EXPECT_FALSE(ObjectAt(file, i)->IsDrawn()) << i;
    }
    EXPECT_TRUE(ObjectAt(file, 4)->IsDeactivated());
    EXPECT_EQ(Output(file), "PRESSE  1,2,3;\r\nNOTPRESSE 4;\r\nTxt     x;\r\nFOO 1,2;\r\n"
                            "TXT // PRESSE  9;\r\nTXT // FOO;\r\n");
    file.DeleteContents(false);
}

// Fault mended: lines longer than 9999 characters were split, and a
// comment's tail became a record of its own.
TEST_F(ZavFileTest, LongLinesAreReadWhole)
{
    std::string line =
        "TXT     " + std::string(12000, 'a') + " BOZ 1,2,3" + std::string(13000, 'b');
    CZavFile file;
    ASSERT_TRUE(Load(file, line + "\r\n"));
    ASSERT_EQ(file.GetObjectList()->GetCount(), 1);
    EXPECT_EQ(ObjectAt(file, 0)->GetTyp(), 83);
    EXPECT_EQ(Output(file), line + ";\r\n");
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, DeactivatedRecordBehindTheTextPrefix)
{
    ScopedTestClasses classes({7, 14});
    CZavFile file;
    ASSERT_TRUE(Load(file, "BT4     1,2;\r\nTXT // BOZ     5;\r\nTXT     // BOZ 6;\r\n"));
    C3DObject* pBeam = ObjectAt(file, 0);
    for (int i : {1, 2})
    {
        C3DObject* pBoz = ObjectAt(file, i);
        EXPECT_EQ(pBoz->GetTyp(), 14);
        EXPECT_TRUE(pBoz->IsDeactivated());
        EXPECT_EQ(pBoz->GetParentBauteil(), pBeam);
    }
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, MarkerLineFromTheFileIsTheFirst)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, "TXT     !* ZavEditor *! a;\r\nTXT     !* ZavEditor *! b;\r\n"));
    EXPECT_TRUE(file.m_bHasMarkerLine);
    EXPECT_EQ(static_cast<C3DObject*>(file.m_pMarkerLine), ObjectAt(file, 0));
    file.DeleteContents(false);
    EXPECT_EQ(file.m_pMarkerLine, nullptr);
    EXPECT_FALSE(file.m_bHasMarkerLine);
}

TEST_F(ZavFileTest, TheElementForgetsAMarkerLineItNoLongerHolds)
{
    // Fault: a deleted marker line stayed the element's marker; the next
    // text record that the allocator placed at its address was overwritten
    // by the save stamp.
    CZavFile file;
    ASSERT_TRUE(Load(file, "TXT     !* ZavEditor *! a;\r\nTXT     b;\r\n"));
    file.DeleteObject(ObjectAt(file, 0), false);
    EXPECT_EQ(file.m_pMarkerLine, nullptr);
    EXPECT_FALSE(file.m_bHasMarkerLine);

    // A marker line added after the last undo step goes with the undo.
    file.PushUndo();
    auto* pMarker = new CBauteilTXT(&file);
    pMarker->SetFromZavLine(CString(L"TXT     !* ZavEditor *!  stamp;"));
    file.m_pMarkerLine = pMarker;
    file.m_bHasMarkerLine = true;
    ASSERT_TRUE(file.InsertObject(10, nullptr, pMarker, nullptr, true));
    ASSERT_EQ(file.GetObjectList()->GetCount(), 2);
    file.Undo();
    ASSERT_EQ(file.GetObjectList()->GetCount(), 1);
    EXPECT_EQ(file.m_pMarkerLine, nullptr);
    EXPECT_FALSE(file.m_bHasMarkerLine);
    file.DeleteContents(false);
}

TEST(CBauteilTXT, CommentTextRebuildAndStamp)
{
    CZavFile file;
    auto* p = Adopt(file, new CBauteilTXT(&file));
    p->SetFromZavLine(CString(L"TXT     Hello world; ;"));
    EXPECT_TRUE(p->IsComment());
    EXPECT_EQ(p->GetComment(), CString(L"    Hello world; "));
    p->SetFromZavLine(CString(L"TXT     Hello world;"));
    EXPECT_EQ(p->GetTextTrimmed(), CString(L"Hello world"));
    p->Recalculate();
    EXPECT_EQ(p->GetText(), CString(L"TXT     Hello world;"));
    p->SetStampText(CString(L"!* ZavEditor *!"), CString(L"A"), CString(L"B"), CString(L"C"));
    EXPECT_EQ(p->GetComment(), CString(L"!* ZavEditor *!  A  B,  C"));
    EXPECT_TRUE(p->ContainsText(CString(L"!* ZavEditor *!")));
    EXPECT_TRUE(CBauteilTXT::IsDeactivatedLine(CString(L"TXT \t// MODUL 1;")));
    EXPECT_FALSE(CBauteilTXT::IsDeactivatedLine(CString(L"TXT see a // b;")));
    EXPECT_EQ(p->GetLayerSide(), 3);
    EXPECT_EQ(p->GetLayerNumber(), 0);
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, FileWithoutLinesIsAFailedLoadTheUserSees)
{
    CZavFile file;
    EXPECT_FALSE(Load(file, ""));
    EXPECT_TRUE(file.GetObjectList()->IsEmpty());
    ASSERT_EQ(m_sink.Boxes().size(), 1u);
    EXPECT_FALSE(file.Load(PathOf("missing.zav"), nullptr, nullptr));
    EXPECT_EQ(m_sink.Boxes().size(), 2u);
}

TEST_F(ZavFileTest, SnapshotWithoutLinesIsAnEmptyElement)
{
    CZavFile file;
    CStringList snapshot;
    EXPECT_TRUE(file.Load(PathOf("e.zav"), nullptr, &snapshot));
    EXPECT_TRUE(file.GetObjectList()->IsEmpty());
}

// Undo reloads through the path as given, not its upper-cased form, which a
// case-sensitive file system does not know.
TEST_F(ZavFileTest, LoadKeepsTheRealPath)
{
    CZavFile file;
    const CString path = Write("VERSION 3.2;\r\n", "lower.zav");
    ASSERT_TRUE(file.Load(path, nullptr, nullptr));
    EXPECT_EQ(file.GetFilePath(), path);
    EXPECT_EQ(file.GetFileTitle(), CString(L"lower"));
    EXPECT_EQ(file.GetExt(), CString(L".zav"));
    CString upper = path;
    upper.MakeUpper();
    EXPECT_EQ(file.GetPathUpper(), upper);
    EXPECT_TRUE(file.Load(path, nullptr, nullptr));
    EXPECT_EQ(file.GetLastHeaderLine(), 1);
}

// Lines of printable ASCII are read without the code page's converter: every
// line, whatever its bytes, must still read as that conversion, trimmed.
TEST_F(ZavFileTest, EveryEightBitLineReadsAsItsCodePageConversionTrimmed)
{
    const char kBytes[] = {' ',    '\t',   'A',    'z',    '0',    ';',    ',',
                           '~',    '\x7F', '\x1B', '\x0B', '\x0C', '\x01', '\x80',
                           '\x81', '\xA0', '\xE4', '\xFF', '\x8D'};
    std::mt19937 rng(46);
    std::string bytes;
    std::vector<std::string> expected;
    for (int nLine = 0; nLine < 400; ++nLine)
    {
        std::string line;
        const size_t nLength = rng() % 12;
        // Most lines printable ASCII alone, some with any byte of the set.
        const size_t nSet = nLine % 3 == 0 ? sizeof kBytes : 8;
        for (size_t i = 0; i < nLength; ++i)
            line += kBytes[rng() % nSet];
        bytes += line + (nLine % 5 == 0 ? "\r\n" : "\n");
        CString wide = ZavCodePageToWide(line);
        wide.Trim();
        expected.push_back(wide.ToUtf8());
    }
    CStringList lines;
    ASSERT_TRUE(CZavFile::ReadFileLines(Write(bytes), lines, nullptr));
    std::vector<std::string> got;
    for (POSITION pos = lines.GetHeadPosition(); pos;)
        got.push_back(lines.GetNext(pos).ToUtf8());
    EXPECT_EQ(got, expected);
}

namespace
{
// The lines ReadFileLines gives of the file, as UTF-8.
std::vector<std::string> ReadLinesUtf8(const CString& path)
{
    CStringList lines;
    std::vector<std::string> got;
    if (!CZavFile::ReadFileLines(path, lines, nullptr))
        return got;
    for (POSITION pos = lines.GetHeadPosition(); pos;)
        got.push_back(lines.GetNext(pos).ToUtf8());
    return got;
}
} // namespace

// Long lines are tested eight bytes at a time: any byte at any place of a
// line, and every kind of line end, must still read as the conversion.
TEST_F(ZavFileTest, LongLinesWithAnOddByteAnywhereReadAsTheirConversion)
{
    const char kOdd[] = {'\t', '\x7F', '\x1F', '\x0B', '\x01', '\x80', '\xE4', '\xFF', '\x8D'};
    const char* const kEnds[] = {"\n", "\r\n", "\r", "\r\r\n"};
    std::mt19937 rng(4646);
    std::vector<std::string> contents;
    for (int nLine = 0; nLine < 600; ++nLine)
    {
        std::string line(rng() % 41, ' ');
        for (char& c : line)
            c = static_cast<char>(0x20 + rng() % 95);
        if (!line.empty() && nLine % 2 == 0)
            line[rng() % line.size()] = kOdd[rng() % sizeof kOdd];
        contents.push_back(line);
    }
    std::string bytes;
    std::vector<std::string> expected;
    for (size_t i = 0; i < contents.size(); ++i)
    {
        // A lone CR before an empty line would join that line's LF.
        const bool bNextEmpty = i + 1 < contents.size() && contents[i + 1].empty();
        bytes += contents[i] + kEnds[rng() % (bNextEmpty ? 2 : 4)];
        CString wide = ZavCodePageToWide(contents[i]);
        wide.Trim();
        expected.push_back(wide.ToUtf8());
    }
    EXPECT_EQ(ReadLinesUtf8(Write(bytes)), expected);
}
