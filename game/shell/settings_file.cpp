// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shell/settings_file.h"

#include <algorithm>

#include "game/common/game_settings.h"
#include "game/engine/match_state.h"
#include "game/shell/key_definition.h"
#include "support/data_file.h"

namespace kalmo {

// Moves key bindings and settings between memory and KALMO.DAT. Loading and saving walk players
// and actions in the same nested order, which is the file layout, so changing one loop means
// changing the other. Keys pass through a two-byte slot, while single settings are written by
// seeking to their offset.
void EncodeKeySlot(const KeyCode& key, uint8_t (&slot)[2]) {
    for (size_t i = 0; i < 2; ++i) slot[i] = i < key.size() ? static_cast<uint8_t>(key[i]) : 0;
}

KeyCode DecodeKeySlot(const uint8_t (&slot)[2]) {
    // Only trailing zeros go: 'a',0 gives "a" and 0,0 the empty key, but 0,72 keeps both bytes
    // because its zero leads.
    return TrimRightChar(std::string_view(reinterpret_cast<const char*>(slot), 2), '\0');
}

void LoadSettings() {
    DataFile file;
    OpenExisting(file, kSettingsFileName);
    for (uint8_t player = 1; player <= kMaxPlayers; ++player) {
        for (uint8_t action = 1; action <= kActionCount; ++action) {
            KeyCode& key = ActionKey(players[player], action);
            // A slot the file does not hold keeps the bytes it had.
            uint8_t slot[2];
            EncodeKeySlot(key, slot);
            ReadBlock(file, slot, 2);
            key = DecodeKeySlot(slot);
        }
    }
    // These reads have no seek: they rely on the 16 slots before them having moved the file
    // position to 32.
    ReadByte(file, GameSettings.speed);
    ReadByte(file, GameSettings.garbage);
    ReadBool(file, GameSettings.punishment);
    CloseIfOpen(file);
}

void KeepSettingsInRange() {
    GameSettings.speed = std::min(GameSettings.speed, kHighestSetting);
    GameSettings.garbage = std::min(GameSettings.garbage, kHighestSetting);
}

void SaveSettingByte(int32_t offset, uint8_t value) {
    DataFile file;
    OpenOrCreate(file, kSettingsFileName);
    SeekByte(file, offset);
    // Punishment is stored as a boolean, so a 2 in memory is written as 1.
    if (offset == kPunishmentOffset) {
        WriteBool(file, value);
    } else {
        WriteByte(file, value);
    }
    CloseIfOpen(file);
}

void SaveKeyBindings() {
    DataFile file;
    OpenOrCreate(file, kSettingsFileName);
    for (uint8_t player = 1; player <= kMaxPlayers; ++player) {
        for (uint8_t action = 1; action <= kActionCount; ++action) {
            uint8_t slot[2];
            EncodeKeySlot(ActionKey(players[player], action), slot);
            WriteBlock(file, slot, 2);
        }
    }
    CloseIfOpen(file);
}

}  // namespace kalmo
