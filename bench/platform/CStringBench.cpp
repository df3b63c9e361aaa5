// Number texts through CString::Format, as records write them.
#include "platform/CString.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_FormatRecordNumbers(benchmark::State& state)
{
    double d = 1234.5678;
    for (auto _ : state)
    {
        CString s;
        s.Format(L"%.4lf,%.4lf,%i", d, -d, 42);
        benchmark::DoNotOptimize(s);
        d += 0.0001;
    }
}
BENCHMARK(BM_FormatRecordNumbers);

} // namespace
