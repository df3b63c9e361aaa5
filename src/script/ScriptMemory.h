// ScriptMemory: the bytes that the script strings and arrays alive in this
// thread hold, and the budget that the running script may not exceed.
// Values charge what they hold when they are made and give it back when
// they go; what is about to grow asks Afford first and fails with error 7
// "Out of memory" when the budget would be exceeded.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ScriptMemory
{
size_t Used();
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
