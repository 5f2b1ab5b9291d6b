// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The hints on the bottom row while a dialogue of the main menu is open.
#include <cstdint>
#include <string_view>

namespace kalmo {

// Writes `text` on row 25 from `column` in bright white on dark grey.
void ShowStatusText(uint8_t column, std::string_view text);

}  // namespace kalmo
