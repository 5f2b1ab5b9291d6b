// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shell/main_menu.h"
#include "game/shell/pad_layouts.h"
#include "platform/run.h"

// Hands the platform layer the program's name and description, the main menu as the body to run,
// the gamepad layouts and the command line.
int main(int argc, char* argv[]) {
    pc::Run({{"kalmo",
              "Plays kalmo, falling blocks for 1-4 players at one keyboard, in the current\n"
              "folder: its settings KALMO.DAT and highscores KALMO.SCR are kept there."},
             kalmo::RunMainMenu,
             kalmo::KalmoPadLayouts()},
            argc, argv);
}
