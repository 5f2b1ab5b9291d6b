// SPDX-License-Identifier: GPL-2.0-or-later
// The settings through the real main loop: chosen in the menus, stored in
// KALMO.DAT, and found again by the next start.
#include <gtest/gtest.h>

#include "game/common/stored_screens.h"
#include "game/shell/main_menu.h"
#include "game/shell/settings_test_support.h"
#include "platform/headless/headless.h"

namespace kalmo {

namespace {

namespace fs = std::filesystem;
using pc::headless::Machine;
using namespace pc::keys;

using SettingsScenario = SettingsTest;

// The main menu's setting entries as shown (rows 12 to 14, without the box).
std::string SettingRows(const Machine& machine) {
    return machine.Row(12).substr(30, 18) + "|" + machine.Row(13).substr(30, 18) + "|" +
           machine.Row(14).substr(30, 18);
}

bool RowAsInBackdrop(const Machine& machine, int row) {
    for (int column = 1; column <= 80; ++column) {
        const size_t at = static_cast<size_t>((row - 1) * 80 + column - 1) * 2;
        if (machine.CharAt(column, row) != MenuBackdrop[at] ||
            machine.AttrAt(column, row) != MenuBackdrop[at + 1])
            return false;
    }
    return true;
}

// The four key lines of the key window as shown.
std::string KeyLines(const Machine& machine) {
    std::string lines;
    for (int row = 11; row <= 14; ++row) lines += machine.Row(row).substr(27, 24) + "|";
    return lines;
}

// Every Run is a start of the program in the machine's working directory.
TEST_F(SettingsScenario, SettingsAndKeysAreStoredAndComeBackAtTheNextStart) {
    Machine machine;
    machine.Type("x");            // title
    machine.Type("p").Type("7");  // speed 7
    machine.Type("g").Type("3");  // garbage 3
    machine.Type("u");            // punishment on
    machine.Type("d").Type("3");  // define keys for player 3
    machine.Press(Left).Type("x").Press(Space).Press(pc::FunctionKey(10));
    machine.Press(Esc);  // leave the player list
    machine.Type("q");
    const auto result = machine.Run(RunMainMenu);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 0);
    std::string expected(35, '\0');
    expected.replace(16, 8,
                     std::string("\0K"
                                 "x\0"
                                 " \0"
                                 "\0D",
                                 8));
    expected[32] = 7;
    expected[33] = 3;
    expected[34] = 1;
    EXPECT_EQ(FileBytes("KALMO.DAT"), expected);

    ClearSettingsInMemory();
    machine.Type("x");
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(SettingRows(machine), " speed:  7        | garbage:  3      | punishment: yes  ");
    ClearSettingsInMemory();
    machine.Type("xd3");
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(KeyLines(machine),
              "move to the left : left |move to the right: x    |"
              "rotate           : space|drop             : f10  |");
    EXPECT_EQ(machine.Row(25).substr(67, 13), "     ESC=menu");
}

TEST_F(SettingsScenario, AFreshStartShowsNoKeysAndTheLowestSettings) {
    Machine machine;
    machine.Type("x");
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(SettingRows(machine), " speed:  0        | garbage:  0      | punishment: no   ");
    for (const char* player : {"1", "2", "3", "4"}) {
        machine.Type("xd").Type(player);
        EXPECT_FALSE(machine.Run(RunMainMenu).exited);
        EXPECT_EQ(KeyLines(machine),
                  "move to the left :      |move to the right:      |"
                  "rotate           :      |drop             :      |")
            << player;
    }
    EXPECT_FALSE(fs::exists("KALMO.DAT")) << "nothing is written before define keys is left";
}

TEST_F(SettingsScenario, ValuesAboveFourteenInTheFileStartAtFourteen) {
    Machine machine;
    PutFile("KALMO.DAT", std::string(32, '\0') + "\x14\xC8" + '\0');
    machine.Type("x");
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(SettingRows(machine), " speed: 14        | garbage: 14      | punishment: no   ");
    // The value list opens on 14, so Enter keeps it and writes it.
    machine.Type("xp").Press(Enter);
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(FileBytes("KALMO.DAT"), std::string(32, '\0') + "\x0E\xC8" + '\0');
}

TEST_F(SettingsScenario, ASettingsFileThatCannotBeWrittenDoesNotStopTheGame) {
    Machine machine;
    fs::create_directory("KALMO.DAT");
    machine.Type("xp9ud1abcd").Press(Esc);
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(SettingRows(machine), " speed:  9        | garbage:  0      | punishment: yes  ");
    EXPECT_EQ(players[1].keyDrop, "d");
    EXPECT_TRUE(RowAsInBackdrop(machine, 25)) << "no message on the status row";
    machine.Type("xq");
    EXPECT_TRUE(machine.Run(RunMainMenu).exited);
    EXPECT_TRUE(fs::is_empty("KALMO.DAT"));
}

}  // namespace

}  // namespace kalmo
