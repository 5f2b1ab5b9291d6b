// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/beep_tone.h"

#include <gtest/gtest.h>

namespace pc::window {
namespace {

// Checks each sample of the beep against a square wave, then counts its periods by their rising
// edges.
TEST(BeepTone, ShortSquareToneOf800Hertz) {
    const std::vector<int16_t> tone = BeepTone();
    ASSERT_EQ(tone.size(), size_t{kBeepSampleRate * kBeepMilliseconds / 1000});
    // 48000 / 800 = 60 samples a period: 30 high, then 30 low.
    int risingEdges = 0;
    for (size_t i = 0; i < tone.size(); ++i) {
        EXPECT_EQ(tone[i] > 0, i % 60 < 30) << i;
        if (i > 0 && tone[i - 1] < 0 && tone[i] > 0) ++risingEdges;
    }
    // The tone starts high, so its first period has no edge: 120 periods give 119.
    EXPECT_EQ(risingEdges, 800 * kBeepMilliseconds / 1000 - 1);
}

}  // namespace
}  // namespace pc::window
