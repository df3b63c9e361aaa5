// Loading whatever a shared folder holds: only regular files of a bounded
// size, allocation failures as failed loads, and the byte shapes that read
// back differently than they were written (FF FE at the start of an 8-bit
// file, bytes code page 1252 leaves undefined, CR-only line ends, UTF-16 of
// an odd length).
#include "ZavTestHelpers.h"

#include "zavfile/CLoadBudget.h"
#include "zavfile/CLoadProgress.h"
#include "zavfile/ZavRoundTrip.h"
#include "core/ZavLimits.h"
#include "core/ZavConstants.h"
#include "platform/ObjectPoolLimit.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <utility>
#include <vector>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator interface (GCC ships no header of it).
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace
{
class ZavLoadTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    // The texts of the objects, in order.
    std::vector<std::wstring> Texts()
    {
        std::vector<std::wstring> texts;
        for (POSITION pos = m_file.GetObjectList()->GetHeadPosition(); pos;)
            texts.push_back(static_cast<C3DObject*>(m_file.GetObjectList()->GetNext(pos))
                                ->GetDisplayText()
                                .Str());
        return texts;
    }
    // Loads the bytes into the emptied element.
    BOOL Reload(const std::string& bytes)
    {
        m_file.DeleteContents(false);
        return Load(m_file, bytes);
    }
    std::string LastMessage() const { return m_sink.LastText().ToUtf8(); }
    CZavFile m_file;
};

BOOL ThrowingMerge(CZavFile*, CStringList&, CString&) { throw std::bad_alloc(); }

// The most memory the process took at once since StartPeak, beyond what it
// held then: the heap's bytes under the address sanitizer (its own reserve
// is no memory of the program), else the resident set.
#if defined(__SANITIZE_ADDRESS__)
std::atomic<long long> g_nLive{0}, g_nPeak{0};
void OnMalloc(const volatile void*, size_t n)
{
    const long long nNow = g_nLive += static_cast<long long>(n);
    if (nNow > g_nPeak)
        g_nPeak = nNow;
}
void OnFree(const volatile void* p)
{
    if (p)
        g_nLive -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<void*>(p)));
}
void StartPeak() { __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree); }
uint64_t PeakBytes() { return static_cast<uint64_t>(std::max(0LL, g_nPeak.load())); }
#else
uint64_t StatusKiB(const char* pszKey)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(pszKey, 0) == 0)
            return std::stoull(line.substr(std::strlen(pszKey))) << 10;
    return 0;
}
uint64_t g_nRssAtStart = 0;
void StartPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again here
    g_nRssAtStart = StatusKiB("VmRSS:");
    // A bound that does not hold ends in a load that runs out of memory,
    // not in a machine that does.
    const rlim_t nLimit = StatusKiB("VmSize:") + CLoadBudget::LimitForRead() + (256 << 20);
    const rlimit lim{nLimit, nLimit};
    setrlimit(RLIMIT_AS, &lim);
}
uint64_t PeakBytes()
{
    const uint64_t nPeak = StatusKiB("VmHWM:");
    return nPeak > g_nRssAtStart ? nPeak - g_nRssAtStart : 0;
}
#endif

struct MeasuredLoad
{
    bool bLoaded = false;
    uint64_t nPeak = 0;
    char szMessage[512] = {};
};

struct ScopedMergeHook
{
    explicit ScopedMergeHook(CZavFile::BTLMergeHook pfn) { CZavFile::SetBTLMergeHook(pfn); }
    ~ScopedMergeHook() { CZavFile::SetBTLMergeHook(nullptr); }
};
} // namespace

// Mended: Load blocked for ever on a FIFO without a writer and read a FIFO
// fed from /dev/zero until memory ran out.
TEST_F(ZavLoadTest, OnlyRegularFilesAreRead)
{
    ASSERT_EQ(mkfifo((m_dir / "fifo.zav").c_str(), 0600), 0);
    EXPECT_FALSE(m_file.Load(PathOf("fifo.zav"), nullptr, nullptr));
    EXPECT_NE(LastMessage().find("no regular file"), std::string::npos) << LastMessage();
    EXPECT_FALSE(m_file.Load(CString(L"/dev/zero"), nullptr, nullptr));
    EXPECT_NE(LastMessage().find("no regular file"), std::string::npos) << LastMessage();
    std::filesystem::create_directory(m_dir / "folder.zav");
    EXPECT_FALSE(m_file.Load(PathOf("folder.zav"), nullptr, nullptr));
    EXPECT_NE(LastMessage().find("is a folder"), std::string::npos) << LastMessage();
    EXPECT_TRUE(m_file.GetObjectList()->IsEmpty());
}

