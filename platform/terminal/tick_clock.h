#pragma once
// The PC timer: 1193182 Hz divided by 65536, about 18.2065 ticks a second,
// counted from a point on the host's monotonic clock.
#include <cstdint>

namespace pc::terminal {

struct ClockReading {
    uint64_t seconds;
    uint64_t nanoseconds;  // 0..999999999
};

uint32_t TicksAt(ClockReading sinceStart);
// Nanoseconds from `sinceStart` until the tick count next changes (at least 1).
uint64_t NanosecondsToNextTick(ClockReading sinceStart);

}  // namespace pc::terminal
