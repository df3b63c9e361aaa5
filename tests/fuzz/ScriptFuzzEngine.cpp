// libFuzzer target of the script engine: no text may crash it, and step,
// time and memory limits end every run.
//
// Each run is cheap, so that the fuzzer gets through hundreds a second:
// one engine and one host are made once and the engine is Reset between
// runs, as the editor resets its engine between macros (making an engine
// sets up its value stack, which costs milliseconds in this build); the
// memory budget ends a runaway text at 4 MiB. The 20,000 steps let a value
// nested one level per step grow deep enough to show a recursion without
// bound in the engine on the main thread's stack.
#include <chrono>
#include <cstdint>
#include <string>

#include "script/ScriptEngine.h"
#include "script/ScriptHostObject.h"

namespace
{
constexpr uint64_t kStepLimit = 20000;
constexpr size_t kMemoryBudget = size_t(4) << 20;

// The engine, its host object and what the host's members keep.
struct Session
{
    ScriptHostObject app;
    double last = 0;
    ScriptEngine engine;

    Session()
    {
        app.Method(L"Put", [this](double v) {
            last = v;
            return true;
        });
        app.Property(
            L"Last", [this] { return last; }, [this](double v) { last = v; });
        engine.SetStepLimit(kStepLimit);
        engine.SetTimeLimit(std::chrono::milliseconds(1000));
        engine.SetMemoryBudget(kMemoryBudget);
    }

    void Run(const std::wstring& text)
    {
        engine.Reset();
        last = 0;
        engine.AddObject(L"theApp", &app, true);
        if (engine.AddCode(text))
        {
            // A second block sees what the first declared.
            engine.AddCode(L"Dim fuzzSecond\nfuzzSecond = 1");
        }
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Session session;
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(static_cast<wchar_t>(data[i]));
    session.Run(text);
    return 0;
}
