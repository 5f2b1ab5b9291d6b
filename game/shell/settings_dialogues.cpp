#include "game/shell/settings_dialogues.h"

#include "game/shell/game_settings.h"
#include "game/shell/key_definition.h"
#include "game/shell/option_chooser.h"
#include "game/shell/setting_labels.h"
#include "game/shell/settings_file.h"
#include "toolkit/video.h"

namespace {

constexpr uint8_t kStatusAttr = 0x8F;
// The value list runs from entry 23 (value 14) down to entry 37 (value 0).
constexpr uint8_t kValueFirst = 23, kValueLast = 37;
constexpr uint8_t kPlayerFirst = 17, kPlayerLast = 20;

void ChooseValue(uint8_t& value, int32_t offset) {
    WriteText(71, 25, kStatusAttr, "ESC=cancel");
    const uint8_t choice =
        ChooseOption(kValueFirst, kValueLast, static_cast<uint8_t>(kValueLast - value), true);
    if (choice == kChooserEsc) return;
    value = static_cast<uint8_t>(kValueLast - choice);
    BuildSettingLabels();
    SaveSettingByte(offset, value);
}

}  // namespace

void ChooseSpeed() { ChooseValue(GameSettings.speed, kSpeedOffset); }

void ChooseGarbage() { ChooseValue(GameSettings.garbage, kGarbageOffset); }

void TogglePunishment() {
    GameSettings.punishment = GameSettings.punishment == 0 ? 1 : 0;
    BuildSettingLabels();
    SaveSettingByte(kPunishmentOffset, GameSettings.punishment);
}

void DefineKeysDialogue() {
    for (;;) {
        WriteText(68, 25, kStatusAttr, "ESC=main menu");
        const uint8_t choice = ChooseOption(kPlayerFirst, kPlayerLast, kPlayerFirst, true);
        if (choice == kChooserEsc) break;
        WriteText(68, 25, kStatusAttr, "     ESC=menu");
        DefineKeys(static_cast<uint8_t>(choice - kPlayerFirst + 1));
    }
    SaveKeyBindings();
}
