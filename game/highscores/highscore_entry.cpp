// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/highscores/highscore_entry.h"

#include "game/engine/match_state.h"
#include "game/highscores/score_file.h"
#include "game/highscores/score_table.h"
#include "support/text.h"
#include "toolkit/video.h"

namespace kalmo {

// Files a well's result in a score table and asks its players for their names. RecordHighscore
// refreshes the tables and inserts the result with a blank name; if it places, AnnouncePlace draws
// the message and EnterNames writes the names straight into the table's entry. Names end on the
// keys in NameEndKeys, so SetUpNameEndKeys has to run before the first entry.
EndKeys NameEndKeys;

namespace {

constexpr uint8_t kMessageRow = 10;
constexpr uint8_t kNameRow = 11;
constexpr uint8_t kMessageAttr = 0xF0;
constexpr uint8_t kNameAttr = 0xF4;
constexpr uint8_t kNameFieldSpacing = 20;

// "dd.mm.yy" from today's "dd.mm.yyyy".
Text ScoreDate() {
    const Text today = TodayText();
    // From "07.03.2004" this takes "07.03." and "04".
    return today.substr(0, 6) + today.substr(8, 2);
}

void AnnouncePlace(const WellState& well, uint8_t place) {
    const uint8_t width = WellWidth(well);
    const Text message = "new highscore (" + FormatNumber(Text(1, kAllDigits), ' ', place) + ") !";
    WriteText(well.left, kMessageRow, kMessageAttr, CenterText(message, ' ', width));
    WriteText(well.left, kNameRow, kMessageAttr, RepeatChar(' ', width));
}

void EnterNames(uint8_t well, ScoreEntry& entry) {
    int slot = 0;
    for (int q = 1; q <= playerCount; ++q) {
        if (players[q].well != well) continue;
        Text name = players[q].name;
        uint8_t pos = 1;
        EditLine(static_cast<uint8_t>(wells[well].left + kNameFieldSpacing * slot), kNameRow,
                 kNameAttr, kMaxNameLength, true, kMaxNameLength, name, pos, NameEndKeys);
        // Kept with the player, so the next prompt starts from it.
        players[q].name = name;
        // Padding to the slot length keeps the later slots in their places.
        entry.name.replace(kScoreNameSlotLength * static_cast<size_t>(slot), kScoreNameSlotLength,
                           LeftAlign(name, ' ', kScoreNameSlotLength));
        ++slot;
    }
}

}  // namespace

void SetUpNameEndKeys() {
    NameEndKeys = {};
    NameEndKeys.characters.set('\r');
}

bool RecordHighscore(uint8_t table, uint8_t well) {
    // The place is taken in the table as other games in this folder left it.
    RefreshScoreTables();
    ScoreTable& entries = ScoreTables[table];
    const WellState& result = wells[well];
    const uint8_t place = InsertScoreEntry(
        entries, {Text(kScoreNameLength, ' '), ScoreDate(), result.score, result.lines});
    // Places count from 1, hence place - 1 as the index below.
    const bool placed = place <= kScoreTableSize;
    if (placed) {
        AnnouncePlace(result, place);
        EnterNames(well, entries[place - 1]);
        // Copied only after the names are typed; an earlier copy would wait with a blank name.
        UnsavedScoreEntries[table].push_back(entries[place - 1]);
    }
    // The insertion can leave one entry too many; the lowest goes.
    if (entries.size() > kScoreTableSize) entries.pop_back();
    return placed;
}

}  // namespace kalmo
