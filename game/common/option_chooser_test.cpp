// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/common/option_chooser.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "toolkit/video.h"
#include "toolkit/windows.h"

namespace kalmo {

namespace {

// Runs ChooseOption on a headless machine and checks what it draws, which entry it returns and
// what it leaves on the screen. Each case builds its own Machine, then prepares the screen, then
// queues its keys before the chooser starts. Where no key is queued, ScriptEnded cuts the call
// short while the box is still open, so its cells can be read. ShadowAttr is set to 0x08 because
// the tests look for that value.
void PrepareScreen() {
    VideoInit();
    ShadowAttr = 0x08;
}

struct Geometry {
    uint8_t first, last;
    int left, top, right, bottom, entryColumn;
};

TEST(ChooseOption, BoxGeometryOfEveryRangeTheGameUses) {
    // A box is two rows taller than its range: 3..9 has 7 entries and fills rows 9 to 17. Its 17
    // label cells and two columns on either side make it 21 wide, from 29 to 49.
    const Geometry cases[] = {
        {3, 9, 29, 9, 49, 17, 31},    {10, 13, 33, 10, 46, 15, 35}, {14, 15, 27, 11, 51, 14, 29},
        {14, 16, 27, 11, 51, 15, 29}, {17, 20, 33, 10, 46, 15, 35}, {23, 37, 36, 5, 43, 21, 38},
        {1, 2, 30, 11, 48, 14, 32},   {21, 22, 27, 11, 51, 14, 29},
    };
    for (const auto& g : cases) {
        pc::headless::Machine machine;
        PrepareScreen();
        // No keys: the run stops while the box is open.
        EXPECT_THROW(ChooseOption(g.first, g.last, g.first, true), pc::headless::ScriptEnded);
        const std::string range = std::to_string(g.first) + ".." + std::to_string(g.last);
        EXPECT_EQ(machine.AttrAt(g.left, g.top), 0x70) << range;
        EXPECT_EQ(machine.AttrAt(g.right, g.bottom), 0x70) << range;
        // The shadow is shifted one row down and two columns right, so it starts at top + 1 beside
        // the box and at left + 2 below it.
        EXPECT_EQ(machine.AttrAt(g.left - 1, g.top), 0x07) << range;
        EXPECT_EQ(machine.AttrAt(g.right + 1, g.top), 0x07) << range;
        EXPECT_EQ(machine.AttrAt(g.right + 1, g.top + 1), 0x08) << range;
        EXPECT_EQ(machine.AttrAt(g.right + 2, g.bottom + 1), 0x08) << range;
        EXPECT_EQ(machine.AttrAt(g.right + 3, g.top + 1), 0x07) << range;
        EXPECT_EQ(machine.AttrAt(g.left + 1, g.bottom + 1), 0x07) << range;
        EXPECT_EQ(machine.AttrAt(g.left + 2, g.bottom + 1), 0x08) << range;
        EXPECT_EQ(machine.AttrAt(g.left, g.bottom + 2), 0x07) << range;
        // The first entry, highlighted, with two box columns on either side.
        const Text& label = MenuLabels[g.first];
        // The caret only marks the hotkey and takes no cell on the screen, so it does not count
        // towards the width.
        const int shown = static_cast<int>(label.size()) - (label.find('^') != Text::npos ? 1 : 0);
        EXPECT_EQ(machine.AttrAt(g.entryColumn - 1, g.top + 1), 0x70) << range;
        EXPECT_NE(machine.AttrAt(g.entryColumn, g.top + 1), 0x70) << range;
        EXPECT_NE(machine.AttrAt(g.entryColumn + shown - 1, g.top + 1), 0x70) << range;
        EXPECT_EQ(machine.AttrAt(g.entryColumn + shown, g.top + 1), 0x70) << range;
        EXPECT_EQ(g.right - (g.entryColumn + shown - 1), 2) << range;
        // The exception left the chooser with its box open, so the window stack is emptied before
        // the next range.
        ResetWindowStack();
    }
}

TEST(ChooseOption, DrawsTheHighlightAndHotkeysInTheirColours) {
    pc::headless::Machine machine;
    PrepareScreen();
    EXPECT_THROW(ChooseOption(3, 9, 4, false), pc::headless::ScriptEnded);
    // The box begins on row 9, which puts entry 3 on row 10 and the highlighted entry 4 on row 11.
    // Index 30 of the row is column 31.
    EXPECT_EQ(machine.Row(10).substr(30, 18), " start new game   ");
    EXPECT_EQ(machine.AttrAt(32, 10), 0x74);  // "s" of an ordinary entry
    EXPECT_EQ(machine.AttrAt(33, 10), 0x70);
    EXPECT_EQ(machine.AttrAt(32, 11), 0x04);  // "v" of the highlighted entry
    EXPECT_EQ(machine.AttrAt(33, 11), 0x07);
    EXPECT_EQ(machine.Row(12).substr(30, 18), " speed:  0        ");
    EXPECT_EQ(machine.AttrAt(33, 12), 0x74);  // the caret marks "p"
}

struct KeyCase {
    const char* what;
    uint8_t first, last, initial;
    bool escAllowed;
    std::vector<pc::Keystroke> keys;
    uint8_t expected;
};

TEST(ChooseOption, KeysHotkeysAndEsc) {
    using namespace pc::keys;
    const auto K = [](char c) { return pc::KeystrokeForChar(static_cast<uint8_t>(c)); };
    // The values run down from 14 at entry 23, so value v stands at entry 37 - v: the key 7 gives
    // 30 and the key 1 gives 36.
    const KeyCase cases[] = {
        {"Enter takes the initial entry", 3, 9, 3, false, {Enter}, 3},
        {"Up on the first wraps to the last", 3, 9, 3, false, {Up, Enter}, 9},
        {"Down on the last wraps to the first", 3, 9, 9, false, {Down, Enter}, 3},
        {"Down twice", 3, 9, 3, false, {Down, Down, Enter}, 5},
        {"a hotkey selects and confirms", 3, 9, 3, false, {K('q')}, 9},
        {"hotkeys take both cases", 3, 9, 3, false, {K('P')}, 5},
        {"the caret of p^unishment marks u", 3, 9, 3, false, {K('u')}, 7},
        {"Esc is ignored when not allowed", 3, 9, 3, false, {Esc, Down, Enter}, 4},
        {"Esc leaves when allowed", 10, 13, 10, true, {Down, Esc}, kChooserEsc},
        {"other keys are ignored", 10, 13, 10, true, {K('x'), Left, pc::FunctionKey(1), Enter}, 10},
        {"the blank picks the first caretless value", 23, 37, 37, true, {Space}, 23},
        {"a digit picks its value", 23, 37, 37, true, {K('7')}, 30},
        {"digits of two-digit values are no hotkeys", 23, 37, 30, true, {K('1')}, 36},
        {"a range of one entry stays put", 22, 22, 22, false, {Up, Down, Enter}, 22},
        {"mode hotkey 2 in the four-player list", 14, 16, 14, true, {K('2')}, 16},
    };
    for (const auto& c : cases) {
        pc::headless::Machine machine;
        PrepareScreen();
        // A script has to end with a key that closes the box; otherwise ScriptEnded escapes from
        // the call and fails the test.
        for (const auto& key : c.keys) machine.Press(key);
        EXPECT_EQ(ChooseOption(c.first, c.last, c.initial, c.escAllowed), c.expected) << c.what;
    }
}

TEST(ChooseOption, ClosingRestoresTheScreenUnderTheBoxAndShadow) {
    pc::headless::Machine machine;
    PrepareScreen();
    for (uint8_t y = 1; y <= 25; ++y)
        WriteText(1, y, static_cast<uint8_t>(y), std::string(80, 'a'));
    const std::string before = machine.ScreenUtf8();
    machine.Press(pc::keys::Down).Press(pc::keys::Enter);
    EXPECT_EQ(ChooseOption(3, 9, 3, false), 4);
    EXPECT_EQ(machine.ScreenUtf8(), before);
    // Column 50 is in the shadow of the box that ends at column 49. Row 10 was written in
    // attribute 10, so this shows that colours come back too.
    EXPECT_EQ(machine.AttrAt(50, 10), 10);
}

}  // namespace

}  // namespace kalmo
