// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The timer tick count at 0040:006C, about 18.2 ticks per second, kept by the
// front end's clock. A program that reads it over and over without doing
// anything else is waiting for time to pass, and the machine idles instead of
// spinning.
#include <cstdint>
#include <optional>

#include "platform/front_end.h"

namespace pc {

uint32_t ReadTickCount();

// A program that has nothing to do before the tick count reaches `tick` (a
// round between its gravity steps) gives its time away, as a DOS program
// released its time slice: returns when that tick has come or a key waits,
// whichever is first.
void BiosWaitForTickOrKey(uint32_t tick);

// The keyboard services call this on every poll: a program that polls the
// keys is not merely watching the clock. Tells what the program waits for if
// no key is there: a key alone, unless it read the clock since its last poll;
// nothing right after a wait for a tick, which was its idle.
std::optional<Wait> NoteKeyboardPoll();

}  // namespace pc
