// The converter in folders that others can write and on BTL files it cannot
// trust: its output is written like the editor's save, and the bounds on
// the input (size, negative dimensions, a wall over 100 m) hold before the
// members are made.
#include "convzav/core/CBtlReader.h"
#include "convzav/core/CConvFrontend.h"
#include "convzav/core/CConvRun.h"
#include "convzav/core/CZavWriter.h"
#include "convzav/core/ConvLimits.h"

#include "ConvTestUtil.h"
#include "platform/PrivateProfile.h"
#include "platform/ZavOutputName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
// One member line pair: key line and data line.
std::string MemberLines(const std::string& strName, const std::string& strData)
{
    return "6-001-1 " + strName + "\n" + strData + "\n";
}

CConvResult RunOn(const convtest::CTempFolder& temp, const std::string& strBtl, int nPerFile,
                  int nMaxFiles = 0, bool bSamePosition = false)
{
    convtest::WriteBytes(temp.Path() / "w.btl", strBtl);
    CConvSettings settings;
    settings.m_importPath = temp.Path() / "w.btl";
    settings.m_exportFolder = temp.Path();
    settings.m_nPartsPerFile = nPerFile;
    settings.m_nMaxFiles = nMaxFiles;
    settings.m_bSamePosition = bSamePosition;
    settings.m_bCommandLine = true;
    CConvFrontend frontend;
    return CConvRun::Run(settings, frontend);
}

const std::string kOneMember =
    "BTL V10.2\n" + MemberLines("ST 1", "A:  1 P01:   48000 P02:     600");
} // namespace

