// CElementText: name lists by index, the cached frequent text, and names
// prepared for display.
#include "core/CElementText.h"
#include "platform/PrivateProfile.h"

#include "ProgramFolderFixture.h"

namespace
{
using ElementText = ProgramFolderTest;

TEST_F(ElementText, FrequentTextIsReadOnceForTheSameFileAndSection)
{
    WriteProgramFile("a.INI", "[Sprache]\r\n8243=Unbekannt\r\n50=Brett\r\n");
    WriteProgramFile("b.INI", "[Sprache]\r\n50=Board\r\n");
    const CString a = (ProgramDir() + L"a.INI").c_str();
    const CString b = (ProgramDir() + L"b.INI").c_str();
    CElementText texts(a, L"Sprache", 105, 3, 3);
    EXPECT_EQ(texts.GetText(8243).Str(), L"Unbekannt");
    WritePrivateProfileString(L"Sprache", L"8243", L"Changed", a);
    EXPECT_EQ(texts.GetText(8243).Str(), L"Unbekannt"); // not read again

    // Another file in between moves the cache key: the first file is read anew.
    texts.SetFile(b);
    EXPECT_EQ(texts.GetText(50).Str(), L"Board");
    texts.SetFile(a);
    EXPECT_EQ(texts.GetText(8243).Str(), L"Changed");
    EXPECT_EQ(texts.GetText(51).Str(), L""); // no fallback to other languages
}

TEST_F(ElementText, NamesByIndex)
{
    WriteProgramFile(
        "n.INI", "[Sprache]\r\n1=  Nagel\tReihe::\r\n2=\"Reihe: \"\r\n3=   \r\n4=Obergurt:\r\n");
    CElementText texts((ProgramDir() + L"n.INI").c_str(), L"Sprache", 105, 3, 3);
    texts.SetName1(60, 1);
    texts.SetName1(61, 2);
    texts.SetName1(62, 3);
    texts.SetName1(2, 4);
    texts.SetName1(200, 4); // outside the list: nothing happens
    texts.SetName2(3, 4);
    texts.SetName3(4, 4);
    EXPECT_EQ(texts.GetName(60).Str(), L"Nagel_Reihe");
    EXPECT_EQ(texts.GetName(61).Str(), L"Reihe:");
    EXPECT_EQ(texts.GetName(62).Str(), L"");
    EXPECT_EQ(texts.GetName(2).Str(), L"Obergurt");
    EXPECT_EQ(texts.GetName(105).Str(), L"");
    // Mended: an index outside the list read past it.
    EXPECT_EQ(texts.GetName(106).Str(), L"");
    EXPECT_EQ(texts.GetName(-1).Str(), L"");
    texts.ResetLists();
    EXPECT_EQ(texts.GetName(60).Str(), L"");
}
} // namespace