// Mended: the reader took files of any size.
TEST_F(ZavLoadTest, FileLargerThanTheSettingIsRefused)
{
    // Mended: the default of 512 MiB let files through that took gigabytes
    // of memory (a file of TXT lines takes about 20 times its size).
    EXPECT_GE(CZavFile::GetMaxFileBytes(), uint64_t(32) << 20) << "room for any real element";
    EXPECT_LE(CZavFile::GetMaxFileBytes(), uint64_t(64) << 20) << "readable on a desktop";
    const uint64_t nDefault = CZavFile::GetMaxFileBytes();
    struct Restore
    {
        uint64_t n;
        ~Restore() { CZavFile::SetMaxFileBytes(n); }
    } restore{nDefault};
    CZavFile::SetMaxFileBytes(30);
    const std::string bytes = "VERSION 3.2;\r\nTXT     a;\r\n"; // 26 bytes
    EXPECT_TRUE(Reload(bytes));
    EXPECT_FALSE(Reload(bytes + "TXT     b;\r\n"));
    EXPECT_NE(LastMessage().find("larger than the 30 bytes"), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find("20 times its size in memory"), std::string::npos)
        << LastMessage();
    EXPECT_TRUE(m_file.GetObjectList()->IsEmpty());
}

// Mended: one line of 100 MB took tens of seconds and gigabytes to read.
TEST_F(ZavLoadTest, LineLongerThanTheSettingIsRefused)
{
    EXPECT_GE(CZavFile::GetMaxLineChars(), size_t(1) << 20) << "a generous default";
    struct Restore
    {
        size_t n;
        ~Restore() { CZavFile::SetMaxLineChars(n); }
    } restore{CZavFile::GetMaxLineChars()};
    CZavFile::SetMaxLineChars(12);
    EXPECT_TRUE(Reload("VERSION 3.2;\r\nTXT     abc;\r\n")); // 12 characters, ends not counted
    EXPECT_FALSE(Reload("VERSION 3.2;\r\nTXT     abcd;\r\n"));
    EXPECT_NE(LastMessage().find("line 2"), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find("longer than the 12 characters"), std::string::npos)
        << LastMessage();
    EXPECT_TRUE(m_file.GetObjectList()->IsEmpty());
    EXPECT_FALSE(Reload(std::string("\xFF\xFE") + std::string(26, 'x')));
}

// Mended: an allocation failure during a load ended the process.
TEST_F(ZavLoadTest, AllocationFailureIsAFailedLoad)
{
    ScopedMergeHook hook(&ThrowingMerge);
    EXPECT_FALSE(Reload("VERSION 3.2;\r\nTXT     a;\r\n"));
    EXPECT_NE(LastMessage().find("memory"), std::string::npos) << LastMessage();
    EXPECT_TRUE(m_file.GetObjectList()->IsEmpty());
}

