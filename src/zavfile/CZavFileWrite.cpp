// CZavFile: the element's text output in line order, its encoding and the
// write through a temporary file.
#include "zavfile/CZavFile.h"

#include "core/CUiLanguage.h"
#include "core/ZavConstants.h"
#include "model/C3DObject.h"
#include "platform/CodePage.h"
#include "platform/FileContents.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "zavfile/ZavElementSave.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <climits>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/stat.h>
#include <thread>

namespace
{
// 8-bit text that begins with the bytes of the byte-order mark would be
// read back as UTF-16: such a file is written as UTF-16.
bool StartsWithByteOrderMark(std::string_view bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xFE;
}
// Appends the line as its own bytes when it is plain ASCII, in place (an
// append of wide iterators would build a temporary string per line); false,
// and out as it was, for any other line.
bool AppendAscii(std::string& out, std::wstring_view w)
{
    const size_t n0 = out.size();
    out.resize(n0 + w.size());
    char* d = out.data() + n0;
    for (wchar_t c : w)
    {
        if (c < 0 || c >= 0x80)
        {
            out.resize(n0);
            return false;
        }
        *d++ = static_cast<char>(c);
    }
    return true;
}

// The header records by the line each holds, in line order: the first
// record that claims a line with a text gives it (as GetHeaderLine does).
std::vector<std::pair<int, CString>> HeaderLinesInOrder(const CZavHeaderRecords& h)
{
    std::vector<std::pair<int, CString>> v;
    for (int i = 0; i < CZavHeaderRecords::kCount; ++i)
    {
        const int nLine = h.m_anLine[i];
        const bool bFirst = std::find(h.m_anLine, h.m_anLine + i, nLine) == h.m_anLine + i;
        if (nLine > 0 && bFirst && !h.m_astrText[i].IsEmpty())
            v.emplace_back(nLine, h.m_astrText[i]);
    }
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return v;
}

// The header records by the number of objects written before each: line
// n holds the header record of that line, else the next object; behind
// the last object the remaining records follow (their gaps not written).
std::vector<std::pair<size_t, CString>> HeadersByObjectsBefore(const CZavHeaderRecords& h,
                                                               size_t nObjects)
{
    std::vector<std::pair<size_t, CString>> v;
    const std::vector<std::pair<int, CString>> lines = HeaderLinesInOrder(h);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const size_t nBefore = static_cast<size_t>(lines[i].first) - 1 - i;
        v.emplace_back(std::min(nBefore, nObjects), lines[i].second);
    }
    return v;
}

// How many objects ahead the walk fetches each object: its first bytes,
// where its table pointer, its line and its flags lie, and those of the
// member that held the line of the object before (the line of most
// objects lies among the first bytes too). Far enough ahead that the walk
// waits on the heap only while it has other work.
constexpr size_t kObjectsAhead = 24;
// The bytes at an object's start that the walk reads (C3DObject keeps
// its line and flags there).
constexpr uintptr_t kObjectHead = 32;

// The fetch helpers are inlined by force: the compiler takes a function
// that only prefetches for one without effect and drops its calls.
[[gnu::always_inline]] inline void FetchObject(const C3DObject* p, uintptr_t nTextOffset)
{
    __builtin_prefetch(p);
    __builtin_prefetch(reinterpret_cast<const char*>(p) + kObjectHead - 1);
    __builtin_prefetch(reinterpret_cast<const char*>(p) + nTextOffset);
}

// Where in the object its line lies, when it lies in the object.
uintptr_t TextOffset(const C3DObject* p, const CString* pText)
{
    const uintptr_t nAt = reinterpret_cast<uintptr_t>(pText);
    const uintptr_t nObject = reinterpret_cast<uintptr_t>(p);
    return nAt > nObject && nAt - nObject < 4096 ? nAt - nObject : 0;
}

