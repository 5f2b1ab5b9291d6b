// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/highscores/score_table.h"

#include <algorithm>

namespace kalmo {

ScoreTable ScoreTables[kScoreTableCount + 1];
std::vector<ScoreEntry> UnsavedScoreEntries[kScoreTableCount + 1];
Text BlankName;

void BuildBlankName() { BlankName = RepeatChar('-', kScoreNameLength + kScoreDateLength); }

ScoreEntry BlankEntry() {
    return {BlankName.substr(0, kScoreNameLength), BlankName.substr(kScoreNameLength), 0, 0};
}

namespace {

bool RanksHigher(const ScoreEntry& a, const ScoreEntry& b) {
    return a.score > b.score || (a.score == b.score && a.lines > b.lines);
}

}  // namespace

uint8_t InsertScoreEntry(ScoreTable& table, ScoreEntry entry) {
    // The table is in rank order: the new entry goes before the first one
    // it ranks higher than, after those of its own rank.
    const auto at = std::upper_bound(table.begin(), table.end(), entry, RanksHigher);
    const auto inserted = table.insert(at, std::move(entry));
    return static_cast<uint8_t>(inserted - table.begin() + 1);
}

ScoreTable MergeScoreEntries(ScoreTable table, std::span<const ScoreEntry> newEntries) {
    for (const ScoreEntry& entry : newEntries) {
        InsertScoreEntry(table, entry);
        if (table.size() > kScoreTableSize) table.pop_back();
    }
    return table;
}

}  // namespace kalmo
