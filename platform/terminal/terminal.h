#pragma once
// The front end for people: the emulated PC on a terminal through ncursesw.

namespace pc::terminal {

// Sets up the terminal, powers the machine on (colour, or monochrome when the
// terminal has no colours or NO_COLOR is set), runs the program, and ends the
// process; a program that returns ends with code 0.
[[noreturn]] void Run(void (*program)());

}  // namespace pc::terminal
