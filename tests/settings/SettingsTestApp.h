// The settings tests' application (Qt's offscreen platform) and a program
// folder of each test's own, where the editor INI and the language files lie.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

void EnsureSettingsApp();

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file of the program folder (bytes as given).
    void WriteProgramFile(const std::string& name, const std::string& bytes) const;
    std::string ReadProgramFile(const std::string& name) const;
    // The editor INI of the program folder.
    std::string EditorIni() const;

    std::filesystem::path m_root;
    std::filesystem::path m_program;
};
