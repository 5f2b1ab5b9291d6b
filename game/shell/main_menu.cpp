// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shell/main_menu.h"

#include "game/common/option_chooser.h"
#include "game/common/stored_screens.h"
#include "game/engine/match_setup.h"
#include "game/highscores/highscore_entry.h"
#include "game/highscores/highscore_viewer.h"
#include "game/highscores/score_file.h"
#include "game/highscores/score_table.h"
#include "game/shell/setting_labels.h"
#include "game/shell/settings_dialogues.h"
#include "game/shell/settings_file.h"
#include "platform/dos/dos.h"
#include "support/data_file.h"
#include "support/random.h"
#include "toolkit/cursor.h"
#include "toolkit/keyboard.h"
#include "toolkit/video.h"
#include "toolkit/windows.h"

namespace kalmo {

namespace {

// Carries the game from start to exit: after the set-up, a loop draws the backdrop, asks for a
// menu entry and runs it until quit is chosen. The order in StartUp matters: a missing score file
// is created before the tables are loaded, and settings are loaded, then limited, before the
// labels that show them are built. ShutDown ends the process, so RunMainMenu never returns.
void StartUp() {
    VideoInit();
    ResetWindowStack();
    BuildBlankName();
    SetUpNameEndKeys();
    Randomize();
    ShadowAttr = 0x08;
    if (!FileExists(kScoreFileName)) CreateScoreFile();
    LoadScoreTables();
    LoadSettings();
    KeepSettingsInRange();
    CursorOff();
    SetBrightBackground();
    BuildSettingLabels();
}

void RunChoice(uint8_t choice) {
    switch (choice) {
        case kStartNewGame:
            StartNewGame();
            break;
        case kViewHighscores:
            ShowHighscores();
            break;
        case kSpeed:
            ChooseSpeed();
            break;
        case kGarbage:
            ChooseGarbage();
            break;
        case kPunishment:
            TogglePunishment();
            break;
        case kDefineKeys:
            DefineKeysDialogue();
            break;
        // Quit comes here and does nothing; the loop in RunMainMenu ends on it.
        default:
            break;
    }
}

[[noreturn]] void ShutDown() {
    ShowScreen(FarewellScreen);
    SetCursorPos(1, 24);
    // StartUp switched the cursor off, so it is restored before the process ends.
    CursorNormal();
    pc::DosExit(0);
}

}  // namespace

void RunMainMenu() {
    StartUp();
    bool firstPass = true;
    uint8_t choice = 0;
    while (choice != kQuit) {
        // Drawn again on each pass, so the menu does not stand on what the last entry left behind.
        ShowScreen(MenuBackdrop);
        if (firstPass) {
            // The first backdrop is the title screen; it stays until any key.
            WaitKey();
            firstPass = false;
        }
        // Esc is not accepted, so the quit entry is the way out of this loop.
        choice = ChooseOption(kStartNewGame, kQuit, kStartNewGame, false);
        RunChoice(choice);
    }
    ShutDown();
}

}  // namespace kalmo
