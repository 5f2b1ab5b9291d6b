#pragma once
// The timer tick count at 0040:006C, about 18.2 ticks per second, kept by the
// front end's clock. A program that reads it over and over without doing
// anything else is waiting for time to pass, and the machine idles instead of
// spinning.
#include <cstdint>

namespace pc {

uint32_t ReadTickCount();

// The keyboard services call this: a program that polls the keys is not
// merely watching the clock.
void NoteKeyboardActivity();

}  // namespace pc
