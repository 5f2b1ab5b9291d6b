#include "platform/terminal/tick_clock.h"

namespace pc::terminal {
namespace {

constexpr uint64_t kTimerHz = 1193182;
constexpr uint64_t kDivisor = 65536;
constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;

// Time in periods of the timer's input clock; exact to one period and far
// from overflowing 64 bits.
uint64_t TimerPeriods(ClockReading t) {
    return t.seconds * kTimerHz + t.nanoseconds * kTimerHz / kNanosecondsPerSecond;
}

}  // namespace

uint32_t TicksAt(ClockReading sinceStart) {
    return static_cast<uint32_t>(TimerPeriods(sinceStart) / kDivisor);
}

uint64_t NanosecondsToNextTick(ClockReading sinceStart) {
    const uint64_t periods = TimerPeriods(sinceStart);
    const uint64_t remaining = kDivisor - periods % kDivisor;
    // Round up so that waking at the end finds the new count.
    return (remaining * kNanosecondsPerSecond + kTimerHz - 1) / kTimerHz;
}

}  // namespace pc::terminal
