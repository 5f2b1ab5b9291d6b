// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace kalmo {

// The ways play stops: the pause, the game over of one well, and the end of
// a round with its winner and the choice of what comes next.

enum class PauseChoice { Continue, Abort };
enum class RoundChoice { NextRound, MainMenu };

PauseChoice Pause();
void EndWell(int well);
bool AnyWellAlive();
// "ESC=pause" under the wells while a round is played.
void ShowPauseHint();
RoundChoice EndRound();

}  // namespace kalmo
