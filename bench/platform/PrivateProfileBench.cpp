// Reading settings in a loop: the parse cache must make a repeated read cost
// a stat and a lookup, not a parse of the file.
#include "platform/CString.h"
#include "platform/PrivateProfile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// A language-file-sized INI: one section of n numbered texts.
CString MakeIni(int n)
{
    char tmpl[] = "/tmp/zavbench-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string path = dir + "/ZavWorksENU.INI";
    std::ofstream out(path, std::ios::binary);
    out << "[Editor-Texte]\r\n";
    for (int i = 0; i < n; ++i)
        out << i << "=Text number " << i << " of the user interface\r\n";
    return CString::FromUtf8(path);
}

void RemoveIni(const CString& file)
{
    std::filesystem::remove_all(std::filesystem::path(file.ToUtf8()).parent_path());
}

void BM_GetPrivateProfileString(benchmark::State& state)
{
    const CString file = MakeIni(static_cast<int>(state.range(0)));
    wchar_t buf[320];
    int key = 0;
    for (auto _ : state)
    {
        wchar_t name[16];
        swprintf(name, 16, L"%d", key);
        key = (key + 7) % static_cast<int>(state.range(0));
        benchmark::DoNotOptimize(
            GetPrivateProfileString(L"Editor-Texte", name, L"", buf, 320, file));
    }
    RemoveIni(file);
}
BENCHMARK(BM_GetPrivateProfileString)->Arg(100)->Arg(3000);

void BM_GetPrivateProfileInt(benchmark::State& state)
{
    const CString file = MakeIni(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPrivateProfileInt(L"editor-texte", L"500", 0, file));
    RemoveIni(file);
}
BENCHMARK(BM_GetPrivateProfileInt);

} // namespace
