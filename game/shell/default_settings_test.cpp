// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shell/default_settings.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/shell/settings_file.h"
#include "game/shell/settings_test_support.h"
#include "platform/headless/headless.h"

namespace kalmo {

namespace {

using DefaultSettings = SettingsTest;

// Checks the shipped file twice: byte for byte, then through LoadSettings, so both the layout and
// its reading must agree.
TEST_F(DefaultSettings, TheShippedFileBindsEveryPlayersKeys) {
    // Two bytes a key, in the order left, right, rotate, drop for each player, so four players
    // take 32 bytes and three more follow. The length is passed because the literal starts with a
    // zero byte, which would otherwise end the string at once.
    const std::string expected(
        "\0K\0M\0H\0P"
        "a\0d\0w\0s\0"
        "j\0l\0i\0k\0"
        "f\0h\0t\0g\0"
        "\0\0\0",
        kSettingsFileSize);
    EXPECT_EQ(FileBytes(KALMO_DEFAULT_SETTINGS_FILE), expected);
    // The machine has to exist before the copy, since it supplies the directory the file goes
    // into.
    pc::headless::Machine machine;
    std::filesystem::copy_file(KALMO_DEFAULT_SETTINGS_FILE, machine.WorkDir() / "KALMO.DAT");
    LoadSettings();
    EXPECT_EQ(KeyName(players[1].keyLeft), "left ");
    EXPECT_EQ(KeyName(players[1].keyRotate), "up   ");
    EXPECT_EQ(players[4].keyDrop, "g");
}

// Leaves punishment out, so `extra` must supply it for the source to be complete. All four actions
// of a player get the same letter: 'b' for player 1 up to 'e' for player 4.
std::string CompleteSource(const std::string& extra) {
    std::string text = "# comment\n\n";
    const char* actions[] = {"left", "right", "rotate", "drop"};
    for (int p = 1; p <= 4; ++p)
        for (const char* action : actions)
            text += "player " + std::to_string(p) + " " + action + " = " +
                    static_cast<char>('a' + p) + "\n";
    return text + "speed = 3\ngarbage = 14\n" + extra;
}

TEST_F(DefaultSettings, KeyNamesNumbersAndMistakesInTheSource) {
    const struct {
        std::string source;
        bool accepted;
    } cases[] = {
        {CompleteSource("punishment = on\n"), true},
        {CompleteSource("punishment = off\nplayer 1 left = a\n"), false},  // given twice
        {CompleteSource(""), false},                                       // punishment missing
        {CompleteSource("punishment = maybe\n"), false},
        {CompleteSource("punishment = on\nspeed = 15\n"), false},
        {CompleteSource("punishment = on\nplayer 5 left = a\n"), false},
        {CompleteSource("punishment = on\nplayer 1 jump = a\n"), false},
        {CompleteSource("punishment = on\nplayer 1 left = lft\n"), false},
        {CompleteSource("punishment = on\nplayer 1 left\n"), false},
    };
    for (const auto& c : cases) {
        std::istringstream source(c.source);
        std::string error;
        EXPECT_EQ(ReadDefaultSettings(source, error), c.accepted) << c.source;
        // A rejected source must also leave a message, and an accepted one must leave none.
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
    // Names with a blank, the '=' key and the values themselves.
    std::string source = CompleteSource("punishment = on\n");
    // Lines are replaced in place because a second line for the same key would be rejected. Each
    // `from` must match CompleteSource exactly: if find() returns npos, replace() throws.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"player 1 left = b", "player 1 left = pg up"},
          {"player 2 drop = c", "player 2 drop = ="},
          {"player 3 rotate = d", "player 3 rotate = f10"}})
        source.replace(source.find(from), from.size(), to);
    std::istringstream in(source);
    std::string error;
    ASSERT_TRUE(ReadDefaultSettings(in, error)) << error;
    EXPECT_EQ(players[1].keyLeft, key_code::PgUp);
    // That line reads "player 2 drop = =": the first sign separates, the second is the key.
    EXPECT_EQ(players[2].keyDrop, "=");
    // 68 is the scan code of F10.
    EXPECT_EQ(players[3].keyRotate, key_code::Extended(68));
    EXPECT_EQ(GameSettings.speed, 3);
    EXPECT_EQ(GameSettings.garbage, 14);
    EXPECT_EQ(GameSettings.punishment, 1);
}

}  // namespace

}  // namespace kalmo
