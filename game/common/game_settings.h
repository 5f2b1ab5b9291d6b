// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The three game settings of the main menu, kept in the settings file.
#include <cstdint>

namespace kalmo {

// Speed and garbage run from 0 to this.
constexpr uint8_t kHighestSetting = 14;

struct GameSettingsRecord {
    uint8_t speed;       // starting gravity level 0..14
    uint8_t garbage;     // rows of start garbage 0..14
    uint8_t punishment;  // 0 = off, anything else = on
};

extern GameSettingsRecord GameSettings;

}  // namespace kalmo
