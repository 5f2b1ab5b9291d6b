// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/highscores/highscore_viewer.h"

#include <cstdint>

#include "game/common/stored_screens.h"
#include "game/highscores/score_file.h"
#include "game/highscores/score_table.h"
#include "support/text.h"
#include "toolkit/keyboard.h"
#include "toolkit/video.h"

namespace kalmo {

namespace {

constexpr uint8_t kFirstListRow = 10;
constexpr uint8_t kLastListRow = 24;
constexpr uint8_t kRowsShown = kLastListRow - kFirstListRow + 1;
constexpr uint8_t kLastTop = kScoreTableSize - kRowsShown + 1;
constexpr uint8_t kMarkColumn = 80;
constexpr char kUpArrow = 24;
constexpr char kDownArrow = 25;
constexpr uint8_t kLegendColumn = 56;
constexpr uint8_t kLegendLengths[kScoreTableCount + 1] = {0, 20, 20, 20, 23};
constexpr uint8_t kLegendMarked = 0x3F;
constexpr uint8_t kLegendPlain = 0x30;

// Because top moves one step at a time or goes back to 1, the up arrow shows
// exactly while top is above 1 and the down arrow while it is below the last.
void DrawScrollMarks(uint8_t top) {
    if (top == 1) {
        WriteChars(kMarkColumn, kFirstListRow, " ");
        WriteChars(kMarkColumn, kLastListRow, Text(1, kDownArrow));
    } else if (top == 2) {
        WriteChars(kMarkColumn, kFirstListRow, Text(1, kUpArrow));
    }
    if (top == kLastTop - 1) WriteChars(kMarkColumn, kLastListRow, Text(1, kDownArrow));
    if (top == kLastTop) WriteChars(kMarkColumn, kLastListRow, " ");
}

// The backdrop gives each column its colour, so only characters are written.
void DrawPage(uint8_t table, uint8_t top) {
    DrawScrollMarks(top);
    for (uint8_t row = 0; row < kRowsShown; ++row) {
        const uint8_t position = static_cast<uint8_t>(top + row);
        const ScoreEntry& entry = ScoreTables[table][position - 1];
        WriteChars(1, static_cast<uint8_t>(kFirstListRow + row),
                   FormatNumber("##", ' ', position) + " " +
                       FormatNumber("#########", ' ', entry.score) + " " +
                       FormatNumber("#####", ' ', entry.lines) + " " + entry.name + entry.date);
    }
}

void MarkLegend(uint8_t shown) {
    for (uint8_t table = 1; table <= kScoreTableCount; ++table)
        SetAttributes(kLegendColumn, static_cast<uint8_t>(1 + table),
                      table == shown ? kLegendMarked : kLegendPlain, kLegendLengths[table]);
}

}  // namespace

void ShowHighscores() {
    // With what other games in this folder saved meanwhile.
    RefreshScoreTables();
    ShowScreen(HighscoreBackdrop);  // its legend shows table 1 marked
    uint8_t shown = 1;
    uint8_t top = 1;
    DrawPage(shown, top);
    for (;;) {
        const KeyCode key = PollKey();
        if (key == key_code::Esc) return;
        if (key.size() != 2) continue;
        const auto scanCode = static_cast<uint8_t>(key[1]);
        const uint8_t f1 = static_cast<uint8_t>(key_code::F1[1]);
        if (scanCode >= f1 && scanCode < f1 + kScoreTableCount) {
            const auto table = static_cast<uint8_t>(scanCode - f1 + 1);
            if (table == shown) continue;
            shown = table;
            top = 1;
            DrawPage(shown, top);
            MarkLegend(shown);
        } else if (key == key_code::Up && top > 1) {
            DrawPage(shown, --top);
        } else if (key == key_code::Down && top < kLastTop) {
            DrawPage(shown, ++top);
        }
    }
}

}  // namespace kalmo
