#include "game/shell/main_menu.h"
#include "platform/terminal/terminal.h"

int main() { pc::terminal::Run(RunMainMenu); }
