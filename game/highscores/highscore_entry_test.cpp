// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/highscores/highscore_entry.h"

#include <gtest/gtest.h>

#include "game/engine/match_layout.h"
#include "game/highscores/score_table.h"
#include "game/highscores/score_test_support.h"
#include "platform/headless/headless.h"
#include "platform/headless/host_files.h"
#include "toolkit/video.h"

namespace kalmo {

namespace {

// Runs RecordHighscore on the headless machine with scripted keys, then checks the screen, the
// tables and the unsaved entries. SetUp fills all four tables with 50 blank entries and empties
// the unsaved lists, so each test starts from the same state. A test picks its wells and table
// with Layout, sets scores with Result and queues the names with Type before it records, because
// the prompts read those keys during the call.
class RecordHighscoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        VideoInit();
        BuildBlankName();
        SetUpNameEndKeys();
        for (uint8_t t = 1; t <= 4; ++t) {
            ScoreTables[t].assign(50, BlankEntry());
            UnsavedScoreEntries[t].clear();
        }
    }
    uint8_t Layout(int count, MatchMode mode) {
        const uint8_t table = SetUpLayout(count, mode);
        // Without remembered names each prompt starts empty; a test that wants a name offered sets
        // it after this.
        for (int p = 1; p <= count; ++p) players[p].name.clear();
        return table;
    }
    void Result(int well, int32_t score, uint16_t lines) {
        wells[well].score = score;
        wells[well].lines = lines;
    }
    pc::headless::Machine machine;
};

// A score of 0 does not rank ahead of the blank entries, so it finds no place among the 50.
TEST_F(RecordHighscoreTest, NothingScoredInABlankTableMakesNoEntryAndAsksNoName) {
    const uint8_t table = Layout(1, MatchMode::AgainstOneAnother);
    Result(1, 0, 0);
    EXPECT_FALSE(RecordHighscore(table, 1));  // no keys scripted: a name prompt would stop the run
    // The message row is still blank: nothing was announced.
    EXPECT_EQ(machine.Row(10), Text(80, ' '));
    ASSERT_EQ(ScoreTables[table].size(), 50u);
    for (const auto& entry : ScoreTables[table]) EXPECT_EQ(entry.name, Text(52, '-'));
}

TEST_F(RecordHighscoreTest, APlaceIsAnnouncedOverTheWellAndTheNameFilled) {
    const uint8_t table = Layout(1, MatchMode::AgainstOneAnother);  // well at columns 31..50
    for (int i = 0; i < 12; ++i) {
        // Scores 1000 down to 989 take the first twelve places, so 120 comes in at 13. Each
        // insertion is followed by a cut that keeps the table at 50.
        InsertScoreEntry(ScoreTables[table], {NameSlots({"old"}), "01.01.90", 1000 - i, 0});
        ScoreTables[table].pop_back();
    }
    Result(1, 120, 4);
    machine.Type("Ann\r");
    EXPECT_TRUE(RecordHighscore(table, 1));
    EXPECT_EQ(machine.Row(10).substr(30, 20), CenterText("new highscore (13) !", ' ', 20));
    EXPECT_EQ(machine.AttrAt(31, 10), 0xF0);
    EXPECT_EQ(machine.AttrAt(50, 11), 0xF0);
    // One blank column, then 13 places for the name with the ten unused ones holding '\0', then
    // six columns of the blank line drawn under the message.
    EXPECT_EQ(machine.Row(11).substr(30, 20), " Ann" + Text(10, '\0') + "      ");
    EXPECT_EQ(machine.AttrAt(32, 11), 0xF4);
    // Place 13 is index 12.
    const ScoreEntry& entry = ScoreTables[table][12];
    EXPECT_EQ(entry.name, NameSlots({"Ann"}));
    EXPECT_EQ(entry.date, "07.03.04");
    EXPECT_EQ(entry.score, 120);
    EXPECT_EQ(entry.lines, 4);
    EXPECT_EQ(players[1].name, "Ann");
    EXPECT_EQ(ScoreTables[table].size(), 50u);
    EXPECT_EQ(ScoreTables[table].back().name, Text(52, '-'));  // the 51st went
}

TEST_F(RecordHighscoreTest, FourPlayersInOneWellTypeFourNames) {
    const uint8_t table = Layout(4, MatchMode::Common);
    EXPECT_EQ(table, 4);
    Result(1, 10, 1);
    machine.Type("Al\rBea\rCy\rDora Dorothea!\r");
    EXPECT_TRUE(RecordHighscore(table, 1));
    // The name fields start 20 columns apart, and each name begins one column into its field:
    // columns 2, 22, 42 and 62.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(machine.CharAt(2 + 20 * k, 11), "ABCD"[k]) << k;
    EXPECT_EQ(ScoreTables[4][0].name, NameSlots({"Al", "Bea", "Cy", "Dora Dorothe!"}));
    EXPECT_EQ(players[4].name, "Dora Dorothe!");  // the 14th character overwrote the 13th
}