// Mended: the output was written through a link planted under its fixed
// temporary name or its own name, a read-only output was replaced, and a
// hard-linked output overwrote the other name. An output that cannot be
// written is told in German to the end; the causes read "... kann nicht
// geschrieben werden: is a folder" before.
TEST(ConvSafety, OutputIsNeverWrittenThroughAPlantedName)
{
    const struct
    {
        const char* name;
        std::function<void(const fs::path& out, const fs::path& victim)> plant;
        const char* pszCause; // nullptr: written
    } cases[] = {
        {"link at the temporary name",
         [](const fs::path& out, const fs::path& v) {
             fs::create_symlink(v, out.string() + ".tmp");
         },
         nullptr},
        {"link at the output name",
         [](const fs::path& out, const fs::path& v) { fs::create_symlink(v, out); }, nullptr},
        {"hard link at the output name",
         [](const fs::path& out, const fs::path& v) { fs::create_hard_link(v, out); }, nullptr},
        {"read-only output",
         [](const fs::path& out, const fs::path&) {
             convtest::WriteBytes(out, "old");
             chmod(out.c_str(), 0444);
         },
         "sie ist schreibgeschützt"},
        {"folder at the output name",
         [](const fs::path& out, const fs::path&) { fs::create_directory(out); },
         "sie ist ein Ordner"},
        {"FIFO at the output name",
         [](const fs::path& out, const fs::path&) { ASSERT_EQ(mkfifo(out.c_str(), 0600), 0); },
         "sie ist keine reguläre Datei"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        convtest::CTempFolder temp;
        const fs::path victim = temp.Path() / "victim.txt";
        const fs::path out = ZavOutputPath(temp.Path(), temp.Path() / "w.btl", 1);
        convtest::WriteBytes(victim, "secret");
        c.plant(out, victim);
        const fs::file_type planted = fs::symlink_status(out).type();
        const CConvResult result = RunOn(temp, kOneMember, 10);
        EXPECT_EQ(result.m_eStatus,
                  c.pszCause ? CConvResult::EStatus::Failed : CConvResult::EStatus::Written)
            << result.m_strMessage;
        EXPECT_EQ(convtest::ReadBytes(victim), "secret");
        EXPECT_FALSE(fs::is_symlink(out));
        if (!c.pszCause)
        {
            EXPECT_NE(convtest::ReadBytes(out).find("\r\nLS "), std::string::npos);
            continue;
        }
        EXPECT_EQ(fs::symlink_status(out).type(), planted) << "the output name stays as it was";
        if (planted == fs::file_type::regular)
        {
            EXPECT_EQ(convtest::ReadBytes(out), "old");
        }
        EXPECT_EQ(result.m_strMessage,
                  "Die Datei " + out.string() + " kann nicht geschrieben werden: " + c.pszCause);
    }
}

// Mended: the copies of A were made before the 100 m check (gigabytes for
// a small BTL), negative widths shortened the wall past the check, and an
// input of any size was read whole.
TEST(ConvSafety, BoundsHoldBeforeTheMembersAreMade)
{
    const std::string kHeader = "BTL V10.2\n";
    const struct
    {
        const char* name;
        std::string btl;
        const char* message;
    } cases[] = {
        {"a wall over 100 m from the copies of one line",
         kHeader + MemberLines("ST 1", "A:999 P01:   48000 P02:  600000"), "100m"},
        {"a wall over 100 m in the second file",
         kHeader + MemberLines("ST 1", "A:  2 P01:   48000 P02:  499000") +
             MemberLines("ST 2", "A:  3 P01:   48000 P02:  500000"),
         "100m"},
        {"a negative width, named by its line",
         kHeader + MemberLines("ST 1", "A:  1 P01:   48000 P02:     600") +
             MemberLines("ST 2", "A:  5 P01:   48000 P02:  -99990"),
         "Zeile 5"},
        {"a negative length", kHeader + MemberLines("ST 1", "A:  1 P01:     -10 P02:     600"),
         "Zeile 3"},
        // Mended: its file was written, and the editor refused to open it
        // for its LS line of more than a million characters.
        {"a member name longer than the editor reads in a line",
         kHeader + MemberLines("ST 1", "A:  1 P01:   48000 P02:     600") +
             MemberLines(std::string(CBtlReader::kMaxNameLength + 1, 'N'),
                         "A:  1 P01:   48000 P02:     600"),
         "Zeile 5"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        convtest::CTempFolder temp;
        const CConvResult result = RunOn(temp, c.btl, 2);
        EXPECT_EQ(result.m_eStatus, CConvResult::EStatus::Refused);
        EXPECT_NE(result.m_strMessage.find(c.message), std::string::npos) << result.m_strMessage;
        EXPECT_TRUE(result.m_astrWritten.empty());

        TarrEZBtl list;
        CBtlReader reader(list);
        reader.SetPartsPerFile(2);
        reader.ReadText(c.btl);
        EXPECT_TRUE(reader.IsRefused());
        EXPECT_LE(list.size(), 2u) << "no copies made past the refused line";
    }
    convtest::CTempFolder temp;
    const CConvResult longest = RunOn(
        temp,
        kHeader + MemberLines(std::string(CBtlReader::kMaxNameLength, 'N'), "A:  1 P01:   48000"),
        2);
    EXPECT_EQ(longest.m_eStatus, CConvResult::EStatus::Written) << longest.m_strMessage;
}

TEST(ConvSafety, InputLargerThanTheBoundIsNotRead)
{
    convtest::CTempFolder temp;
    const fs::path input = temp.Path() / "big.btl";
    convtest::WriteBytes(input, kOneMember);
    fs::resize_file(input, CBtlReader::kMaxFileBytes + 1); // sparse: nothing to write
    TarrEZBtl list;
    CBtlReader reader(list);
    std::string strError;
    EXPECT_FALSE(reader.ReadFile(input, strError));
    EXPECT_NE(strError.find("larger than"), std::string::npos) << strError;
    EXPECT_TRUE(list.empty());
}

namespace
{
// The files in the folder besides the BTL file.
size_t ZavFilesIn(const fs::path& folder)
{
    size_t n = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        n += entry.path().filename() != "w.btl";
    return n;
}
} // namespace

// Mended: 94 bytes of BTL wrote 999 files with one member per file; a run
// that would write more files than a run may is refused before any file.
TEST(ConvSafety, FilesOfOneRunAreBounded)
{
    const std::string kCopies =
        "BTL V10.2\n" + MemberLines("ST 1", "A:999 P01:   48000 P02:     600");
    const std::string kNine =
        "BTL V10.2\n" + MemberLines("ST 1", "A:  9 P01:   48000 P02:     600");
    EXPECT_GE(ConvLimits::MaxFilesPerRun(), 100) << "room for any real element";
    EXPECT_LE(ConvLimits::MaxFilesPerRun(), 999) << "the 94-byte file stays refused";
    const struct
    {
        const char* name;
        const std::string& btl;
        int nPerFile, nMaxFiles;
        bool bSamePosition;
        size_t nFiles; // 0: refused
    } cases[] = {
        {"999 copies, one per file, the default bound", kCopies, 1, 0, false, 0},
        {"999 copies on one position", kCopies, 1, 0, true, 1},
        {"nine files, nine allowed", kNine, 1, 9, false, 9},
        {"nine files, eight allowed", kNine, 1, 8, false, 0},
        {"nine members, two per file, four allowed", kNine, 2, 4, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        convtest::CTempFolder temp;
        const CConvResult result = RunOn(temp, c.btl, c.nPerFile, c.nMaxFiles, c.bSamePosition);
        EXPECT_EQ(ZavFilesIn(temp.Path()), c.nFiles);
        EXPECT_EQ(result.m_astrWritten.size(), c.nFiles);
        if (c.nFiles > 0)
            continue;
        EXPECT_EQ(result.m_eStatus, CConvResult::EStatus::Refused);
        EXPECT_NE(result.m_strMessage.find("MaxFilesPerRun"), std::string::npos)
            << result.m_strMessage;
    }
    // The reader refuses the line whose copies begin a file too many before
    // it makes them.
    TarrEZBtl list;
    CBtlReader reader(list);
    reader.SetPartsPerFile(1);
    reader.SetMaxFiles(8);
    reader.ReadText(kNine);
    EXPECT_TRUE(reader.IsRefused());
    EXPECT_TRUE(list.empty());
}

// The writer refuses a list that gives more files than allowed before it
// writes the first, also when no reader laid the list out.
TEST(ConvSafety, WriterRefusesMoreFilesThanARunMayWrite)
{
    convtest::CTempFolder temp;
    TstcEZBtl member;
    member.m_strName = "ST1";
    member.m_nLength = member.m_nWidth = member.m_nHeight = 100;
    const TarrEZBtl list(5, member);
    CConvSettings settings;
    settings.m_importPath = temp.Path() / "w.btl";
    settings.m_exportFolder = temp.Path();
    settings.m_nPartsPerFile = 1;
    settings.m_nMaxFiles = 4;
    settings.m_bCommandLine = true;
    CConvFrontend frontend;
    CZavWriter writer(list, settings, frontend);
    std::vector<std::string> astrWritten;
    std::string strMessage;
    EXPECT_EQ(writer.WriteZavFiles(astrWritten, strMessage), CZavWriter::EResult::Refused);
    EXPECT_NE(strMessage.find("mehr als 4 ZAV-Dateien"), std::string::npos) << strMessage;
    EXPECT_TRUE(astrWritten.empty());
    EXPECT_TRUE(fs::is_empty(temp.Path()));
}

// The bound is the key MaxFilesPerRun of section General of ConvZAV.INI in
// the program's folder; a missing, zero or negative value is the default.
TEST(ConvSafety, MaxFilesPerRunComesFromTheConverterIni)
{
    convtest::CTempFolder temp;
    const char* pszOld = std::getenv("ZAV_PROGRAM_DIR");
    const std::string strOld = pszOld ? pszOld : "";
    setenv("ZAV_PROGRAM_DIR", temp.Path().c_str(), 1);
    const std::wstring ini = ConvLimits::IniPath();
    EXPECT_EQ(fs::path(ini), temp.Path() / "ConvZAV.INI");
    EXPECT_EQ(ConvLimits::MaxFilesPerRun(), ConvLimits::kDefaultMaxFilesPerRun);
    const struct
    {
        const wchar_t* value;
        int n;
    } cases[] = {{L"7", 7}, {L"0", 300}, {L"-5", 300}, {L"x", 300}};
    for (const auto& c : cases)
    {
        WritePrivateProfileString(ConvLimits::kGeneral, ConvLimits::kMaxFilesPerRun, c.value,
                                  ini.c_str());
        EXPECT_EQ(ConvLimits::MaxFilesPerRun(), c.n);
    }
    WritePrivateProfileString(ConvLimits::kGeneral, ConvLimits::kMaxFilesPerRun, L"2", ini.c_str());
    const std::string kThree =
        "BTL V10.2\n" + MemberLines("ST 1", "A:  3 P01:   48000 P02:     600");
    const CConvResult result = RunOn(temp, kThree, 1);
    EXPECT_EQ(result.m_eStatus, CConvResult::EStatus::Refused) << result.m_strMessage;
    EXPECT_EQ(ZavFilesIn(temp.Path()), 1u) << "the INI file alone";
    if (pszOld)
        setenv("ZAV_PROGRAM_DIR", strOld.c_str(), 1);
    else
        unsetenv("ZAV_PROGRAM_DIR");
}
