// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The command line of every program: --help and --version, and the options its
// front end adds. It is read before the front end sets anything up, so that a
// refused argument ends the program before it touches a file or the screen.
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace pc {

// What --help and --version say about a program. Both name it as it was
// started (argv[0]), so that kalmo-window, built from kalmo's code, gives its
// own name; `name` stands in when argv[0] is missing.
struct ProgramAbout {
    std::string_view name;
    std::string_view summary;  // what it does, in one line
};

// An option of one front end, listed in the usage before --help and
// --version. One with a value name takes a value, as "--scale 2" or
// "--scale=2"; one without takes none.
struct FrontEndOption {
    std::string_view name;       // "--scale"
    std::string_view valueName;  // "N", or empty
    std::string_view help;       // its line in the usage
    // Takes the value (empty for an option without one) and returns why it
    // is refused, or an empty text.
    std::function<std::string(std::string_view value)> take;
};

// What the command line comes to: run the program, or end with `exitCode`
// after writing `out` to standard output and `err` to standard error.
struct CommandLineOutcome {
    bool run = true;
    int exitCode = 0;
    std::string out;
    std::string err;
};

// `args` is argv as main() got it. The arguments are taken in order, so
// --help answers even when a wrong one follows it.
CommandLineOutcome ReadCommandLine(std::span<char* const> args, const ProgramAbout& about,
                                   std::span<const FrontEndOption> options);

// As above, and ends the process unless the program is to run.
void TakeCommandLine(int argc, char* argv[], const ProgramAbout& about,
                     std::span<const FrontEndOption> options = {});

}  // namespace pc
