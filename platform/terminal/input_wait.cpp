// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/input_wait.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>

namespace pc::terminal {

// The registration is level-triggered: input left unread makes the next Wait return at once. If
// adding the descriptor fails, the epoll instance stays open until the destructor closes it.
bool InputWait::Open(int fd) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    if (epoll_ < 0) return false;
    epoll_event interest{};
    interest.events = EPOLLIN;
    interest.data.fd = fd;
    return epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &interest) == 0;
}

InputWait::~InputWait() {
    if (epoll_ >= 0) close(epoll_);
}

WaitResult InputWait::Wait(std::optional<uint64_t> timeoutNs, const sigset_t& mask) {
    epoll_event ready{};
    int count = -1;
    if (nanoseconds_) {
        timespec timeout{};
        if (timeoutNs) {
            timeout = {static_cast<time_t>(*timeoutNs / 1'000'000'000u),
                       static_cast<long>(*timeoutNs % 1'000'000'000u)};
        }
        count = epoll_pwait2(epoll_, &ready, 1, timeoutNs ? &timeout : nullptr, &mask);
        // The fallback below runs within this same call, so the wait is not lost, and later calls
        // go straight to it.
        if (count < 0 && errno == ENOSYS) nanoseconds_ = false;
    }
    if (!nanoseconds_) {
        // Rounded up: waking before the deadline would only mean waiting again.
        int milliseconds = -1;
        if (timeoutNs) {
            // One nanosecond becomes 1 ms and 1,500,000 ns become 2 ms, while zero stays zero and
            // only polls. Without a timeout the -1 stands, which waits without limit.
            const uint64_t rounded = (*timeoutNs + 999'999) / 1'000'000;
            milliseconds = rounded > INT_MAX ? INT_MAX : static_cast<int>(rounded);
        }
        count = epoll_pwait(epoll_, &ready, 1, milliseconds, &mask);
    }
    // A signal that `mask` lets through interrupts the wait with EINTR, which is a normal wake-up
    // and not a failure.
    if (count < 0) return errno == EINTR ? WaitResult::Woken : WaitResult::Gone;
    if (count == 0) return WaitResult::TimedOut;
    // epoll reports a hang-up or an error without being asked for it. Either one decides the
    // result, even when input is ready as well.
    return (ready.events & (EPOLLHUP | EPOLLERR)) != 0 ? WaitResult::Gone : WaitResult::Woken;
}

}  // namespace pc::terminal