// A run of the element's lines: nCount objects from pos (the object of
// index nFirst) and the header records [nFirstHeader, nEndHeader) among
// them (those behind the last object go with the last run).
struct LineRun
{
    CZavObjectList* pObjects = nullptr;
    POSITION pos = nullptr;
    size_t nFirst = 0, nCount = 0;
    const std::vector<std::pair<size_t, CString>>* pHeaders = nullptr;
    size_t nFirstHeader = 0, nEndHeader = 0;
};

// Calls fn with each output line of the run in file order, as
// GetOutputLines lists them, and whether the object holds the line (else
// it is a temporary). The objects lie scattered over the heap: each is
// fetched a few ahead of its turn (most objects hold their line in the
// same member).
template <class Fn>
void ForEachOutputLine(const LineRun& run, bool bWriteHidden, Fn&& fn)
{
    const std::vector<std::pair<size_t, CString>>& headers = *run.pHeaders;
    size_t h = run.nFirstHeader;
    CZavObjectList* pObjects = run.pObjects;
    POSITION pos = run.pos;
    POSITION ahead = pos;
    size_t nAhead = 0;
    uintptr_t nTextOffset = 0;
    for (; ahead && nAhead < run.nCount && nAhead < kObjectsAhead; ++nAhead)
        FetchObject(static_cast<C3DObject*>(pObjects->GetNext(ahead)), nTextOffset);
    const size_t nEnd = run.nFirst + run.nCount;
    for (size_t k = run.nFirst; k < nEnd && pos; ++k)
    {
        for (; h < run.nEndHeader && headers[h].first == k; ++h)
            fn(headers[h].second, false);
        if (ahead && nAhead < run.nCount)
        {
            FetchObject(static_cast<C3DObject*>(pObjects->GetNext(ahead)), nTextOffset);
            ++nAhead;
        }
        C3DObject* p = static_cast<C3DObject*>(pObjects->GetNext(pos));
        if (p->IsHidden() && !bWriteHidden)
            fn(CString(), false);
        else if (const CString* pText = p->GetDisplayTextInPlace())
        {
            nTextOffset = TextOffset(p, pText);
            fn(*pText, true);
        }
        else
            fn(p->GetDisplayText(), false);
    }
    for (; h < run.nEndHeader; ++h)
        fn(headers[h].second, false);
}

// Calls chunk with the texts of the run's lines, a few hundred at a
// time, read in place where the objects hold them (each object's string
// read while the object is at hand, its shared text fetched, so that the
// conversion of the chunk need not wait on the heap); the few made on the
// way (hidden or deactivated objects) are kept in made.
template <class Fn>
void ForEachChunkOfLines(const LineRun& run, bool bWriteHidden, std::deque<CString>& made,
                         Fn&& chunk)
{
    constexpr size_t kChunk = 256;
    std::vector<const CString*> v;
    v.reserve(kChunk);
    ForEachOutputLine(run, bWriteHidden, [&](const CString& line, bool bInPlace) {
        if (!bInPlace)
            made.push_back(line);
        v.push_back(bInPlace ? &line : &made.back());
        v.back()->Prefetch();
        if (v.size() == kChunk)
        {
            chunk(v);
            v.clear();
        }
    });
    chunk(v);
}

// How many lines ahead of its conversion a line's characters are fetched
// (the walk fetched the shared text that points to them), so that the
// waits on the scattered heap overlap.
constexpr size_t kFetchAhead = 32;

// A text held one byte per character lies in its shared block, which the
// walk fetched; a wide one in a buffer of its own.
[[gnu::always_inline]] inline void FetchCharacters(const CString& line)
{
    const std::string_view bytes = line.AsciiBytes();
    if (bytes.data() != nullptr)
    {
        __builtin_prefetch(bytes.data() + bytes.size());
        return;
    }
    const std::wstring& w = line.Str();
    constexpr size_t kPerCacheLine = 64 / sizeof(wchar_t);
    for (size_t k = 0; k < w.size(); k += kPerCacheLine)
        __builtin_prefetch(w.data() + k);
    if (!w.empty())
        __builtin_prefetch(w.data() + w.size() - 1);
}

