#include "game/common/game_settings.h"

namespace kalmo {

GameSettingsRecord GameSettings{0, 0, 0};

}  // namespace kalmo
