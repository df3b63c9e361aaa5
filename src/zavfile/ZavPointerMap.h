// ZavPointerMap: a map from object pointers to small values in one flat
// table (open addressing, linear probing, deletion by backward shift), so
// that an element of many objects costs no allocation per object and a
// look-up touches one cache line instead of a chain of nodes. A reserved
// table has just the slots it needs (any count, not a power of two).
//
// A reference to a value lasts until the next insertion or erasure. The
// keys are never dereferenced; the null pointer is a key like any other.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The value of a map that is a set of pointers: it takes no room in a slot.
struct ZavNoValue
{};

template <class V>
class ZavPointerMap
{
public:
    size_t size() const { return m_nSize + (m_bNull ? 1 : 0); }
    bool empty() const { return size() == 0; }

    // The value of the key; null when it is not in the map.
    V* find(const void* pKey)
    {
        if (!pKey)
            return m_bNull ? &m_null : nullptr;
        const size_t i = SlotOf(pKey);
        return i == kNone ? nullptr : &m_slots[i].value;
    }
    const V* find(const void* pKey) const { return const_cast<ZavPointerMap*>(this)->find(pKey); }

    // The key's value, made from init when the key is new.
    V& try_emplace(const void* pKey, const V& init)
    {
        if (!pKey)
        {
            if (!m_bNull)
                m_null = init, m_bNull = true;
            return m_null;
        }
        if ((m_nSize + 1) * 4 > m_slots.size() * 3)
            Rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
        size_t i = Home(pKey);
        for (; m_slots[i].pKey; i = Next(i))
        {
            if (m_slots[i].pKey == pKey)
                return m_slots[i].value;
        }
        m_slots[i] = Slot{pKey, init};
        ++m_nSize;
        return m_slots[i].value;
    }

    // Removes the key; false when it was not there.
    bool erase(const void* pKey)
    {
        if (!pKey)
            return std::exchange(m_bNull, false);
        size_t nGap = SlotOf(pKey);
        if (nGap == kNone)
            return false;
        // The entries behind the gap that would no longer be found from
        // their home move up into it.
        for (size_t i = Next(nGap); m_slots[i].pKey; i = Next(i))
        {
            const size_t nHome = Home(m_slots[i].pKey);
            // The entry may move to the gap when its home is not in (gap, i].
            if (Distance(nHome, i) >= Distance(nGap, i))
            {
                m_slots[nGap] = m_slots[i];
                nGap = i;
            }
        }
        m_slots[nGap] = Slot{};
        --m_nSize;
        return true;
    }

    // Room for n keys without a rehash.
    void reserve(size_t n)
    {
        if (n * 4 <= m_slots.size() * 3)
            return;
        // At most 3/4 used, in whole cache lines' worth of slots.
        Rehash(std::max<size_t>(16, (n * 4 / 3 + 16) / 16 * 16));
    }

    // Calls f with every key, in no particular order; f must not change the map.
    template <class F>
    void for_each_key(F f) const
    {
        if (m_bNull)
            f(nullptr);
        for (const Slot& s : m_slots)
        {
            if (s.pKey)
                f(s.pKey);
        }
    }

    void clear()
    {
        m_slots.clear();
        m_nSize = 0;
        m_bNull = false;
    }

private:
    static constexpr size_t kNone = ~size_t(0);
    struct Slot
    {
        const void* pKey = nullptr; // null: the slot is free
        [[no_unique_address]] V value{};
    };
    size_t Next(size_t i) const { return i + 1 == m_slots.size() ? 0 : i + 1; }
    // The steps from slot a forward to slot b.
    size_t Distance(size_t a, size_t b) const { return b >= a ? b - a : b + m_slots.size() - a; }
    size_t Home(const void* pKey) const
    {
        // Fibonacci hashing of the address without its alignment bits, its
        // top 32 bits scaled to the table's size.
        const uint64_t h = (reinterpret_cast<uintptr_t>(pKey) >> 3) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(((h >> 32) * uint64_t(m_slots.size())) >> 32);
    }
    // The slot of a key other than null; kNone when it is not there.
    size_t SlotOf(const void* pKey) const
    {
        if (m_slots.empty())
            return kNone;
        for (size_t i = Home(pKey);; i = Next(i))
        {
            if (m_slots[i].pKey == pKey)
                return i;
            if (!m_slots[i].pKey)
                return kNone;
        }
    }
    void Rehash(size_t nSlots)
    {
        std::vector<Slot> old(nSlots);
        old.swap(m_slots);
        m_nSize = 0;
        for (const Slot& s : old)
        {
            if (s.pKey)
                try_emplace(s.pKey, s.value);
        }
    }

    std::vector<Slot> m_slots; // at most 3/4 used
    size_t m_nSize = 0;        // the used slots
    V m_null{};                // the value of the null key
    bool m_bNull = false;
};
