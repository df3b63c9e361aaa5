// The end signals' handler and its pipe.
#include "platform/TermSignal.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace
{
volatile sig_atomic_t g_nSignal = 0;
int g_anPipe[2] = {-1, -1};

// Async-signal-safe only: a store, write(2) and errno kept.
void OnTermSignal(int nSignal)
{
    const int nErrno = errno;
    g_nSignal = nSignal;
    const char c = static_cast<char>(nSignal);
    [[maybe_unused]] const ssize_t n = ::write(g_anPipe[1], &c, 1);
    errno = nErrno;
}
} // namespace

int ZavInstallTermSignals()
{
    if (g_anPipe[0] >= 0)
        return g_anPipe[0];
    if (::pipe2(g_anPipe, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        g_anPipe[0] = g_anPipe[1] = -1;
        return -1;
    }
    struct sigaction sa = {};
    sa.sa_handler = &OnTermSignal;
    sigemptyset(&sa.sa_mask);
    // Once handled, the default comes back: a program that does not get to
    // its loop still ends on the next signal.
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int nSignal : {SIGTERM, SIGHUP, SIGINT})
    {
        // A signal the starter ignores (nohup, a background job) stays so.
        struct sigaction old = {};
        if (::sigaction(nSignal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        ::sigaction(nSignal, &sa, nullptr);
    }
    return g_anPipe[0];
}

int ZavTermSignal() { return g_nSignal; }

void ZavDrainTermPipe()
{
    char buf[16];
    while (g_anPipe[0] >= 0 && ::read(g_anPipe[0], buf, sizeof buf) > 0)
    {}
}
