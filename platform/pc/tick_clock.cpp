// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/tick_clock.h"

#include <ctime>

namespace pc {
namespace {

constexpr uint64_t kTimerHz = 1193182;
constexpr uint64_t kDivisor = 65536;
constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;

// Time in periods of the timer's input clock; exact to one period and far
// from overflowing 64 bits.
uint64_t TimerPeriods(ClockReading t) {
    return t.seconds * kTimerHz + t.nanoseconds * kTimerHz / kNanosecondsPerSecond;
}

uint32_t TicksSinceMidnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    const auto seconds =
        static_cast<uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    return TicksAt({seconds, static_cast<uint64_t>(now.tv_nsec)});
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

uint64_t NanosecondsToTick(ClockReading sinceStart, uint32_t ticks) {
    // The first nanosecond at which TimerPeriods() reaches the tick's start.
    const uint64_t periods = uint64_t{ticks} * kDivisor;
    const uint64_t due = periods / kTimerHz * kNanosecondsPerSecond +
                         (periods % kTimerHz * kNanosecondsPerSecond + kTimerHz - 1) / kTimerHz;
    const uint64_t now = sinceStart.seconds * kNanosecondsPerSecond + sinceStart.nanoseconds;
    return due > now ? due - now : 0;
}

uint64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * kNanosecondsPerSecond +
           static_cast<uint64_t>(now.tv_nsec);
}

TickClock::TickClock() : startNs_(MonotonicNs()), ticksAtStart_(TicksSinceMidnight()) {}

ClockReading TickClock::SinceStart() const {
    const uint64_t elapsed = (Paused() ? pausedAtNs_ : MonotonicNs()) - startNs_;
    return {elapsed / kNanosecondsPerSecond, elapsed % kNanosecondsPerSecond};
}

uint32_t TickClock::Ticks() const { return ticksAtStart_ + TicksAt(SinceStart()); }

uint64_t TickClock::NanosecondsToNextTick() const {
    return pc::NanosecondsToNextTick(SinceStart());
}

uint64_t TickClock::NanosecondsToTick(uint32_t tick) const {
    const ClockReading now = SinceStart();
    // Differences, so that the count may wrap; a tick that has come is no wait.
    if (static_cast<int32_t>(tick - (ticksAtStart_ + TicksAt(now))) <= 0) return 0;
    return pc::NanosecondsToTick(now, tick - ticksAtStart_);
}

void TickClock::Pause() {
    if (!Paused()) pausedAtNs_ = MonotonicNs();
}

void TickClock::Resume() {
    if (!Paused()) return;
    startNs_ += MonotonicNs() - pausedAtNs_;
    pausedAtNs_ = 0;
}

HostDate HostToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
            static_cast<uint8_t>(local.tm_mday), static_cast<uint8_t>(local.tm_wday)};
}

}  // namespace pc
