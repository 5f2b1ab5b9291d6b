// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The screens the icons show: each program run on the headless machine as a
// user starts it and stopped where its screen says what it is, with the
// square of that screen the icon shows.
#include "platform/pc/display.h"

namespace icons {

struct IconScreen {
    pc::Display display;
    int left;  // the square's top-left pixel in the rendered frame
    int top;
    int size;  // its side
};

// A game of one player: the lower part of the well, garbage rows at its
// bottom and a piece falling into it, with the sky on either side.
IconScreen KalmoIconScreen();
// The viewer's first page between its title row and its status row: the
// left part of the screen, as high as the screen.
IconScreen CatviewIconScreen();

}  // namespace icons
