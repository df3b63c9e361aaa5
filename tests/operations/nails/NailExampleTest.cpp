// The example element, read with the real beam and board classes, and the
// fuzz seed of the nail records, read with stand-in hosts.
#include "NailTestSupport.h"

#include "zavfile/ZavRoundTrip.h"

#include <gtest/gtest.h>

TEST_F(ZavFileTest, ExampleElementRoundTripsWithNailRecords)
{
    const std::string bytes =
        ReadBytes(std::filesystem::path(ZAV_TEST_DATA) / ".." / "examples" / "wall.zav");
    CZavFile file;
    ASSERT_TRUE(Load(file, bytes));
    EXPECT_EQ(All<CNR>(file, ZavTyp::kNR).size(), 1u);
    EXPECT_EQ(All<CNBR>(file, ZavTyp::kNBR).size(), 3u);
    EXPECT_EQ(All<CMPL>(file, ZavTyp::kMPL).size(), 1u);
    EXPECT_EQ(All<CNC>(file, ZavTyp::kNC).size(), 2u);
    EXPECT_EQ(Output(file), bytes);
    file.DeleteContents(false);
}

TEST_F(NailFileTest, NailSeedRoundTripIsStable)
{
    const std::string seed =
        ReadBytes(std::filesystem::path(ZAV_TEST_DATA) / "fuzz" / "corpus" / "seed-nails");
    ASSERT_FALSE(seed.empty());
    const std::string once = ZavReadWrite(seed, m_dir.string());
    EXPECT_NE(once.find("MPL      1250,0,1250,80,0,3;"), std::string::npos)
        << "the reader's blank is kept";
    EXPECT_EQ(ZavReadWrite(once, m_dir.string()), once);
}
