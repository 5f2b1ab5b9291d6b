#pragma once
// The one entry point of a program on the PC stand-in. Every front-end library
// defines it, so an executable picks its front end by what it links alone.

namespace pc {

// Sets up the front end, powers the machine on, runs the program, and ends the
// process; a program that returns ends with code 0.
[[noreturn]] void Run(void (*program)());

}  // namespace pc
