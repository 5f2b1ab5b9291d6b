// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace kalmo {

// The main menu's speed, garbage and punishment entries show the current
// settings.

// Rebuilds the three labels from GameSettings.
void BuildSettingLabels();

}  // namespace kalmo