[[gnu::always_inline]] inline void FetchAhead(const std::vector<const CString*>& lines, size_t i)
{
    if (i + kFetchAhead < lines.size())
        FetchCharacters(*lines[i + kFetchAhead]);
}

// A byte buffer written through a cursor from its start: grown by half
// when a line does not fit, never shrunk, so that no line resizes (and
// zero-fills) the string on its own and a buffer used again is not
// touched for the first time.
class CByteCursor
{
public:
    CByteCursor(std::string& buffer, size_t nGuess) : m_buffer(buffer)
    {
        if (m_buffer.size() < nGuess)
            m_buffer.resize(nGuess);
    }
    char* Take(size_t n)
    {
        if (m_nUsed + n > m_buffer.size())
            m_buffer.resize(std::max(m_nUsed + n, m_buffer.size() + m_buffer.size() / 2));
        char* p = m_buffer.data() + m_nUsed;
        m_nUsed += n;
        return p;
    }
    void GiveBack(size_t n) { m_nUsed -= n; }
    void Append(std::string_view s) { std::memcpy(Take(s.size()), s.data(), s.size()); }
    std::string_view Written() const { return std::string_view(m_buffer.data(), m_nUsed); }

private:
    std::string& m_buffer;
    size_t m_nUsed = 0;
};

// Writes the line's bytes and CR LF when it is plain ASCII: one loop that
// narrows and tests together (it vectorises); false, and nothing written,
// for any other line.
bool WriteAsciiLine(CByteCursor& out, const std::wstring& w)
{
    const size_t n = w.size();
    char* d = out.Take(n + 2);
    const wchar_t* s = w.data();
    uint32_t nAll = 0;
    for (size_t i = 0; i < n; ++i)
    {
        nAll |= static_cast<uint32_t>(s[i]);
        d[i] = static_cast<char>(s[i]);
    }
    if (nAll >= 0x80)
    {
        out.GiveBack(n + 2);
        return false;
    }
    d[n] = '\r';
    d[n + 1] = '\n';
    return true;
}

// Writes the lines in the code page, each ended by CR LF; false when one
// does not survive the code page.
bool WriteLines(CByteCursor& cursor, const std::vector<const CString*>& lines, bool bAscii,
                const std::string& codePage)
{
    bool bLossless = true;
    std::wstring wide; // a byte text for the code page's conversion
    // The first lines, which no line before them fetched.
    for (size_t i = 0; i < kFetchAhead && i < lines.size(); ++i)
        FetchCharacters(*lines[i]);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        FetchAhead(lines, i);
        const std::string_view bytes = lines[i]->AsciiBytes();
        if (bAscii && bytes.data() != nullptr)
        {
            char* d = cursor.Take(bytes.size() + 2);
            std::memcpy(d, bytes.data(), bytes.size());
            d[bytes.size()] = '\r';
            d[bytes.size() + 1] = '\n';
            continue;
        }
        if (bytes.data() != nullptr)
            lines[i]->AssignTo(wide);
        const std::wstring& w = bytes.data() != nullptr ? wide : lines[i]->Str();
        if (bAscii && WriteAsciiLine(cursor, w))
            continue;
        BOOL bLine = TRUE;
        cursor.Append(ZavWideToNamedCodePage(w, codePage.c_str(), &bLine));
        bLossless = bLossless && bLine;
        cursor.Append("\r\n");
    }
    return bLossless;
}

// From twice this many objects on, the lines are encoded on up to kMaxThreads
// threads, in runs of half as many objects that each thread takes in turn
// (at most kMaxRuns runs). The walk waits on the heap, not on the
// processor: a save finds a large element's objects out of the caches,
// one core keeps only so many fetches in flight, and each core adds its
// own. (Smaller elements are encoded on the caller's thread: a thread's
// start and a busy machine cost them more.) The caller takes runs too, so
// a helper that a busy machine starts late holds up at most the run it
// took.
constexpr size_t kObjectsPerRun = 16384;
constexpr size_t kMaxThreads = 4;
constexpr size_t kMaxRuns = 32;
std::atomic<size_t> g_nObjectsPerRun{kObjectsPerRun};

