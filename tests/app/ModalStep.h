// A step the test runs on the first modal window that shows (the settings
// sheet, a dialog), polled from the event loop the window runs.
#pragma once

#include <functional>
#include <memory>

class QWidget;

class CModalStep
{
public:
    explicit CModalStep(std::function<void(QWidget&)> step);
    ~CModalStep();
    CModalStep(const CModalStep&) = delete;
    CModalStep& operator=(const CModalStep&) = delete;
    bool Ran() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
