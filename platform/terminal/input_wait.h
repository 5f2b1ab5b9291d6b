// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The wait for the terminal's input: registered once with epoll, so that a
// wake-up costs no more than the kernel's look at what is ready, with the
// signal mask of the wait set for the time of it (as ppoll does).
#include <csignal>
#include <cstdint>
#include <optional>

namespace pc::terminal {

enum class WaitResult {
    TimedOut,
    // Input, or a signal such as a window size change.
    Woken,
    // The terminal has gone away or cannot be waited on any more.
    Gone,
};

class InputWait {
public:
    // False when `fd` cannot be waited on.
    bool Open(int fd);
    ~InputWait();
    // Waits for input on the fd at most `timeoutNs` (none: until it comes)
    // with the signal mask `mask`.
    WaitResult Wait(std::optional<uint64_t> timeoutNs, const sigset_t& mask);

private:
    int epoll_ = -1;
    // Kernels before 5.11 have no epoll_pwait2: waits in whole milliseconds.
    bool nanoseconds_ = true;
};

}  // namespace pc::terminal