// Mended: out of memory while a load failed, the cleanup itself allocated
// (the rank tree's list of free places, the failure's message) and its
// bad_alloc ended the program.
TEST_F(ZavLoadTest, LoadOutOfMemoryLeavesTheProgramRunning)
{
    // Memory that runs out at some point of the read, and either stays out
    // (nothing can be told then, but nothing of the element is left and
    // nothing is thrown) or comes back with what the dropped read frees
    // (the failure is told).
    std::string bytes = "VERSION 3.2;\r\n";
    for (int i = 0; i < 20000; ++i)
        bytes += "QS       2680,60,160," + std::to_string(i) + ",60,2,Stiel,0;\r\n";
    const CString strPath = Write(bytes, "big.zav");
    for (const bool bFreedServesAgain : {false, true})
    {
        for (const size_t nBytes : {size_t(4) << 10, size_t(256) << 10, size_t(4) << 20})
        {
            SCOPED_TRACE(std::to_string(nBytes) + (bFreedServesAgain ? " freed serves" : ""));
            m_sink.Clear();
            BOOL bLoaded = TRUE;
            ZavPoolFailAfter(nBytes, bFreedServesAgain);
            EXPECT_NO_THROW(bLoaded = m_file.Load(strPath, nullptr, nullptr));
            const bool bReached = ZavPoolBoundReached();
            ZavPoolFailAfter(0);
            EXPECT_TRUE(bReached);
            EXPECT_FALSE(bLoaded);
            EXPECT_TRUE(m_file.GetObjectList()->IsEmpty());
            if (bFreedServesAgain)
            {
                EXPECT_NE(LastMessage().find("needs more memory than there is"), std::string::npos)
                    << LastMessage();
            }
        }
    }
#if !defined(__SANITIZE_ADDRESS__)
    // The same under a real bound on the process (the address sanitizer
    // reserves its heap up front: ulimit -v cannot bound it).
    bytes = "VERSION 3.2;\r\n";
    for (int i = 0; i < 1000000; ++i)
        bytes += "TXT x;\r\n";
    Write(bytes, "big.zav");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        // ulimit -v: what the process has now and 150 MB more.
        long nPages = 0;
        FILE* f = std::fopen("/proc/self/statm", "r");
        if (!f || std::fscanf(f, "%ld", &nPages) != 1)
            _exit(3);
        std::fclose(f);
        const rlim_t nLimit = static_cast<rlim_t>(nPages) * sysconf(_SC_PAGESIZE) + (150 << 20);
        const rlimit lim{nLimit, nLimit};
        if (setrlimit(RLIMIT_AS, &lim) != 0)
            _exit(3);
        CZavFile::SetMaxFileBytes(uint64_t(1) << 30); // the process's bound comes first
        CZavFile file;
        file.Load(PathOf("big.zav"), nullptr, nullptr); // loaded or refused: both go on
        _exit(0);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    EXPECT_TRUE(WIFEXITED(nStatus)) << "ended by signal " << WTERMSIG(nStatus);
    EXPECT_EQ(WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1, 0);
#endif
}

