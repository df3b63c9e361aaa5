// The names of the ZAV files that the converter writes for a BTL file.
// Shared by the converter, which writes the files, and by the editor's
// Import, which opens the first one: both must agree on the rule, and the
// platform layer is the one library below both.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

enum class EZavNameCase
{
    Keep,  // the converter: the BTL name's case as it stands
    Upper, // the name upper-cased (ASCII letters), as a case-insensitive
           // file system shows it to a caller that upper-cases its paths
};

// File name of file nFile (1, 2, ...): the BTL file's name without folder,
// every "." replaced by "_", then nFile in decimal and ".ZAV":
// WAND.BTL -> WAND_BTL1.ZAV, a.b.btl -> a_b_btl1.ZAV.
std::string ZavOutputFileName(std::string_view strBtlFileName, int nFile,
                              EZavNameCase eCase = EZavNameCase::Keep);

// Path of file nFile: the export folder (empty: relative to the working
// folder) joined with ZavOutputFileName of the BTL path's file name.
// The editor's Import passes the BTL file's folder as export folder, since
// it starts the converter there without an export folder, and n = 1.
std::filesystem::path ZavOutputPath(const std::filesystem::path& exportFolder,
                                    const std::filesystem::path& btlPath, int nFile,
                                    EZavNameCase eCase = EZavNameCase::Keep);
