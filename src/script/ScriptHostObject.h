// ScriptHostObject: a ScriptObject built from a table of named members,
// each a C++ callable with typed parameters (double, int32_t/long/int,
// bool, std::wstring, ScriptValue). Arguments are coerced from variants as
// the language does (13 Type mismatch when one does not convert); a wrong
// argument count is 450. Names are found without case.
//
//   ScriptHostObject app;
//   app.Method(L"BT4", [&](double lx, double by, std::wstring name) { return true; });
//   app.Property(L"Count", [&] { return count; }, [&](int32_t v) { count = v; });
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "script/ScriptConvert.h"
#include "script/ScriptObject.h"

namespace scripthost
{

template <class T, class = void>
struct Arg;

template <>
struct Arg<double>
{
    static int From(const ScriptValue& v, double& out, wchar_t sep)
    {
        return ScriptConvert::ToDouble(v, out, sep);
    }
};

template <class T>
struct Arg<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
{
    static int From(const ScriptValue& v, T& out, wchar_t sep)
    {
        int32_t l = 0;
        int e = ScriptConvert::ToLong(v, l, sep);
        out = static_cast<T>(l);
        return e;
    }
};

template <>
struct Arg<bool>
{
    static int From(const ScriptValue& v, bool& out, wchar_t sep)
    {
        return ScriptConvert::ToBool(v, out, sep);
    }
};

template <>
struct Arg<std::wstring>
{
    static int From(const ScriptValue& v, std::wstring& out, wchar_t sep)
    {
        return ScriptConvert::ToString(v, out, sep);
    }
};

template <>
struct Arg<ScriptValue>
{
    static int From(const ScriptValue& v, ScriptValue& out, wchar_t)
    {
        out = v;
        return 0;
    }
};

template <class R>
ScriptValue Result(R&& r)
{
    using T = std::decay_t<R>;
    if constexpr (std::is_same_v<T, ScriptValue>)
        return std::forward<R>(r);
    else if constexpr (std::is_same_v<T, bool>)
        return ScriptValue::Bool(r);
    else if constexpr (std::is_floating_point_v<T>)
        return ScriptValue::Double(static_cast<double>(r));
    else if constexpr (std::is_integral_v<T>)
        return ScriptValue::Long(static_cast<int32_t>(r));
    else
        return ScriptValue::Str(std::wstring(std::forward<R>(r)));
}

template <class R, class... A, size_t... I>
int CallTyped(const std::function<R(A...)>& f, ScriptCall& call, size_t skip,
              std::index_sequence<I...>)
{
    if (static_cast<size_t>(call.argCount) != sizeof...(A) + skip)
        return 450;
    std::tuple<std::decay_t<A>...> args;
    int err = 0;
    ((err =
          err ? err
              : Arg<std::decay_t<A>>::From(call.args[I], std::get<I>(args), call.decimalSeparator)),
     ...);
    if (err)
        return err;
    if constexpr (std::is_void_v<R>)
        std::apply(f, args);
    else
        call.result = Result(std::apply(f, args));
    return 0;
}

} // namespace scripthost

class ScriptHostObject : public ScriptObject
{
public:
    using Thunk = std::function<int(ScriptCall&)>;

    // A method (or read-only property) called with exactly its parameters.
    template <class F>
    void Method(const std::wstring& name, F f)
    {
        AddMember(name, MakeThunk(std::function(std::move(f))), Thunk());
    }
    // A property with a getter and a setter of one parameter.
    template <class G, class S>
    void Property(const std::wstring& name, G getter, S setter)
    {
        AddMember(name, MakeThunk(std::function(std::move(getter))),
                  MakeThunk(std::function(std::move(setter))));
    }
    void SetDefault(const std::wstring& name);

    // ScriptObject
    int FindMember(std::wstring_view name) override;
    int DefaultMember() override { return m_default; }
    int Invoke(int member, ScriptCall& call) override;

private:
    struct Member
    {
        std::wstring lower;
        Thunk get;
        Thunk put; // empty: read-only
    };

    template <class R, class... A>
    static Thunk MakeThunk(std::function<R(A...)> f)
    {
        return [f = std::move(f)](ScriptCall& call) {
            return scripthost::CallTyped(f, call, 0, std::index_sequence_for<A...>());
        };
    }
    void AddMember(const std::wstring& name, Thunk get, Thunk put);

    std::vector<Member> m_members;
    int m_default = -1;
};
