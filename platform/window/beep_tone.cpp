// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/beep_tone.h"

#include <cstddef>

namespace pc::window {
namespace {
// Loud enough to hear, well short of clipping.
constexpr int16_t kAmplitude = 6000;
}  // namespace

std::vector<int16_t> BeepTone() {
    std::vector<int16_t> samples(kBeepSampleRate * kBeepMilliseconds / 1000);
    // The speaker is high for the first half of each period, low for the second.
    for (size_t i = 0; i < samples.size(); ++i) {
        const bool high = i * kBeepFrequency * 2 / kBeepSampleRate % 2 == 0;
        samples[i] = high ? kAmplitude : static_cast<int16_t>(-kAmplitude);
    }
    return samples;
}

}  // namespace pc::window
