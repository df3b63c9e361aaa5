// Helpers of the converter tests: fixture paths, whole-file reads and a
// temporary folder that removes itself.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace convtest
{

// Gives the tests the bytes of fixture files and a scratch folder of their own. Both ReadBytes and
// WriteBytes work in binary mode, so line endings compare byte for byte. CTempFolder builds its
// name from the process id and a counter, clears leftovers of that name, and deletes the whole
// tree when it is destroyed.
inline std::filesystem::path DataPath(const std::string& strName)
{
    return std::filesystem::path(ZAV_TEST_DATA) / "convzav" / "data" / strName;
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& strText)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << strText;
}

class CTempFolder
{
public:
    CTempFolder()
    {
        static int s_nCount = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("convzav_test_" + std::to_string(::getpid()) + "_" + std::to_string(++s_nCount));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~CTempFolder()
    {
        std::error_code ec;
        // The error_code overload reports a failed removal in ec; an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace convtest
