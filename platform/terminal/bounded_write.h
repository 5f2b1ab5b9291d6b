// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Writing to a terminal from a signal handler, where nobody may be reading
// it (a stalled connection, a full pty): what it takes within a short time
// is written, the rest is dropped, so that the process can still end.
#include <ctime>
#include <string_view>

namespace pc::terminal {

// The monotonic time `milliseconds` from now; async-signal-safe.
timespec DeadlineIn(long milliseconds);

// Writes `bytes` to `fd` until they are all written or `deadline` has passed,
// without blocking in between; the descriptor's flags are as before
// afterwards. Returns the number of bytes written. Async-signal-safe.
size_t WriteUntil(int fd, std::string_view bytes, const timespec& deadline);

}  // namespace pc::terminal
