// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/bounded_write.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace pc::terminal {
namespace {

constexpr long kNanosecondsPerMillisecond = 1'000'000;
constexpr long kNanosecondsPerSecond = 1'000'000'000;

// Both parts of the difference are signed, so a borrow across the second works out: from 4.990 s
// to a deadline of 5.020 s is 1000 - 970 = 30 ms. A passed deadline gives 0, because poll would
// take a negative timeout as no limit.
long MillisecondsUntil(const timespec& deadline) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long left = (static_cast<long long>(deadline.tv_sec) - now.tv_sec) * 1000 +
                           (deadline.tv_nsec - now.tv_nsec) / kNanosecondsPerMillisecond;
    return left > 0 ? static_cast<long>(left) : 0;
}

}  // namespace

timespec DeadlineIn(long milliseconds) {
    timespec at{};
    clock_gettime(CLOCK_MONOTONIC, &at);
    at.tv_sec += milliseconds / 1000;
    at.tv_nsec += (milliseconds % 1000) * kNanosecondsPerMillisecond;
    // Both parts are below one second, so one carry is enough: 950 ms plus 100 ms becomes one more
    // second and 50,000,000 ns.
    if (at.tv_nsec >= kNanosecondsPerSecond) {
        ++at.tv_sec;
        at.tv_nsec -= kNanosecondsPerSecond;
    }
    return at;
}

size_t WriteUntil(int fd, std::string_view bytes, const timespec& deadline) {
    // The descriptor is shared with the shell that started us: it blocks
    // again when we are done.
    const int flags = fcntl(fd, F_GETFL);
    // Without O_NONBLOCK a full descriptor would hold write itself, and the deadline below would
    // never be looked at.
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return 0;
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + written, bytes.size() - written);
        if (put > 0) {
            written += static_cast<size_t>(put);
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        // errno means something only after a negative result, so zero is tested first. Errors
        // other than a full descriptor end the attempt with what was written so far.
        if (put == 0 || errno != EAGAIN) break;
        const long wait = MillisecondsUntil(deadline);
        if (wait == 0) break;
        pollfd room{fd, POLLOUT, 0};
        const int ready = poll(&room, 1, static_cast<int>(wait));
        // An interrupted poll goes round again, and the wait is worked out anew from the fixed
        // deadline, so signals do not lengthen it.
        if (ready == 0 || (ready < 0 && errno != EINTR)) break;
    }
    fcntl(fd, F_SETFL, flags);
    return written;
}

}  // namespace pc::terminal