size_t RunsFor(size_t nObjects)
{
    const size_t nPerRun = std::max<size_t>(1, g_nObjectsPerRun.load(std::memory_order_relaxed));
    if (nObjects < 2 * nPerRun)
        return 1;
    return std::clamp<size_t>(nObjects / std::max<size_t>(1, nPerRun / 2), 2, kMaxRuns);
}

size_t HelperThreadsFor(size_t nRuns)
{
    // Asked once: the count is read from a file of the system each time.
    static const size_t s_nCores = std::max(1u, std::thread::hardware_concurrency());
    return std::min({nRuns, kMaxThreads, s_nCores}) - 1;
}

// The first header record at or behind the object of index k.
size_t FirstHeaderAt(const std::vector<std::pair<size_t, CString>>& headers, size_t k)
{
    return static_cast<size_t>(
        std::lower_bound(headers.begin(), headers.end(), k,
                         [](const auto& header, size_t kAt) { return header.first < kAt; }) -
        headers.begin());
}

// One run's bytes in the code page; false when a line does not survive it.
bool EncodeRun(const LineRun& run, bool bWriteHidden, bool bAscii, const std::string& codePage,
               CByteCursor& cursor)
{
    std::deque<CString> made;
    bool bLossless = true;
    ForEachChunkOfLines(run, bWriteHidden, made, [&](const std::vector<const CString*>& v) {
        bLossless = WriteLines(cursor, v, bAscii, codePage) && bLossless;
    });
    return bLossless;
}

size_t GuessBytes(const LineRun& run)
{
    return (run.nCount + run.nEndHeader - run.nFirstHeader) * 40 + 256;
}

// The runs of one encoding, shared by the caller and its helper threads.
// A helper holds it as long as it runs: one that starts only after the
// caller took the last run finds nothing to do and touches nothing else.
struct EncodeJob
{
    std::vector<LineRun> runs;
    bool bWriteHidden = false, bAscii = false;
    std::string codePage;
    // One buffer a run after the first (that one is the caller's), kept
    // from one save to the next.
    std::vector<std::string> buffers;
    std::vector<std::string_view> written;
    std::unique_ptr<bool[]> lossless;
    std::vector<std::exception_ptr> failures;
    // The next run to take, how many runs' first objects are known, and
    // how many runs are done.
    std::atomic<size_t> nNext{0}, nReached{0}, nDone{0};
    std::mutex mutex;
    std::condition_variable allDone;
};

// Encodes run i into the cursor given, else into the run's own buffer;
// a failure is kept for the caller.
void EncodeRunOfJob(EncodeJob& job, size_t i, CByteCursor* pCursor)
{
    try
    {
        std::optional<CByteCursor> own;
        if (!pCursor)
            pCursor = &own.emplace(job.buffers[i], GuessBytes(job.runs[i]));
        job.lossless[i] =
            EncodeRun(job.runs[i], job.bWriteHidden, job.bAscii, job.codePage, *pCursor);
        job.written[i] = pCursor->Written();
    }
    catch (...)
    {
        job.failures[i] = std::current_exception();
    }
    if (job.nDone.fetch_add(1, std::memory_order_acq_rel) + 1 == job.runs.size())
    {
        const std::lock_guard<std::mutex> lock(job.mutex);
        job.allDone.notify_all();
    }
}

// Takes the runs that nobody took yet, one after the other, of those whose
// first object the caller's walk has reached.
void TakeRuns(EncodeJob& job)
{
    for (;;)
    {
        size_t i = job.nNext.load(std::memory_order_relaxed);
        do
        {
            if (i >= job.nReached.load(std::memory_order_acquire))
                return; // the caller takes what is left
        } while (!job.nNext.compare_exchange_weak(i, i + 1, std::memory_order_relaxed));
        EncodeRunOfJob(job, i, nullptr);
    }
}

