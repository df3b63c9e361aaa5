// The installed program: `cmake --install` into a prefix of the test's own,
// the prefix made read-only, the installed editor started with a fresh home
// folder under an X server of the test's own. It shows the element, keeps
// its settings in the user's folders, created from the shipped defaults,
// keeps a changed setting over a restart and writes nothing under the prefix.
#include "AppTestEnv.h"

#include <gtest/gtest.h>

// X11 after gtest: its macros (None, Bool) would break gtest's names.
#include "XvfbKit.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

extern const char* const kZavBuildDir;
extern const char* const kCMakeCommand;

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace XvfbKit;

// Every entry below the folder with its size and modification time.
std::map<std::string, std::string> Snapshot(const fs::path& root)
{
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(root))
    {
        struct stat st;
        if (lstat(e.path().c_str(), &st) == 0)
            entries[e.path().string()] = std::to_string(st.st_size) + " " +
                                         std::to_string(st.st_mtim.tv_sec) + "." +
                                         std::to_string(st.st_mtim.tv_nsec);
    }
    return entries;
}

// The share of the picture's pixels in the view's element yellow.
double ElementShare(const QImage& img)
{
    long long n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
        {
            const QRgb c = img.pixel(x, y);
            n += qRed(c) > 180 && qGreen(c) > 180 && qBlue(c) < 90 ? 1 : 0;
        }
    return img.isNull() ? 0.0 : static_cast<double>(n) / (img.width() * img.height());
}

void RemoveWriteBits(const fs::path& root)
{
    const fs::perms write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_symlink())
            fs::permissions(e.path(), write, fs::perm_options::remove);
    fs::permissions(root, write, fs::perm_options::remove);
}

void AddWriteBits(const fs::path& root)
{
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_write, fs::perm_options::add, ec);
    for (const auto& e : fs::recursive_directory_iterator(root, ec))
        if (!e.is_symlink())
            fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
}

// One installation for the suite: the program of the build tree is large.
class InstallTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string tmpl = (fs::temp_directory_path() / "zavinstall-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr)
            return;
        s_root = tmpl;
        const std::string command = std::string("'") + kCMakeCommand + "' --install '" +
                                    kZavBuildDir + "' --prefix '" + Prefix().string() +
                                    "' > /dev/null";
        s_bInstalled = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite()
    {
        AddWriteBits(s_root);
        std::error_code ec;
        fs::remove_all(s_root, ec);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_bInstalled) << "cmake --install failed";
        // The installed program must find its folders by itself.
        for (const char* name : {"ZAV_PROGRAM_DIR", "ZAV_WINDOWS_DIR", "ZAV_DRIVE_ROOT",
                                 "ZAV_REGISTRY_FILE", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            unsetenv(name);
        std::error_code ec;
        fs::remove_all(Home(), ec);
        fs::create_directories(Home() / "work");
    }
    static fs::path Prefix() { return s_root / "prefix"; }
    static fs::path Home() { return s_root / "home"; }
    static fs::path Config() { return Home() / ".config" / "ZavEditor"; }

    static inline fs::path s_root;
    static inline bool s_bInstalled = false;
};

TEST_F(InstallTest, InstallsTheProgramsTheirDefaultsTheExamplesAndTheFileTypes)
{
    const fs::path share = Prefix() / "share";
    for (const fs::path& file :
         {Prefix() / "bin" / "ZavEditor", Prefix() / "bin" / "ConvZAV",
          share / "ZavEditor" / "ZavEditor.INI", share / "ZavEditor" / "ZavInstall.INI",
          share / "ZavEditor" / "ZavWorksdeu.INI", share / "ZavEditor" / "ZavWorksenu.INI",
          share / "ZavEditor" / "examples" / "wall.zav",
          share / "ZavEditor" / "examples" / "macros" / "CountStuds.wmk",
          share / "applications" / "zaveditor.desktop", share / "applications" / "convzav.desktop",
          share / "icons" / "hicolor" / "scalable" / "apps" / "zaveditor.svg"})
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    const std::string mime =
        AppTestEnv::Read((share / "mime" / "packages" / "zaveditor.xml").string());
    EXPECT_NE(mime.find("<glob pattern=\"*.zav\"/>"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.btl\"/>"), std::string::npos);
    const std::string desktop =
        AppTestEnv::Read((share / "applications" / "zaveditor.desktop").string());
    EXPECT_NE(desktop.find("Exec=ZavEditor %f"), std::string::npos);
    EXPECT_NE(desktop.find("MimeType=application/x-zav;"), std::string::npos);
}

TEST_F(InstallTest, ReadOnlyInstallKeepsTheSettingsInTheUsersFoldersOverARestart)
{
    const TestScreen screen;
    if (!screen.pDisplay)
        GTEST_SKIP() << screen.Missing();
    Display* const pDisplay = screen.pDisplay;
    RemoveWriteBits(Prefix());
    const auto before = Snapshot(Prefix());
    const std::string element = (Home() / "work" / "wall.zav").string();
    AppTestEnv::Write(
        element,
        AppTestEnv::Read((Prefix() / "share" / "ZavEditor" / "examples" / "wall.zav").string()));
    const std::string exe = (Prefix() / "bin" / "ZavEditor").string();
    {
        EditorProcess editor({element}, screen.display.name, Home().string(), exe);
        const Window main = FindWindow(pDisplay, "ZavEditor Professional - [wall.zav]", 60s);
        ASSERT_NE(main, 0u) << "no main window naming the file";
        QImage img = GrabWithContent(pDisplay, main, 0, 0, 1 << 16, 1 << 16, 0.02, 10s);
        // The view draws its first frame after the window shows.
        for (int i = 0; i < 100 && ElementShare(img) <= 0.05; ++i)
        {
            std::this_thread::sleep_for(200ms);
            img = Grab(pDisplay, main);
        }
        img.save(QStringLiteral("install-screenshot.png"));
        EXPECT_GT(Content(img, 0, 0, img.width(), img.height()), 0.02) << "an empty window";
        EXPECT_GT(ElementShare(img), 0.05) << "the view draws no element";
    }
    // The first start copied the shipped defaults, and the example macros,
    // into the user's folders, where the program wrote its recent file.
    const std::string ini = AppTestEnv::Read((Config() / "ZavEditor.INI").string());
    ASSERT_NE(ini.find("Sprache=deu"), std::string::npos) << ini;
    EXPECT_TRUE(fs::is_regular_file(Config() / "ZavWorksenu.INI"));
    EXPECT_TRUE(fs::is_regular_file(Home() / ".local/share/ZavEditor/macros/CountStuds.wmk"));
    EXPECT_NE(AppTestEnv::Read((Config() / "registry.txt").string()).find("\\Recent File List]"),
              std::string::npos);

    // A setting changed in the user's copy is neither reset nor copied over
    // by the next start.
    std::string changed = ini;
    changed.replace(changed.find("Sprache=deu"), 11, "Sprache=enu");
    AppTestEnv::Write((Config() / "ZavEditor.INI").string(), changed);
    {
        EditorProcess editor({element}, screen.display.name, Home().string(), exe);
        EXPECT_NE(FindWindow(pDisplay, "[wall.zav]", 60s), 0u) << "no window after the restart";
    }
    EXPECT_EQ(AppTestEnv::Read((Config() / "ZavEditor.INI").string()), changed);
    EXPECT_EQ(Snapshot(Prefix()), before) << "written under the prefix";
}
} // namespace
