// Always-on assertions (release builds too) and the no-op trace macro.
#pragma once

// Reports the failed condition with its place on standard error and aborts.
[[noreturn]] void ZavAssertFailed(const char* condition, const char* file, int line);

#define ASSERT(cond) ((cond) ? (void)0 : ZavAssertFailed(#cond, __FILE__, __LINE__))
#define VERIFY(cond) ASSERT(cond)
#define TRACE(...) ((void)0)
#define ASSERT_VALID(p) ASSERT((p) != nullptr)