// Mended: MaxFileSizeMB bounded the file, not the memory of its read: 8 MB
// of empty lines took 2.38 GB, each line an object of some 600 bytes, and
// the BTL file of an EZST line was read whole whatever it held.
TEST_F(ZavLoadTest, ReadingTakesNoMoreMemoryThanItsBudget)
{
    struct Restore
    {
        uint64_t n;
        ~Restore() { CZavFile::SetMaxFileBytes(n); }
    } restore{CZavFile::GetMaxFileBytes()};
    CZavFile::SetMaxFileBytes(uint64_t(1) << 20);
    const uint64_t nBudget = CLoadBudget::LimitForRead();
    EXPECT_EQ(nBudget, (uint64_t(20) << 20) + CLoadBudget::kBaseBytes);
    const auto repeated = [](const std::string& line, int n) {
        std::string bytes = "VERSION 3.2;\r\n";
        for (int i = 0; i < n; ++i)
            bytes += line;
        return bytes;
    };
    std::string records = "VERSION 3.2;\r\n";
    for (int i = 0; i < 8000; ++i)
        records += "QS       2680,60,160," + std::to_string(i) + ",60,2,Stiel,0;\r\n";
    Write(std::string(2 << 20, '\n'), "w.btl"); // the BTL file has no size bound of its own
    const struct
    {
        const char* name;
        std::string bytes;
        bool bLoads;
        const char* message; // in the last message
    } cases[] = {
        {"empty lines", repeated("\r\n", 500000), false, "needs more than the 28 MB"},
        {"short text lines", repeated("TXT x;\r\n", 120000), false, "MaxFileSizeMB"},
        {"records within the budget", records, true, ""},
        {"a BTL file of empty lines", "VERSION 3.2;\r\nEZST w.btl;\r\n", true,
         "w.btl needs more than the 28 MB"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.bytes.size(), size_t(1) << 20);
        const CString strPath = Write(c.bytes, "e.zav");
        MeasuredLoad* pResult =
            static_cast<MeasuredLoad*>(mmap(nullptr, sizeof(MeasuredLoad), PROT_READ | PROT_WRITE,
                                            MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        ASSERT_NE(pResult, MAP_FAILED);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            StartPeak();
            {
                CZavFile file;
                pResult->bLoaded = file.Load(strPath, nullptr, nullptr);
                pResult->nPeak = PeakBytes();
                file.DeleteContents(false);
            }
            std::snprintf(pResult->szMessage, sizeof pResult->szMessage, "%s",
                          LastMessage().c_str());
            _exit(0);
        }
        int nStatus = 0;
        ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
        EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << "status " << nStatus;
        EXPECT_EQ(pResult->bLoaded, c.bLoads);
        const std::string message = pResult->szMessage;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_LE(pResult->nPeak, nBudget + (uint64_t(16) << 20))
            << "peak " << (pResult->nPeak >> 20) << " MB";
        std::printf("%s: peak %.1f MB of %.1f MB\n", c.name, pResult->nPeak / 1048576.0,
                    nBudget / 1048576.0);
        munmap(pResult, sizeof(MeasuredLoad));
    }
}

// Each shape reads back, after a save, as it was read; the bytes are those
// the first read gives, and the texts are those of the table.
TEST_F(ZavLoadTest, ShapesThatChangedOnTheirWayBackRoundTrip)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<std::wstring> texts;
        std::string written; // empty: the bytes as given
    };
    const std::string cp1252Undefined = "TXT     \x81\x8D\x8F\x90\x9D;\r\n";
    const Case cases[] = {
        // Mended: written back as 8-bit, it was read as UTF-16 next time.
        {"FF FE after a blank",
         " \xFF\xFE"
         "ab\r\nTXT     c;\r\n",
         {L"\u00FF\u00FE"
          L"ab;",
          L"TXT     c;"},
         std::string("\xFF\xFE\xFF\x00\xFE\x00"
                     "a\0b\0;\0\r\0\n\0",
                     16) +
             std::string("T\0X\0T\0 \0 \0 \0 \0 \0c\0;\0\r\0\n\0", 24)},
        // Mended: these bytes made the whole file UTF-16.
        {"undefined 1252 bytes", cp1252Undefined, {L"TXT     \u0081\u008D\u008F\u0090\u009D;"}, ""},
        // Mended: CR-only line ends gave one line.
        {"CR only",
         "VERSION 3.2;\rTXT     a;\r\rTXT     b;\r",
         {L"TXT     a;", L"", L"TXT     b;"},
         "VERSION 3.2;\r\nTXT     a;\r\n\r\nTXT     b;\r\n"},
        {"CR CR LF is one line end",
         "TXT     a;\r\r\nTXT     b;\r\r\n",
         {L"TXT     a;", L"TXT     b;"},
         "TXT     a;\r\nTXT     b;\r\n"},
        {"CR only in UTF-16",
         std::string("\xFF\xFEx\0\r\0y\0", 8),
         {L"x;", L"y;"},
         std::string("\xFF\xFEx\0;\0\r\0\n\0y\0;\0\r\0\n\0", 18)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reload(c.bytes));
        EXPECT_EQ(Texts(), c.texts);
        const std::string once = ZavReadWrite(c.bytes, m_dir.string());
        EXPECT_EQ(once, c.written.empty() ? c.bytes : c.written);
        EXPECT_EQ(ZavReadWrite(once, m_dir.string()), once);
        ASSERT_TRUE(Reload(once));
        EXPECT_EQ(Texts(), c.texts);
    }
}

// Mended: the odd last byte of a UTF-16 file was dropped without a word,
// and a lone byte-order mark loaded as an element of one empty record.
TEST_F(ZavLoadTest, OddUtf16AndALoneMarkAreToldAbout)
{
    ASSERT_TRUE(Reload(std::string("\xFF\xFEx\0\r\0\n\0y", 9)));
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"x;", L"y;"}));
    // The odd byte is told first; the two lines, which are no records of
    // an element, come after it.
    ASSERT_EQ(m_sink.Boxes().size(), 2u);
    EXPECT_NE(m_sink.Boxes()[0].m_strText.ToUtf8().find("odd number of bytes"), std::string::npos)
        << m_sink.Boxes()[0].m_strText.ToUtf8();
    m_sink.Clear();
    EXPECT_FALSE(Reload("\xFF\xFE"));
    EXPECT_NE(LastMessage().find("no line"), std::string::npos) << LastMessage();
    EXPECT_TRUE(m_file.GetObjectList()->IsEmpty());
}

