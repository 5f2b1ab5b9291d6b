// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where a key sits on the keyboard: SDL's scancodes, which name positions on
// a US keyboard whatever the host's layout, to the PC's set-1 scan codes.
#include <SDL_scancode.h>

#include <optional>

#include "platform/pc/keystroke.h"

namespace pc::window {

// Nothing for keys a PC keyboard does not have.
std::optional<KeyPosition> KeyPositionOf(SDL_Scancode scancode);

}  // namespace pc::window
