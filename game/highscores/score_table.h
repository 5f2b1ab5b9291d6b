// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The four highscore tables, one for each number of players sharing a well,
// kept in rank order for the whole run.
#include <cstdint>
#include <span>
#include <vector>

#include "support/text.h"

namespace kalmo {

constexpr uint8_t kScoreNameLength = 52;  // four name slots of 13 characters
constexpr uint8_t kScoreNameSlotLength = 13;
constexpr uint8_t kScoreDateLength = 8;  // dd.mm.yy
constexpr uint8_t kScoreTableCount = 4;
constexpr uint8_t kScoreTableSize = 50;

struct ScoreEntry {
    Text name;  // exactly kScoreNameLength characters
    Text date;  // exactly kScoreDateLength characters
    int32_t score = 0;
    int32_t lines = 0;
};

// Position 1 is element 0. Exactly 50 entries between operations; 51 while a
// new result waits to be dropped or kept.
using ScoreTable = std::vector<ScoreEntry>;

// Indexed 1..4; element 0 is unused so table numbers read as in the game.
extern ScoreTable ScoreTables[kScoreTableCount + 1];
// This game's results that made a table but are not in the score file yet,
// per table, in the order they were made. Other games may save into the same
// file meanwhile, so a save puts these into the table as the file holds it
// then, and the shown table is the file's with these put in.
extern std::vector<ScoreEntry> UnsavedScoreEntries[kScoreTableCount + 1];

// The name and date of a never-used entry: 60 '-'.
extern Text BlankName;
void BuildBlankName();
ScoreEntry BlankEntry();

// Puts the entry in front of the first one it outranks (greater score, or the
// same score and more lines; equal results keep the older ones in front) and
// returns its position, 1 to size + 1.
uint8_t InsertScoreEntry(ScoreTable& table, ScoreEntry entry);

// `table` (as read from the score file) with `newEntries` inserted one after
// the other and cut back to 50 after each: an entry that no longer makes the
// table drops off, as it would have at the round end.
ScoreTable MergeScoreEntries(ScoreTable table, std::span<const ScoreEntry> newEntries);

}  // namespace kalmo
