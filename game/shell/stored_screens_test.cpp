#include "game/shell/stored_screens.h"
