// How far the element reader is with a file: a hook the editor shows as a
// progress dialog. The model knows no window; without a hook nothing is told.
#pragma once

#include <cstddef>
#include <functional>

class CLoadProgress
{
public:
    // nDone of nTotal lines of the file are read.
    using Callback = std::function<void(size_t nDone, size_t nTotal)>;
    static constexpr size_t kStep = 1000; // lines between two reports

    static void Set(Callback callback); // an empty one ends the reports
    static void Report(size_t nDone, size_t nTotal);
};
