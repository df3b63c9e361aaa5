// CGlueRegionSource: the program-wide default source, the overlap
// calculation unless another is installed.
#include "elementcalc/glue/CGlueRegionSource.h"

#include "elementcalc/glue/COverlapRegionSource.h"

#include <atomic>

namespace
{
std::atomic<CGlueRegionSource*> s_pDefault{nullptr};
} // namespace

CGlueRegionSource* SetDefaultGlueRegionSource(CGlueRegionSource* pSource)
{
    return s_pDefault.exchange(pSource);
}

CGlueRegionSource* GetDefaultGlueRegionSource()
{
    static COverlapRegionSource s_overlap;
    CGlueRegionSource* p = s_pDefault.load();
    return p ? p : &s_overlap;
}
