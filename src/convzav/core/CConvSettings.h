// What one conversion run takes from the window or the command line.
#pragma once

#include <array>
#include <filesystem>
#include <string>

struct CConvSettings
{
    std::filesystem::path m_importPath;   // the BTL file
    std::filesystem::path m_exportFolder; // empty: the working folder
    int m_nPartsPerFile = 10;             // members per ZAV file, at least 1 to run
    int m_nMaxFiles = 0;                  // ZAV files one run may write; 0: the setting
    bool m_bSamePosition = false;         // identical members share one position
    bool m_bCommandLine = false;          // no questions, no pacing
    // Header texts Edit1 to Edit7: project number, project, place, editor,
    // customer number, customer name, element designation (ELB).
    std::array<std::string, 7> m_astrHeader{"", "", "", "", "", "", "INNENWAND"};
};
