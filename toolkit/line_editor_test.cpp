// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/line_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "toolkit/video.h"

namespace kalmo {

namespace {

using Keys = std::vector<pc::Keystroke>;

// Turns a string into keystrokes, one per character in order. Where char is signed, the cast turns
// a negative value into its code from 128 to 255.
Keys T(std::string_view typed) {
    Keys keys;
    for (char c : typed) keys.push_back(pc::KeystrokeForChar(static_cast<uint8_t>(c)));
    return keys;
}
Keys K(pc::Keystroke key, int times = 1) { return Keys(static_cast<size_t>(times), key); }
// Joins two key runs in pressing order: K(Left) + K(Right, 5) presses Left once, then Right five
// times. The left operand is a copy, so neither run is changed.
Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The scan-code set stays empty, so an extended key such as F1 or an arrow does not end the edit.
EndKeys EnterOnly() {
    EndKeys keys;
    keys.characters.set('\r');
    return keys;
}

// With width 13 the markers stand in columns 5 and 19 and the text in columns 6 to 18.
constexpr uint8_t kX = 5, kY = 3, kAttr = 0x70;

// What one EditLine call left behind. `pos` is the cursor's position in the text and `first` the
// position shown in the leftmost cell, both counted from 1.
struct Edited {
    KeyCode key;
    Text text;
    int pos;
    int first;
};

// Runs EditLine over the keys and an Enter; `first` is read back from where the
// field put the cursor.
Edited Edit(pc::headless::Machine& machine, Text text, uint8_t pos, uint8_t width,
            uint8_t maxLength, bool replaceFirst, const Keys& keys, EndKeys endKeys = EnterOnly()) {
    // The whole script is queued before the call, since EditLine does not return until an end key
    // comes. The closing Enter supplies one, so `endKeys` must contain '\r'.
    for (const auto& key : keys) machine.Press(key);
    machine.Press(pc::keys::Enter);
    const KeyCode key = EditLine(kX, kY, kAttr, width, replaceFirst, maxLength, text, pos, endKeys);
    // The machine counts columns from 0, the editor from 1. This relies on the hidden cursor
    // keeping its column after the return.
    const int cursorColumn = machine.Cursor().column + 1;
    // The cursor stands in column kX + 1 + (pos - first), solved here for first. After ten letters
    // in a 10-cell field pos is 11 and the cursor column 11, so first is 5 + 11 - 11 + 1 = 6.
    return {key, text, pos, kX + pos - cursorColumn + 1};
}

// One table row, filled by position, so the field order must match the rows. `start` to `keys` are
// the input, `text`, `endPos` and `first` the expected result, and `what` names the row in a
// failure.
struct EditCase {
    const char* what;
    Text start;
    uint8_t pos, width, maxLength;
    bool replaceFirst, insertMode;
    Keys keys;
    Text text;
    int endPos, first;
};

TEST(EditLine, KeyTable) {
    using namespace pc::keys;
    // Built by count, because a literal converted to a string would end at its first NUL. In the
    // row that types past the end, "ab" starts at position 3 and two Rights lead to 5; x lands
    // there and positions 3 and 4 become NULs.
    const Text nul(1, '\0');
    // The two jump rows differ in maxLength. Half of width 10 moves the window's start from 1 to
    // 6, but with maxLength 12 it stops at 3, as 3 + 10 - 1 = 12. The cursor cannot pass maxLength
    // either, so on a full text it stays on the last character, and typing there replaces that
    // character even in insert mode.
    const EditCase cases[] = {
        {"first character replaces the offer", "Bob", 1, 13, 13, true, true, T("A"), "A", 2, 1},
        {"replacement in a one-character field", "B", 1, 1, 1, true, true, T("A"), "A", 1, 1},
        {"a move ends replace-first", "Bob", 1, 13, 13, true, true, K(Right) + T("X"), "BXob", 3,
         1},
        {"Ins, Backspace at 1 and unknown keys keep it", "Bob", 1, 13, 13, true, false,
         K(Ins) + K(Backspace) + K(pc::FunctionKey(1)) + T("A"), "A", 2, 1},
        {"Enter at once: trailing blanks off, cut", "Bob  ", 0, 13, 2, false, true, {}, "Bo", 2, 1},
        {"maxLength 0 means width", "abcdefgh", 0, 5, 0, false, true, {}, "abcde", 5, 1},
        {"Esc and Tab are typed", "", 0, 13, 13, false, true, K(Esc) + K(Tab), "\x1b\t", 3, 1},
        {"overwrite on the last position", "abc", 3, 13, 3, false, false, T("xy"), "aby", 3, 1},
        {"insert at the last position overwrites", "abc", 3, 13, 3, false, true, T("x"), "abx", 3,
         1},
        {"insert into a full text drops its end", "abcde", 2, 13, 5, false, true, T("X"), "aXbcd",
         3, 1},
        {"overwrite in the middle", "abcde", 2, 13, 5, false, false, T("XY"), "aXYde", 4, 1},
        {"the field jumps by half its width", "", 0, 10, 30, false, true, T("abcdefghij"),
         "abcdefghij", 11, 6},
        {"the jump stops at the end of the text", "", 0, 10, 12, false, true, T("abcdefghij"),
         "abcdefghij", 11, 3},
        {"End drops the trailing blank", "", 0, 13, 13, false, true, T("ab ") + K(End), "ab", 3, 1},
        {"End on a full text stays on the last", "abcde", 1, 3, 5, false, true, K(End), "abcde", 5,
         3},
        {"End scrolls back to a shorter text", "ab", 0, 2, 20, false, true,
         T("cdefgh") + K(pc::CtrlKey('U')), "ab", 3, 2},
        {"End ends replace-first", "Bob", 1, 13, 13, true, true, K(End) + T("x"), "Bobx", 5, 1},
        {"Backspace ends replace-first", "Bob", 0, 13, 13, true, true, K(Backspace) + T("x"), "Box",
         4, 1},
        {"Del ends replace-first", "Bob", 1, 13, 13, true, true, K(Del) + T("x"), "xob", 2, 1},
        {"typing past the end leaves NULs", "ab", 0, 13, 13, false, true, K(Right, 2) + T("x"),
         "ab" + nul + nul + "x", 6, 1},
        {"Ctrl+U restores the start and goes to its end", "Bob", 1, 13, 13, false, true,
         T("xyz") + K(Del) + K(pc::CtrlKey('U')), "Bob", 4, 1},
        {"Backspace deletes left of the cursor", "abcd", 3, 13, 13, false, true, K(Backspace),
         "acd", 2, 1},
        {"Backspace scrolls the field back", "abcdefgh", 0, 4, 13, false, true, K(Backspace, 5),
         "abc", 4, 4},
        {"Del deletes under the cursor", "abcd", 2, 13, 13, false, true, K(Del, 2), "ad", 2, 1},
        {"Del at the end of a full text", "abc", 3, 13, 3, false, true, K(Del), "ab", 3, 1},
        {"Ctrl+Y empties", "abcdefgh", 0, 4, 13, false, true, K(pc::CtrlKey('Y')) + T("z"), "z", 2,
         1},
        {"Left and Right stop at the ends", "abc", 1, 13, 3, false, true, K(Left) + K(Right, 5),
         "abc", 3, 1},
        {"Right scrolls one cell", "abcdef", 1, 3, 6, false, true, K(Right, 3), "abcdef", 4, 2},
        {"Left scrolls one cell", "abcdef", 6, 3, 6, false, true, K(Left, 4), "abcdef", 2, 2},
        {"Home goes to the start", "abcdef", 6, 3, 6, false, true, K(Home) + T("x"), "xabcde", 2,
         1},
        {"pos beyond maxLength is cut", "abc", 9, 13, 5, false, true, {}, "abc", 5, 1},
    };
    for (const auto& c : cases) {
        // A new machine for each row leaves no keys or screen contents from the row before.
        // VideoInit has to follow it, as it reads the video mode and column count from the
        // machine's BIOS data.
        pc::headless::Machine machine;
        VideoInit();
        // Set for each row, because the Ins row flips this global and the flip would carry over
        // into the rows after it.
        InsertMode = c.insertMode;
        const Edited r =
            Edit(machine, c.start, c.pos, c.width, c.maxLength, c.replaceFirst, c.keys);
        EXPECT_EQ(r.key, key_code::Enter) << c.what;
        EXPECT_EQ(r.text, c.text) << c.what;
        EXPECT_EQ(r.pos, c.endPos) << c.what;
        EXPECT_EQ(r.first, c.first) << c.what;
    }
    InsertMode = true;
}

TEST(EditLine, EndKeysByCharacterAndScanCode) {
    EndKeys endKeys;
    endKeys.characters.set('\r');
    // F1 has scan code 0x3B, the same number as the character ';'. That makes ';' the probe below
    // for mixing up the two sets.
    endKeys.scanCodes.set(pc::FunctionKey(1).scanCode);
    pc::headless::Machine machine;
    VideoInit();
    // F1 ends; Enter would too, so the text typed before is all that counts.
    machine.Type("ab").Press(pc::FunctionKey(1));
    Text text;
    uint8_t pos = 0;
    EXPECT_EQ(EditLine(kX, kY, kAttr, 13, false, 13, text, pos, endKeys), key_code::F1);
    EXPECT_EQ(text, "ab");
    // A character whose code is a member of the scan-code set is still typed.
    const Edited r = Edit(machine, "", 0, 13, 13, false, T(";"), endKeys);
    EXPECT_EQ(r.text, ";");
}

// A call that runs out of keys leaves EditLine by ScriptEnded, so the field stays on the screen as
// it looked while waiting. A normal return would already have blanked the markers and hidden the
// cursor.
TEST(EditLine, FieldMarkersAttributesAndCursor) {
    const Text nuls(10, '\0');
    pc::headless::Machine machine;
    VideoInit();
    InsertMode = true;
    Text text = "Bob";
    uint8_t pos = 1;
    // Replace-first pending: the offer in the inverse attribute, no left arrow.
    EXPECT_THROW(EditLine(kX, kY, kAttr, 13, true, 13, text, pos, EnterOnly()),
                 pc::headless::ScriptEnded);
    // The row string is indexed from 0, so column kX is index 4. The 15 cells are the left marker,
    // three letters, ten NULs for the unused part of the field, and the right marker.
    EXPECT_EQ(machine.Row(kY).substr(kX - 1, 15), " Bob" + nuls + "\x1a");
    EXPECT_EQ(machine.AttrAt(kX + 1, kY), 0x07);
    EXPECT_EQ(machine.AttrAt(kX, kY), kAttr);
    EXPECT_EQ(machine.AttrAt(kX + 14, kY), kAttr);
    EXPECT_EQ(machine.Cursor().column + 1, kX + 1);
    EXPECT_EQ(machine.Cursor().startLine, 6);  // underline: insert mode

    // Typing ends it: normal attribute, both arrows while the cursor is inside.
    machine.Type("A");
    EXPECT_THROW(EditLine(kX, kY, kAttr, 13, true, 13, text, pos, EnterOnly()),
                 pc::headless::ScriptEnded);
    // The literal is split after \x1b because a hex escape takes in every hex digit that follows,
    // and the A would become part of it.
    EXPECT_EQ(machine.Row(kY).substr(kX - 1, 15),
              "\x1b"
              "A" +
                  Text(12, '\0') + "\x1a");
    EXPECT_EQ(machine.AttrAt(kX + 1, kY), kAttr);

    // The cursor on the last position: no right arrow.
    text = "abc";
    // Position 0 would start after "abc", at 4, but maxLength 3 holds it at 3.
    pos = 0;
    EXPECT_THROW(EditLine(kX, kY, kAttr, 3, false, 3, text, pos, EnterOnly()),
                 pc::headless::ScriptEnded);
    EXPECT_EQ(machine.CharAt(kX, kY), 27);
    EXPECT_EQ(machine.CharAt(kX + 4, kY), ' ');

    // An end key hides the cursor and blanks both markers; the text stays.
    machine.Press(pc::keys::Left).Press(pc::keys::Enter);
    // Both are set again, since the call before could change them through its references.
    text = "abc";
    pos = 0;
    EditLine(kX, kY, kAttr, 3, false, 3, text, pos, EnterOnly());
    EXPECT_TRUE(machine.CursorHidden());
    EXPECT_EQ(machine.Row(kY).substr(kX - 1, 5), " abc ");
}

TEST(EditLine, InsFlipsTheCursorAndTheModeOutlivesTheCall) {
    pc::headless::Machine machine;
    VideoInit();
    InsertMode = true;
    machine.Press(pc::keys::Ins);
    Text text;
    uint8_t pos = 0;
    // The call ends by exception, so the flag checked below must change when Ins is handled, not
    // on return.
    EXPECT_THROW(EditLine(kX, kY, kAttr, 13, false, 13, text, pos, EnterOnly()),
                 pc::headless::ScriptEnded);
    EXPECT_EQ(machine.Cursor().startLine, 0);  // block: overwrite
    EXPECT_FALSE(InsertMode);
    // The next call starts in overwrite mode and types over.
    const Edited r = Edit(machine, "abc", 1, 13, 13, false, T("x"));
    // Insert mode would have given "xabc".
    EXPECT_EQ(r.text, "xbc");
    InsertMode = true;
}

}  // namespace

}  // namespace kalmo
