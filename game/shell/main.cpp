#include "game/shell/main_menu.h"
#include "platform/run.h"

int main() { pc::Run(RunMainMenu); }
