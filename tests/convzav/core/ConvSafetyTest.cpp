// The converter in folders that others can write and on BTL files it cannot
// trust: its output is written like the editor's save, and the bounds on
// the input (size, negative dimensions, a wall over 100 m) hold before the
// members are made.
#include "convzav/core/CBtlReader.h"
#include "convzav/core/CConvFrontend.h"
#include "convzav/core/CConvRun.h"
#include "convzav/core/CZavWriter.h"
#include "convzav/core/ZavOutputName.h"

#include "ConvTestUtil.h"

#include <gtest/gtest.h>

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

CConvResult RunOn(const convtest::CTempFolder& temp, const std::string& strBtl, int nPerFile)
{
    convtest::WriteBytes(temp.Path() / "w.btl", strBtl);
    CConvSettings settings;
    settings.m_importPath = temp.Path() / "w.btl";
    settings.m_exportFolder = temp.Path();
    settings.m_nPartsPerFile = nPerFile;
    settings.m_bCommandLine = true;
    CConvFrontend frontend;
    return CConvRun::Run(settings, frontend);
}

const std::string kOneMember =
    "BTL V10.2\n" + MemberLines("ST 1", "A:  1 P01:   48000 P02:     600");
} // namespace

// Mended: the output was written through a link planted under its fixed
// temporary name or its own name, a read-only output was replaced, and a
// hard-linked output overwrote the other name.
TEST(ConvSafety, OutputIsNeverWrittenThroughAPlantedName)
{
    const struct
    {
        const char* name;
        std::function<void(const fs::path& out, const fs::path& victim)> plant;
        CConvResult::EStatus status;
    } cases[] = {
        {"link at the temporary name",
         [](const fs::path& out, const fs::path& v) {
             fs::create_symlink(v, out.string() + ".tmp");
         },
         CConvResult::EStatus::Written},
        {"link at the output name",
         [](const fs::path& out, const fs::path& v) { fs::create_symlink(v, out); },
         CConvResult::EStatus::Written},
        {"hard link at the output name",
         [](const fs::path& out, const fs::path& v) { fs::create_hard_link(v, out); },
         CConvResult::EStatus::Written},
        {"read-only output",
         [](const fs::path& out, const fs::path&) {
             convtest::WriteBytes(out, "old");
             chmod(out.c_str(), 0444);
         },
         CConvResult::EStatus::Failed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        convtest::CTempFolder temp;
        const fs::path victim = temp.Path() / "victim.txt";
        const fs::path out = ZavOutputPath(temp.Path(), temp.Path() / "w.btl", 1);
        convtest::WriteBytes(victim, "secret");
        c.plant(out, victim);
        const CConvResult result = RunOn(temp, kOneMember, 10);
        EXPECT_EQ(result.m_eStatus, c.status) << result.m_strMessage;
        EXPECT_EQ(convtest::ReadBytes(victim), "secret");
        EXPECT_FALSE(fs::is_symlink(out));
        if (c.status == CConvResult::EStatus::Written)
            EXPECT_NE(convtest::ReadBytes(out).find("\r\nLS "), std::string::npos);
        else
        {
            EXPECT_EQ(convtest::ReadBytes(out), "old");
            EXPECT_NE(result.m_strMessage.find("read-only"), std::string::npos)
                << result.m_strMessage;
        }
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
