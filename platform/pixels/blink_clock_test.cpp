#include "platform/pixels/blink_clock.h"

#include <gtest/gtest.h>

namespace pc::pixels {
namespace {

TEST(BlinkClock, CursorAtTwiceTheTextsRate) {
    // Steps of 8 frames at 60 Hz: 133.33 ms.
    const struct {
        uint64_t nanoseconds;
        BlinkPhase phase;
        uint64_t toCursor;
        uint64_t toText;
    } cases[] = {
        {0, {true, true}, 133'333'334, 266'666'667},
        {133'333'333, {true, true}, 1, 133'333'334},
        {133'333'334, {true, false}, 133'333'333, 133'333'333},
        {266'666'667, {false, true}, 133'333'333, 266'666'667},
        {400'000'000, {false, false}, 133'333'334, 133'333'334},
        {533'333'334, {true, true}, 133'333'333, 266'666'666},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlinkPhaseAt(c.nanoseconds), c.phase) << c.nanoseconds;
        EXPECT_EQ(NanosecondsToCursorBlink(c.nanoseconds), c.toCursor) << c.nanoseconds;
        EXPECT_EQ(NanosecondsToTextBlink(c.nanoseconds), c.toText) << c.nanoseconds;
    }
}

TEST(BlinkClock, TextBlinksAtAboutOnePointNineHertz) {
    int changes = 0;
    BlinkPhase last = BlinkPhaseAt(0);
    for (uint64_t ns = 0; ns <= 8'000'000'000; ns += NanosecondsToTextBlink(ns)) {
        const BlinkPhase now = BlinkPhaseAt(ns);
        if (now.textShown != last.textShown) ++changes;
        last = now;
    }
    EXPECT_EQ(changes, 30);  // 15 periods in 8 s: 1.875 Hz
}

}  // namespace
}  // namespace pc::pixels
