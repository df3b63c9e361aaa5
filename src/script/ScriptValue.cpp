// ScriptValue: construction, reference counting and copy on write.
#include "script/ScriptValue.h"

#include "script/ScriptMemory.h"

#include <memory>
#include <new>

namespace
{
size_t Footprint(const ScriptString& s)
{
    return sizeof(ScriptString) + s.text.capacity() * sizeof(wchar_t);
}

size_t Footprint(const ScriptArray& a)
{
    return sizeof(ScriptArray) + a.items.capacity() * sizeof(ScriptValue) +
           a.upper.capacity() * sizeof(int32_t);
}

// Every string and array is made, copied or grown through here, so no
// builtin or statement can hold more than the budget: past it the run stops
// with "Out of memory" (the engine's entry turns bad_alloc into error 7),
// and the value, not yet charged, is given back by its owner.
template <class T>
void ChargeFor(T& t)
{
    const size_t n = Footprint(t);
    if (n >= t.charged)
    {
        if (!ScriptMemory::Afford(n - t.charged))
            throw std::bad_alloc();
        ScriptMemory::Charge(n - t.charged);
    }
    else
        ScriptMemory::Discharge(t.charged - n);
    t.charged = n;
}

thread_local ScriptArray* t_dead = nullptr; // arrays whose last reference went
thread_local bool t_freeing = false;        // FreeArray is deleting them

// Deletes an array and every array that only it held, one after another:
// deleting an array releases its items, which queue their arrays here
// rather than delete them inside the deletion.
void FreeArray(ScriptArray* a) noexcept
{
    ScriptMemory::Discharge(a->charged);
    a->nextDead = t_dead;
    t_dead = a;
    if (t_freeing)
        return;
    t_freeing = true;
    while (ScriptArray* dead = t_dead)
    {
        t_dead = dead->nextDead;
        delete dead;
    }
    t_freeing = false;
}
} // namespace

void ScriptValue::AddRefHeap() const noexcept
{
    if (m_type == ScriptType::String)
        ++m_u.s->refs;
    else
        ++m_u.a->refs;
}

void ScriptValue::ReleaseHeap() noexcept
{
    if (m_type == ScriptType::String)
    {
        if (--m_u.s->refs == 0)
        {
            ScriptMemory::Discharge(m_u.s->charged);
            delete m_u.s;
        }
    }
    else if (--m_u.a->refs == 0)
        FreeArray(m_u.a);
}

ScriptValue ScriptValue::Null()
{
    ScriptValue v;
    v.m_type = ScriptType::Null;
    return v;
}

ScriptValue ScriptValue::Date(double d)
{
    ScriptValue v;
    v.m_type = ScriptType::Date;
    v.m_u.d = d;
    return v;
}

ScriptValue ScriptValue::Str(std::wstring s)
{
    ScriptValue v;
    v.m_type = ScriptType::String;
    v.m_u.s = new ScriptString{1, std::move(s)};
    ChargeFor(*v.m_u.s);
    return v;
}

ScriptValue ScriptValue::Object(ScriptObject* o)
{
    ScriptValue v;
    v.m_type = ScriptType::Object;
    v.m_u.o = o;
    return v;
}

ScriptValue ScriptValue::Array(ScriptArray* a)
{
    ScriptValue v;
    v.m_type = ScriptType::Array;
    v.m_u.a = a;
    ChargeFor(*a);
    return v;
}

ScriptValue ScriptValue::Integral(int64_t v)
{
    if (v >= -32768 && v <= 32767)
        return Int(static_cast<int32_t>(v));
    if (v >= INT32_MIN && v <= INT32_MAX)
        return Long(static_cast<int32_t>(v));
    return Double(static_cast<double>(v));
}

bool ScriptValue::IsNumeric() const
{
    switch (m_type)
    {
    case ScriptType::Empty:
    case ScriptType::Boolean:
    case ScriptType::Integer:
    case ScriptType::Long:
    case ScriptType::Double:
    case ScriptType::Date: return true;
    default: return false;
    }
}

std::wstring& ScriptValue::MutableString()
{
    if (m_u.s->refs > 1)
    {
        if (!ScriptMemory::AffordChars(m_u.s->text.size()))
            throw std::bad_alloc(); // before the copy is made
        std::unique_ptr<ScriptString> copy(new ScriptString{1, m_u.s->text});
        ChargeFor(*copy);
        --m_u.s->refs;
        m_u.s = copy.release();
    }
    return m_u.s->text;
}

ScriptArray* ScriptValue::UniqueArray()
{
    if (!ScriptMemory::Afford(m_u.a->items.size() * sizeof(ScriptValue)))
        throw std::bad_alloc(); // before the copy is made
    std::unique_ptr<ScriptArray> copy(new ScriptArray(*m_u.a));
    copy->refs = 1;
    copy->charged = 0;
    ChargeFor(*copy);
    --m_u.a->refs;
    m_u.a = copy.release();
    return m_u.a;
}

void ScriptValue::Recharge()
{
    if (m_type == ScriptType::String)
        ChargeFor(*m_u.s);
    else if (m_type == ScriptType::Array)
        ChargeFor(*m_u.a);
}
