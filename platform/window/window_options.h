// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the player chose for the window: on the command line, and what the
// window remembers between runs.
#include <optional>
#include <string>

#include "platform/pixels/picture_layout.h"

namespace pc::window {

struct WindowOptions {
    bool fullScreen = false;
    std::optional<int> scale;  // the window's size as a whole scale; else the largest that fits
    pixels::Aspect aspect = pixels::Aspect::FourThree;
    bool monochrome = false;
    std::optional<std::string> font;
    bool operator==(const WindowOptions&) const = default;
};

}  // namespace pc::window
