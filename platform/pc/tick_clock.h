// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC timer on the host: 1193182 Hz divided by 65536, about 18.2065 ticks a
// second. Like a PC, which reads the time of day into the tick count when it
// starts (programs seed their random numbers from it), the count begins at the
// ticks since midnight; from there on it follows the monotonic clock and only
// goes up, also past midnight, so that waits stay right.
#include <cstdint>

#include "platform/front_end.h"

namespace pc {

struct ClockReading {
    uint64_t seconds;
    uint64_t nanoseconds;  // 0..999999999
};

uint32_t TicksAt(ClockReading sinceStart);
// Nanoseconds from `sinceStart` until the tick count next changes (at least 1).
uint64_t NanosecondsToNextTick(ClockReading sinceStart);
// Nanoseconds from `sinceStart` until the count since the start reaches
// `ticks`; 0 when it has.
uint64_t NanosecondsToTick(ClockReading sinceStart, uint32_t ticks);

// The host's monotonic clock in nanoseconds.
uint64_t MonotonicNs();

class TickClock {
public:
    TickClock();
    uint32_t Ticks() const;
    uint64_t NanosecondsToNextTick() const;
    // Until the count reaches `tick`; 0 when it has.
    uint64_t NanosecondsToTick(uint32_t tick) const;
    // Stops the count while nobody sees the machine (a hidden page) and goes
    // on from the same count afterwards, so that no time passes for the program.
    void Pause();
    void Resume();
    bool Paused() const { return pausedAtNs_ != 0; }

private:
    ClockReading SinceStart() const;
    uint64_t startNs_;
    uint64_t pausedAtNs_ = 0;
    uint32_t ticksAtStart_;
};

// Today's date on the host, as the DOS date service reports it.
HostDate HostToday();

}  // namespace pc
