// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/common/option_chooser.h"

#include "toolkit/keyboard.h"
#include "toolkit/video.h"
#include "toolkit/windows.h"

namespace kalmo {

// Offers a run of neighbouring labels from this table in a box and returns the table index of the
// one chosen, or kChooserEsc. A caret marks the character after it as the hotkey, which Hotkey
// looks up and WriteHotkeyLabel shows in a second colour. ChooseOption paints the entries, waits
// for a key that means something, and either moves the highlight and paints again or closes the
// box. Callers pass and receive positions in this table, so its order and the order of their index
// constants must change together.
Text MenuLabels[kMenuLabelCount + 1] = {
    "",
    " ^continue game ",
    " ^abort game    ",
    " ^start new game  ",
    " ^view highscores ",
    " s^peed:  0       ",
    " ^garbage:  0     ",
    " p^unishment: no  ",
    " ^define keys     ",
    " ^quit            ",
    " ^1 Player ",
    " ^2 Player ",
    " ^3 Player ",
    " ^4 Player ",
    " ^common              ",
    " ^against one another ",
    " ^2 against 2         ",
    " Player ^1 ",
    " Player ^2 ",
    " Player ^3 ",
    " Player ^4 ",
    " ^next round          ",
    " ^return to main menu ",
    " 14 ",
    " 13 ",
    " 12 ",
    " 11 ",
    " 10 ",
    "  ^9 ",
    "  ^8 ",
    "  ^7 ",
    "  ^6 ",
    "  ^5 ",
    "  ^4 ",
    "  ^3 ",
    "  ^2 ",
    "  ^1 ",
    "  ^0 ",
};

namespace {

constexpr uint8_t kBoxAttr = 0x70;
constexpr uint8_t kBoxHotAttr = 0x74;
constexpr uint8_t kHighlightAttr = 0x07;
constexpr uint8_t kHighlightHotAttr = 0x04;

// The character after the first caret, or the first character of a label without one.
char Hotkey(const Text& label) {
    // The caret may stand inside a word: "s^peed" gives p. The entries " 14 " to " 10 " have none
    // and give their leading blank, so the space bar chooses the first of them.
    const size_t caret = label.find('^');
    if (caret != Text::npos && caret + 1 < label.size()) return label[caret + 1];
    return label.empty() ? '\0' : label[0];
}

}  // namespace

// Expects first <= last, both valid table indexes, and initial between them, or no entry is lit at
// the start. The width is taken from the first label alone, so the labels of one list should be
// about equally long.
uint8_t ChooseOption(uint8_t first, uint8_t last, uint8_t initial, bool escAllowed) {
    const int length = static_cast<int>(MenuLabels[first].size());
    const int count = last - first + 1;
    // The value list's first entries have no caret, so its box needs one more column.
    const int extra = last == kValueZero ? 1 : 0;
    // The box is centred on the screen. For the four player counts the label length is 11 with its
    // caret: columns 33 to 46, rows 10 to 15, with the labels from column 35 in rows 11 to 14.
    OpenWindow(static_cast<uint8_t>(38 - length / 2), static_cast<uint8_t>(12 - count / 2),
               static_cast<uint8_t>(40 + length % 2 + extra + length / 2),
               static_cast<uint8_t>(13 + count % 2 + count / 2), 2, 1, kBoxAttr);
    const auto column = static_cast<uint8_t>(40 - length / 2);
    const int topRow = 13 - count / 2;

    uint8_t highlighted = initial;
    while (true) {
        for (int entry = first; entry <= last; ++entry) {
            const bool lit = entry == highlighted;
            WriteHotkeyLabel(column, static_cast<uint8_t>(topRow + entry - first),
                             lit ? kHighlightAttr : kBoxAttr, lit ? kHighlightHotAttr : kBoxHotAttr,
                             MenuLabels[entry]);
        }
        KeyCode key;
        // Keys without a meaning here stay in this inner loop, so the entries are painted again
        // only after a move.
        while (true) {
            key = PollKey();
            // Only ordinary keys are lower-cased and matched: the scan code of an
            // extended key is no letter (Up is #0 'H').
            if (key.size() == 1) {
                const char typed = LowerCase(key)[0];
                for (int entry = first; entry <= last; ++entry) {
                    if (typed == Hotkey(MenuLabels[entry])) {
                        highlighted = static_cast<uint8_t>(entry);
                        // Turning the hotkey into Enter makes it choose at once, through the same
                        // path as a confirmed highlight. When two labels share a hotkey, the upper
                        // one wins.
                        key = key_code::Enter;
                        break;
                    }
                }
            }
            if (key == key_code::Up || key == key_code::Down || key == key_code::Enter ||
                (key == key_code::Esc && escAllowed))
                break;
        }
        if (key == key_code::Up) {
            // The highlight wraps at both ends: Up on the first entry goes to the last, and Down
            // on the last goes to the first.
            highlighted = highlighted == first ? last : static_cast<uint8_t>(highlighted - 1);
        } else if (key == key_code::Down) {
            highlighted = highlighted == last ? first : static_cast<uint8_t>(highlighted + 1);
        } else {
            CloseWindow();
            // Esc gets here only when escAllowed is set; otherwise the inner loop has already
            // passed over it.
            return key == key_code::Esc ? kChooserEsc : highlighted;
        }
    }
}

}  // namespace kalmo
