// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/common/status_text.h"

#include "toolkit/video.h"

namespace kalmo {

// Wraps WriteText with a fixed row and attribute for hint lines.
void ShowStatusText(uint8_t column, std::string_view text) { WriteText(column, 25, 0x8F, text); }

}  // namespace kalmo
