// The real program: a batch run on a fresh machine with no display, and a
// refused start.
#include "AppTestEnv.h"
#include "JetFileWriter.h"
#include "app/COperatorLevelCheck.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace
{
// Each test lays out a program folder, registry store and work files through AppTestEnv, runs the
// built editor as a child process on an element and a macro, and judges it from outside: by exit
// status, by stderr text and by the bytes left in the element. The expected statuses are 0 for a
// finished batch, 3 for a macro that failed or ran too long, and 1 for a refused start. Elements
// are written with bare LF, so unchanged bytes also show that no save took place.
struct RunResult
{
    int nStatus;
    std::string err;
};

// Runs the program with the environment of the test folder, no display.
RunResult RunProgram(const AppTestEnv& env, const std::string& args)
{
    // The redirections work left to right: stderr goes to the pipe first, then stdout alone goes
    // to /dev/null. Swapped, both would be lost. The cd lets the tests pass relative paths such as
    // work/w.zav. The paths stand in single quotes, so none may contain one.
    const std::string cmd =
        "cd '" + env.Root() +
        "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ZAV_PROGRAM_DIR='" +
        env.Program() + "' XDG_CONFIG_HOME='" + env.Root() + "/config' '" + ZAVEDITOR_EXE + "' " +
        args + " 2>&1 >/dev/null";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    size_t n;
    // Read to the end before pclose: closing early could end the program with SIGPIPE on its next
    // message. There is no timeout, so a program that hangs also hangs the test.
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        r.err.append(buf.data(), n);
    const int st = pclose(p);
    // This is the status of the shell that popen starts. A program killed by a signal may
    // therefore show up as 128 plus the signal number instead of -1.
    r.nStatus = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    // Stepping by one also counts overlapping hits: "aa" is found twice in "aaa".
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
        ++n;
    return n;
}

TEST(ProgramRunTest, BatchRunsOnAFreshMachineWithoutADisplay)
{
    AppTestEnv env(false); // no INI, no language file, no registry, no database
    AppTestEnv::Write(env.Work("w.zav"), "VERSION 3.2;\nTXT     a;\n");
    AppTestEnv::Write(env.Work("m.wmk"), "Dim x\r\nx = MsgBox(\"hello\", 4)\r\n");
    const RunResult r = RunProgram(env, "work/w.zav work/m.wmk");
    EXPECT_EQ(r.nStatus, 0) << r.err;
    // The LF line ends came back as CR LF, which proves that the batch really saved the element.
    EXPECT_EQ(AppTestEnv::Read(env.Work("w.zav")), "VERSION 3.2;\r\nTXT     a;\r\n");
    // Exactly one mention each: a missing file must be reported, but not again at every access.
    for (const char* name : {"ZavEditor.INI", "ZavWorks.INI", "ZavVector.INI", "ZavWorksdeu.INI",
                             "ZavInstall.INI", "registry.txt"})
        EXPECT_EQ(Count(r.err, name), 1) << name << "\n" << r.err;
    EXPECT_NE(r.err.find("hello"), std::string::npos) << r.err;
}

TEST(ProgramRunTest, MacroErrorLeavesTheFileAndSaysWhy)
{
    AppTestEnv env;
    AppTestEnv::Write(env.Work("w.zav"), "VERSION 3.2;\nTXT     a;\n");
    AppTestEnv::Write(env.Work("m.wmk"), "x = theApp.Count()\r\n");
    const RunResult r = RunProgram(env, "work/w.zav work/m.wmk");
    EXPECT_EQ(r.nStatus, 3) << r.err;
    EXPECT_EQ(AppTestEnv::Read(env.Work("w.zav")), "VERSION 3.2;\nTXT     a;\n");
    EXPECT_NE(r.err.find("M.WMK"), std::string::npos) << r.err;
}

TEST(ProgramRunTest, ABatchMacroGetsItsIncludesTheGlobalsAndThePrelude)
{
    AppTestEnv env;
    AppTestEnv::Write(env.Program() + "/globvars.WMK", "Dim g\r\ng = 5\r\n");
    AppTestEnv::Write(env.Work("w.zav"), "VERSION 3.2;\nTXT     a;\n");
    AppTestEnv::Write(env.Work("m.wmk"), "Dim s\r\n#include sub.wmk\r\n");
    AppTestEnv::Write(env.Work("sub.wmk"), "s = g + CalcType(\"unit\")\r\nx = s\r\n");
    const RunResult r = RunProgram(env, "work/w.zav work/m.wmk");
    EXPECT_EQ(r.nStatus, 3) << r.err;
    EXPECT_NE(r.err.find("WORK/SUB.WMK(2, "), std::string::npos) << r.err;
}

TEST(ProgramRunTest, AMacroThatRunsTooLongEndsAndTheFileIsNotSaved)
{
    // Fault: an endless macro held an unattended batch for ever.
    AppTestEnv env;
    AppTestEnv::Write(env.Program() + "/ZavEditor.INI", "[General]\r\nMacroTimeLimitSec=1\r\n");
    AppTestEnv::Write(env.Work("w.zav"), "VERSION 3.2;\nTXT     a;\n");
    AppTestEnv::Write(env.Work("m.wmk"), "Do\r\nLoop\r\n");
    const RunResult r = RunProgram(env, "work/w.zav work/m.wmk");
    EXPECT_EQ(r.nStatus, 3) << r.err;
    EXPECT_EQ(AppTestEnv::Read(env.Work("w.zav")), "VERSION 3.2;\nTXT     a;\n");
    EXPECT_NE(r.err.find("9001"), std::string::npos) << r.err;
}

TEST(ProgramRunTest, LowLevelWithoutDatabaseRefusesTheStart)
{
    // Fault: an unreadable plant database let every operator in.
    AppTestEnv env;
    // The value's bytes stand lowest first, so 02000000 is level 2.
    AppTestEnv::Write(env.RegistryFile(), "ZavRegistry 1\n[HKEY_CLASSES_ROOT\\Software\\Tovra]\n"
                                          "\"OperatorLevel\"=4:02000000\n");
    AppTestEnv::Write(env.Work("w.zav"), "VERSION 3.2;\n");
    // No m.wmk was written: the refusal has to come without it.
    const RunResult r = RunProgram(env, "work/w.zav work/m.wmk");
    EXPECT_EQ(r.nStatus, 1) << r.err;
    EXPECT_NE(r.err.find("anlagedb.mdb"), std::string::npos) << r.err;
}

// Mended: a registry store that could not be read (damaged, a FIFO) read
// as one without the operator level, and the start let everyone in.
TEST(ProgramRunTest, ARegistryStoreThatCannotBeReadRefusesTheStart)
{
    const struct
    {
        const char* name;
        void (*make)(const std::string& path);
    } cases[] = {
        {"damaged (CR LF header)",
         [](const std::string& path) {
             AppTestEnv::Write(path, "ZavRegistry 1\r\n[HKEY_CLASSES_ROOT\\Software\\Tovra]\r\n");
         }},
        {"FIFO", [](const std::string& path) { mkfifo(path.c_str(), 0600); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        AppTestEnv env;
        // mkfifo creates no parent folders, so the store's folder must exist before make runs.
        std::filesystem::create_directories(env.Root() + "/config/ZavEditor");
        c.make(env.RegistryFile());
        AppTestEnv::Write(env.Work("w.zav"), "VERSION 3.2;\n");
        AppTestEnv::Write(env.Work("m.wmk"), "x = 1\r\n");
        const RunResult r = RunProgram(env, "work/w.zav work/m.wmk");
        EXPECT_EQ(r.nStatus, 1) << r.err;
        EXPECT_NE(r.err.find("OperatorLevel"), std::string::npos) << r.err;
        EXPECT_EQ(AppTestEnv::Read(env.Work("w.zav")), "VERSION 3.2;\n");
    }
}

TEST(ProgramRunTest, PlantDatabaseDecidesBelowLevelFive)
{
    using J = JetFileWriter;
    AppTestEnv env;
    AppTestEnv::Write(env.RegistryFile(), "ZavRegistry 1\n[HKEY_CLASSES_ROOT\\Software\\Tovra]\n"
                                          "\"OperatorLevel\"=4:02000000\n");
    AppTestEnv::Write(env.Work("w.zav"), "VERSION 3.2;\n");
    AppTestEnv::Write(env.Work("m.wmk"), "Dim x\r\n");
    auto install = [&](const std::string& admin) {
        AppTestEnv::Write(
            env.Program() + "/ZavInstall.INI",
            "[Setup]\r\nProgramPath=C:\\Line\\ZavEditor.exe\r\nAdministratorAccount=" + admin +
                "\r\n");
    };
    // Both tables are tied by ProzessID 1. The command line is in lower case while ProgramPath is
    // not, so the match must ignore case.
    auto database = [&](long nLevel) {
        J writer;
        writer.AddTable(
            "Prozess",
            {{"ProzessID", J::kLong}, {"KommandoZeile", J::kText}, {"AusKommentiert", J::kBool}},
            {{J::Number(1), J::Text(L"c:\\line\\zaveditor.exe"), J::Number(0)}});
        writer.AddTable("NtProzessTypNA", {{"ProzessID", J::kLong}, {"BedLevel", J::kLong}},
                        {{J::Number(1), J::Number(nLevel)}});
        AppTestEnv::Write(env.DriveRoot() + "/c/Machine1/A1/anlagedb.mdb", writer.Bytes());
    };
    install("");
    database(2);
    // Equal levels pass: 2 is not below the required 2.
    EXPECT_EQ(RunProgram(env, "work/w.zav work/m.wmk").nStatus, 0);
    database(3);
    const RunResult refused = RunProgram(env, "work/w.zav work/m.wmk");
    EXPECT_EQ(refused.nStatus, 1) << refused.err;
    EXPECT_NE(refused.err.find("(2 < 3)"), std::string::npos) << refused.err;
    // The database still demands 3, so only the administrator account can let this run through.
    // The child runs under the same user as the test, hence the name asked for here fits.
    install(COperatorLevelCheck::GetAccountName().ToUtf8());
    EXPECT_EQ(RunProgram(env, "work/w.zav work/m.wmk").nStatus, 0);
}
} // namespace
