// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// In the builds the tests run, SDL's virtual pads plugged in, moved and
// unplugged by lines written to the FIFO that PC_WINDOW_PADS names:
//   plug                    a new pad (a game controller), numbered from 0
//   button PAD BUTTON 0|1   SDL's button numbers: 0 is A, 1 is B
//   axis PAD AXIS VALUE     0 is the stick across, 1 down
//   unplug PAD
// The installed programs have none of it (see frame_record.h), and SDL finds
// nothing else: the tests need no hardware.
namespace pc::window {

void StartTestPads();

}  // namespace pc::window