// A job for the runs, its buffers those of the thread's last job when no
// helper of that one still holds it.
std::shared_ptr<EncodeJob> JobFor(const std::vector<LineRun>& runs)
{
    thread_local std::shared_ptr<EncodeJob> s_job;
    if (!s_job || s_job.use_count() > 1)
        s_job = std::make_shared<EncodeJob>();
    // What the last helper did with the job comes before its reuse.
    std::atomic_thread_fence(std::memory_order_acquire);
    EncodeJob& job = *s_job;
    const size_t n = runs.size();
    job.runs = runs;
    if (job.buffers.size() < n)
        job.buffers.resize(n);
    job.written.assign(n, std::string_view());
    job.lossless.reset(new bool[n]());
    job.failures.assign(n, nullptr);
    job.nNext.store(1, std::memory_order_relaxed); // the first run is the caller's
    job.nReached.store(1, std::memory_order_relaxed);
    job.nDone.store(0, std::memory_order_relaxed);
    return s_job;
}

// False when no thread could be started: the others take its runs.
bool StartHelper(const std::shared_ptr<EncodeJob>& pJob)
{
    try
    {
        std::thread([pJob] { TakeRuns(*pJob); }).detach();
        return true;
    }
    catch (const std::system_error&)
    {
        return false;
    }
}

// The runs on the caller's thread and on helper threads: the caller
// encodes the first run into its own cursor, then takes what the helpers
// left. The pieces get each run's bytes in order (those of the runs after
// the first stay in the job's buffers until the thread's next encoding).
// A failure in any run is rethrown here once every run has ended.
bool EncodeRunsOnThreads(std::vector<LineRun>& runs, bool bWriteHidden, bool bAscii,
                         const std::string& codePage, CByteCursor& cursor,
                         std::vector<std::string_view>& pieces)
{
    const std::shared_ptr<EncodeJob> pJob = JobFor(runs);
    EncodeJob& job = *pJob;
    job.bWriteHidden = bWriteHidden;
    job.bAscii = bAscii;
    job.codePage = codePage;
    // Each run is given out as the walk reaches its first object; a helper
    // is started with each of the first runs.
    size_t nHelpers = HelperThreadsFor(job.runs.size());
    POSITION pos = job.runs[0].pos;
    for (size_t i = 1; i < job.runs.size(); ++i)
    {
        for (size_t k = job.runs[i - 1].nFirst; k < job.runs[i].nFirst; ++k)
            job.runs[i].pObjects->GetNext(pos);
        job.runs[i].pos = pos;
        job.nReached.store(i + 1, std::memory_order_release);
        if (nHelpers > 0)
            nHelpers = StartHelper(pJob) ? nHelpers - 1 : 0;
    }
    EncodeRunOfJob(job, 0, &cursor);
    TakeRuns(job);
    {
        std::unique_lock<std::mutex> lock(job.mutex);
        job.allDone.wait(
            lock, [&job] { return job.nDone.load(std::memory_order_acquire) == job.runs.size(); });
    }
    bool bLossless = true;
    for (size_t i = 0; i < job.runs.size(); ++i)
    {
        if (job.failures[i])
            std::rethrow_exception(job.failures[i]);
        bLossless = bLossless && job.lossless[i];
    }
    pieces.assign(job.written.begin(), job.written.end());
    return bLossless;
}

// Whether the bytes of the pieces, one after the other, begin with the
// byte-order mark.
bool PiecesStartWithByteOrderMark(const std::vector<std::string_view>& pieces)
{
    std::string start;
    for (size_t i = 0; i < pieces.size() && start.size() < 2; ++i)
        start.append(pieces[i].substr(0, 2 - start.size()));
    return StartsWithByteOrderMark(start);
}

