// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shell/pad_layouts.h"

namespace kalmo {

namespace {

using pc::KeyPosition;
using pc::gamepad::PadControl;
using pc::gamepad::PadLayout;

// Left and right on the d-pad or stick, rotate on A, drop on B or down.
constexpr PadLayout Player(KeyPosition left, KeyPosition right, KeyPosition rotate,
                           KeyPosition drop) {
    PadLayout layout{};
    layout[static_cast<size_t>(PadControl::Left)] = left;
    layout[static_cast<size_t>(PadControl::Right)] = right;
    layout[static_cast<size_t>(PadControl::South)] = rotate;
    layout[static_cast<size_t>(PadControl::East)] = drop;
    layout[static_cast<size_t>(PadControl::Down)] = drop;
    return layout;
}

// The shipped keys (default_keys.txt): the grey arrows; a d w s; j l i k; f h t g.
constexpr PadLayout kPlayers[] = {
    Player({0x4B, true}, {0x4D, true}, {0x48, true}, {0x50, true}),
    Player({0x1E}, {0x20}, {0x11}, {0x1F}),
    Player({0x24}, {0x26}, {0x17}, {0x25}),
    Player({0x21}, {0x23}, {0x14}, {0x22}),
};

}  // namespace

std::span<const PadLayout> KalmoPadLayouts() { return kPlayers; }

}  // namespace kalmo
