// ScriptValue: the script engine's variant (Empty, Null, Boolean, Integer,
// Long, Double, Date, String, array, object reference), with reference-
// counted strings and arrays so that copying a number never allocates.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class ScriptObject;
class ScriptValue;

// Type codes as the language's VarType reports them (ORDER VARTYPE).
enum class ScriptType : uint16_t
{
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Double = 5,
    Date = 7,
    String = 8,
    Object = 9,
    Boolean = 11,
    Array = 8204, // array of variants (vbArray + vbVariant)
    Ref = 0xFFFF, // internal: a ByRef parameter slot pointing at the caller's variable
};

// Shared immutable-unless-unique text.
struct ScriptString
{
    int refs = 1;
    std::wstring text;
    size_t charged = 0; // bytes counted against the memory budget (ScriptMemory.h)
};

// A variant array, stored column-major (first index fastest) so that
// ReDim Preserve of the last dimension keeps every element in place.
struct ScriptArray
{
    int refs = 1;
    bool fixed = false;         // declared with bounds by Dim: no ReDim
    std::vector<int32_t> upper; // upper bound per dimension; lower bounds are 0
    std::vector<ScriptValue> items;
    size_t charged = 0; // bytes counted against the memory budget (ScriptMemory.h)
    // Null while the array lives; links it into the list of arrays waiting
    // to be deleted once its last reference went, so that freeing an array
    // of arrays of arrays ... takes no machine stack per level.
    ScriptArray* nextDead = nullptr;
};

class ScriptValue
{
public:
    ScriptValue() noexcept : m_type(ScriptType::Empty) { m_u.raw = 0; }
    ScriptValue(const ScriptValue& o) noexcept : m_type(o.m_type), m_u(o.m_u) { AddRef(); }
    ScriptValue(ScriptValue&& o) noexcept : m_type(o.m_type), m_u(o.m_u)
    {
        o.m_type = ScriptType::Empty;
    }
    ~ScriptValue() { Release(); }
    ScriptValue& operator=(const ScriptValue& o) noexcept
    {
        // o may live inside the array that this value releases: take it first.
        o.AddRef();
        ScriptType t = o.m_type;
        auto u = o.m_u;
        Release();
        m_type = t;
        m_u = u;
        return *this;
    }
    ScriptValue& operator=(ScriptValue&& o) noexcept
    {
        if (this != &o)
        {
            ScriptType t = o.m_type;
            auto u = o.m_u;
            o.m_type = ScriptType::Empty;
            Release();
            m_type = t;
            m_u = u;
        }
        return *this;
    }
    // Stores a number without a temporary (hot loops).
    void SetNumber(ScriptType t, int32_t l)
    {
        Release();
        m_type = t;
        m_u.raw = static_cast<uint32_t>(l);
    }
    void SetNumber(ScriptType t, double d)
    {
        Release();
        m_type = t;
        m_u.d = d;
    }

    static ScriptValue Null();
    static ScriptValue Bool(bool b)
    {
        ScriptValue v;
        v.m_type = ScriptType::Boolean;
        v.m_u.raw = b;
        return v;
    }
    static ScriptValue Int(int32_t i) // Integer (16-bit range expected)
    {
        ScriptValue v;
        v.m_type = ScriptType::Integer;
        v.m_u.raw = static_cast<uint32_t>(i);
        return v;
    }
    static ScriptValue Long(int32_t l)
    {
        ScriptValue v;
        v.m_type = ScriptType::Long;
        v.m_u.raw = static_cast<uint32_t>(l);
        return v;
    }
    static ScriptValue Double(double d)
    {
        ScriptValue v;
        v.m_type = ScriptType::Double;
        v.m_u.d = d;
        return v;
    }
    static ScriptValue Date(double d);
    static ScriptValue Str(std::wstring s);
    static ScriptValue Object(ScriptObject* o); // null pointer: Nothing
    static ScriptValue Array(ScriptArray* a);   // takes over one reference
    static ScriptValue RefTo(ScriptValue* target)
    {
        ScriptValue v;
        v.m_type = ScriptType::Ref;
        v.m_u.r = target;
        return v;
    }
    // Integer when it fits 16 bits, else Long, else Double.
    static ScriptValue Integral(int64_t v);

    ScriptType Type() const { return m_type; }
    bool IsEmpty() const { return m_type == ScriptType::Empty; }
    bool IsNull() const { return m_type == ScriptType::Null; }
    bool IsString() const { return m_type == ScriptType::String; }
    bool IsArray() const { return m_type == ScriptType::Array; }
    bool IsObject() const { return m_type == ScriptType::Object; }
    bool IsRef() const { return m_type == ScriptType::Ref; }
    bool IsNumeric() const; // Boolean, Integer, Long, Double, Date, Empty

    bool AsBool() const { return m_u.b; }
    int32_t AsLong() const { return m_u.l; }
    double AsDouble() const { return m_u.d; }
    const std::wstring& AsString() const { return m_u.s->text; }
    ScriptObject* AsObject() const { return m_u.o; }
    ScriptArray* AsArray() const { return m_u.a; }
    ScriptValue* RefTarget() const { return m_u.r; }
    uint64_t RawBits() const
    { // the payload as stored, whatever the type
        uint64_t b;
        std::memcpy(&b, &m_u, sizeof b);
        return b;
    }

    // The text, made unique first so that it can be changed in place.
    std::wstring& MutableString();
    // The array, made unique first (copy on write).
    ScriptArray* MutableArray() { return m_u.a->refs > 1 ? UniqueArray() : m_u.a; }
    // Counts the text or array again after it changed in place.
    void Recharge();

    void Clear() noexcept { Release(); } // back to Empty

    void SetRef(ScriptValue* target) // a ByRef parameter's slot
    {
        Release();
        m_type = ScriptType::Ref;
        m_u.r = target;
    }
    void SetDouble(double d)
    {
        Release();
        m_type = ScriptType::Double;
        m_u.d = d;
    }
    void SetLong(int32_t l)
    {
        Release();
        m_type = ScriptType::Long;
        m_u.raw = static_cast<uint32_t>(l);
    }

private:
    bool IsHeap() const
    {
        // No number type has bit 3: one test lets numbers through.
        return (static_cast<unsigned>(m_type) & 8) &&
               (m_type == ScriptType::String || m_type == ScriptType::Array);
    }
    void AddRef() const noexcept
    {
        if (IsHeap())
            AddRefHeap();
    }
    void Release() noexcept
    {
        if (IsHeap())
            ReleaseHeap();
        m_type = ScriptType::Empty;
    }
    [[gnu::noinline]] ScriptArray* UniqueArray(); // a copy of a shared array
    void AddRefHeap() const noexcept;
    void ReleaseHeap() noexcept;

    ScriptType m_type;
    // Whole numbers and truths are written as all eight bytes (raw), so that
    // reading the payload whole (RawBits) right after a store is forwarded
    // from that store rather than waiting for it to reach the cache.
    union
    {
        uint64_t raw;
        bool b;
        int32_t l; // Integer and Long
        double d;  // Double and Date
        ScriptString* s;
        ScriptArray* a;
        ScriptObject* o; // not owned: the host keeps its objects alive
        ScriptValue* r;  // not owned: a caller's variable
    } m_u;
};