TEST_F(RecordHighscoreTest, TeamsFillTheirFirstTwoSlotsAndTheSecondWellRanksAfterTheFirst) {
    const uint8_t table = Layout(4, MatchMode::TwoAgainstTwo);
    EXPECT_EQ(table, 2);
    // The first well scores higher, so filing the second one afterwards does not move it from
    // place 1.
    Result(1, 50, 2);
    Result(2, 30, 9);
    machine.Type("A1\rA2\rB1\rB2\r");
    EXPECT_TRUE(RecordHighscore(table, 1));
    EXPECT_TRUE(RecordHighscore(table, 2));
    EXPECT_EQ(machine.Row(10).substr(0, 40), CenterText("new highscore (1) !", ' ', 40));
    EXPECT_EQ(machine.Row(10).substr(40, 40), CenterText("new highscore (2) !", ' ', 40));
    // The second well starts at column 41, so its two names begin at columns 42 and 62.
    EXPECT_EQ(machine.CharAt(42, 11), 'B');
    EXPECT_EQ(machine.CharAt(62, 11), 'B');
    // Each team has two players; the other two slots of the entry remain blank.
    EXPECT_EQ(ScoreTables[2][0].name, NameSlots({"A1", "A2"}));
    EXPECT_EQ(ScoreTables[2][1].name, NameSlots({"B1", "B2"}));
    EXPECT_EQ(ScoreTables[2][1].score, 30);
}

TEST_F(RecordHighscoreTest, TheLastNameIsOfferedAndTypingReplacesIt) {
    const uint8_t table = Layout(2, MatchMode::AgainstOneAnother);
    players[1].name = "Bob";
    players[2].name = "Eve";
    Result(1, 5, 0);
    Result(2, 7, 0);
    // Enter alone accepts "Bob"; for the second player the first typed letter clears "Eve", so the
    // result is "Al" and not "EveAl".
    machine.Type("\r").Type("Al\r");
    EXPECT_TRUE(RecordHighscore(table, 1));
    EXPECT_TRUE(RecordHighscore(table, 2));
    // The second well has the better score, 7 against 5, so it stands first although it was filed
    // later.
    EXPECT_EQ(ScoreTables[table][1].name, NameSlots({"Bob"}));
    EXPECT_EQ(ScoreTables[table][0].name, NameSlots({"Al"}));
    EXPECT_EQ(players[2].name, "Al");
}

// Another game in this folder saved since this one loaded: each well takes
// its place among what the score file holds, and of this round's entries the
// earlier well's too; the entries wait, with their names, to be saved.
TEST_F(RecordHighscoreTest, PlacesAreTakenInTheTableAsTheScoreFileHoldsIt) {
    const std::string blank = ScoreRecord(0, 0, std::string(52, '-'), std::string(8, '-'));
    std::string file = ScoreRecord(1000, 0, "Other", "01.01.90");
    // The file holds 200 records, 50 for each of the four tables; only the very first one is a
    // real result.
    for (int i = 1; i < 200; ++i) file += blank;
    pc::headless::PutFile("KALMO.SCR", file);
    const uint8_t table = Layout(2, MatchMode::AgainstOneAnother);
    Result(1, 500, 0);
    Result(2, 600, 0);
    machine.Type("Al\rBo\r");
    EXPECT_TRUE(RecordHighscore(table, 1));
    // This call reads the file again, and the file does not hold Al's entry. It is still in the
    // table afterwards because it waits among the unsaved ones.
    EXPECT_TRUE(RecordHighscore(table, 2));
    const Text row = machine.Row(10);
    // Both wells are announced at place 2: Al's 500 comes in behind 1000, then Bo's 600 goes
    // between them and moves Al to place 3.
    EXPECT_NE(row.find(CenterText("new highscore (2) !", ' ', 20)), Text::npos) << row;
    EXPECT_EQ(row.find("(1)"), Text::npos) << row;
    const char* expected[] = {"Other", "Bo", "Al"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ScoreTables[table][i].name, NameSlots({expected[i]})) << i;
    // The unsaved entries stand in the order they were filed, not by score, so Al comes before Bo.
    ASSERT_EQ(UnsavedScoreEntries[table].size(), 2u);
    EXPECT_EQ(UnsavedScoreEntries[table][0].name, NameSlots({"Al"}));
    EXPECT_EQ(UnsavedScoreEntries[table][1].name, NameSlots({"Bo"}));

    // A table the other game filled with better results: no place, no name.
    file.clear();
    for (int i = 0; i < 200; ++i) file += ScoreRecord(9000, 0, "Other", "01.01.90");
    pc::headless::PutFile("KALMO.SCR", file);
    Result(1, 8000, 0);
    EXPECT_FALSE(RecordHighscore(table, 1));  // no keys scripted: a name prompt would stop the run
    // The last entry is still one of the other game's, so neither the 8000 nor the two waiting
    // entries displaced any of them.
    EXPECT_EQ(ScoreTables[table].back().score, 9000);
}

}  // namespace

}  // namespace kalmo
