// The names of the converter's output files, which the editor's Import
// predicts: dots to "_", the file number, ".ZAV", and the export folder.
#include "platform/ZavOutputName.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(ZavOutputName, FileNamesAndPaths)
{
    EXPECT_EQ(ZavOutputFileName("WAND.BTL", 1), "WAND_BTL1.ZAV");
    EXPECT_EQ(ZavOutputFileName("a.b.btl", 12), "a_b_btl12.ZAV");
    EXPECT_EQ(ZavOutputFileName("wand.btl", 1, EZavNameCase::Upper), "WAND_BTL1.ZAV");
    EXPECT_EQ(ZavOutputPath("", "/x/y/WAND.BTL", 2), fs::path("WAND_BTL2.ZAV"));
    // Fault: the export folder used to be concatenated without a separator.
    EXPECT_EQ(ZavOutputPath("/out", "/x/y/WAND.BTL", 1), fs::path("/out/WAND_BTL1.ZAV"));
    EXPECT_EQ(ZavOutputPath("/out/", "WAND.BTL", 1), fs::path("/out/WAND_BTL1.ZAV"));
}
