// libFuzzer target of the script engine: no text may crash it, and step
// and time limits end every run.
#include <chrono>
#include <cstdint>
#include <string>

#include "script/ScriptEngine.h"
#include "script/ScriptHostObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(static_cast<wchar_t>(data[i]));

    ScriptHostObject app;
    double last = 0;
    app.Method(L"Put", [&](double v) {
        last = v;
        return true;
    });
    app.Property(
        L"Last", [&] { return last; }, [&](double v) { last = v; });

    ScriptEngine engine;
    engine.SetStepLimit(20000);
    engine.SetTimeLimit(std::chrono::milliseconds(2000));
    engine.AddObject(L"theApp", &app, true);
    if (engine.AddCode(text))
    {
        // A second block sees what the first declared.
        engine.AddCode(L"Dim fuzzSecond\nfuzzSecond = 1");
    }
    return 0;
}
