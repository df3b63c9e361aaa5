// CGlueRegionSource: the program-wide default source.
#include "calc/glue/CGlueRegionSource.h"

#include <atomic>

namespace
{
// Holds one process-wide source pointer, null at first; setting it atomically swaps in the new one
// and returns the old.
std::atomic<CGlueRegionSource*> s_pDefault{nullptr};
} // namespace

CGlueRegionSource* SetDefaultGlueRegionSource(CGlueRegionSource* pSource)
{
    return s_pDefault.exchange(pSource);
}

CGlueRegionSource* GetDefaultGlueRegionSource() { return s_pDefault.load(); }
