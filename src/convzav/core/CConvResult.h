// The outcome of one conversion run and the texts that report it.
#pragma once

#include <string>
#include <vector>

struct CConvResult
{
    enum class EStatus
    {
        Written,   // every file written
        NoMembers, // the BTL file holds no readable member: nothing written
        Declined,  // the operator declined to overwrite: nothing written
        Refused,   // the input cannot be converted (m_strMessage)
        Failed,    // an I/O error ended the run (m_strMessage)
    };

    EStatus m_eStatus = EStatus::Failed;
    std::string m_strMessage;                   // why the run was refused or failed
    std::vector<std::string> m_astrWritten;     // paths of this run's files, in order written
    std::vector<int> m_anUnreadableLines;       // BTL lines skipped (1-based)
    std::vector<std::string> m_astrLostMembers; // members without a data line

    // The list of written files as the window shows it, followed by the
    // note on skipped lines and members when there are any.
    std::string SummaryText() const;
    // The note on skipped lines and members; empty when nothing was skipped.
    std::string SkippedText() const;
};
