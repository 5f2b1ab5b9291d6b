// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/host_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <initializer_list>

namespace pc {
namespace {

// The programs started and not yet reaped, for a signal that ends us; the
// printer's spooler and a started program at most run at once.
constexpr size_t kMostRunning = 4;
std::atomic<pid_t> running[kMostRunning];
// The one among them whose group is the terminal's foreground.
std::atomic<pid_t> inForeground{0};

void NoteRunning(pid_t pid) {
    for (auto& slot : running) {
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, pid)) return;
    }
}

void NoteEnded(pid_t pid) {
    for (auto& slot : running) {
        pid_t was = pid;
        slot.compare_exchange_strong(was, 0);
    }
}

// Makes `group` the foreground of our terminal. From the background that
// would stop us with SIGTTOU, which is held back meanwhile. Async-signal-safe.
void GiveTerminalTo(pid_t group) {
    sigset_t ttou, saved;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &saved);
    tcsetpgrp(STDIN_FILENO, group);
    sigprocmask(SIG_SETMASK, &saved, nullptr);
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void RunChild(const char* path, char* const argv[], HostStreams streams,
                           bool takesTerminal, int reportFd) {
    setpgid(0, 0);
    if (takesTerminal) GiveTerminalTo(getpid());
    for (int signal : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGTERM, SIGHUP})
        std::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const bool redirected = (streams.in < 0 || dup2(streams.in, STDIN_FILENO) >= 0) &&
                            (streams.out < 0 || dup2(streams.out, STDOUT_FILENO) >= 0) &&
                            (streams.err < 0 || dup2(streams.err, STDERR_FILENO) >= 0);
    if (redirected) execv(path, argv);
    // Here only when a redirection or the exec failed.
    const int error = errno;
    (void)!write(reportFd, &error, sizeof error);
    _exit(127);
}

// The program in the foreground was stopped from the terminal (Ctrl+Z): we
// are the rest of its job and stop too, so that the shell that started us
// takes over; when it continues us, the program goes on.
void StopWithForegroundProgram(pid_t pid) {
    GiveTerminalTo(getpgrp());
    raise(SIGSTOP);
    GiveTerminalTo(pid);
    kill(-pid, SIGCONT);
}

}  // namespace

pid_t StartHostProgram(const char* path, char* const argv[], HostStreams streams, HostGroup group) {
    // Only the terminal's foreground can hand it on.
    const bool takesTerminal =
        group == HostGroup::kForeground && tcgetpgrp(STDIN_FILENO) == getpgrp();
    // The child reports a failed exec through a pipe that a successful exec
    // closes, so the caller learns at once whether the program runs.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) RunChild(path, argv, streams, takesTerminal, report[1]);
    // Both sides set the group and the foreground, so they are in place
    // whichever runs first.
    if (pid > 0) {
        setpgid(pid, pid);
        NoteRunning(pid);
        if (takesTerminal) {
            inForeground = pid;
            GiveTerminalTo(pid);
        }
    }
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        return -1;
    }
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got > 0) {
        WaitHostProgram(pid);
        errno = error;
        return -1;
    }
    return pid;
}

bool WaitHostProgram(pid_t pid) {
    const bool foreground = inForeground == pid;
    int status = 0;
    bool reaped = false;
    while (true) {
        if (waitpid(pid, &status, foreground ? WUNTRACED : 0) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        reaped = !WIFSTOPPED(status);
        if (reaped) break;
        StopWithForegroundProgram(pid);
    }
    NoteEnded(pid);
    if (foreground) {
        inForeground = 0;
        GiveTerminalTo(getpgrp());
    }
    return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool WaitHostProgramFor(pid_t pid, std::chrono::milliseconds timeout) {
    // A process descriptor becomes readable when the program ends, so the
    // wait sleeps in poll and wakes for that or for the deadline alone.
    // Through syscall: older C libraries have no usable wrapper for it.
#ifdef SYS_pidfd_open
    const int watch = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    const int watch = -1;  // a host without process descriptors (the browser's)
#endif
    if (watch < 0) return WaitHostProgram(pid);  // a kernel before 5.3
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pollfd ended{watch, POLLIN, 0};
    int ready;
    do {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        ready = poll(&ended, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
    } while (ready < 0 && errno == EINTR);
    close(watch);
    if (ready > 0) return WaitHostProgram(pid);
    EndHostProgram(pid);
    return false;
}

void EndHostProgram(pid_t pid) {
    if (kill(-pid, SIGKILL) != 0) kill(pid, SIGKILL);
    WaitHostProgram(pid);
}

void PassEndingSignalToStartedPrograms(int signal) {
    const bool fromUser =
        signal == SIGHUP || signal == SIGINT || signal == SIGQUIT || signal == SIGTERM;
    for (const auto& slot : running) {
        const pid_t pid = slot;
        if (pid <= 0) continue;
        kill(-pid, fromUser ? signal : SIGHUP);
        kill(-pid, SIGCONT);  // a stopped one, too
    }
    if (inForeground != 0) GiveTerminalTo(getpgrp());
}

}  // namespace pc
