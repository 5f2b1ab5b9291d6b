/*
 * Defines the shared GameSettings record, all zero until settings are read.
 */
#include "game/shell/game_settings.h"

GameSettingsRecord GameSettings{0, 0, 0};
