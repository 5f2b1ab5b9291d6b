// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC speaker's beep as samples: a short square tone of 800 Hz.
#include <cstdint>
#include <vector>

namespace pc::window {

constexpr int kBeepSampleRate = 48'000;
constexpr int kBeepFrequency = 800;
constexpr int kBeepMilliseconds = 150;

// Signed 16-bit mono samples at kBeepSampleRate.
std::vector<int16_t> BeepTone();

}  // namespace pc::window
