// ScriptMemory: the bytes that the script strings and arrays alive in this
// thread hold, and the budget that the running script may not exceed.
// Values charge what they hold when they are made and give it back when
// they go; what is about to grow asks Afford first and fails with error 7
// "Out of memory" when the budget would be exceeded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ScriptMemory
{
size_t Used();
// The most that was held since the last ResetPeak (for measurements).
size_t Peak();
void ResetPeak();
// Every byte charged on this thread so far, given back or not: a measure
// of the work done, by which the run limits know when to read the clock.
uint64_t ChargedSoFar();
void Charge(size_t bytes);
void Discharge(size_t bytes);
// The budget of the script running on this thread; 0: none.
size_t Budget();
void SetBudget(size_t bytes);
// Whether bytes more fit in the budget besides what is held.
bool Afford(size_t bytes);
// The same for n characters of text.
bool AffordChars(size_t n);
// The bytes that still fit the budget (the most a size_t holds without one).
size_t Room();
// The heap bytes of a text of n characters (none where the text fits the
// string itself), with the allocator's overhead.
size_t TextBytes(size_t n);

// Bytes charged for as long as it lives: memory that the engine takes for
// itself (a block's text and tree, tokens, a builtin's work space) rather
// than for a value.
class Hold
{
public:
    Hold() = default;
    ~Hold() { Discharge(m_bytes); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    // Charges bytes more; throws std::bad_alloc, charging nothing, when
    // they do not fit the budget.
    void Take(size_t bytes);
    size_t Bytes() const { return m_bytes; }
    void Give(size_t bytes); // gives back part of what was taken
    void Release();          // gives everything back

private:
    size_t m_bytes = 0;
};

// Gives text room for n characters exactly: the library's reserve may
// double the room, past what the budget was asked for.
void ReserveExactly(std::wstring& text, size_t n);

// Room for one more item in v: when v is full, the room it grows to is
// charged before it is taken and the room it had given back once freed.
template <class T>
void RoomForOne(std::vector<T>& v, Hold& memory)
{
    if (v.size() < v.capacity())
        return;
    const size_t n = v.capacity() < 8 ? 16 : 2 * v.capacity();
    memory.Take(n * sizeof(T));
    const size_t old = v.capacity() * sizeof(T);
    v.reserve(n);
    memory.Give(old);
}

// Sets the budget for its lifetime (one run), then restores the previous.
class Scope
{
public:
    explicit Scope(size_t bytes) : m_previous(Budget()) { SetBudget(bytes); }
    ~Scope() { SetBudget(m_previous); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    size_t m_previous;
};
} // namespace ScriptMemory
