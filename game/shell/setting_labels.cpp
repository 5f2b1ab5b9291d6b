// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shell/setting_labels.h"

#include "game/common/game_settings.h"
#include "game/common/option_chooser.h"

namespace kalmo {

// Formats GameSettings into the three menu entries, padding after the value: speed 7 becomes "
// s^peed:  7" plus seven spaces, and a punishment of 2 reads "yes ".
void BuildSettingLabels() {
    MenuLabels[kSpeed] =
        " s^peed: " + FormatNumber("##", ' ', GameSettings.speed) + RepeatChar(' ', 7);
    MenuLabels[kGarbage] =
        " ^garbage: " + FormatNumber("##", ' ', GameSettings.garbage) + RepeatChar(' ', 5);
    MenuLabels[kPunishment] =
        Text(" p^unishment: ") + (GameSettings.punishment == 0 ? "no  " : "yes ");
}

}  // namespace kalmo
