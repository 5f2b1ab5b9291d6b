#include "platform/dos/host_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <initializer_list>

namespace pc {
namespace {

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void RunChild(const char* path, char* const argv[], HostStreams streams,
                           HostGroup group, int reportFd) {
    if (group == HostGroup::kOwn) setpgid(0, 0);
    for (int signal : {SIGINT, SIGQUIT, SIGTSTP, SIGPIPE, SIGTERM, SIGHUP})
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

}  // namespace

pid_t StartHostProgram(const char* path, char* const argv[], HostStreams streams, HostGroup group) {
    // The child reports a failed exec through a pipe that a successful exec
    // closes, so the caller learns at once whether the program runs.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) RunChild(path, argv, streams, group, report[1]);
    // Both sides set the group, so it is in place whichever runs first.
    if (pid > 0 && group == HostGroup::kOwn) setpgid(pid, pid);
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
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

}  // namespace pc
