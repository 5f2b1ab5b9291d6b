// SPDX-License-Identifier: GPL-2.0-or-later
// Runs a command RUNS times as a whole process and prints the median of its
// wall time and of its CPU time (user and system, as the kernel counted them
// for the process), in milliseconds. The CPU time is the figure that a busy
// machine disturbs least. The command's output goes to OUTPUT (a file made
// anew for every run), /dev/null without it.
//   run_times RUNS [OUTPUT] -- COMMAND [ARGS...]
// prints "wall_ms=W cpu_ms=C".
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Ms(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: run_times RUNS [OUTPUT] -- COMMAND [ARGS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    int separator = 2;
    const char* output = "/dev/null";
    if (std::strcmp(argv[separator], "--") != 0) output = argv[separator++];
    if (runs < 1 || separator + 1 >= argc || std::strcmp(argv[separator], "--") != 0) {
        std::fprintf(stderr, "usage: run_times RUNS [OUTPUT] -- COMMAND [ARGS...]\n");
        return 2;
    }
    char** command = argv + separator + 1;

    std::vector<double> wall, cpu;
    for (int run = 0; run < runs; ++run) {
        const double start = NowMs();
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0) {
            const int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || dup2(out, STDOUT_FILENO) < 0) _exit(126);
            execvp(command[0], command);
            std::perror(command[0]);
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        wall.push_back(NowMs() - start);
        cpu.push_back(Ms(usage.ru_utime) + Ms(usage.ru_stime));
        // grep that finds nothing ends with 1; a signal or a failed exec is a failure.
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
            std::fprintf(stderr, "%s failed (status %d)\n", command[0], status);
            return 1;
        }
    }
    std::printf("wall_ms=%.3f cpu_ms=%.3f\n", Median(wall), Median(cpu));
    return 0;
}
