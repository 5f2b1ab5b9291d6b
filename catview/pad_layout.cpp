// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/pad_layout.h"

namespace catview {
namespace {

using pc::gamepad::PadControl;
using pc::gamepad::PadLayout;

// The codes must agree with catview/scan_codes.h, as the viewer knows its keys by scan code alone:
// 0x48 and 0x50 are Up and Down there. Controls not set here keep the value-initialised entry.
constexpr PadLayout Scrolling() {
    PadLayout layout{};
    layout[static_cast<size_t>(PadControl::Up)] = pc::KeyPosition{0x48, true};
    layout[static_cast<size_t>(PadControl::Down)] = pc::KeyPosition{0x50, true};
    layout[static_cast<size_t>(PadControl::LeftShoulder)] = pc::KeyPosition{0x49, true};
    layout[static_cast<size_t>(PadControl::RightShoulder)] = pc::KeyPosition{0x51, true};
    layout[static_cast<size_t>(PadControl::East)] = pc::KeyPosition{0x01};
    return layout;
}

constexpr PadLayout kLayout[] = {Scrolling()};

}  // namespace

// The span points into kLayout, which lasts for the whole program.
std::span<const PadLayout> CatviewPadLayout() { return kLayout; }

}  // namespace catview
