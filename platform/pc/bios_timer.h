#pragma once
// The timer tick count at 0040:006C, about 18.2 ticks per second, kept by the
// front end's clock. A program that reads it over and over without doing
// anything else is waiting for time to pass, and the machine idles instead of
// spinning.
#include <cstdint>

#include "platform/front_end.h"

namespace pc {

uint32_t ReadTickCount();

// The keyboard services call this on every poll: a program that polls the
// keys is not merely watching the clock. Tells what the program waits for if
// no key is there: a key alone, unless it read the clock since its last poll.
Wait NoteKeyboardPoll();

}  // namespace pc