// The element's text in the code page, every line ended by CR LF, as the
// pieces that follow each other in the file (the first in the buffer);
// false when a line does not survive the code page. The code page is
// looked up once; lines of plain ASCII, nearly all of a file, are their
// own bytes in such a code page, only the others are converted.
bool EncodeElementEightBit(CZavFile& file, bool bWriteHidden, std::string& buffer,
                           std::vector<std::string_view>& pieces)
{
    const bool bAscii = ZavCodePageKeepsAscii();
    const std::string codePage = ZavGetCodePage();
    CZavObjectList* pObjects = file.GetObjectList();
    const size_t nObjects = static_cast<size_t>(pObjects->GetCount());
    const std::vector<std::pair<size_t, CString>> headers =
        HeadersByObjectsBefore(file.GetHeaderRecords(), nObjects);
    // Equal runs of objects, each with the header records before its
    // objects, the last also with those behind the last object.
    std::vector<LineRun> runs(RunsFor(nObjects));
    for (size_t i = 0; i < runs.size(); ++i)
    {
        LineRun& run = runs[i];
        run.pObjects = pObjects;
        run.nFirst = nObjects * i / runs.size();
        run.nCount = nObjects * (i + 1) / runs.size() - run.nFirst;
        run.pHeaders = &headers;
        run.nFirstHeader = i == 0 ? 0 : FirstHeaderAt(headers, run.nFirst);
        run.nEndHeader =
            i + 1 == runs.size() ? headers.size() : FirstHeaderAt(headers, run.nFirst + run.nCount);
    }
    runs[0].pos = pObjects->GetHeadPosition();
    CByteCursor cursor(buffer, GuessBytes(runs[0]));
    pieces.clear();
    bool bLossless = false;
    if (runs.size() == 1)
    {
        bLossless = EncodeRun(runs[0], bWriteHidden, bAscii, codePage, cursor);
        pieces.push_back(cursor.Written());
    }
    else
        bLossless = EncodeRunsOnThreads(runs, bWriteHidden, bAscii, codePage, cursor, pieces);
    return bLossless && !PiecesStartWithByteOrderMark(pieces);
}

// The bytes a save writes, as pieces one after the other: the element in
// the code page in the buffer and the encoding threads' own, or, when a
// line does not survive the code page, the element in UTF-16 in the
// buffer alone.
void EncodeFilePieces(CZavFile& file, bool bWriteHidden, std::string& buffer,
                      std::vector<std::string_view>& pieces)
{
    if (!file.m_bUnicode && EncodeElementEightBit(file, bWriteHidden, buffer, pieces))
        return;
    // Rare: a line outside the code page, or 8-bit text that would read
    // back as UTF-16.
    std::vector<CString> lines;
    file.GetOutputLines(lines, bWriteHidden);
    buffer = CZavFile::EncodeLines(lines, TRUE);
    pieces.assign(1, buffer);
}
} // namespace

void ZavSetObjectsPerEncodeRun(size_t n)
{
    g_nObjectsPerRun.store(n != 0 ? n : kObjectsPerRun, std::memory_order_relaxed);
}

std::string_view CZavFile::EncodeFileInto(std::string& buffer, bool bWriteHidden)
{
    std::vector<std::string_view> pieces;
    EncodeFilePieces(*this, bWriteHidden, buffer, pieces);
    if (pieces.size() == 1)
        return pieces[0];
    // The threads' pieces behind the first, which lies at the buffer's start.
    size_t nUsed = pieces[0].size();
    for (size_t i = 1; i < pieces.size(); ++i)
        nUsed += pieces[i].size();
    if (buffer.size() < nUsed)
        buffer.resize(nUsed);
    char* d = buffer.data() + pieces[0].size();
    for (size_t i = 1; i < pieces.size(); ++i)
    {
        std::memcpy(d, pieces[i].data(), pieces[i].size());
        d += pieces[i].size();
    }
    return std::string_view(buffer.data(), nUsed);
}

std::string CZavFile::EncodeFile(bool bWriteHidden)
{
    std::string buffer;
    buffer.resize(EncodeFileInto(buffer, bWriteHidden).size());
    return buffer;
}

