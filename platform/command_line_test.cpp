// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc {
namespace {

// Drives ReadCommandLine with a small front end and compares whole output texts, so a changed word
// in a refusal or in the help fails here. Read builds the argument list, lets the option handlers
// note what they accept, and returns that next to the outcome. The last test calls the reader
// itself, because Read puts a program path in front of every list.
const ProgramAbout kAbout{"kalmo", "Plays the game."};

// Runs the reader over `args` (after the program's path) with a front end
// that has one option with a value and one without, and records what they took.
struct Reading {
    CommandLineOutcome outcome;
    std::vector<std::string> taken;
};

Reading Read(std::vector<std::string> args) {
    Reading reading;
    // A handler answers with an empty string to accept; any other text is the reason that the
    // refusal prints after the option's name. Both handlers hold a reference to `reading`, so they
    // are good only until Read returns.
    const std::vector<FrontEndOption> options = {
        {"--scale", "N", "draw every pixel N times",
         [&](std::string_view value) -> std::string {
             if (value != "2" && value != "3") return std::string(value).append(" is not 2 or 3");
             reading.taken.push_back("scale " + std::string(value));
             return "";
         }},
        {"--fullscreen", "", "start in full screen",
         [&](std::string_view) -> std::string {
             reading.taken.push_back("fullscreen");
             return "";
         }},
    };
    // Has to come before the pointers are gathered: inserting moves the strings, and pointers
    // taken earlier would no longer match them.
    args.insert(args.begin(), "/somewhere/bin/kalmo-window");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    reading.outcome = ReadCommandLine(argv, kAbout, options);
    return reading;
}

TEST(CommandLine, FrontEndOptionsTakeTheirValuesInEitherForm) {
    // "--scale" takes the following "2" as its value, while "--scale=3" carries its own. A
    // repeated option reaches its handler again, in command-line order.
    const Reading reading = Read({"--scale", "2", "--fullscreen", "--scale=3"});
    EXPECT_TRUE(reading.outcome.run);
    EXPECT_EQ((std::vector<std::string>{"scale 2", "fullscreen", "scale 3"}), reading.taken);
}

TEST(CommandLine, RefusalsNameTheProgramAsStartedAndEndWithOne) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The "(N)" comes from the option's value name. "--" is refused like any other unknown
    // argument and does not end the options.
    const std::vector<Case> cases = {
        {{"--scale"}, "kalmo-window: --scale needs a value (N)\n"},
        {{"--scale", "4"}, "kalmo-window: --scale: 4 is not 2 or 3\n"},
        {{"--fullscreen=yes"}, "kalmo-window: --fullscreen takes no value\n"},
        {{"--help=all"}, "kalmo-window: unknown argument '--help=all' (try --help)\n"},
        {{"KALMO.DAT"}, "kalmo-window: unknown argument 'KALMO.DAT' (try --help)\n"},
        {{"-scale=2"}, "kalmo-window: unknown argument '-scale=2' (try --help)\n"},
        {{"--fullscreen", "--"}, "kalmo-window: unknown argument '--' (try --help)\n"},
    };
    for (const Case& c : cases) {
        const Reading reading = Read(c.args);
        EXPECT_FALSE(reading.outcome.run) << c.err;
        EXPECT_EQ(1, reading.outcome.exitCode) << c.err;
        EXPECT_EQ("", reading.outcome.out) << c.err;
        EXPECT_EQ(c.err, reading.outcome.err);
    }
}

TEST(CommandLine, HelpListsTheFrontEndOptionsBeforeTheCommonOnesAndWinsOverLaterArguments) {
    const Reading reading = Read({"--help", "--bogus"});
    EXPECT_FALSE(reading.outcome.run);
    EXPECT_EQ(0, reading.outcome.exitCode);
    EXPECT_EQ("", reading.outcome.err);
    EXPECT_EQ(
        "Usage: kalmo-window [OPTION]...\n"
        "Plays the game.\n"
        "  --scale N      draw every pixel N times\n"
        "  --fullscreen   start in full screen\n"
        "  --version      show the version and end\n"
        "  --help         show this text and end\n",
        reading.outcome.out);
}

TEST(CommandLine, WithoutArgv0TheProgramGoesByItsOwnName) {
    // One null element keeps data() a real pointer while the count passed is 0. The second call
    // has an empty argv[0], for which the name in kAbout steps in.
    std::vector<char*> argv = {nullptr};
    EXPECT_TRUE(ReadCommandLine({argv.data(), 0}, kAbout, {}).run);
    std::string version = "--version";
    argv = {const_cast<char*>(""), version.data()};
    EXPECT_TRUE(ReadCommandLine(argv, kAbout, {}).out.starts_with("kalmo 1.")) << "its version";
}

}  // namespace
}  // namespace pc
