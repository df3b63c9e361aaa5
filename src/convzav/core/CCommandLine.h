// The converter's command line: a BTL file, optionally the members per file
// and the word POSITION (any case). With an existing file as first argument
// the converter runs once without a window.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class CCommandLine
{
public:
    // astrArgs are the arguments after the program name, bytes as given.
    // True when command-line mode applies (the first names an existing file).
    bool ReadCommandLine(const std::vector<std::string>& astrArgs);

    // One run from the command line: messages go to err; the result is the
    // process's exit code, 0 when every file was written.
    int RunBatch(std::ostream& err) const;

    bool IsCommandLine() const { return m_bCommandLine; }
    bool IsSamePosition() const { return m_bSamePosition; }
    const std::string& GetImportFile() const { return m_strImportFile; }
    // The count field's text: the second argument in command-line mode,
    // else the window's default "10".
    const std::string& GetCountText() const { return m_strCountText; }

private:
    bool m_bCommandLine = false;
    bool m_bSamePosition = false;
    std::string m_strImportFile;
    std::string m_strCountText = "10";
};
