// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/line_editor.h"

#include <algorithm>

#include "toolkit/cursor.h"
#include "toolkit/video.h"

namespace kalmo {

// Edits one line of text in place on the screen until one of the caller's end keys arrives.
// EditLine loads the text into a Field, padded with NULs to its full length, and then loops: draw,
// wait for a key, let Act change the field. On leaving, the trimmed text and the cursor position
// go back to the caller along with the key. InsertMode is shared by all edits, so a switch with
// Ins lasts into the next call.
bool InsertMode = true;

namespace {

constexpr char kNul = '\0';
constexpr uint8_t kLeftArrow = 27;
constexpr uint8_t kRightArrow = 26;
constexpr char kCtrlU = 21;
constexpr char kCtrlY = 25;
constexpr char kBackspace = 8;

void ShowModeCursor() { InsertMode ? CursorNormal() : CursorBlock(); }

// The NULs go first because the padding stands behind any typed blanks; in the other order those
// blanks would stay.
Text WithoutTrailingNulsAndBlanks(const Text& text) {
    return TrimRightChar(TrimRightChar(text, kNul), ' ');
}

// WaitKey never returns an empty key, so back() is valid here. It is the character of a one-byte
// key and the scan code of a two-byte one.
bool IsEndKey(const KeyCode& key, const EndKeys& endKeys) {
    const auto code = static_cast<unsigned char>(key.back());
    return key.size() == 1 ? endKeys.characters[code] : endKeys.scanCodes[code];
}

// Positions are 1-based as on the screen; ints keep pos + 1 from wrapping at 255.
struct Field {
    uint8_t x, y, attr;
    int width;
    int maxLength;
    Text text;  // always maxLength characters, NUL after the real end
    int pos;
    // The text position shown in the leftmost text cell; the last visible one is first + width -
    // 1.
    int first;
    // True while the offered text is untouched and drawn inverted. The first typed character then
    // replaces it all, while End or a cursor key that moves keeps the text and clears the flag.
    bool pending;

    // The field takes width + 2 cells, as the arrows stand on either side of the text. They tell
    // whether the cursor can move that way, not whether text is hidden there.
    void Draw() const {
        const uint8_t textAttr = pending ? InverseAttribute(attr) : attr;
        WriteText(static_cast<uint8_t>(x + 1), y, textAttr,
                  std::string_view(text).substr(static_cast<size_t>(first - 1),
                                                static_cast<size_t>(width)));
        // With x 10, first 3 and pos 5 this is column 13, the third text cell.
        SetCursorPos(static_cast<uint8_t>(x + pos - first + 1), y);
        PutCell(x, y, attr, pos > 1 ? kLeftArrow : ' ');
        PutCell(static_cast<uint8_t>(x + width + 1), y, attr, pos < maxLength ? kRightArrow : ' ');
    }

    // With width 10, pos 15 gives first 6, which puts the cursor in the last visible cell.
    void FirstFollowingPos() { first = pos > width ? pos - width + 1 : 1; }

    void DeleteAt(int at) {
        text.erase(static_cast<size_t>(at - 1), 1);
        // Keeps the text at maxLength characters after the erase.
        text.push_back(kNul);
    }

    void GoToEnd() {
        pending = false;
        text = WithoutTrailingNulsAndBlanks(text);
        // A full text leaves no free place behind it, so the cursor then stands on its last
        // character.
        pos = std::min(static_cast<int>(text.size()) + 1, maxLength);
        if (pos < first)
            FirstFollowingPos();
        else if (pos > first + width - 1)
            first = pos - width + 1;
        // Trimming shortened the text; Draw and Type index into the full length again.
        text = LeftAlign(text, kNul, static_cast<uint8_t>(maxLength));
    }

    void Type(char c) {
        if (pending) {
            pending = false;
            text = LeftAlign(Text(1, c), kNul, static_cast<uint8_t>(maxLength));
            pos = maxLength == 1 ? 1 : 2;
            first = 1;
            return;
        }
        if (InsertMode && pos < maxLength) {
            // The last character makes room for the new one, so inserting into a full field loses
            // its end.
            text.pop_back();
            text.insert(static_cast<size_t>(pos - 1), 1, c);
        } else {
            text[static_cast<size_t>(pos - 1)] = c;
        }
        pos = std::min(pos + 1, maxLength);
        if (pos > first + width - 1) {
            // The view jumps by half a width: with width 10, first 1 and maxLength 30, reaching
            // pos 11 gives first 6. Near the end it is held back so that it stops at maxLength.
            first += width / 2;
            if (first + width - 1 > maxLength) first = maxLength - width + 1;
        }
    }

    void Act(const KeyCode& key, const Text& savedText) {
        if (key.size() == 1) {
            switch (key[0]) {
                case kCtrlU:
                    text = savedText;
                    GoToEnd();
                    return;
                case kBackspace:
                    if (pos > 1) {
                        pending = false;
                        --pos;
                        DeleteAt(pos);
                        if (pos < first) --first;
                    }
                    return;
                case kCtrlY:
                    pending = false;
                    text.assign(static_cast<size_t>(maxLength), kNul);
                    pos = 1;
                    first = 1;
                    return;
                default:
                    Type(key[0]);
                    return;
            }
        }
        if (key == key_code::End) {
            GoToEnd();
        } else if (key == key_code::Del) {
            pending = false;
            DeleteAt(pos);
        } else if (key == key_code::Right) {
            if (pos < maxLength) {
                pending = false;
                ++pos;
                if (pos > first + width - 1) ++first;
            }
        } else if (key == key_code::Left) {
            if (pos > 1) {
                pending = false;
                --pos;
                if (pos < first) --first;
            }
        } else if (key == key_code::Home) {
            if (pos > 1) {
                pending = false;
                pos = 1;
                first = 1;
            }
        } else if (key == key_code::Ins) {
            InsertMode = !InsertMode;
            ShowModeCursor();
        }
    }
};

}  // namespace

KeyCode EditLine(uint8_t x, uint8_t y, uint8_t attr, uint8_t width, bool replaceFirst,
                 uint8_t maxLength, Text& text, uint8_t& pos, EndKeys endKeys) {
    // A maxLength of 0 stands for the width of the field.
    Field field{x, y, attr, width, maxLength == 0 ? width : maxLength, {}, pos, 1, replaceFirst};
    const Text offered = TrimRightChar(text, ' ');
    ShowModeCursor();
    // A pos of 0 asks for the place behind the offered text.
    if (field.pos == 0) field.pos = static_cast<int>(offered.size()) + 1;
    field.pos = std::min(field.pos, field.maxLength);
    field.FirstFollowingPos();
    field.text = LeftAlign(offered, kNul, static_cast<uint8_t>(field.maxLength));
    // Copied after the padding, so that Ctrl-U puts back a text of the full field length.
    const Text savedText = field.text;

    KeyCode key;
    for (;;) {
        field.Draw();
        key = WaitKey();
        // End keys are tested before Act, so a key the caller lists never edits, even one that Act
        // knows.
        if (IsEndKey(key, endKeys)) break;
        field.Act(key, savedText);
    }
    text = WithoutTrailingNulsAndBlanks(field.text);
    pos = static_cast<uint8_t>(field.pos);
    CursorOff();
    // Only the arrow cells are blanked; the text stays as Draw last showed it.
    PutCell(x, y, attr, ' ');
    PutCell(static_cast<uint8_t>(x + width + 1), y, attr, ' ');
    return key;
}

}  // namespace kalmo
