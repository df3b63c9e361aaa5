// Reader of the single-member subset of a BTL file: every key line
// "6-001-1" and the one line after it, from which the member count, the
// three dimensions and P09 become member records. Every other line is
// passed over. Lines that are dropped are counted and named, so that the
// run can tell the operator.
#pragma once

#include "convzav/core/TstcEZBtl.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CBtlReader
{
public:
    // The reader appends to rList; the list is owned by the caller.
    explicit CBtlReader(TarrEZBtl& rList);

    // Same-position mode: a member with count A becomes one record with
    // A - 1 extra copies instead of A records. Applies to lines read later.
    void SetSamePosition(bool bSamePosition) { m_bSamePosition = bSamePosition; }

    // The members per output file, so that a wall the writer would refuse
    // (over 100 m) is refused while reading, before its copies are made;
    // 0: not checked here.
    void SetPartsPerFile(int nPartsPerFile) { m_nPartsPerFile = nPartsPerFile; }
    // The files one run may write, so that a run that would write more is
    // refused while reading, before any file is written; 0: not checked.
    void SetMaxFiles(int nMaxFiles) { m_nMaxFiles = nMaxFiles; }

    // Reads the file (a regular file of at most kMaxFileBytes) and runs the
    // reading loop; false with strError set when the file cannot be opened
    // or read, or the reading was refused (IsRefused).
    bool ReadFile(const std::filesystem::path& path, std::string& strError);
    static constexpr std::uint64_t kMaxFileBytes = 64ull << 20;

    // The longest member name: its LS line stays within the longest line
    // the editor reads by default (1,048,576 characters).
    static constexpr std::size_t kMaxNameLength = 1000000;

    // Whether the reading stopped at a member the run must refuse: a
    // negative dimension or a name longer than kMaxNameLength (the message
    // names the line), a wall over 100 m or more files than a run may
    // write.
    bool IsRefused() const { return !m_strRefusal.empty(); }
    const std::string& GetRefusal() const { return m_strRefusal; }

    // The reading loop over a whole file's text (LF or CR LF line ends).
    void ReadText(std::string_view strText);

    // A member key line: sets the current member name and returns true.
    bool IsPartLine(std::string_view strLine);

    // Turns one data line into member records; false when a value does not
    // read as a whole number (the line then adds nothing).
    bool ReadPartData(std::string_view strLine);

    // The value after the first occurrence of strKey in the line; 0 when the
    // key is missing or nothing follows it; false when the piece of 3 or 8
    // characters after the key is not a whole number.
    static bool GetKeyValue(std::string_view strLine, std::string_view strKey,
                            std::int32_t& nValue);

    // A value in tenths of a millimetre as millimetre text with one decimal.
    static std::string FormatTenths(std::int32_t nTenths);

    const std::string& GetMemberName() const { return m_strMemberName; }

    // Data lines skipped because a value was not a whole number (1-based
    // line numbers), and members whose data line was missing or was itself
    // a key line (their names).
    const std::vector<int>& GetUnreadableLines() const { return m_anUnreadableLines; }
    const std::vector<std::string>& GetLostMembers() const { return m_astrLostMembers; }

private:
    void ReadMemberData(std::string_view strDataLine, int nDataLine);
    // Refuses a member with a negative dimension, a name too long for the
    // editor or copies that would take a file's wall over 100 m.
    bool MayAdd(const TstcEZBtl& member, std::int32_t nCopies);
    // Lays nCopies members of the width out as the writer does, file by
    // file; false when a file's wall passes 100 m or the files pass the
    // most a run may write (m_strRefusal then set).
    bool LayOut(std::int64_t nWidth, std::int32_t nCopies);

    TarrEZBtl& m_rList; // not owned
    bool m_bSamePosition = false;
    std::string m_strMemberName; // name of the last key line read
    std::vector<int> m_anUnreadableLines;
    std::vector<std::string> m_astrLostMembers;
    std::string m_strRefusal; // why the reading stopped; empty: it did not
    int m_nLine = 0;          // 1-based number of the data line being read
    int m_nPartsPerFile = 0;
    int m_nMaxFiles = 0;
    int m_nFiles = 0;           // files begun by the layout
    int m_nInFile = 0;          // members in the file being laid out
    std::int64_t m_nExtent = 0; // its wall's extent in y, mm
};
