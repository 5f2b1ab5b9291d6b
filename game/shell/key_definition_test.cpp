// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shell/key_definition.h"

#include <gtest/gtest.h>

#include "game/shell/settings_test_support.h"
#include "platform/headless/headless.h"
#include "toolkit/video.h"
#include "toolkit/windows.h"

namespace kalmo {

namespace {

using pc::headless::Machine;

// Checks key names against a table, then calls DefineKeys on a headless machine with queued
// keystrokes and reads back the screen and the players array. When the queue runs dry, ScriptEnded
// leaves DefineKeys with its window still open, so a test can look at it as the player would. Such
// tests call ResetWindowStack at the end, because CloseWindow was never reached. The fixture
// clears bindings and settings before and after its tests.
TEST(KeyName, NamedKeysAndTheRawFallback) {
    // The Alt+X name is given an explicit length of 5, since its leading zero character would
    // otherwise end the literal as an empty string.
    const struct {
        KeyCode key;
        Text name;
    } cases[] = {
        {"\r", "enter"},
        {key_code::Up, "up   "},
        {key_code::Down, "down "},
        {key_code::Left, "left "},
        {key_code::Right, "right"},
        {key_code::Home, "home "},
        {key_code::End, "end  "},
        {key_code::Ins, "ins  "},
        {key_code::Del, "del  "},
        {key_code::PgUp, "pg up"},
        {key_code::PgDn, "pg dn"},
        {"\t", "tab  "},
        {"\b", "bkspc"},
        {" ", "space"},
        {key_code::Extended(59), "f1   "},
        {key_code::Extended(63), "f5   "},
        {key_code::Extended(67), "f9   "},
        {key_code::Extended(68), "f10  "},
        {"a", "a    "},
        {"", "     "},
        // Alt+X has no name: its zero character and scan-code character show.
        {key_code::Extended(0x2D), Text("\0-   ", 5)},
        // Only the first two characters are looked at.
        {"abc", "ab   "},
        {key_code::Up + "x", "up   "},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyName(c.key), c.name) << c.name;
}

class DefineKeysTest : public SettingsTest {
protected:
    // DefineKeys is called directly here, without the main menu's start-up, so the screen and the
    // shadow attribute that the checks below expect are set by hand.
    void PrepareScreen() {
        VideoInit();
        ShadowAttr = 0x08;
    }
};

TEST_F(DefineKeysTest, TheWindowListsTheActionsAndHighlightsTheOneToBind) {
    Machine machine;
    PrepareScreen();
    // Bound in advance to show that an existing key is listed before its action is asked for.
    players[3].keyRotate = key_code::Up;
    machine.Press(pc::keys::Left);
    // The second key never comes: the run stops while action 2 is asked for.
    EXPECT_THROW(DefineKeys(3), pc::headless::ScriptEnded);
    // Row gives a string indexed from 0, while AttrAt counts columns from 1, so index 27 is column
    // 28. The 24 characters are a label of 17, the colon and blank, and a name of 5.
    EXPECT_EQ(machine.Row(11).substr(27, 24), "move to the left : left ");
    EXPECT_EQ(machine.Row(12).substr(27, 24), "move to the right:      ");
    EXPECT_EQ(machine.Row(13).substr(27, 24), "rotate           : up   ");
    EXPECT_EQ(machine.Row(14).substr(27, 24), "drop             :      ");
    for (int row = 11; row <= 14; ++row) {
        // Columns 28 and 51 are the two ends of the text. Row 12 is action 2, highlighted because
        // the Left key has already answered action 1.
        EXPECT_EQ(machine.AttrAt(28, row), row == 12 ? 0x07 : 0x70) << row;
        EXPECT_EQ(machine.AttrAt(51, row), row == 12 ? 0x07 : 0x70) << row;
    }
    // Box 26..52 x 10..15, shadow two columns wide and one row high.
    EXPECT_EQ(machine.AttrAt(26, 10), 0x70);
    EXPECT_EQ(machine.AttrAt(52, 15), 0x70);
    // Column 25 is just left of the box and column 55 just past the shadow; both must keep the
    // screen's own 0x07.
    EXPECT_EQ(machine.AttrAt(25, 10), 0x07);
    EXPECT_EQ(machine.AttrAt(54, 11), 0x08);
    EXPECT_EQ(machine.AttrAt(54, 16), 0x08);
    EXPECT_EQ(machine.AttrAt(55, 11), 0x07);
    EXPECT_EQ(players[3].keyLeft, key_code::Left);
    ResetWindowStack();
}

TEST_F(DefineKeysTest, KeysBindInOrderUntilEscAndTheWindowCloses) {
    using namespace pc::keys;
    const auto K = [](char c) { return pc::KeystrokeForChar(static_cast<uint8_t>(c)); };
    const struct {
        const char* what;
        std::vector<pc::Keystroke> keys;
        KeyCode left, right, rotate, drop;
    } cases[] = {
        {"Esc at once changes nothing", {Esc}, "L", "R", "T", "D"},
        {"Esc after two keys keeps the rest", {K('j'), Up, Esc}, "j", key_code::Up, "T", "D"},
        {"one key for all four actions", {K('x'), K('x'), K('x'), K('x')}, "x", "x", "x", "x"},
        {"Enter, space and function keys bind",
         {Enter, Space, pc::FunctionKey(10), pc::AltKey('x')},
         "\r",
         " ",
         key_code::Extended(68),
         key_code::Extended(0x2D)},
    };
    for (const auto& c : cases) {
        Machine machine;
        PrepareScreen();
        // Row 12 runs under the window, so covered text that was not put back would show up in the
        // comparison with the screen saved here.
        WriteText(1, 12, 0x1E, std::string(80, '#'));
        const std::string before = machine.ScreenUtf8();
        players[2] = {};
        // Four different letters make a key stored in the wrong slot visible, and show which slots
        // Esc left alone.
        players[2].keyLeft = 'L';
        players[2].keyRight = 'R';
        players[2].keyRotate = 'T';
        players[2].keyDrop = 'D';
        // Player 1 has a key too, to catch a binding that goes to a neighbouring player.
        players[1].keyLeft = 'q';
        for (const auto& key : c.keys) machine.Press(key);
        DefineKeys(2);
        EXPECT_EQ(players[2].keyLeft, c.left) << c.what;
        EXPECT_EQ(players[2].keyRight, c.right) << c.what;
        EXPECT_EQ(players[2].keyRotate, c.rotate) << c.what;
        EXPECT_EQ(players[2].keyDrop, c.drop) << c.what;
        EXPECT_EQ(players[1].keyLeft, "q") << c.what;
        EXPECT_EQ(machine.ScreenUtf8(), before) << c.what;
        // The four-key cases hold no Esc, so a normal return with nothing pending shows that
        // DefineKeys stops by itself after the fourth key.
        EXPECT_EQ(machine.PendingKeys(), 0u) << c.what;
    }
}

TEST_F(DefineKeysTest, ABoundKeyShowsByNameWhenTheWindowOpensAgain) {
    Machine machine;
    PrepareScreen();
    machine.Press(pc::FunctionKey(10)).Press(pc::AltKey('x')).Press(pc::keys::Esc);
    DefineKeys(4);
    // The first call used up all three keystrokes, so this one draws the stored names and ends at
    // its first wait.
    EXPECT_THROW(DefineKeys(4), pc::headless::ScriptEnded);
    EXPECT_EQ(machine.Row(11).substr(27, 24), "move to the left : f10  ");
    // The length is spelled out because the zero character after the colon and blank would cut the
    // literal short.
    EXPECT_EQ(machine.Row(12).substr(27, 24), Text("move to the right: \0-   ", 24));
    ResetWindowStack();
}

}  // namespace

}  // namespace kalmo
