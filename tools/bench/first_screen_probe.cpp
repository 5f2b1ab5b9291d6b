// SPDX-License-Identifier: GPL-2.0-or-later
// Starts a command on a terminal of its own (80 x 25) and times it from the
// exec to the last byte of its first screen: the output before it first
// stays quiet for a while. Then the process is ended, and its CPU time (all
// of it went to the first screen, as it waits after it), peak memory and
// page faults are read from what the kernel kept of it.
//   first_screen_probe [QUIET_MS] -- COMMAND [ARGS...]
// prints "first_screen_ms=F cpu_ms=C peak_kb=K page_faults=P bytes=B
// placed=0|1", placed telling whether the output moved the cursor anywhere
// (an escape sequence): a line of plain text is no screen.
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    int quietMs = 300;
    if (first < argc && std::strcmp(argv[first], "--") != 0) quietMs = std::atoi(argv[first++]);
    if (first >= argc || std::strcmp(argv[first], "--") != 0 || first + 1 >= argc) {
        std::fprintf(stderr, "usage: first_screen_probe [QUIET_MS] -- COMMAND [ARGS...]\n");
        return 2;
    }
    char** command = argv + first + 1;

    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int terminal = -1;
    const double start = NowMs();
    const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
    if (child < 0) {
        std::perror("forkpty");
        return 1;
    }
    if (child == 0) {
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }

    // A program that gets no answer to a terminal query would wait for it;
    // none of those measured asks, so the output is only read.
    double lastByte = start;
    long bytes = 0;
    bool placed = false;
    char previous = 0;
    std::array<char, 65536> buffer{};
    while (true) {
        pollfd waiting{terminal, POLLIN, 0};
        const int timeout = bytes == 0 ? 5000 : quietMs;
        const int ready = poll(&waiting, 1, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t got = read(terminal, buffer.data(), buffer.size());
        if (got <= 0) break;
        lastByte = NowMs();
        bytes += got;
        for (ssize_t i = 0; i < got; ++i) {
            placed = placed || (previous == '\x1b' && buffer[i] == '[');
            previous = buffer[i];
        }
    }

    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    close(terminal);
    if (bytes == 0) {
        std::fprintf(stderr, "%s wrote nothing\n", command[0]);
        return 1;
    }
    const auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    std::printf(
        "first_screen_ms=%.3f cpu_ms=%.3f peak_kb=%ld page_faults=%ld bytes=%ld placed=%d\n",
        lastByte - start, ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss,
        usage.ru_minflt + usage.ru_majflt, bytes, placed ? 1 : 0);
    return 0;
}
