// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/common/game_settings.h"

namespace kalmo {

GameSettingsRecord GameSettings{0, 0, 0};

}  // namespace kalmo
