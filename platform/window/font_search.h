// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the window looks for the VGA font: the file the player names (the
// --font option, else KALMO_FONT), and only that; else the one this build
// was made with, then the 8 x 16 default font in the folders where
// distributions keep their console fonts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixels/psf_font.h"

namespace pc::window {

constexpr const char* kFontVariable = "KALMO_FONT";

std::vector<std::string> FontCandidates(const std::optional<std::string>& named,
                                        std::string_view builtIn);

struct FoundFont {
    std::optional<pixels::Font> font;
    std::vector<std::string> tried;  // "PATH: why not", for each refused
};
// The first candidate that is a font.
FoundFont FindFont(const std::vector<std::string>& candidates);

}  // namespace pc::window
