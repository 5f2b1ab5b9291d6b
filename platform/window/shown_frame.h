// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the window presented last, as bytes, for tests that set PC_WINDOW_DUMP:
// they compare a screenshot with the renderer's output for the same display
// and blink phase, read the screen's text, and count the frames presented.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/display.h"
#include "platform/pixels/blink_clock.h"

namespace pc::window {

constexpr const char* kDumpVariable = "PC_WINDOW_DUMP";

struct ShownFrame {
    Display display;
    pixels::BlinkPhase phase;
    uint32_t framesPresented;
};

std::string EncodeShownFrame(const ShownFrame& frame);
// Nothing when `bytes` are not a shown frame.
std::optional<ShownFrame> DecodeShownFrame(std::string_view bytes);

}  // namespace pc::window
