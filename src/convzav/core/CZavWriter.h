// Writer of the ZAV files of a run: each file holds a comment block, the
// element header, an EZST line naming the BTL file and one LS record with a
// position comment per member copy, N members per file. Files appear only
// complete: each is written beside its target and then renamed onto it.
#pragma once

#include "convzav/core/CConvSettings.h"
#include "convzav/core/TstcEZBtl.h"

#include <cstdint>
#include <string>
#include <vector>

class CConvFrontend;

class CZavWriter
{
public:
    enum class EResult
    {
        Written,
        Refused,
        Failed
    };

    struct CElementSize
    {
        std::int64_t m_nMaxLength = 0; // mm
        std::int64_t m_nYExtent = 0;   // mm, widths plus the gaps
        std::int64_t m_nMaxHeight = 0; // mm
    };

    static constexpr int kGap = 200;                    // mm between two members in y
    static constexpr std::int64_t kMaxYExtent = 100000; // mm: a wall of at most 100 m
    static constexpr const char* kTooHigh =
        "Die Wand wird über 100m hoch. Bitte begrenzen Sie die Anzahl der Bauteile.";

    // Refuses a run that would write more than nMaxFiles files.
    static std::string TooManyFilesText(int nMaxFiles);

    // The list, settings and frontend are not owned and must outlive the writer.
    CZavWriter(const TarrEZBtl& list, const CConvSettings& settings, CConvFrontend& frontend);

    // Writes every file; appends each finished file's path to astrWritten.
    // Refused: the operator declined to overwrite, or the element is too
    // long or would take more files than the settings' m_nMaxFiles (when
    // set), before any file is written (strMessage set); Failed: an I/O
    // error (strMessage set).
    EResult WriteZavFiles(std::vector<std::string>& astrWritten, std::string& strMessage);

    int GetFileCount() const;
    CElementSize GetElementSize(int nFile) const;
    // The complete text of file nFile (1-based) with CR LF line ends.
    std::string BuildFile(int nFile);

    // Refuses a BTL file name that the EZST line cannot carry as it stands.
    static bool IsEzstName(const std::string& strName);

private:
    void WriteElementHeader(std::string& strOut, int nFile) const;
    void WriteHeaderComment(std::string& strOut) const;
    void WritePartLines(std::string& strOut, int nFile);
    void WriteLsLine(std::string& strOut, const TstcEZBtl& member, std::int64_t nY) const;
    bool CheckSizes(std::string& strMessage) const;

    const TarrEZBtl& m_list;         // not owned
    const CConvSettings& m_settings; // not owned
    CConvFrontend& m_frontend;       // not owned
    std::string m_strBtlName;        // BTL file name without folder
    std::string m_strOutputName;     // current output file name
};
