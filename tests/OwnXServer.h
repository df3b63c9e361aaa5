// An Xvfb server of a test process's own, so that the windows of tests
// running alongside on the shared display neither cover the test's windows
// nor take and give back their focus.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace OwnXServer
{
struct Started
{
    pid_t pid = 0;
    std::string name; // ":N", empty when no server came up
};

// Starts Xvfb with the screen ("1280x1024x24"); with bEndWithLastClient the
// server ends when its last client goes. Waits until it takes connections;
// a server that does not come up is stopped.
inline Started Start(const char* pszScreen, bool bEndWithLastClient)
{
    Started s;
    int fds[2];
    if (pipe(fds) != 0)
        return s;
    s.pid = fork();
    if (s.pid == 0)
    {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
        {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", pszScreen, "-nolisten",
               "tcp", bEndWithLastClient ? "-terminate" : static_cast<char*>(nullptr),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    char c = 0;
    pollfd p{fds[0], POLLIN, 0};
    while (s.pid > 0 && poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (!number.empty() && c == '\n')
        s.name = ":" + number;
    else if (s.pid > 0)
    {
        kill(s.pid, SIGTERM);
        waitpid(s.pid, nullptr, 0);
        s.pid = 0;
    }
    return s;
}
// Starts openbox on the display (empty: the process's own DISPLAY) with its
// settings under the home folder: its pid, 0 when it could not be started.
inline pid_t StartWindowManager(const std::string& strDisplay, const std::string& strHome)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
        {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        if (!strDisplay.empty())
            setenv("DISPLAY", strDisplay.c_str(), 1);
        setenv("HOME", strHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (strHome + "/.config").c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid > 0 ? pid : 0;
}
} // namespace OwnXServer
