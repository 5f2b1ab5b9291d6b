// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's four full-screen pictures, kept as constant data and shown by
// copying them whole onto the text screen. Their art lives under screens/.
#include <array>
#include <cstdint>

namespace kalmo {

using ScreenImage = std::array<uint8_t, 4000>;  // 25 rows x 80 cells x (char, attr)

extern const ScreenImage FarewellScreen;     // No. 0
extern const ScreenImage HighscoreBackdrop;  // No. 1
extern const ScreenImage MenuBackdrop;       // No. 2
extern const ScreenImage GameBackdrop;       // No. 3

// Copies the whole image onto the text screen in one block move.
void ShowScreen(const ScreenImage& image);

}  // namespace kalmo
