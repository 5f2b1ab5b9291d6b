// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The VGA's blink clock: the cursor turns on and off every 8 frames of 70 Hz
// (70/16 Hz), blinking text every 16 frames (70/32 Hz), both shown first.
#include <cstdint>

namespace pc::pixels {

struct BlinkPhase {
    bool textShown = true;    // blinking cells show their character
    bool cursorShown = true;  // the cursor is lit
    bool operator==(const BlinkPhase&) const = default;
};

// The phase `nanoseconds` after the clock started.
BlinkPhase BlinkPhaseAt(uint64_t nanoseconds);
// From `nanoseconds` to the next change of the cursor's phase, and of the text's.
uint64_t NanosecondsToCursorBlink(uint64_t nanoseconds);
uint64_t NanosecondsToTextBlink(uint64_t nanoseconds);

}  // namespace pc::pixels
