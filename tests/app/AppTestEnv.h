// Test helpers of the shell: a fresh machine in a temporary folder (program
// folder, configuration folder with registry file and drive folders), the
// Qt application on the offscreen platform, and file helpers.
#pragma once

#include "core/CTools.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class AppTestEnv
{
public:
    // bDefaults: the program folder gets the installed INI and language files.
    explicit AppTestEnv(bool bDefaults = true)
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zavapp-XXXXXX").string();
        m_root = mkdtemp(tmpl.data()) != nullptr ? tmpl : std::string();
        std::filesystem::create_directories(Program());
        std::filesystem::create_directories(m_root + "/config");
        std::filesystem::create_directories(m_root + "/work");
        setenv("ZAV_PROGRAM_DIR", Program().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        unsetenv("ZAV_REGISTRY_FILE");
        unsetenv("ZAV_DRIVE_ROOT");
        unsetenv("ZAV_WINDOWS_DIR");
        CTools::ResetStoredPaths();
        if (bDefaults)
            CopyProgramFolder(Program());
    }
    ~AppTestEnv()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
        CTools::ResetStoredPaths();
    }
    AppTestEnv(const AppTestEnv&) = delete;
    AppTestEnv& operator=(const AppTestEnv&) = delete;

    static void CopyProgramFolder(const std::string& strTarget)
    {
        const std::string src = std::string(ZAV_TEST_DATA) + "/../src/resources";
        for (const auto& e : std::filesystem::directory_iterator(src))
        {
            if (e.path().extension() == ".INI")
                std::filesystem::copy_file(e.path(), strTarget + "/" + e.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }

    const std::string& Root() const { return m_root; }
    std::string Program() const { return m_root + "/program"; }
    std::string Work(const std::string& name) const { return m_root + "/work/" + name; }
    std::string RegistryFile() const { return m_root + "/config/ZavEditor/registry.txt"; }
    std::string DriveRoot() const { return m_root + "/config/ZavEditor/drives"; }

    static void Write(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_root;
};

inline QApplication& TestQtApp()
{
    static int s_nArgc = 1;
    static char s_szName[] = "test_app";
    static char* s_apszArgv[] = {s_szName, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: destroying it at exit, after the input
    // devices that sent events went, crashes.
    static QApplication* s_pApp = new QApplication(s_nArgc, s_apszArgv);
    return *s_pApp;
}
