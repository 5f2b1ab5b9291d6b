// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/highscores/score_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace kalmo {

namespace {

// Checks where InsertScoreEntry puts a result and what MergeScoreEntries leaves of a full table.
// Both table-driven tests build entries through Entry, whose tag becomes the name, so the name
// tells afterwards which entry ended up where. Held entries are tagged with their starting index
// and added ones with a word or letter. Positions count from 1, as InsertScoreEntry returns them.
struct Result {
    int32_t score, lines;
};

// Pads the tag to the full name width, so a lookup by name has to pad its tag the same way. The
// date is the same for all entries and plays no part in the ranking.
ScoreEntry Entry(Result r, const char* tag) {
    return {LeftAlign(tag, ' ', kScoreNameLength), "07.03.04", r.score, r.lines};
}

struct InsertCase {
    const char* what;
    std::vector<Result> held;  // tagged "0", "1", ... in table order
    Result added;              // tagged "new"
    int position;
};

TEST(InsertScoreEntry, RanksByScoreThenLinesAndKeepsOlderTiesInFront) {
    const InsertCase cases[] = {
        {"into an empty table", {}, {0, 0}, 1},
        {"a higher score leads", {{400, 9}}, {500, 0}, 1},
        {"more lines at equal score lead", {{500, 2}}, {500, 3}, 1},
        {"in front of 500/2, behind an existing 500/3", {{500, 3}, {500, 2}}, {500, 3}, 2},
        {"equal results go after all of them", {{7, 1}, {7, 1}, {7, 1}, {6, 0}}, {7, 1}, 4},
        {"more lines do not beat a higher score", {{100, 1}}, {50, 9}, 2},
        {"at the end when it outranks nobody", {{9, 9}, {8, 8}}, {1, 1}, 3},
        {"scores compare signed", {{0, 0}}, {-1, 5}, 2},
        {"a foreign negative score ranks low", {{-5, 0}}, {3, 0}, 1},
        {"lines compare signed too", {{10, -2}}, {10, 0}, 1},
    };
    for (const auto& c : cases) {
        ScoreTable table;
        for (size_t i = 0; i < c.held.size(); ++i)
            table.push_back(Entry(c.held[i], std::to_string(i).c_str()));
        EXPECT_EQ(InsertScoreEntry(table, Entry(c.added, "new")), c.position) << c.what;
        // Has to stop the test on failure, since the loop below relies on the table having grown
        // by exactly one.
        ASSERT_EQ(table.size(), c.held.size() + 1) << c.what;
        // Everybody else keeps their order around the new entry.
        size_t next = 0;
        for (size_t at = 0; at < table.size(); ++at) {
            // The counter moves on only where an old entry is expected: with two held and position
            // 2 the names must read "0", "new", "1".
            const Text expected =
                at + 1 == static_cast<size_t>(c.position) ? "new" : std::to_string(next++);
            EXPECT_EQ(table[at].name, LeftAlign(expected, ' ', kScoreNameLength))
                << c.what << " at " << at;
        }
    }
}

TEST(InsertScoreEntry, NothingScoredDoesNotMakeABlankTable) {
    // BlankEntry cuts its name and date out of BlankName, so that must be filled first.
    BuildBlankName();
    ScoreTable table(kScoreTableSize, BlankEntry());
    EXPECT_EQ(table.front().name, Text(52, '-'));
    EXPECT_EQ(table.front().date, Text(8, '-'));
    // 0 points and 0 lines tie with all 50 blanks, and ties go behind, hence 51, a place the table
    // does not keep.
    EXPECT_EQ(InsertScoreEntry(table, Entry({0, 0}, "new")), 51);
    // A single line breaks the tie with every blank, so this one leads.
    EXPECT_EQ(InsertScoreEntry(table, Entry({0, 1}, "one line")), 1);
}

struct MergeCase {
    const char* what;
    std::vector<std::pair<Result, const char*>> added;  // in the order they were made
    std::vector<std::pair<const char*, int>> placed;    // tag and position; 0: dropped off
    int32_t lastScore;
};

// The table on disk: "0" to "49" with scores 1000, 980, ..., 20.
TEST(MergeScoreEntries, PutsNewEntriesIntoTheTableOnDiskInTheirRanks) {
    const MergeCase cases[] = {
        {"in its rank, the last entry goes", {{{990, 0}, "a"}}, {{"a", 2}, {"0", 1}, {"1", 3}}, 40},
        {"equal to an entry on disk: behind it", {{{980, 0}, "a"}}, {{"1", 2}, {"a", 3}}, 40},
        {"one the disk outranks drops off", {{{20, 0}, "a"}}, {{"a", 0}, {"49", 50}}, 20},
        {"in the order made: the later of equal ones behind",
         {{{500, 1}, "a"}, {{500, 1}, "b"}},
         {{"a", 26}, {"b", 27}, {"47", 50}},
         60},
        {"a later entry can push an earlier one off",
         {{{25, 0}, "a"}, {{30, 0}, "b"}},
         {{"b", 50}, {"a", 0}, {"48", 49}},
         30},
        {"nothing new: the table as on disk", {}, {{"0", 1}, {"49", 50}}, 20},
    };
    ScoreTable onDisk;
    // The scores fall by 20 per entry: "25" has 500, "48" has 40 and "49" has 20.
    for (int i = 0; i < kScoreTableSize; ++i)
        onDisk.push_back(Entry({1000 - 20 * i, 0}, std::to_string(i).c_str()));
    for (const auto& c : cases) {
        std::vector<ScoreEntry> added;
        for (const auto& [result, tag] : c.added) added.push_back(Entry(result, tag));
        // The table is passed by value, so each case starts from the same 50 entries.
        const ScoreTable merged = MergeScoreEntries(onDisk, added);
        ASSERT_EQ(merged.size(), static_cast<size_t>(kScoreTableSize)) << c.what;
        for (const auto& [tag, position] : c.placed) {
            const auto at = std::find_if(merged.begin(), merged.end(), [&](const ScoreEntry& e) {
                return e.name == LeftAlign(tag, ' ', kScoreNameLength);
            });
            // Position 0 stands for a tag that is no longer in the table.
            EXPECT_EQ(at == merged.end() ? 0 : at - merged.begin() + 1, position)
                << c.what << ": " << tag;
        }
        EXPECT_EQ(merged.back().score, c.lastScore) << c.what;
    }
}

}  // namespace

}  // namespace kalmo