void CZavFile::GetOutputLines(std::vector<CString>& lines, bool bWriteHidden)
{
    lines.clear();
    const int nLastHeader = GetLastHeaderLine();
    if (m_plObjects->IsEmpty())
    {
        for (int n = 1; nLastHeader != INT_MIN && n <= nLastHeader; ++n)
        {
            const CString str = GetHeaderLine(n);
            if (!str.IsEmpty())
                lines.push_back(str);
        }
        return;
    }
    POSITION pos = m_plObjects->GetHeadPosition();
    int n = 1;
    for (; pos || n <= nLastHeader; ++n)
    {
        CString str = GetHeaderLine(n);
        if (str.IsEmpty())
        {
            if (!pos)
                continue; // a gap before a header record behind the objects
            C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
            if (!p->IsHidden() || bWriteHidden)
                str = p->GetDisplayText();
        }
        lines.push_back(str);
    }
}

void CZavFile::NeedsUnicode(BOOL* pbUnicode, const CString& strLine)
{
    // Marker lines decide like any other: skipping them lost their
    // characters outside the code page.
    if (*pbUnicode || strLine.IsEmpty())
        return;
    BOOL bLossless = TRUE;
    ZavWideToCodePage(CWideView(strLine), &bLossless);
    if (!bLossless)
        *pbUnicode = TRUE;
}

std::string CZavFile::EncodeLines(const std::vector<CString>& lines, BOOL bUnicode)
{
    std::string out = EncodeLinesAs(lines, bUnicode);
    if (!bUnicode && StartsWithByteOrderMark(out))
        out = EncodeLinesAs(lines, TRUE);
    return out;
}

std::string CZavFile::EncodeText(const std::vector<CString>& lines, BOOL bUnicode)
{
    if (!bUnicode)
    {
        BOOL bLossless = TRUE;
        std::string out = EncodeEightBit(lines, &bLossless);
        if (bLossless && !StartsWithByteOrderMark(out))
            return out;
    }
    return EncodeLinesAs(lines, TRUE);
}

std::string CZavFile::EncodeEightBit(const std::vector<CString>& lines, BOOL* pbLossless)
{
    // Lines of plain ASCII, nearly all of a file, are their own bytes in
    // such a code page; only the others go through the conversion.
    const bool bAscii = ZavCodePageKeepsAscii();
    size_t nBytes = 0;
    for (const CString& line : lines)
        nBytes += static_cast<size_t>(line.GetLength()) + 2;
    std::string out;
    out.reserve(nBytes);
    for (const CString& line : lines)
    {
        const std::string_view bytes = line.AsciiBytes();
        if (bAscii && bytes.data() != nullptr)
        {
            out.append(bytes).append("\r\n");
            continue;
        }
        const CWideView view(line);
        const std::wstring_view w = view;
        if (!bAscii || !AppendAscii(out, w))
        {
            BOOL bLossless = TRUE;
            out += ZavWideToCodePage(w, pbLossless && !w.empty() ? &bLossless : nullptr);
            if (!bLossless)
                *pbLossless = FALSE;
        }
        out += "\r\n";
    }
    return out;
}

std::string CZavFile::EncodeLinesAs(const std::vector<CString>& lines, BOOL bUnicode)
{
    if (!bUnicode)
        return EncodeEightBit(lines, nullptr);
    size_t nUnits = 1;
    for (const CString& line : lines)
        nUnits += static_cast<size_t>(line.GetLength()) + 2;
    std::string out;
    out.reserve(2 * nUnits);
    auto unit = [&out](unsigned u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>((u >> 8) & 0xFF));
    };
    if (!lines.empty())
        unit(0xFEFF);
    for (const CString& line : lines)
    {
        const CWideView view(line);
        for (wchar_t c : view.View())
        {
            const unsigned u = static_cast<unsigned>(c);
            if (u > 0xFFFF && u <= 0x10FFFF)
            {
                unit(0xD800 + ((u - 0x10000) >> 10));
                unit(0xDC00 + ((u - 0x10000) & 0x3FF));
            }
            else
                unit(u);
        }
        unit(L'\r');
        unit(L'\n');
    }
    return out;
}

