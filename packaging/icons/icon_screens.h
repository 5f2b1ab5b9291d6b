#pragma once
// The screens the icons show: each program run on the headless machine as a
// user starts it and stopped where its screen says what it is, with the
// square of that screen the icon shows.
#include "platform/display.h"

namespace icons {

struct IconScreen {
    pc::Display display;
    int left;  // the square's top-left pixel in the rendered frame
    int top;
    int size;  // its side
};

// A game of one player: the well, half full of garbage rows, with a piece
// falling into it and the ground on either side.
IconScreen KalmoIconScreen();
// The first page of the viewer's document under its title row.
IconScreen CatviewIconScreen();

}  // namespace icons
