// A temporary program folder and Windows folder for the INI-backed helpers:
// the environment points the platform at them and the paths CTools keeps
// per run are forgotten before and after each test.
#pragma once

#include "core/CTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zavcore-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_program = m_root / "program";
        m_windows = m_root / "windows";
        std::filesystem::create_directories(m_program);
        std::filesystem::create_directories(m_windows);
        setenv("ZAV_PROGRAM_DIR", m_program.c_str(), 1);
        setenv("ZAV_WINDOWS_DIR", m_windows.c_str(), 1);
        setenv("ZAV_PROGRAM_NAME", "ZavEditor", 1);
        CTools::ResetStoredPaths();
    }

    void TearDown() override
    {
        CTools::ResetStoredPaths();
        unsetenv("ZAV_PROGRAM_NAME");
        unsetenv("ZAV_PROGRAM_DIR");
        unsetenv("ZAV_WINDOWS_DIR");
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // Writes a file of the program folder (bytes as given).
    void WriteProgramFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_program / name, std::ios::binary) << bytes;
    }

    std::wstring ProgramDir() const { return m_program.wstring() + L"/"; }

    std::filesystem::path m_root;
    std::filesystem::path m_program;
    std::filesystem::path m_windows;
};
