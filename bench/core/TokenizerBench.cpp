// The record-line tokenizer and the number texts on a typical record line:
// the reader runs them for every field of every line of an element.
#include "core/CReal.h"
#include "core/CTools.h"

#include <benchmark/benchmark.h>

namespace
{
const wchar_t* const kLine =
    L"BT4      2400.5,160,80,0,0,2400.5,0,2400.5,160,0,160,3,Riegel links;";

void BM_ReadRecordLine(benchmark::State& state)
{
    double values[11];
    for (auto _ : state)
    {
        CString line(kLine);
        CString keyword = CTools::NextToken(line, false);
        CTools::NextTokenDoubles(line, 11, values);
        CString name = CTools::NextToken(line, true);
        benchmark::DoNotOptimize(keyword);
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_ReadRecordLine);

void BM_NumberText(benchmark::State& state)
{
    double x = 1234.56789;
    for (auto _ : state)
    {
        CString text = CTools::DoubleToString(x);
        benchmark::DoNotOptimize(text);
        x += 0.001;
    }
}
BENCHMARK(BM_NumberText);

void BM_RealCompare(benchmark::State& state)
{
    CReal a(1.0);
    const CReal b(1.0004);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a == b);
        benchmark::DoNotOptimize(a < 2.0);
    }
}
BENCHMARK(BM_RealCompare);
} // namespace
