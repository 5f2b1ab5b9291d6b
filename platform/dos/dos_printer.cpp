// SPDX-License-Identifier: GPL-2.0-or-later
// The standard printer: the host's print spooler `lp`, found on PATH and
// started on the first byte of a job. Its standard input is a pipe that stays
// open for the job; a form feed sent through the printer-output function
// (the usual end of a printout) closes the pipe, so the spooler prints at
// once, and a job still open at exit is closed then. A spooler that stops
// taking bytes, or does not end after the last one, is a printer that is
// not ready: the job fails and the spooler is ended.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/host_process.h"
#include "platform/dos/printer.h"

namespace pc {
namespace {

constexpr uint8_t kFormFeed = 12;
// How long the spooler may take no byte, or go on after the last one.
constexpr std::chrono::seconds kSpoolerTimeout{10};

struct Spooler {
    pid_t pid = -1;
    int pipe = -1;
};
Spooler spooler;

std::optional<std::string> FindOnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
    while (true) {
        const size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        std::string candidate =
            (dir.empty() ? std::string(".") : std::string(dir)) + "/" + std::string(name);
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        dirs.remove_prefix(colon + 1);
    }
}

// True when the spooler took the whole job.
bool EndJob() {
    if (spooler.pid < 0) return true;
    close(spooler.pipe);
    const bool printed = WaitHostProgramFor(spooler.pid, kSpoolerTimeout);
    spooler = Spooler{};
    return printed;
}

void AbandonJob() {
    close(spooler.pipe);
    EndHostProgram(spooler.pid);
    spooler = Spooler{};
}

void EndJobAtExit() { EndJob(); }

bool StartSpooler() {
    const std::optional<std::string> lp = FindOnPath("lp");
    if (!lp) return false;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    // Its messages would land in the middle of the screen.
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::string name = "lp";
    char* argv[] = {name.data(), nullptr};
    const pid_t pid =
        StartHostProgram(lp->c_str(), argv, HostStreams{fds[0], quiet, quiet}, HostGroup::kOwn);
    close(fds[0]);
    if (quiet >= 0) close(quiet);
    // Our end does not block, so a write that cannot go on waits in poll,
    // where the wait has a limit.
    if (pid < 0 || fcntl(fds[1], F_SETFL, O_NONBLOCK) != 0) {
        if (pid >= 0) EndHostProgram(pid);
        close(fds[1]);
        return false;
    }
    static const bool registered = std::atexit(EndJobAtExit) == 0;
    (void)registered;
    spooler = Spooler{pid, fds[1]};
    return true;
}

enum class Sent { kAll, kRefused, kStalled };

// True when the pipe takes bytes again within the timeout.
bool PipeTakesMore() {
    pollfd room{spooler.pipe, POLLOUT, 0};
    int ready;
    do {
        ready =
            poll(&room, 1, static_cast<int>(std::chrono::milliseconds(kSpoolerTimeout).count()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// A spooler that has gone away must fail the write, not end the program with
// SIGPIPE: the signal is held back while writing and taken if it came.
Sent WriteAll(const uint8_t* bytes, size_t count) {
    sigset_t pipeSignal, saved;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipeSignal, &saved);
    sigset_t pending;
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    Sent sent = Sent::kAll;
    while (count > 0) {
        const ssize_t put = write(spooler.pipe, bytes, count);
        if (put < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                if (PipeTakesMore()) continue;
                sent = Sent::kStalled;
                break;
            }
            if (errno == EPIPE && !wasPending) {
                const timespec now{0, 0};
                sigtimedwait(&pipeSignal, nullptr, &now);
            }
            sent = Sent::kRefused;
            break;
        }
        bytes += put;
        count -= static_cast<size_t>(put);
    }
    sigprocmask(SIG_SETMASK, &saved, nullptr);
    return sent;
}

}  // namespace

bool PrinterWrite(const void* data, uint16_t count) {
    if (spooler.pid < 0 && !StartSpooler()) return false;
    switch (WriteAll(static_cast<const uint8_t*>(data), count)) {
        case Sent::kAll:
            return true;
        case Sent::kRefused:
            EndJob();
            return false;
        case Sent::kStalled:
            AbandonJob();
            return false;
    }
    return false;
}

bool DosPrinterOutput(uint8_t ch) {
    if (!PrinterWrite(&ch, 1)) return false;
    return ch == kFormFeed ? EndJob() : true;
}

}  // namespace pc
