// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pixels/blink_clock.h"

namespace pc::pixels {
namespace {

// One step is 8 frames of the VGA's 70 Hz in 720 x 400, 800'000'000 / 7
// nanoseconds; the cursor changes every step, the text every second step.
constexpr uint64_t kStepNumerator = 800'000'000;
constexpr uint64_t kStepDenominator = 7;

uint64_t StepAt(uint64_t nanoseconds) { return nanoseconds * kStepDenominator / kStepNumerator; }

// The first nanosecond of step `step`.
uint64_t StepStart(uint64_t step) {
    return (step * kStepNumerator + kStepDenominator - 1) / kStepDenominator;
}

}  // namespace

BlinkPhase BlinkPhaseAt(uint64_t nanoseconds) {
    const uint64_t step = StepAt(nanoseconds);
    return {step % 4 < 2, step % 2 == 0};
}

uint64_t NanosecondsToCursorBlink(uint64_t nanoseconds) {
    return StepStart(StepAt(nanoseconds) + 1) - nanoseconds;
}

uint64_t NanosecondsToTextBlink(uint64_t nanoseconds) {
    const uint64_t step = StepAt(nanoseconds);
    return StepStart(step - step % 2 + 2) - nanoseconds;
}

}  // namespace pc::pixels
