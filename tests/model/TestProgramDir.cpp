// Every test process gets a program folder of its own, so that the INI
// files the element writes never touch the build tree or another process.
#include "core/CTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
class ProgramDirEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        char templ[] = "/tmp/zav-element-XXXXXX";
        if (const char* p = mkdtemp(templ))
        {
            m_dir = p;
            setenv("ZAV_PROGRAM_DIR", p, 1);
            CTools::ResetStoredPaths();
        }
    }
    void TearDown() override
    {
        if (!m_dir.empty())
        {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
    }

private:
    std::string m_dir;
};

const auto* s_pEnvironment = ::testing::AddGlobalTestEnvironment(new ProgramDirEnvironment);
} // namespace
