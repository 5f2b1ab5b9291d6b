// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/tick_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace pc {
namespace {

TEST(TickClock, CountsAtThePcTimerRate) {
    const struct {
        ClockReading at;
        uint32_t ticks;
    } cases[] = {
        {{0, 0}, 0},
        {{0, 54'925'000}, 0},  // just before the first tick (54.9254 ms)
        {{0, 54'926'000}, 1},
        {{1, 0}, 18},
        {{3600, 0}, 65543},     // an hour
        {{86400, 0}, 1573042},  // a day
        {{10 * 86400, 0}, 15730426},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TicksAt(c.at), c.ticks) << c.at.seconds << "s " << c.at.nanoseconds << "ns";
}

TEST(TickClock, WaitEndsJustAfterTheNextTick) {
    for (const ClockReading at : {ClockReading{0, 0}, ClockReading{0, 30'000'000},
                                  ClockReading{5, 999'999'999}, ClockReading{86400, 123'456'789}}) {
        const uint64_t wait = NanosecondsToNextTick(at);
        EXPECT_GE(wait, 1u);
        EXPECT_LE(wait, 54'926'000u);
        uint64_t end = at.nanoseconds + wait;
        const ClockReading after{at.seconds + end / 1'000'000'000, end % 1'000'000'000};
        EXPECT_EQ(TicksAt(after), TicksAt(at) + 1) << at.seconds << "s " << at.nanoseconds << "ns";
        end -= 2000;  // a little earlier is still the old tick
        const ClockReading before{at.seconds + end / 1'000'000'000, end % 1'000'000'000};
        EXPECT_EQ(TicksAt(before), TicksAt(at));
    }
}

// A round sleeps to the tick of its next gravity step: it must wake with the
// count at that tick, not a nanosecond before.
TEST(TickClock, WaitForATickEndsAtItsFirstNanosecond) {
    const ClockReading readings[] = {
        {0, 0}, {0, 30'000'000}, {5, 999'999'999}, {86400, 123'456'789}};
    for (const ClockReading at : readings) {
        for (const uint32_t ahead : {1u, 15u, 1000u}) {
            const uint32_t tick = TicksAt(at) + ahead;
            const uint64_t end =
                at.seconds * 1'000'000'000 + at.nanoseconds + NanosecondsToTick(at, tick);
            EXPECT_EQ(TicksAt({end / 1'000'000'000, end % 1'000'000'000}), tick) << ahead;
            EXPECT_EQ(TicksAt({(end - 1) / 1'000'000'000, (end - 1) % 1'000'000'000}), tick - 1)
                << ahead;
        }
        EXPECT_EQ(NanosecondsToTick(at, TicksAt(at)), 0u);
    }
}

TEST(TickClock, APauseLetsNoTicksPass) {
    TickClock clock;
    clock.Pause();
    const uint32_t paused = clock.Ticks();
    // Three ticks' time: the count stands still and no tick is due.
    std::this_thread::sleep_for(std::chrono::milliseconds(170));
    EXPECT_EQ(paused, clock.Ticks());
    clock.Resume();
    EXPECT_FALSE(clock.Paused());
    EXPECT_LE(clock.Ticks() - paused, 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_GE(clock.Ticks() - paused, 2u);
}

}  // namespace
}  // namespace pc
