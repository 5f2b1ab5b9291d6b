// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a gamepad presses in kalmo: pad n plays the keys player n has as
// shipped, so that four players need not all crowd one keyboard.
#include <span>

#include "platform/gamepad/pad_keys.h"

namespace kalmo {

std::span<const pc::gamepad::PadLayout> KalmoPadLayouts();

}  // namespace kalmo
