// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Gamepads as keys: each pad plays as one player at the keyboard, pressing
// keys by position as a program declares them for its pads (kalmo: a
// player's four keys, catview: the scroll keys). Knows no window library:
// the window's SDL pads and the browser's Gamepad API share it.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/pc/keystroke.h"

namespace pc::gamepad {

// The controls every pad has, under the names of a game controller's: the
// d-pad and the left stick give the directions; South is A (button 1), East
// is B (button 2).
enum class PadControl : uint8_t { Left, Right, Up, Down, South, East, LeftShoulder, RightShoulder };
constexpr size_t kPadControls = 8;
using HeldControls = std::bitset<kPadControls>;

// The key each control presses, or none.
using PadLayout = std::array<std::optional<KeyPosition>, kPadControls>;

// What a pad reports: its left stick (SDL's and the Gamepad API's range
// scaled to -32768..32767, up negative) and its buttons.
struct PadReading {
    int stickX = 0;
    int stickY = 0;
    bool left = false, right = false, up = false, down = false;
    bool south = false, east = false, leftShoulder = false, rightShoulder = false;
};

HeldControls HeldIn(const PadReading& reading);

struct PadKeyChange {
    KeyPosition position;
    bool down;
    bool operator==(const PadKeyChange& other) const {
        return position.scanCode == other.position.scanCode &&
               position.grey == other.position.grey && down == other.down;
    }
};
// The keys that go up, then those that go down, when the held controls
// change; a key two controls press goes up only when both are let go.
std::vector<PadKeyChange> KeyChanges(const PadLayout& layout, HeldControls before,
                                     HeldControls now);

// The layout of pad `pad` (0 for the first): the one the player chose for
// it (1-based, `chosen[pad]`) where there is one, else the pad's own number,
// counted round the layouts the program has.
size_t LayoutOfPad(size_t pad, std::span<const std::optional<int>> chosen, size_t layouts);

}  // namespace pc::gamepad
