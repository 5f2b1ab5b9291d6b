#include "game/common/game_settings.h"

GameSettingsRecord GameSettings{0, 0, 0};
