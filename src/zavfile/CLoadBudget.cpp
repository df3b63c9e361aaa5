// CLoadBudget: the budget of one read and the read in progress.
#include "zavfile/CLoadBudget.h"

#include "core/ZavLimits.h"
#include "zavfile/CZavFile.h"

namespace
{
// Keeps one budget per thread for the read in progress: the outermost Scope installs its own,
// nested scopes charge the same one, and the outermost clears it at its end.
thread_local CLoadBudget* t_pCurrent = nullptr;
}

uint64_t CLoadBudget::LimitForRead()
{
    const uint64_t nFile = CZavFile::GetMaxFileBytes();
    // The largest file size whose product and sum below still fit 64 bits; 100 MB gives 100 * 20 +
    // 8 = 2008 MB.
    const uint64_t nMax = (UINT64_MAX - kBaseBytes) / kFileSizeFactor;
    return (nFile > nMax ? nMax : nFile) * kFileSizeFactor + kBaseBytes;
}

bool CLoadBudget::Charge(uint64_t n)
{
    // Stops at the maximum instead of wrapping round to a small sum that would pass the limit
    // again.
    m_nUsed = n > UINT64_MAX - m_nUsed ? UINT64_MAX : m_nUsed + n;
    return m_nUsed <= m_nLimit;
}

CString CLoadBudget::ExceededText() const
{
    CString str;
    str.Format(L"needs more than the %llu MB of memory that reading an element may take (%llu "
               L"times the largest file size, setting %s of section General in the editor's INI "
               L"file)",
               static_cast<unsigned long long>(m_nLimit >> 20),
               static_cast<unsigned long long>(kFileSizeFactor), ZavLimits::kMaxFileSizeMB);
    return str;
}

CLoadBudget* CLoadBudget::Current() { return t_pCurrent; }

CLoadBudget::Scope::Scope()
    : m_own(t_pCurrent ? 0 : LimitForRead()), m_pBudget(t_pCurrent ? t_pCurrent : &m_own),
      m_bInstalled(t_pCurrent == nullptr)
{
    if (m_bInstalled)
        t_pCurrent = &m_own;
}

CLoadBudget::Scope::~Scope()
{
    // A nested scope must leave the pointer alone, as the outer read is still charging through it.
    if (m_bInstalled)
        t_pCurrent = nullptr;
}
