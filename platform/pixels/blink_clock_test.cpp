// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pixels/blink_clock.h"

#include <gtest/gtest.h>

namespace pc::pixels {
namespace {

// Checks the blink clock on both sides of its step boundaries, then over eight seconds. The first
// test compares the phase and the two waiting times with a table; the second hops from one text
// change to the next by the returned wait and counts the flips.
TEST(BlinkClock, CursorAtTwiceTheTextsRate) {
    // Steps of 8 frames at 70 Hz: 114.29 ms.
    const struct {
        uint64_t nanoseconds;
        BlinkPhase phase;
        uint64_t toCursor;
        uint64_t toText;
    } cases[] = {
        {0, {true, true}, 114'285'715, 228'571'429},
        {114'285'714, {true, true}, 1, 114'285'715},
        {114'285'715, {true, false}, 114'285'714, 114'285'714},
        {228'571'429, {false, true}, 114'285'714, 228'571'429},
        {342'857'143, {false, false}, 114'285'715, 114'285'715},
        {457'142'858, {true, true}, 114'285'714, 228'571'428},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlinkPhaseAt(c.nanoseconds), c.phase) << c.nanoseconds;
        EXPECT_EQ(NanosecondsToCursorBlink(c.nanoseconds), c.toCursor) << c.nanoseconds;
        EXPECT_EQ(NanosecondsToTextBlink(c.nanoseconds), c.toText) << c.nanoseconds;
    }
}

TEST(BlinkClock, TextBlinksAtSeventyOverThirtyTwoHertz) {
    int changes = 0;
    BlinkPhase last = BlinkPhaseAt(0);
    // Each wait lands on the first nanosecond of the next text phase. The end is included because
    // 8 s is exactly 70 steps and the 35th change falls on it; a strict comparison would count 34.
    for (uint64_t ns = 0; ns <= 8'000'000'000; ns += NanosecondsToTextBlink(ns)) {
        const BlinkPhase now = BlinkPhaseAt(ns);
        if (now.textShown != last.textShown) ++changes;
        last = now;
    }
    EXPECT_EQ(changes, 35);  // 17.5 periods in 8 s: 2.1875 Hz
}

}  // namespace
}  // namespace pc::pixels
