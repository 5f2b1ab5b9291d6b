// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a gamepad presses in the viewer: up and down scroll a line, the
// shoulder buttons a page, the back button (B) is Esc.
#include <span>

#include "platform/gamepad/pad_keys.h"

namespace catview {

std::span<const pc::gamepad::PadLayout> CatviewPadLayout();

}  // namespace catview
