// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one entry point of a program on the PC stand-in. Every front-end library
// defines it, so an executable picks its front end by what it links alone.
#include <span>

#include "platform/command_line.h"
#include "platform/gamepad/pad_keys.h"

namespace pc {

struct Program {
    ProgramAbout about;
    void (*run)();
    // What each gamepad presses, for the front ends that have them.
    std::span<const gamepad::PadLayout> pads = {};
};

// Reads the command line, sets up the front end,
// powers the machine on, runs the program, and ends the process; a program
// that returns ends with code 0.
[[noreturn]] void Run(const Program& program, int argc, char* argv[]);

}  // namespace pc
