// CLoadProgress: the one hook of the program's reads.
#include "zavfile/CLoadProgress.h"

#include <utility>

namespace
{
CLoadProgress::Callback& Hook()
{
    static CLoadProgress::Callback s_callback;
    return s_callback;
}
} // namespace

void CLoadProgress::Set(Callback callback) { Hook() = std::move(callback); }

void CLoadProgress::Report(size_t nDone, size_t nTotal)
{
    if (Hook())
        Hook()(nDone, nTotal);
}
