// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace kalmo {

// The highscore viewer: one table at a time, 15 entries at once; F1 to F4
// switch tables, Up and Down scroll, Esc returns. Opens on the tables as the
// score file holds them now.
void ShowHighscores();

}  // namespace kalmo
