// The failure path of the always-on assertion.
#include "platform/ZavAssert.h"

#include <cstdio>
#include <cstdlib>

void ZavAssertFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}
