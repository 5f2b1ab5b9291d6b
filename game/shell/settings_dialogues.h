// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace kalmo {

// The main menu's settings entries: each change is shown in the menu labels
// and written to the settings file at once.

// The value list 14..0 for speed or garbage; Esc keeps the value.
void ChooseSpeed();
void ChooseGarbage();
void TogglePunishment();
// The player list, then that player's key window, until Esc; all key slots
// are written when the list is left.
void DefineKeysDialogue();

}  // namespace kalmo
