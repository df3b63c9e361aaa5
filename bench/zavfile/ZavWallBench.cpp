// Speed and memory of an element as the user feels them, on generated walls
// with every record class in real proportions (ZavWallElement.h):
// - the first load in a fresh process per size against a bare split of the
//   same file in another (ratio), with allocations, peak and retained heap
//   per line;
// - a save against a bare write of the same bytes;
// - the first insertion after a load, one deletion and one undo, each with
//   the draw list the next repaint asks for, and the line numbering that a
//   deletion leaves to the repaint;
// - every object's id read while that numbering is pending and after it;
// - the load of studs whose tenon records are refused and kept as text;
// - a macro's FINDNEXT walk over the element;
// - the view's display settings given again after an undo, in one walk of
//   the draw list against the setters one by one (the anchor);
// - the allocations of one BT4 and one BT6 line's reading (with the corner
//   check and the rebuild it makes).
//
// Goals: load <= 10x the split at every size; <= 1.5 KB per line after the
// load; save <= 2x the bare write; the first insertion independent of the
// size; one deletion at 100k <= 10x that at 1k; the undo of a one-record
// edit at 20k <= 5 % of a load (BM_WallUndoOneRecord), and every undo and
// redo step of every kind at 20k and 100k <= 5 % of a load
// (BM_WallUndoSteps).
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/CPP.h"
#include "operations/nails/CNR.h"
#include "operations/sawcuts/CSG.h"
#include "parts/beams/CBT6.h"
#include "platform/FileContents.h"
#include "platform/ObjectPool.h"
#include "zavfile/CZavFile.h"
#include "zavfile/ZavElementSave.h"
#include "ZavWallElement.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <vector>

// Every allocation of the program is counted: the load's share is printed.
namespace
{
std::atomic<size_t> g_nAllocations{0};
}

