// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/window_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc::window {
namespace {

using pixels::Aspect;

// Checks the window options from both sides: command lines go through ReadCommandLine with the
// real option table, and options files are passed as text, with none on disk. Read serves the
// command-line tests; it takes the arguments by value because argv holds pointers into those
// strings, and it fills the caller's choices. Refusals are tables of input and exact message, so a
// reworded message must change here too.
CommandLineOutcome Read(std::vector<std::string> args, WindowChoices& choices) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    const auto options = WindowCommandLineOptions(choices);
    return ReadCommandLine(argv, {"kalmo", "Plays kalmo."}, options);
}

TEST(WindowOptions, CommandLineChoicesAndWhatItLeavesOpen) {
    WindowChoices none;
    EXPECT_TRUE(Read({"kalmo-window"}, none).run);
    // An optional is true when it holds something, even false or 0, so this proves that nothing
    // was set.
    EXPECT_FALSE(none.fullScreen || none.scale || none.aspect || none.font || none.monochrome);

    WindowChoices all;
    // Both ways of giving a value are mixed here, "--scale 3" and "--aspect=square".
    EXPECT_TRUE(Read({"kalmo-window", "--fullscreen", "--scale", "3", "--aspect=square", "--mono",
                      "--font", "/fonts/vga.psf", "--window"},
                     all)
                    .run);
    // An empty optional does not equal false, so this also shows that --window stored a choice.
    EXPECT_EQ(all.fullScreen, false);  // the last word counts
    EXPECT_EQ(all.scale, 3);
    EXPECT_EQ(all.aspect, Aspect::Square);
    EXPECT_TRUE(all.monochrome);
    EXPECT_EQ(all.font, "/fonts/vga.psf");
}

TEST(WindowOptions, RefusedValuesSayWhy) {
    // 0 and 17 lie just outside the range on either side, and "2x" begins with a digit but is not
    // wholly a number.
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"k", "--scale", "0"}, "k: --scale: not a whole number from 1 to 16: '0'\n"},
        {{"k", "--scale=17"}, "k: --scale: not a whole number from 1 to 16: '17'\n"},
        {{"k", "--scale", "2x"}, "k: --scale: not a whole number from 1 to 16: '2x'\n"},
        {{"k", "--aspect", "16:9"}, "k: --aspect: 4:3 or square, not '16:9'\n"},
        {{"k", "--font="}, "k: --font: needs a file name\n"},
        {{"k", "--mono=yes"}, "k: --mono takes no value\n"},
    };
    for (const auto& c : cases) {
        WindowChoices choices;
        const CommandLineOutcome outcome = Read(c.args, choices);
        EXPECT_FALSE(outcome.run) << c.err;
        EXPECT_EQ(outcome.exitCode, 1) << c.err;
        EXPECT_EQ(outcome.err, c.err);
    }
}

TEST(WindowOptions, FileRoundTripAndWhereItIs) {
    // The default value has neither size nor pads, so their lines are absent; the second sets pads
    // 1 and 4 with a gap between, so a pad number off by one would show.
    for (const RememberedWindow& remembered :
         {RememberedWindow{}, RememberedWindow{true, pixels::PictureSize{1000, 700}, Aspect::Square,
                                               ChosenPads{2, std::nullopt, std::nullopt, 1}}}) {
        std::string whyNot;
        EXPECT_EQ(DecodeOptionsFile(EncodeOptionsFile("kalmo", remembered), whyNot), remembered)
            << whyNot;
    }
    EXPECT_EQ(OptionsFilePath("kalmo", "/cfg", "/home/ann"), "/cfg/kalmo/window.conf");
    EXPECT_EQ(OptionsFilePath("catview", nullptr, "/home/ann"),
              "/home/ann/.config/catview/window.conf");
    EXPECT_EQ(OptionsFilePath("kalmo", "relative", "/home/ann"),
              "/home/ann/.config/kalmo/window.conf");
    EXPECT_EQ(OptionsFilePath("kalmo", nullptr, nullptr), std::nullopt);
}

TEST(WindowOptions, AFileWrittenByHandOrDamaged) {
    std::string whyNot;
    // One text covers a comment with a '\r', a blank line, spaces around key and value, and a last
    // line without a newline.
    const auto byHand =
        DecodeOptionsFile("# mine\r\n\n  size = 800x600 \naspect=square\npad2=3", whyNot);
    ASSERT_TRUE(byHand) << whyNot;
    EXPECT_EQ(byHand->size, (pixels::PictureSize{800, 600}));
    EXPECT_EQ(byHand->aspect, Aspect::Square);
    EXPECT_FALSE(byHand->fullScreen);
    EXPECT_EQ(byHand->pads, (ChosenPads{std::nullopt, 3, std::nullopt, std::nullopt}));

    // "0x600" is no hexadecimal number here but width 0 and height 600, refused because 0 is below
    // 1. The last text ends at its zero byte when it becomes a string_view, leaving three bytes
    // without an '='.
    const struct {
        const char* text;
        const char* whyNot;
    } damaged[] = {
        {"fullscreen=maybe\n", "line 1 is not understood"},
        {"\nsize=800\n", "line 2 is not understood"},
        {"size=0x600", "line 1 is not understood"},
        {"size=-5x600", "line 1 is not understood"},
        {"aspect=16:9", "line 1 is not understood"},
        {"pad1=5", "line 1 is not understood"},
        {"pad5=1", "line 1 is not understood"},
        {"pad=1", "line 1 is not understood"},
        {"colour=green", "line 1 is not understood"},
        {"\x1f\x8b\x08\x00garbage", "line 1 is not understood"},
    };
    for (const auto& c : damaged) {
        EXPECT_FALSE(DecodeOptionsFile(c.text, whyNot)) << c.text;
        EXPECT_EQ(whyNot, c.whyNot) << c.text;
    }
}

}  // namespace
}  // namespace pc::window
