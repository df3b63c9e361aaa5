// Replays the fuzz seed corpus through the round-trip property: writing what
// was read from a written file gives the same bytes again.
#include "ZavTestHelpers.h"

#include "zavfile/ZavRoundTrip.h"

TEST_F(ZavFileTest, CorpusRoundTripIsStable)
{
    const std::filesystem::path corpus = std::filesystem::path(ZAV_TEST_DATA) / "fuzz" / "corpus";
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
    {
        const std::string once = ZavReadWrite(ReadBytes(entry.path()), m_dir.string());
        const std::string twice = ZavReadWrite(once, m_dir.string());
        EXPECT_EQ(twice, once) << entry.path();
        ++nFiles;
    }
    EXPECT_GT(nFiles, 0);
}
