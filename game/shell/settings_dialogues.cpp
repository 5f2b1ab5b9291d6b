// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shell/settings_dialogues.h"

#include "game/common/game_settings.h"
#include "game/common/option_chooser.h"
#include "game/common/status_text.h"
#include "game/shell/key_definition.h"
#include "game/shell/setting_labels.h"
#include "game/shell/settings_file.h"

namespace kalmo {

namespace {

// Changes the settings from the main menu: memory first, then the labels, which are rebuilt from
// memory, then the file. ChooseValue serves speed and garbage; its list runs downwards to
// kValueZero, so value 4 opens on kValueZero - 4 and a choice is turned back by the same
// subtraction. Esc returns before anything is changed or written. Key bindings differ: they are
// saved together when the player list is left.
void ChooseValue(uint8_t& value, int32_t offset) {
    ShowStatusText(71, "ESC=cancel");
    const uint8_t choice =
        ChooseOption(kValueFourteen, kValueZero, static_cast<uint8_t>(kValueZero - value), true);
    if (choice == kChooserEsc) return;
    value = static_cast<uint8_t>(kValueZero - choice);
    BuildSettingLabels();
    SaveSettingByte(offset, value);
}

}  // namespace

void ChooseSpeed() { ChooseValue(GameSettings.speed, kSpeedOffset); }

void ChooseGarbage() { ChooseValue(GameSettings.garbage, kGarbageOffset); }

void TogglePunishment() {
    // Any non-zero byte counts as on, so a 2 from the file becomes 0.
    GameSettings.punishment = GameSettings.punishment == 0 ? 1 : 0;
    BuildSettingLabels();
    SaveSettingByte(kPunishmentOffset, GameSettings.punishment);
}

void DefineKeysDialogue() {
    for (;;) {
        ShowStatusText(68, "ESC=main menu");
        const uint8_t choice = ChooseOption(kPlayerOne, kPlayerFour, kPlayerOne, true);
        if (choice == kChooserEsc) break;
        ShowStatusText(68, "     ESC=menu");
        DefineKeys(static_cast<uint8_t>(choice - kPlayerOne + 1));
    }
    SaveKeyBindings();
}

}  // namespace kalmo
