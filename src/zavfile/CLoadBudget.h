// CLoadBudget: the memory that reading one element may take, counted while
// its lines are read. Every line read from the ZAV file or merged from its
// BTL file is charged what it costs at most once it is an object with its
// texts, list places, undo lines and draw-list entries; the bytes of a file
// read whole are charged too. A read whose charges pass the budget stops
// there, so that the memory a read takes stays within the budget plus a
// constant, whatever the lines hold.
#pragma once

#include "platform/CString.h"

#include <cstddef>
#include <cstdint>

class CLoadBudget
{
public:
    // What a line costs at most as an element object, and per character of
    // its text: measured over empty, text, record, vertex, nail-row and
    // group lines, none takes more than about 60 percent of it in the heap,
    // which leaves room for what the heap adds to each allocation.
    static constexpr uint64_t kLineBytes = 1536;
    static constexpr uint64_t kCharBytes = 24;
    // Times the largest file size (CZavFile::GetMaxFileBytes) that one read
    // may take, and the bytes every read may take besides.
    static constexpr uint64_t kFileSizeFactor = 20;
    static constexpr uint64_t kBaseBytes = uint64_t(8) << 20;

    explicit CLoadBudget(uint64_t nLimit) : m_nLimit(nLimit) {}
    CLoadBudget(const CLoadBudget&) = delete;
    CLoadBudget& operator=(const CLoadBudget&) = delete;

    // The budget of a read under the settings as they are now.
    static uint64_t LimitForRead();

    // Charges n bytes; false once the charges pass the limit (what was
    // charged stays charged: the read is to stop).
    bool Charge(uint64_t n);
    bool ChargeLine(size_t nChars) { return Charge(kLineBytes + kCharBytes * nChars); }
    bool IsExceeded() const { return m_nUsed > m_nLimit; }
    uint64_t GetLimit() const { return m_nLimit; }
    uint64_t GetUsed() const { return m_nUsed; }
    // The end of a sentence about the file: why it is not read.
    CString ExceededText() const;

    // The budget of the read in progress on this thread; null outside one.
    static CLoadBudget* Current();

    // Makes a budget under the settings the current one for its life, when
    // there is none yet; otherwise the read in progress goes on with its own.
    class Scope;

private:
    uint64_t m_nLimit;
    uint64_t m_nUsed = 0;
};

class CLoadBudget::Scope
{
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    CLoadBudget& Budget() { return *m_pBudget; }

private:
    CLoadBudget m_own;
    CLoadBudget* m_pBudget;
    bool m_bInstalled;
};
