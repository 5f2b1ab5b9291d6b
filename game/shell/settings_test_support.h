// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Shared set-up of the settings tests: the keys and settings in memory start
// empty and are left empty, so no test sees another's bindings.
#include <gtest/gtest.h>

#include "game/common/game_settings.h"
#include "game/engine/match_state.h"
#include "game/shell/key_definition.h"
#include "game/shell/setting_labels.h"
#include "platform/headless/host_files.h"

namespace kalmo {

inline void ClearSettingsInMemory() {
    for (uint8_t player = 1; player <= kMaxPlayers; ++player)
        for (uint8_t action = 1; action <= kActionCount; ++action)
            ActionKey(players[player], action).clear();
    GameSettings = {0, 0, 0};
    BuildSettingLabels();
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearSettingsInMemory(); }
    void TearDown() override { ClearSettingsInMemory(); }
};

using pc::headless::FileBytes;
using pc::headless::PutFile;

}  // namespace kalmo