// Kept out of line: inlined, the compiler pairs its free with a new
// (-Wmismatched-new-delete).
[[gnu::noinline]] void* operator new(size_t n)
{
    g_nAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace
{
std::string FileFor(int n)
{
    return ZavBench::WriteTempFile("zavbench-wall-" + std::to_string(n) + ".zav",
                                   ZavBench::MakeWall(n));
}

double Seconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Sorts the values in place.
double Median(std::vector<double>& v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A save's times against the bare durable write's: best and median.
void CountSavesAgainstBare(benchmark::State& state, std::vector<double>& saves,
                           std::vector<double>& bares)
{
    const double dSave = *std::min_element(saves.begin(), saves.end());
    const double dBare = *std::min_element(bares.begin(), bares.end());
    state.counters["save_ms"] = dSave * 1e3;
    state.counters["save_med_ms"] = Median(saves) * 1e3;
    state.counters["bare_ms"] = dBare * 1e3;
    state.counters["bare_med_ms"] = Median(bares) * 1e3;
    state.counters["ratio"] = dSave / dBare;
    state.counters["med_ratio"] = Median(saves) / Median(bares);
}

// CPU seconds of the process: steadier than wall time on a busy machine.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long PeakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Page faults the process has taken (each fresh page, and the program's own
// code pages as they are first run).
long MinorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Bytes given out by the heap, the blocks it maps for large requests
// included (the object pool's blocks are among them), and what the object
// pool mapped itself.
size_t HeapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd + ZavPoolMappedBytes();
}

void LoadInto(CZavFile& file, const std::string& path)
{
    file.m_strFilePath = CString::FromUtf8(path);
    file.GetParVar().SetLoaded(true);
    benchmark::DoNotOptimize(file.Read(nullptr));
}

// The child's work: prints "seconds cpu-seconds peak-kB kB-before
// retained-bytes allocations page-faults".
int Child(const char* pszMode, const char* pszPath)
{
    CZavFile* pFile = new CZavFile; // registers the record classes
    const long nBefore = PeakKb();
    const size_t nHeapBefore = HeapBytes();
    const size_t nAllocBefore = g_nAllocations.load();
    const long nFaultsBefore = MinorFaults();
    const double dCpu0 = CpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    if (std::strcmp(pszMode, "load") == 0)
        LoadInto(*pFile, pszPath);
    else
        benchmark::DoNotOptimize(ZavBench::SplitLinesAndFields(ZavBench::ReadBytes(pszPath)));
    const double s = Seconds(t0);
    std::printf("%.9f %.9f %ld %ld %zu %zu %ld\n", s, CpuSeconds() - dCpu0, PeakKb(), nBefore,
                HeapBytes() - nHeapBefore, g_nAllocations.load() - nAllocBefore,
                MinorFaults() - nFaultsBefore);
    std::fflush(stdout);
    _exit(0); // the element is not torn down: the load is what is measured
}

struct ChildResult
{
    double seconds = 0, cpu = 0;
    long nPeakKb = 0, nBeforeKb = 0;
    size_t nRetained = 0, nAllocations = 0;
    long nFaults = 0;
};

bool RunChild(const char* pszMode, const std::string& path, ChildResult& r)
{
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return false;
    exe[n] = 0;
    const std::string line =
        std::string("'") + exe + "' --zav-wall-child " + pszMode + " '" + path + "'";
    FILE* p = popen(line.c_str(), "r");
    if (!p)
        return false;
    const int nGot = std::fscanf(p, "%lf %lf %ld %ld %zu %zu %ld", &r.seconds, &r.cpu, &r.nPeakKb,
                                 &r.nBeforeKb, &r.nRetained, &r.nAllocations, &r.nFaults);
    return pclose(p) == 0 && nGot == 7;
}

void BM_WallColdLoad(benchmark::State& state)
{
    const std::string path = FileFor(static_cast<int>(state.range(0)));
    const std::string bytes = ZavBench::ReadBytes(path);
    const double nLines = double(std::count(bytes.begin(), bytes.end(), '\n'));
    ChildResult load, split;
    std::vector<double> loads, splits, peaks;
    double dCpuLoad = 1e9, dCpuSplit = 1e9;
    long nPeakKb = 0;
    for (auto _ : state)
    {
        // The split and the load in turn, each in a fresh process.
        if (!RunChild("split", path, split) || !RunChild("load", path, load))
        {
            state.SkipWithError("the child process failed");
            return;
        }
        loads.push_back(load.seconds);
        splits.push_back(split.seconds);
        dCpuLoad = std::min(dCpuLoad, load.cpu);
        dCpuSplit = std::min(dCpuSplit, split.cpu);
        nPeakKb = std::max(nPeakKb, load.nPeakKb - load.nBeforeKb);
        peaks.push_back(double(load.nPeakKb - load.nBeforeKb));
        state.SetIterationTime(load.seconds);
    }
    const double dBestLoad = *std::min_element(loads.begin(), loads.end());
    const double dBestSplit = *std::min_element(splits.begin(), splits.end());
    state.counters["split_ms"] = dBestSplit * 1e3;
    state.counters["ratio"] = dBestLoad / dBestSplit;
    state.counters["med_ratio"] = Median(loads) / Median(splits);
    state.counters["cpu_ratio"] = dCpuLoad / dCpuSplit;
    state.counters["cpu_us_per_line"] = dCpuLoad * 1e6 / nLines;
    state.counters["us_per_line"] = dBestLoad * 1e6 / nLines;
    state.counters["allocs_per_line"] = double(load.nAllocations) / nLines;
    state.counters["faults_per_line"] = double(load.nFaults) / nLines;
    // The highest peak of all rounds, and the lowest and the median.
    state.counters["peak_B_per_line"] = double(nPeakKb) * 1024 / nLines;
    state.counters["peak_min_B_per_line"] =
        *std::min_element(peaks.begin(), peaks.end()) * 1024 / nLines;
    state.counters["peak_med_B_per_line"] = Median(peaks) * 1024 / nLines;
    state.counters["kept_B_per_line"] = double(load.nRetained) / nLines;
}
BENCHMARK(BM_WallColdLoad)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(15) // a fresh process each: the minimum of many, as a busy machine varies
    ->Unit(benchmark::kMillisecond);

// The bare durable write of bytes: a temporary file beside the target,
// written, fsync'ed and renamed over it, then the folder fsync'ed.
bool BareDurableWrite(const std::string& path, const std::string& bytes)
{
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool bOk = true;
    for (size_t nDone = 0; bOk && nDone < bytes.size();)
    {
        const ssize_t n = ::write(fd, bytes.data() + nDone, bytes.size() - nDone);
        bOk = n > 0;
        nDone += bOk ? static_cast<size_t>(n) : 0;
    }
    bOk = ::fsync(fd) == 0 && bOk;
    bOk = ::close(fd) == 0 && bOk;
    bOk = bOk && ::rename(temp.c_str(), path.c_str()) == 0;
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    bOk = dir >= 0 && ::fsync(dir) == 0 && bOk;
    if (dir >= 0)
        ::close(dir);
    return bOk;
}

// The save of a loaded element against the bare durable write of the same
// bytes (BareDurableWrite), against the editor's own safe replacement of a
// file with them (ZavReplaceFileContents: the checks of the target and its
// links besides), and the editor's Save with its backup (the old file
// kept as its .BAK, then the save). Each round takes the four
// writes once, in the next of their 24 orders, so that none is always the
// one that follows another's flush to the disk. Ratios of the minima, of
// the medians, and the median of each round's save against the bare write
// of the same round (the two a few milliseconds apart, on a disk whose
// flushes vary from round to round).
// Goal: ratio <= 2 at every size.
void BM_WallSave(benchmark::State& state)
{
    const std::string path = FileFor(static_cast<int>(state.range(0)));
    const std::string bytes = ZavBench::ReadBytes(path);
    CZavFile file;
    LoadInto(file, path);
    const CString out = CString::FromUtf8(path + ".out");
    const std::string backedUp = path + ".saved";
    const CString backedUpPath = CString::FromUtf8(backedUp);
    std::vector<double> saves, bares, replaces, withBackups, pairs;
    double dCpuSave = 1e9, dCpuBare = 1e9;
    bool bBareOk = true;
    int order[4] = {0, 1, 2, 3};
    for (auto _ : state)
    {
        double dSaveRound = 0, dBareRound = 0;
        for (const int nWrite : order)
        {
            const double dCpu = CpuSeconds();
            const auto t0 = std::chrono::steady_clock::now();
            CString strWhy;
            switch (nWrite)
            {
            case 0: benchmark::DoNotOptimize(file.WriteFile(out)); break;
            case 1: bBareOk = BareDurableWrite(path + ".bare", bytes) && bBareOk; break;
            case 2:
                benchmark::DoNotOptimize(ZavReplaceFileContents(path + ".replaced", bytes, strWhy));
                break;
            default:
            {
                // As the Save command makes its backup: a second name of
                // the old file where it may, else a copy. The first round
                // has no old file.
                const std::string backup = backedUp + ".BAK";
                const bool bLinked = ZavLinkBackup(backedUp, backup, strWhy) != FALSE;
                if (!bLinked)
                    ZavBackupFile(backedUp, backup, uint64_t(1) << 30, strWhy);
                benchmark::DoNotOptimize(ZavSaveElement(file, backedUpPath, false, nullptr, nullptr,
                                                        bLinked ? backup.c_str() : nullptr));
            }
            }
            const double dWall = Seconds(t0), dCpuUsed = CpuSeconds() - dCpu;
            if (nWrite == 0)
            {
                saves.push_back(dSaveRound = dWall);
                dCpuSave = std::min(dCpuSave, dCpuUsed);
            }
            else if (nWrite == 1)
            {
                bares.push_back(dBareRound = dWall);
                dCpuBare = std::min(dCpuBare, dCpuUsed);
            }
            else
                (nWrite == 2 ? replaces : withBackups).push_back(dWall);
        }
        pairs.push_back(dSaveRound / dBareRound);
        std::next_permutation(order, order + 4);
        state.SetIterationTime(dSaveRound);
    }
    // The first Save had no old file to keep.
    withBackups.erase(withBackups.begin());
    const double dSave = *std::min_element(saves.begin(), saves.end());
    const double dBare = *std::min_element(bares.begin(), bares.end());
    const double dReplace = *std::min_element(replaces.begin(), replaces.end());
    const double dWithBackup = *std::min_element(withBackups.begin(), withBackups.end());
    CountSavesAgainstBare(state, saves, bares);
    state.counters["round_med_ratio"] = Median(pairs);
    state.counters["round_max_ratio"] = *std::max_element(pairs.begin(), pairs.end());
    state.counters["replace_ratio"] = dSave / dReplace;
    state.counters["backup_save_ratio"] = dWithBackup / dBare;
    state.counters["backup_save_med_ratio"] = Median(withBackups) / Median(bares);
    state.counters["cpu_ms"] = dCpuSave * 1e3;
    state.counters["cpu_ratio"] = dCpuSave / dCpuBare;
    state.counters["same_bytes"] = ZavBench::ReadBytes(path + ".out") == bytes && bBareOk;
    // Where a save's time goes: the bytes made in one pass over the
    // element into the buffer a save uses again; the lines gathered into a
    // list, then that list encoded.
    double dLines = 1e9, dEncode = 1e9, dBytes = 1e9;
    std::string buffer;
    for (int i = 0; i < 5; ++i)
    {
        std::vector<CString> lines;
        double dCpu = CpuSeconds();
        benchmark::DoNotOptimize(file.EncodeFileInto(buffer));
        dBytes = std::min(dBytes, CpuSeconds() - dCpu);
        dCpu = CpuSeconds();
        file.GetOutputLines(lines, false);
        dLines = std::min(dLines, CpuSeconds() - dCpu);
        dCpu = CpuSeconds();
        benchmark::DoNotOptimize(CZavFile::EncodeText(lines, FALSE));
        dEncode = std::min(dEncode, CpuSeconds() - dCpu);
    }
    state.counters["lines_cpu_ms"] = dLines * 1e3;
    state.counters["encode_cpu_ms"] = dEncode * 1e3;
    state.counters["bytes_cpu_ms"] = dBytes * 1e3;
    file.DeleteContents(false);
}
BENCHMARK(BM_WallSave)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(24) // each order of the four writes once
    ->Unit(benchmark::kMillisecond);

// The save of a 1,000-line element into a folder that holds N other files,
// against the bare durable write of the same bytes in the same folder,
// the two taken in turn. The first save of a target in a run also looks
// for the temporaries that a crashed save left (first_save_ms); the later
// ones must not read the folder again.
// Goal: in a folder of 10,000 files the save's ratio as in an empty one.
void BM_WallSaveCrowdedFolder(benchmark::State& state)
{
    const int nOthers = static_cast<int>(state.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("zavbench-crowded-" + std::to_string(nOthers) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    for (int i = 0; i < nOthers; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "other-%05d.zav", i);
        if (FILE* f = std::fopen((folder / name).c_str(), "wb"))
            std::fclose(f);
    }
    const std::string path = FileFor(1000);
    const std::string bytes = ZavBench::ReadBytes(path);
    CZavFile file;
    LoadInto(file, path);
    const std::string target = (folder / "e.zav").string();
    const CString out = CString::FromUtf8(target);
    std::vector<double> saves, bares;
    bool bSame = true;
    for (auto _ : state)
    {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(file.WriteFile(out));
        saves.push_back(Seconds(t0));
        t0 = std::chrono::steady_clock::now();
        bSame = BareDurableWrite((folder / "bare.zav").string(), bytes) && bSame;
        bares.push_back(Seconds(t0));
        state.SetIterationTime(saves.back());
    }
    bSame = ZavBench::ReadBytes(target) == bytes && bSame;
    state.counters["first_save_ms"] = saves.front() * 1e3;
    saves.erase(saves.begin());
    CountSavesAgainstBare(state, saves, bares);
    state.counters["same_bytes"] = bSame;
    file.DeleteContents(false);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WallSaveCrowdedFolder)
    ->Arg(0)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(31)
    ->Unit(benchmark::kMillisecond);

// The save's encoding alone: the element's bytes made into the buffer a
// save uses again, as often as the benchmark asks, each time after the
// caches were filled with other memory (a save finds the element's objects
// out of the caches: the editor did other work since they were touched).
// ns per line, min and median over the rounds.
void BM_WallEncode(benchmark::State& state)
{
    const std::string path = FileFor(static_cast<int>(state.range(0)));
    CZavFile file;
    LoadInto(file, path);
    std::string buffer;
    std::vector<char> other(size_t(256) << 20, 1);
    std::vector<double> times;
    size_t nLines = 1;
    for (auto _ : state)
    {
        for (size_t i = 0; i < other.size(); i += 64)
            other[i] = static_cast<char>(other[i] + 1);
        benchmark::ClobberMemory();
        const auto t0 = std::chrono::steady_clock::now();
        const std::string_view bytes = file.EncodeFileInto(buffer);
        times.push_back(Seconds(t0));
        nLines = std::max<size_t>(1, size_t(std::count(bytes.begin(), bytes.end(), '\n')));
        state.SetIterationTime(times.back());
    }
    state.counters["ns_per_line"] =
        *std::min_element(times.begin(), times.end()) * 1e9 / double(nLines);
    state.counters["med_ns_per_line"] = Median(times) * 1e9 / double(nLines);
    benchmark::DoNotOptimize(other.data());
    file.DeleteContents(false);
}
BENCHMARK(BM_WallEncode)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// The sizes of the objects most lines become (bytes each, before what they
// allocate): the record base, vertices, nail rows and saw cuts.
void BM_RecordSizes(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
    state.counters["C3DObject_B"] = double(sizeof(C3DObject));
    state.counters["CPP_B"] = double(sizeof(CPP));
    state.counters["CNR_B"] = double(sizeof(CNR));
    state.counters["CSG_B"] = double(sizeof(CSG));
}
BENCHMARK(BM_RecordSizes)->Iterations(1);

// The allocations of reading one beam line into a fresh object, as the
// element reader hands it over (the object's own allocations included).
template <class T>
void BeamReadAllocations(benchmark::State& state, const wchar_t* pszLine)
{
    CZavFile file;
    const CString line(pszLine);
    size_t nReads = 0, nAllocations = 0;
    for (auto _ : state)
    {
        const size_t n0 = g_nAllocations.load();
        T* p = new T(&file);
        CBT4::ReadFromElement(p, line, CPosition());
        nAllocations += g_nAllocations.load() - n0;
        ++nReads;
        benchmark::DoNotOptimize(p->GetText());
        delete p;
    }
    state.counters["allocs_per_line"] = double(nAllocations) / double(nReads);
}

void BM_BT4ReadAllocations(benchmark::State& state)
{
    BeamReadAllocations<CBT4>(
        state, L"BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,0;");
}
BENCHMARK(BM_BT4ReadAllocations)->Iterations(1000);

void BM_BT6ReadAllocations(benchmark::State& state)
{
    BeamReadAllocations<CBT6>(
        state, L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;");
}
BENCHMARK(BM_BT6ReadAllocations)->Iterations(1000);

// The object of a type nearest the middle of the element.
C3DObject* MiddleOf(CZavFile& file, int nTyp)
{
    CObListChecked* pList = file.GetCategoryList(nTyp);
    POSITION pos = pList->FindIndex(pList->GetCount() / 2);
    return static_cast<C3DObject*>(pList->GetAt(pos));
}

// One edit as a command does it: an undo step, the change, and the draw
// list of the repaint that follows.
template <class Edit>
double TimeEdit(CZavFile& file, Edit edit)
{
    const auto t0 = std::chrono::steady_clock::now();
    edit();
    benchmark::DoNotOptimize(file.GetDrawList());
    return Seconds(t0);
}

void BM_WallEdit(benchmark::State& state)
{
    const int nLines = static_cast<int>(state.range(0));
    const std::string path = FileFor(nLines);
    double dLoad = 1e9, dInsert = 1e9, dDelete = 1e9, dNumbering = 1e9, dUndo = 1e9, dRedo = 1e9;
    for (auto _ : state)
    {
        CZavFile file;
        auto t0 = std::chrono::steady_clock::now();
        LoadInto(file, path);
        benchmark::DoNotOptimize(file.GetDrawList());
        dLoad = std::min(dLoad, Seconds(t0));
        // The draw lists an opened document shows, built as its preparation
        // builds them: the edits below are timed on a document as a user
        // has it, not on one whose lists were never made.
        file.Rebuild(true);
        file.SelectDrawOrder(0.0f, 0.0f);
        // The first insertion after the load: a copy of a stud beside it.
        dInsert = std::min(dInsert, TimeEdit(file, [&] {
                               file.PushUndo();
                               C3DObject* pStud = MiddleOf(file, ZavTyp::kQS);
                               file.InsertObject(ZavEdit::kInsert, nullptr, file.CloneObject(pStud),
                                                 pStud, false);
                           }));
        // One nail row deleted, the deletion undone and redone. The row is
        // picked before the clock starts: finding the middle of a list is a
        // walk of the benchmark's, not the deletion's.
        C3DObject* pRow = MiddleOf(file, ZavTyp::kNR);
        dDelete = std::min(dDelete, TimeEdit(file, [&] {
                               file.PushUndo();
                               file.DeleteWithPartner(pRow);
                           }));
        // The line numbering the deletion leaves to the next repaint.
        dNumbering = std::min(dNumbering, TimeEdit(file, [&] { file.SettleEdits(); }));
        dUndo = std::min(dUndo, TimeEdit(file, [&] { file.Undo(); }));
        dRedo = std::min(dRedo, TimeEdit(file, [&] { file.Redo(); }));
        state.SetIterationTime(dDelete);
    }
    state.counters["load_ms"] = dLoad * 1e3;
    state.counters["insert_ms"] = dInsert * 1e3;
    state.counters["delete_ms"] = dDelete * 1e3;
    state.counters["numbering_ms"] = dNumbering * 1e3;
    state.counters["undo_ms"] = dUndo * 1e3;
    state.counters["redo_ms"] = dRedo * 1e3;
    state.counters["undo_per_load"] = dUndo / dLoad;
}
BENCHMARK(BM_WallEdit)
    ->Arg(1000)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Every object's id read once, as a macro or a list view reads them: after
// an insertion and a deletion whose numbering waits for the next repaint
// (ids_pending_ms), and once that numbering was done (ids_settled_ms).
void BM_WallReadIds(benchmark::State& state)
{
    const std::string path = FileFor(static_cast<int>(state.range(0)));
    double dPending = 1e9, dSettled = 1e9;
    for (auto _ : state)
    {
        CZavFile file;
        LoadInto(file, path);
        file.Rebuild(true);
        file.SelectDrawOrder(0.0f, 0.0f);
        C3DObject* pStud = MiddleOf(file, ZavTyp::kQS);
        file.InsertObject(ZavEdit::kInsert, nullptr, file.CloneObject(pStud), pStud, false);
        file.DeleteWithPartner(MiddleOf(file, ZavTyp::kNR));
        const auto readAll = [&] {
            const auto t0 = std::chrono::steady_clock::now();
            unsigned nSum = 0;
            CZavObjectList* pList = file.GetObjectList();
            for (POSITION pos = pList->GetHeadPosition(); pos;)
                nSum += static_cast<C3DObject*>(pList->GetNext(pos))->GetId();
            benchmark::DoNotOptimize(nSum);
            return Seconds(t0);
        };
        const double dOnePending = readAll();
        dPending = std::min(dPending, dOnePending);
        file.SettleNumbering();
        dSettled = std::min(dSettled, readAll());
        state.SetIterationTime(dOnePending);
    }
    state.counters["ids_pending_ms"] = dPending * 1e3;
    state.counters["ids_settled_ms"] = dSettled * 1e3;
}
BENCHMARK(BM_WallReadIds)
    ->Arg(1000)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The undo and redo of a one-record edit (a milling deactivated) next to a
// load of the same element: each step should cost what the edit changed,
// not a load. The first undo push after the load is timed as well.
void BM_WallUndoOneRecord(benchmark::State& state)
{
    const std::string path = FileFor(static_cast<int>(state.range(0)));
    double dLoad = 1e9, dPush = 1e9, dUndo = 1e9, dRedo = 1e9;
    for (auto _ : state)
    {
        CZavFile file;
        auto t0 = std::chrono::steady_clock::now();
        LoadInto(file, path);
        benchmark::DoNotOptimize(file.GetDrawList());
        dLoad = std::min(dLoad, Seconds(t0));
        // The draw lists, colours and bounds of an opened document, as its
        // preparation gives them: a step is timed on the element as a user
        // has it.
        file.PrepareAsOpened();
        file.SelectDrawOrder(0.0f, 0.0f);
        dPush = std::min(dPush, TimeEdit(file, [&] {
                             file.ToggleDeactivatedEdit(MiddleOf(file, ZavTyp::kFRZ));
                         }));
        dUndo = std::min(dUndo, TimeEdit(file, [&] { file.Undo(); }));
        dRedo = std::min(dRedo, TimeEdit(file, [&] { file.Redo(); }));
        state.SetIterationTime(dUndo);
    }
    state.counters["load_ms"] = dLoad * 1e3;
    state.counters["edit_ms"] = dPush * 1e3;
    state.counters["undo_ms"] = dUndo * 1e3;
    state.counters["redo_ms"] = dRedo * 1e3;
    state.counters["undo_per_load"] = dUndo / dLoad;
    state.counters["redo_per_load"] = dRedo / dLoad;
}
BENCHMARK(BM_WallUndoOneRecord)
    ->Arg(1000)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The undo and redo of each kind of step a user takes, next to loads of the
// same element in the same run: a nail row deleted (its nails with it), a
// lintel deleted with its operations and vertices, a copy of it inserted
// beside it with its operations, a module deleted (its members stay), the
// element's name changed in the header, a milling deactivated, the
// element's side, sizes, version and zero point changed in the header, and
// a nail row deleted after a copy was inserted far from it (the copy's own
// step untimed). Each round loads the element afresh, takes the step and
// then undoes and redoes it three times, each with the draw list of the
// repaint after it.
// Goal: every step <= 0.05 of a load at 20k and 100k lines.
enum StepKind
{
    kStepNailRow,
    kStepPartWithOps,
    kStepCopyWithOps,
    kStepModule,
    kStepHeader,
    kStepOneRecord,
    kStepSide,
    kStepSizes,
    kStepVersion,
    kStepZeroPoint,
    kStepAfterFarCopy,
    kStepKinds
};

const char* const kStepNames[kStepKinds] = {
    "nail_row",   "part_ops",   "copy_ops",       "module",     "header_elb",    "one_record",
    "header_ela", "header_elm", "header_version", "header_wnp", "after_far_copy"};

// One header record replaced as the header dialog does it.
void SetHeaderRecord(CZavFile& file, int nSlot, const wchar_t* pszText)
{
    CZavHeaderRecords records = file.GetHeaderRecords();
    records.m_astrText[nSlot] = CString(pszText);
    file.PushUndo();
    file.SetHeaderRecords(records);
}

// The steps before the timed one, each its own undo step.
void PrepareStep(CZavFile& file, int nKind)
{
    switch (nKind)
    {
    case kStepZeroPoint: SetHeaderRecord(file, 8, L"WNP     1;"); break;
    case kStepAfterFarCopy:
    {
        // A stud of the first section copied beside it.
        file.PushUndo();
        C3DObject* pStud = static_cast<C3DObject*>(file.GetCategoryList(ZavTyp::kQS)->GetHead());
        file.InsertObject(ZavEdit::kInsert, nullptr, file.CloneObject(pStud), pStud, false);
        break;
    }
    default: break;
    }
}

void TakeStep(CZavFile& file, int nKind, int nRound)
{
    switch (nKind)
    {
    case kStepSide: SetHeaderRecord(file, 6, L"ELA     AUSSEN;"); break;
    case kStepSizes: SetHeaderRecord(file, 7, L"ELM     6200,2900,160,1;"); break;
    case kStepVersion: SetHeaderRecord(file, 0, L"VERSION 3.51;"); break;
    case kStepZeroPoint: SetHeaderRecord(file, 8, L"WNP     2;"); break;
    case kStepNailRow:
    case kStepAfterFarCopy:
        file.PushUndo();
        file.DeleteWithPartner(MiddleOf(file, ZavTyp::kNR));
        break;
    case kStepPartWithOps:
        file.PushUndo();
        file.DeleteWithPartner(MiddleOf(file, ZavTyp::kBT4));
        break;
    case kStepCopyWithOps:
    {
        file.PushUndo();
        C3DObject* pLintel = MiddleOf(file, ZavTyp::kBT4);
        C3DObject* pCopy = file.CloneObject(pLintel);
        file.InsertObject(ZavEdit::kInsert, nullptr, pCopy, pLintel, false);
        break;
    }
    case kStepModule:
        file.PushUndo();
        file.DeleteWithPartner(MiddleOf(file, ZavTyp::kModul));
        break;
    case kStepHeader:
    {
        CZavHeaderRecords records = file.GetHeaderRecords();
        records.m_astrText[2] = CString(L"ELB     Wall ") + CTools::IntToString(nRound) + L";";
        file.PushUndo();
        file.SetHeaderRecords(records);
        break;
    }
    default: file.ToggleDeactivatedEdit(MiddleOf(file, ZavTyp::kFRZ)); break;
    }
}

void BM_WallUndoSteps(benchmark::State& state)
{
    const int nKind = static_cast<int>(state.range(1));
    const std::string path = FileFor(static_cast<int>(state.range(0)));
    std::vector<double> loads, edits, undos, redos;
    // The first undo of each round (the one after the edit) and the CPU
    // time of it and of the load: on a busy machine the wall time of a
    // single step is mostly the time it waited for a core.
    std::vector<double> firsts, loadsCpu, firstsCpu, stepsCpu;
    int nRound = 0;
    for (auto _ : state)
    {
        CZavFile file;
        auto t0 = std::chrono::steady_clock::now();
        const double dCpu0 = CpuSeconds();
        LoadInto(file, path);
        benchmark::DoNotOptimize(file.GetDrawList());
        loads.push_back(Seconds(t0));
        loadsCpu.push_back(CpuSeconds() - dCpu0);
        file.PrepareAsOpened();
        file.SelectDrawOrder(0.0f, 0.0f);
        PrepareStep(file, nKind);
        edits.push_back(TimeEdit(file, [&] { TakeStep(file, nKind, ++nRound); }));
        double dRound = 0;
        for (int i = 0; i < 3; ++i)
        {
            const double dUndoCpu0 = CpuSeconds();
            const double dUndo = TimeEdit(file, [&] { file.Undo(); });
            const double dRedoCpu0 = CpuSeconds();
            const double dRedo = TimeEdit(file, [&] { file.Redo(); });
            stepsCpu.push_back(dRedoCpu0 - dUndoCpu0);
            stepsCpu.push_back(CpuSeconds() - dRedoCpu0);
            if (i == 0)
            {
                firsts.push_back(dUndo);
                firstsCpu.push_back(stepsCpu[stepsCpu.size() - 2]);
            }
            undos.push_back(dUndo);
            redos.push_back(dRedo);
            dRound += dUndo + dRedo;
        }
        state.SetIterationTime(dRound / 6);
    }
    const double dLoadCpu = Median(loadsCpu);
    state.counters["first_undo_per_load"] = *std::min_element(firsts.begin(), firsts.end()) /
                                            *std::min_element(loads.begin(), loads.end());
    state.counters["first_undo_med_per_load"] = Median(firsts) / Median(loads);
    state.counters["first_undo_cpu_med_per_load"] = Median(firstsCpu) / dLoadCpu;
    state.counters["step_cpu_med_per_load"] = Median(stepsCpu) / dLoadCpu;
    state.counters["step_cpu_max_per_load"] =
        *std::max_element(stepsCpu.begin(), stepsCpu.end()) / dLoadCpu;
    const double dLoad = *std::min_element(loads.begin(), loads.end());
    const double dLoadMedian = Median(loads);
    const double dUndo = *std::min_element(undos.begin(), undos.end());
    const double dRedo = *std::min_element(redos.begin(), redos.end());
    state.SetLabel(kStepNames[nKind]);
    state.counters["load_ms"] = dLoad * 1e3;
    state.counters["load_med_ms"] = dLoadMedian * 1e3;
    state.counters["edit_ms"] = *std::min_element(edits.begin(), edits.end()) * 1e3;
    state.counters["undo_ms"] = dUndo * 1e3;
    state.counters["undo_med_ms"] = Median(undos) * 1e3;
    state.counters["redo_ms"] = dRedo * 1e3;
    state.counters["redo_med_ms"] = Median(redos) * 1e3;
    // Min against min and median against median.
    state.counters["undo_per_load"] = dUndo / dLoad;
    state.counters["redo_per_load"] = dRedo / dLoad;
    state.counters["undo_med_per_load"] = Median(undos) / dLoadMedian;
    state.counters["redo_med_per_load"] = Median(redos) / dLoadMedian;
    // The slowest step against the median load: the first undo after an
    // edit must not be the one that reads the element.
    state.counters["undo_max_per_load"] =
        *std::max_element(undos.begin(), undos.end()) / dLoadMedian;
    state.counters["redo_max_per_load"] =
        *std::max_element(redos.begin(), redos.end()) / dLoadMedian;
}
BENCHMARK(BM_WallUndoSteps)
    ->ArgsProduct({{20000, 100000},
                   {kStepNailRow, kStepPartWithOps, kStepCopyWithOps, kStepModule, kStepHeader,
                    kStepOneRecord, kStepSide, kStepSizes, kStepVersion, kStepZeroPoint,
                    kStepAfterFarCopy}})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Studs that carry the reference saw cuts of BTL tenons: a reference saw
// cut needs a beam, so each is refused and kept as text. The load per line
// must not grow with the number of refused lines.
void BM_WallRefusedLines(benchmark::State& state)
{
    static const std::initializer_list<const char*> kStudWithTenon = {
        "QS       2680,60,160,%d,60,3,Stiel,0;",
        "RBE      900,0,160,90,90,2,0;",
        "PZF      2;",
        "PP       0,0,0;",
        "PP       60,0,0;",
    };
    const int nLines = static_cast<int>(state.range(0));
    const std::string path =
        ZavBench::WriteTempFile("zavbench-tenons-" + std::to_string(nLines) + ".zav",
                                ZavBench::MakeElement(nLines, kStudWithTenon));
    double dBest = 1e9;
    for (auto _ : state)
    {
        CZavFile file;
        const auto t0 = std::chrono::steady_clock::now();
        LoadInto(file, path);
        dBest = std::min(dBest, Seconds(t0));
        state.SetIterationTime(Seconds(t0));
        state.counters["refused"] = file.GetUnplacedLineCount();
    }
    state.counters["us_per_line"] = dBest * 1e6 / nLines;
}
BENCHMARK(BM_WallRefusedLines)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A macro's FINDFIRST/FINDNEXT walk over the whole element, each step
// selecting its object: the cost per step must not grow with the size.
void BM_WallFindNextWalk(benchmark::State& state)
{
    const std::string path = FileFor(static_cast<int>(state.range(0)));
    CZavFile file;
    LoadInto(file, path);
    double dBest = 1e9;
    int nSteps = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        nSteps = 0;
        for (C3DObject* p = file.FindFirst(true); p; p = file.FindNext(true))
            ++nSteps;
        dBest = std::min(dBest, Seconds(t0));
        state.SetIterationTime(Seconds(t0));
    }
    state.counters["steps"] = nSteps;
    state.counters["us_per_step"] = dBest * 1e6 / std::max(nSteps, 1);
}
BENCHMARK(BM_WallFindNextWalk)
    ->Arg(1000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
// The display settings the view gives after every undo and redo, given
// again to a loaded wall: one walk of the draw list, against the setters
// one at a time as the view called them (26 walks), in the same run.
void BM_WallDisplaySettings(benchmark::State& state)
{
    const std::string path = FileFor(static_cast<int>(state.range(0)));
    CZavFile file;
    LoadInto(file, path);
    file.PrepareAsOpened(); // the draw lists, as an open builds them
    CZavFile::DisplaySettings s;
    s.nBoardPercent = 30;
    s.nModulPercent = 50;
    s.rSawWidth = CReal(6);
    s.fMarkingLineWidth = 2;
    s.fTextSize = 100;
    s.fLineWidth = 1;
    file.ApplyDisplaySettings(s);
    std::vector<double> walk, byOne;
    for (auto _ : state)
    {
        auto t0 = std::chrono::steady_clock::now();
        file.ApplyDisplaySettings(s);
        const double dWalk = Seconds(t0);
        walk.push_back(dWalk);
        state.SetIterationTime(dWalk);
        t0 = std::chrono::steady_clock::now();
        for (int n = 0; n < 10; ++n)
        {
            file.SetTypeTransparency(CTools::GetLayerTypeShifted(ZavTyp::kPLI1, n),
                                     s.nBoardPercent);
            file.SetTypeTransparency(CTools::GetLayerTypeShifted(ZavTyp::kPLA1, n),
                                     s.nBoardPercent);
        }
        file.SetTypeTransparency(ZavTyp::kModul, s.nModulPercent);
        file.SetSawWidth(file.GetDrawList(), s.rSawWidth);
        file.SetToolSize(s.fToolSize);
        file.SetMarkingStyle(s.fMarkingLineWidth, 0, 0, s.fTextSize);
        file.SetLineWidthDelta(s.fLineWidth);
        file.SetWriteZCoordinate(s.bWriteZ);
        byOne.push_back(Seconds(t0));
    }
    auto minMedian = [](std::vector<double> v, const char* pszName, benchmark::State& st) {
        std::sort(v.begin(), v.end());
        st.counters[std::string(pszName) + "_min_ms"] = v.front() * 1e3;
        st.counters[std::string(pszName) + "_median_ms"] = v[v.size() / 2] * 1e3;
    };
    state.counters["drawn"] = static_cast<double>(file.GetDrawList()->GetCount());
    minMedian(walk, "walk", state);
    minMedian(byOne, "by_one", state);
}
BENCHMARK(BM_WallDisplaySettings)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--zav-wall-child") == 0)
        return Child(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