// The limits had no INI keys: they are settings of section General of the
// editor's INI file, a value set by the program taking precedence.
TEST_F(ZavLoadTest, LimitsComeFromTheEditorIni)
{
    const CString strIni = CTools::GetEditorIniPath();
    struct Restore
    {
        CString ini;
        size_t n;
        ~Restore()
        {
            for (const wchar_t* k :
                 {ZavLimits::kMaxLineLength, ZavLimits::kMacroMemoryMB, ZavLimits::kMacroStepLimit})
                WritePrivateProfileString(ZavText::kGeneral, k, nullptr, ini);
            CZavFile::SetMaxLineChars(n);
        }
    } restore{strIni, CZavFile::GetMaxLineChars()};
    CZavFile::SetMaxLineChars(0);
    EXPECT_EQ(CZavFile::GetMaxLineChars(), size_t(1) << 20);
    EXPECT_EQ(ZavLimits::MacroMemoryBytes(), size_t(512) << 20);
    WritePrivateProfileString(ZavText::kGeneral, ZavLimits::kMaxLineLength, L"12", strIni);
    WritePrivateProfileString(ZavText::kGeneral, ZavLimits::kMacroMemoryMB, L"3", strIni);
    WritePrivateProfileString(ZavText::kGeneral, ZavLimits::kMacroStepLimit, L"-4", strIni);
    EXPECT_EQ(ZavLimits::MacroMemoryBytes(), size_t(3) << 20);
    EXPECT_EQ(ZavLimits::MacroStepLimit(), 1000000000u) << "a limit cannot be switched off";
    EXPECT_TRUE(Reload("VERSION 3.2;\r\nTXT     abc;\r\n"));
    EXPECT_FALSE(Reload("VERSION 3.2;\r\nTXT     abcd;\r\n"));
    EXPECT_NE(LastMessage().find("MaxLineLength"), std::string::npos) << LastMessage();
    CZavFile::SetMaxLineChars(100);
    EXPECT_TRUE(Reload("VERSION 3.2;\r\nTXT     abcd;\r\n"));
}

// Mended: a file of random bytes opened as an element of unknown records
// without a word; a file without element header and without any record has
// its lines counted in a message. A header, or a record, says nothing.
TEST_F(ZavLoadTest, AFileWithoutHeaderSaysHowManyLinesWereNotRecognised)
{
    std::string noise;
    unsigned n = 12345;
    for (int i = 0; i < 400; ++i)
    {
        n = n * 1103515245u + 12345u;
        const char c = static_cast<char>((n >> 16) & 0xFF);
        noise += (i % 40 == 39) ? '\n' : (c == '\n' || c == '\r' || c == 0 ? 'x' : c);
    }
    struct Case
    {
        std::string bytes;
        const char* pszExpected; // in the one message; null: no message
    } cases[] = {
        {noise, "10 line(s) of"},
        {"garbage\r\nmore garbage\r\n", "2 line(s) of"},
        {"VERSION 3.2;\r\ngarbage\r\n", nullptr},
        {"QS       2680,60,160,0,60,2,Stiel,0;\r\n", nullptr},
        {"QS       2680,60,160,0,60,2,Stiel,0;\r\ngarbage\r\n", nullptr},
    };
    for (const Case& c : cases)
    {
        m_sink.Clear();
        ASSERT_TRUE(Reload(c.bytes));
        if (!c.pszExpected)
        {
            EXPECT_TRUE(m_sink.Boxes().empty()) << LastMessage();
            continue;
        }
        ASSERT_EQ(m_sink.Boxes().size(), 1u) << c.pszExpected;
        EXPECT_NE(LastMessage().find(c.pszExpected), std::string::npos) << LastMessage();
        EXPECT_NE(LastMessage().find("not recognised"), std::string::npos) << LastMessage();
    }
}

// The reader tells its hook how far it is, in steps of lines, up to the
// last line; without a hook it tells nobody.
TEST_F(ZavLoadTest, TheReaderReportsItsProgressToTheHook)
{
    std::string bytes = "VERSION 3.2;\r\n";
    for (int i = 0; i < 2499; ++i)
        bytes += "QS       2680,60,160," + std::to_string(i) + ",60,2,Stiel,0;\r\n";
    std::vector<std::pair<size_t, size_t>> reports;
    CLoadProgress::Set([&](size_t nDone, size_t nTotal) { reports.emplace_back(nDone, nTotal); });
    ASSERT_TRUE(Reload(bytes));
    CLoadProgress::Set(nullptr);
    const std::vector<std::pair<size_t, size_t>> expected = {
        {1000, 2500}, {2000, 2500}, {2500, 2500}};
    EXPECT_EQ(reports, expected);
    reports.clear();
    ASSERT_TRUE(Reload(bytes));
    EXPECT_TRUE(reports.empty());
}
