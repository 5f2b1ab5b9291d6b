// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shell/settings_dialogues.h"

#include <gtest/gtest.h>

#include "game/common/option_chooser.h"
#include "game/shell/settings_file.h"
#include "game/shell/settings_test_support.h"
#include "platform/headless/headless.h"
#include "toolkit/video.h"
#include "toolkit/windows.h"

namespace kalmo {

namespace {

namespace fs = std::filesystem;
using pc::headless::Machine;

// Drives the settings dialogues with scripted key presses and checks the screen, the menu labels
// and the bytes of KALMO.DAT. Keys are queued on a Machine before the dialogue is called; when the
// script runs out while a dialogue still waits, ScriptEnded is thrown, which leaves the windows on
// screen for inspection. Tests that end this way call ResetWindowStack, because the dialogue never
// got to close its windows.
class SettingsDialogues : public SettingsTest {
protected:
    void PrepareScreen() {
        VideoInit();
        ShadowAttr = 0x08;
    }
    static pc::Keystroke Key(char c) { return pc::KeystrokeForChar(static_cast<uint8_t>(c)); }
};

TEST_F(SettingsDialogues, TheValueListOpensOnTheCurrentValueUnderItsStatusText) {
    Machine machine;
    PrepareScreen();
    GameSettings.garbage = 4;
    // No key is queued, so the dialogue stops at its first wait with the list still open.
    EXPECT_THROW(ChooseGarbage(), pc::headless::ScriptEnded);
    EXPECT_EQ(machine.Row(25).substr(70, 10), "ESC=cancel");
    // Columns count from 1 but the row string from 0: column 71 is index 70. The ten characters
    // fill columns 71 to 80, and column 70 must keep its old attribute.
    for (int column = 71; column <= 80; ++column)
        EXPECT_EQ(machine.AttrAt(column, 25), 0x8F) << column;
    EXPECT_EQ(machine.AttrAt(70, 25), 0x07);
    // Values 14 down to 0 in rows 6..20; value 4 stands in row 16.
    EXPECT_EQ(machine.Row(6).substr(37, 4), " 14 ");
    // Row 6 holds 14, so value v stands in row 20 - v: 4 is in row 16.
    EXPECT_EQ(machine.Row(16).substr(37, 4), "  4 ");
    // The bar on the current value has attribute 0x07, the other entries 0x70.
    EXPECT_EQ(machine.AttrAt(39, 16), 0x07);
    EXPECT_EQ(machine.AttrAt(39, 15), 0x70);
    ResetWindowStack();
}

TEST_F(SettingsDialogues, AChosenValueIsShownAndWrittenAtOnce) {
    using namespace pc::keys;
    const struct {
        const char* what;
        void (*dialogue)();
        std::vector<pc::Keystroke> keys;
        uint8_t speed, garbage;
        Text label5, label6;
        std::string file;  // the settings file afterwards, none when empty
    } cases[] = {
        {"garbage 7 on a fresh start",
         ChooseGarbage,
         {Key('7')},
         0,
         7,
         " s^peed:  0       ",
         " ^garbage:  7     ",
         std::string(33, '\0') + "\x07"},
        {"speed 0",
         ChooseSpeed,
         {Key('0')},
         0,
         0,
         " s^peed:  0       ",
         " ^garbage:  0     ",
         std::string(32, '\0') + '\0'},
        {"speed 14 by the space bar",
         ChooseSpeed,
         {Space},
         14,
         0,
         " s^peed: 14       ",
         " ^garbage:  0     ",
         std::string(32, '\0') + "\x0E"},
        {"speed 13 with the arrows",
         ChooseSpeed,
         {Down, Down, Enter},
         13,
         0,
         " s^peed: 13       ",
         " ^garbage:  0     ",
         std::string(32, '\0') + "\x0D"},
        {"Esc keeps the value and writes nothing",
         ChooseSpeed,
         {Down, Esc},
         0,
         0,
         " s^peed:  0       ",
         " ^garbage:  0     ",
         ""},
    };
    for (const auto& c : cases) {
        // Each case gets its own machine and cleared settings: the Esc case expects no KALMO.DAT
        // although the cases before it wrote one.
        Machine machine;
        PrepareScreen();
        ClearSettingsInMemory();
        for (const auto& key : c.keys) machine.Press(key);
        c.dialogue();
        EXPECT_EQ(GameSettings.speed, c.speed) << c.what;
        EXPECT_EQ(GameSettings.garbage, c.garbage) << c.what;
        EXPECT_EQ(MenuLabels[5], c.label5) << c.what;
        EXPECT_EQ(MenuLabels[6], c.label6) << c.what;
        if (c.file.empty()) {
            EXPECT_FALSE(fs::exists("KALMO.DAT")) << c.what;
        } else {
            EXPECT_EQ(FileBytes("KALMO.DAT"), c.file) << c.what;
        }
    }
}

TEST_F(SettingsDialogues, PunishmentTogglesAndEveryToggleIsWritten) {
    Machine machine;
    // The 34 filler bytes show that a toggle rewrites byte 34 and leaves the keys, speed and
    // garbage alone.
    PutFile("KALMO.DAT", std::string(34, 'k') + '\0');
    TogglePunishment();
    EXPECT_EQ(MenuLabels[7], " p^unishment: yes ");
    EXPECT_EQ(FileBytes("KALMO.DAT"), std::string(34, 'k') + '\x01');
    TogglePunishment();
    EXPECT_EQ(MenuLabels[7], " p^unishment: no  ");
    EXPECT_EQ(FileBytes("KALMO.DAT"), std::string(34, 'k') + '\0');
    // A punishment byte of 2 from the file is on: one toggle turns it off.
    GameSettings.punishment = 2;
    TogglePunishment();
    EXPECT_EQ(GameSettings.punishment, 0);
}

TEST_F(SettingsDialogues, DefineKeysShowsItsStatusTexts) {
    Machine machine;
    PrepareScreen();
    EXPECT_THROW(DefineKeysDialogue(), pc::headless::ScriptEnded);
    EXPECT_EQ(machine.Row(25).substr(67, 13), "ESC=main menu");
    for (int column = 68; column <= 80; ++column)
        EXPECT_EQ(machine.AttrAt(column, 25), 0x8F) << column;
    EXPECT_EQ(machine.Row(11).substr(34, 11), " Player 1  ");
    ResetWindowStack();

    // The 3 opens player 3's key window, where the script ends. Its status text has five leading
    // spaces, which makes it 13 characters like "ESC=main menu", so nothing of the longer wording
    // remains.
    Machine again;
    PrepareScreen();
    again.Type("3");
    EXPECT_THROW(DefineKeysDialogue(), pc::headless::ScriptEnded);
    EXPECT_EQ(again.Row(25).substr(67, 13), "     ESC=menu");
    EXPECT_EQ(again.AttrAt(68, 25), 0x8F);
    EXPECT_EQ(again.Row(11).substr(27, 17), "move to the left ");
    ResetWindowStack();
}

TEST_F(SettingsDialogues, LeavingDefineKeysRewritesAllSlotsEvenWhenNothingChanged) {
    Machine machine;
    PrepareScreen();
    std::string file(35, '\0');
    file[0] = 'q';
    // Byte 21 is the second byte of player 3's rotate slot: 16 for two players of eight bytes, 4
    // for left and right, then 1. With a zero in byte 20 it is an extended key with scan code 72.
    file[21] = 72;
    file[32] = 3;
    file[33] = 4;
    file[34] = 1;
    PutFile("KALMO.DAT", file);
    LoadSettings();
    // Damage the slots on disk: the dialogue writes them back from memory.
    PutFile("KALMO.DAT", std::string(32, '\x55') + file.substr(32));
    // Esc at once leaves the player list, and that alone must write all 16 slots; bytes 32 to 34
    // must keep 3, 4 and 1.
    machine.Press(pc::keys::Esc);
    DefineKeysDialogue();
    EXPECT_EQ(FileBytes("KALMO.DAT"), file);
}

TEST_F(SettingsDialogues, KeysBoundForSeveralPlayersAreSavedWhenTheListIsLeft) {
    using namespace pc::keys;
    Machine machine;
    PrepareScreen();
    // Player 2 (by hotkey): l, r and a, then Esc; player 4 (by the arrows): the up arrow, then Esc.
    machine.Type("2").Type("lra").Press(Esc);
    // The list opens on player 1 again after each key window, so three steps down reach player 4.
    // There the up arrow is bound to the first action, left.
    machine.Press(Down, 3).Press(Enter).Press(Up).Press(Esc);
    machine.Press(Esc);
    DefineKeysDialogue();
    // Only 32 bytes are expected, since saving keys on a fresh start adds no setting bytes. Player
    // 2's slots begin at 8 and player 4's at 24; the arrow is a zero in 24 and its scan code 72 in
    // 25.
    std::string expected(32, '\0');
    expected[8] = 'l';
    expected[10] = 'r';
    expected[12] = 'a';
    expected[25] = 72;
    EXPECT_EQ(FileBytes("KALMO.DAT"), expected);
    EXPECT_EQ(players[2].keyRotate, "a");
    EXPECT_EQ(players[4].keyLeft, key_code::Up);
}

}  // namespace

}  // namespace kalmo
