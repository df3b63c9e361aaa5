// Helpers for the script engine's conformance tables.
#include "ScriptTestHelper.h"

#include "script/ScriptConvert.h"

namespace scripttest
{

// Renders a script's outcome as one text that carries both type and value, so that a table row
// needs a single string compare. Run sets up a new engine with a step limit and hands it to RunIn,
// which adds the code and passes the global r to Describe, or builds the error text if adding
// fails.
std::wstring Describe(const ScriptValue& v)
{
    std::wstring text;
    switch (v.Type())
    {
    case ScriptType::Empty: return L"Empty:";
    case ScriptType::Null: return L"Null:";
    case ScriptType::Integer: return L"Integer:" + std::to_wstring(v.AsLong());
    case ScriptType::Long: return L"Long:" + std::to_wstring(v.AsLong());
    case ScriptType::Double: return L"Double:" + ScriptConvert::FormatDouble(v.AsDouble(), L'.');
    case ScriptType::Date: return L"Date:" + ScriptConvert::FormatDate(v.AsDouble());
    case ScriptType::String: return L"String:" + v.AsString();
    case ScriptType::Boolean: return v.AsBool() ? L"Boolean:True" : L"Boolean:False";
    case ScriptType::Object: return v.AsObject() ? L"Object:" : L"Nothing:";
    case ScriptType::Array:
    {
        text = L"Variant():";
        const ScriptArray* a = v.AsArray();
        // Only the elements' texts are joined, not their types: an array of 1 and "1" gives
        // "Variant():1|1".
        for (size_t i = 0; i < a->items.size(); ++i)
        {
            std::wstring item;
            ScriptConvert::ToString(a->items[i], item, L'.');
            text += (i ? L"|" : L"") + item;
        }
        return text;
    }
    default: return L"?";
    }
}

std::wstring RunIn(ScriptEngine& engine, const std::wstring& code, bool withPlace)
{
    if (!engine.AddCode(code))
    {
        const ScriptError& e = engine.Error();
        std::wstring r = L"#" + std::to_wstring(e.Number);
        if (withPlace)
            r += L"@" + std::to_wstring(e.Line) + L":" + std::to_wstring(e.Column);
        return r;
    }
    ScriptValue v;
    engine.GetGlobal(L"r", v);
    return Describe(v);
}

std::wstring Run(const std::wstring& code, bool withPlace)
{
    ScriptEngine engine;
    // Set before any code is added, so that the limit covers the whole snippet.
    engine.SetStepLimit(1000000);
    return RunIn(engine, code, withPlace);
}

std::string Narrow(const std::wstring& w)
{
    std::string s;
    // One character comes out for each one that goes in, so positions in the text are kept.
    for (wchar_t c : w)
        s += c < 128 ? static_cast<char>(c) : '?';
    return s;
}

} // namespace scripttest