namespace
{
CString FaultText(ZavWriteFault fault, const CString& strWhy)
{
    switch (fault)
    {
    case ZavWriteFault::kReadOnly: return CUiLanguage::Text(21950, L"is read-only");
    case ZavWriteFault::kFolder: return CUiLanguage::Text(21951, L"its folder takes no new file");
    case ZavWriteFault::kForeignLink:
        return CUiLanguage::Text(21952, L"is a link that another user owns");
    case ZavWriteFault::kReplaced:
        return CUiLanguage::Text(21953, L"is no longer the file that was opened");
    default: return strWhy;
    }
}

void ShowSaveMessage(const CString& strText)
{
    AfxMessageBox(strText + CString(L" - [ZavFile 2]"), MB_OK | MB_ICONEXCLAMATION);
}
} // namespace

CString ZavSaveFailedText(const CString& strPath)
{
    // A failed write leaves the name as it found it: what stands there now
    // stood there before, and when nothing does, nothing was written.
    struct stat st = {};
    if (stat(ZavNativePath(strPath).c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return CUiLanguage::Text(21900,
                                 L"The file could not be saved; the old file is kept unchanged");
    return CUiLanguage::Text(21938, L"The file could not be saved; nothing was written");
}

void ZavShowSaveFailure(const CString& strPath, ZavWriteFault fault, const CString& strWhy)
{
    ShowSaveMessage(ZavSaveFailedText(strPath) + L": " + strPath + L" - " +
                    FaultText(fault, strWhy));
}

BOOL ZavProbeElementSave(const CString& strPath, ZavFileIdentity& id)
{
    CString strWhy;
    ZavWriteFault fault = ZavWriteFault::kNone;
    if (ZavProbeWrite(ZavNativePath(strPath), ZavWriteRules(), id, strWhy, &fault))
        return TRUE;
    ZavShowSaveFailure(strPath, fault, strWhy);
    return FALSE;
}

BOOL ZavSaveElement(CZavFile& file, const CString& strPath, bool bWriteHidden,
                    const ZavFileIdentity* pExpected, ZavFileIdentity* pWritten,
                    const char* pszBackupLink)
{
    CString strWhy;
    ZavWriteRules rules;
    rules.pExpected = pExpected;
    rules.pszBackupLink = pszBackupLink;
    ZavWriteOutcome outcome;
    // The buffer stays from one save to the next: its pages are mapped
    // already (it holds the largest element saved on the thread).
    thread_local std::string s_buffer;
    thread_local std::vector<std::string_view> s_pieces;
    EncodeFilePieces(file, bWriteHidden, s_buffer, s_pieces);
    if (!ZavWriteFileContents(ZavNativePath(strPath), s_pieces, rules, strWhy, outcome))
    {
        ZavShowSaveFailure(strPath, outcome.fault, strWhy);
        return FALSE;
    }
    file.RememberFileTime(strPath);
    if (pWritten)
        *pWritten = outcome.written;
    if (outcome.nOtherLinks > 0)
    {
        CString str =
            CUiLanguage::Text(21958, L"%1 was saved under its own name; its %2 further "
                                     L"hard link(s) keep the text from before this save.");
        str.Replace(L"%1", strPath);
        str.Replace(L"%2", CString::FromUtf8(std::to_string(outcome.nOtherLinks)));
        ShowSaveMessage(str);
    }
    return TRUE;
}

BOOL CZavFile::WriteFile(const CString& strPath, bool bWriteHidden)
{
    return ZavSaveElement(*this, strPath, bWriteHidden, nullptr);
}

void CZavFile::ShowWriteMessage(const CString& strText) { ShowSaveMessage(strText); }
