// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/highscores/highscore_viewer.h"

#include <gtest/gtest.h>

#include "game/common/stored_screens.h"
#include "game/highscores/score_file.h"
#include "game/highscores/score_table.h"
#include "game/highscores/score_test_support.h"
#include "platform/headless/headless.h"
#include "platform/headless/host_files.h"
#include "toolkit/video.h"

namespace kalmo {

namespace {

// A score file written from the record layout: table 1 holds three results out
// of order, table 2 one result on every position (score 1000 - position).
void WriteFixture() {
    // Cleo and Bo tie on score; Bo's 7 lines must rank above Cleo's 2 although Cleo comes first in
    // the file.
    std::string bytes = ScoreRecord(40, 2, "Cleo", "03.02.04") +
                        ScoreRecord(123456789, 65535, "J\x81rgen", "01.02.04") +
                        ScoreRecord(40, 7, "Bo", "02.02.04");
    // Blank records 4 to 50 fill up the slot, or table 2 would not start at its own offset of
    // 3400.
    for (int i = 3; i < 50; ++i) bytes += ScoreRecord(0, 0, std::string(52, '-'), "--------");
    for (int p = 1; p <= 50; ++p)
        bytes += ScoreRecord(1000 - p, p, std::string("P") + std::to_string(p), "07.03.04");
    for (int i = 0; i < 100; ++i) bytes += ScoreRecord(0, 0, std::string(52, '-'), "--------");
    pc::headless::PutFile("KALMO.SCR", bytes);
}

class Viewer : public ::testing::Test {
protected:
    // The order matters: loading lays the file over blank records made from BlankName, so both the
    // name and the file must be there first.
    void SetUp() override {
        VideoInit();
        BuildBlankName();
        WriteFixture();
        LoadScoreTables();
    }
    // Runs the viewer over the scripted keys; it stays open when they are used up.
    void View() { EXPECT_THROW(ShowHighscores(), pc::headless::ScriptEnded); }
    // Characters and colours of all 2000 cells, so comparing two screens also finds a change of
    // colour alone.
    std::string Screen() const {
        std::string cells;
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column)
                cells += {static_cast<char>(machine.CharAt(column, row)),
                          static_cast<char>(machine.AttrAt(column, row))};
        return cells;
    }
    // Columns and rows count from 1 and a cell takes two bytes, the attribute second: column 56,
    // row 2 is byte ((1 * 80) + 55) * 2 + 1 = 271.
    uint8_t BackdropAttr(int column, int row) const {
        return HighscoreBackdrop[((row - 1) * 80 + column - 1) * 2 + 1];
    }
    pc::headless::Machine machine;
};

TEST_F(Viewer, ShowsTableOneRankedInTheBackdropColours) {
    View();
    // The fields and their spaces take 2+1+9+1+5+1+52+8 = 79 columns, which leaves column 80 to
    // the scroll marks.
    EXPECT_EQ(machine.Row(10).substr(0, 79),
              " 1 123456789 65535 " + LeftAlign("J\x81rgen", ' ', 52) + "01.02.04");
    EXPECT_EQ(machine.Row(11).substr(0, 79),
              " 2        40     7 " + LeftAlign("Bo", ' ', 52) + "02.02.04");
    EXPECT_EQ(machine.Row(12).substr(0, 79),
              " 3        40     2 " + LeftAlign("Cleo", ' ', 52) + "03.02.04");
    EXPECT_EQ(machine.Row(24).substr(0, 79), "15         0     0 " + std::string(60, '-'));
    // Drawing a page writes characters only, so the whole list area must keep the stored colours.
    for (int row = 10; row <= 24; ++row)
        for (int column = 1; column <= 80; ++column)
            ASSERT_EQ(machine.AttrAt(column, row), BackdropAttr(column, row))
                << column << "," << row;
    EXPECT_EQ(machine.CharAt(80, 10), ' ');
    EXPECT_EQ(machine.CharAt(80, 24), 25);
    EXPECT_EQ(machine.AttrAt(56, 2), BackdropAttr(56, 2));  // the legend as stored
}

TEST_F(Viewer, FunctionKeysSwitchTablesAndMoveTheLegendMark) {
    View();
    const std::string first = Screen();
    machine.Press(pc::FunctionKey(1));
    View();
    EXPECT_TRUE(Screen() == first);  // F1 on table 1 does nothing

    // Scrolling first shows that a switch goes back to the top: were the position kept, row 10
    // would show rank 4.
    machine.Press(pc::keys::Down, 3).Press(pc::FunctionKey(2));
    View();
    EXPECT_EQ(machine.Row(10).substr(0, 19), " 1       999     1 ");
    EXPECT_EQ(machine.CharAt(80, 10), ' ');
    const int lengths[] = {20, 20, 20, 23};
    // Checks the first and last cell of each legend line and the one just past it, which must stay
    // untouched. For table 4 these are columns 56, 78 and 79.
    for (int table = 1; table <= 4; ++table) {
        const uint8_t expected = table == 2 ? 0x3F : 0x30;
        EXPECT_EQ(machine.AttrAt(56, 1 + table), expected) << table;
        EXPECT_EQ(machine.AttrAt(56 + lengths[table - 1] - 1, 1 + table), expected) << table;
        EXPECT_EQ(machine.AttrAt(56 + lengths[table - 1], 1 + table),
                  BackdropAttr(56 + lengths[table - 1], 1 + table))
            << table;
    }
}

// Every run of the viewer starts afresh on table 1 at the top.
TEST_F(Viewer, DownAndUpScrollWithinThe50Positions) {
    machine.Press(pc::FunctionKey(2)).Press(pc::keys::Down, 35);
    View();
    EXPECT_EQ(machine.Row(10).substr(0, 19), "36       964    36 ");
    EXPECT_EQ(machine.Row(24).substr(0, 19), "50       950    50 ");
    EXPECT_EQ(machine.CharAt(80, 10), 24);
    EXPECT_EQ(machine.CharAt(80, 24), ' ');
    const std::string bottom = Screen();

    // The 36th Down finds the top already at 36 and must change nothing.
    machine.Press(pc::FunctionKey(2)).Press(pc::keys::Down, 36);
    View();
    EXPECT_TRUE(Screen() == bottom);

    // One step up from the end has to bring back the down arrow that the last position erased.
    machine.Press(pc::FunctionKey(2)).Press(pc::keys::Down, 35).Press(pc::keys::Up);
    View();
    EXPECT_EQ(machine.Row(10).substr(0, 2), "35");
    EXPECT_EQ(machine.CharAt(80, 10), 24);
    EXPECT_EQ(machine.CharAt(80, 24), 25);

    // Three of the 40 Ups reach the top, where the up arrow is erased; the other 37 are ignored.
    machine.Press(pc::FunctionKey(2)).Press(pc::keys::Down, 3).Press(pc::keys::Up, 40);
    View();
    EXPECT_EQ(machine.Row(10).substr(0, 2), " 1");
    EXPECT_EQ(machine.CharAt(80, 10), ' ');
    EXPECT_EQ(machine.CharAt(80, 24), 25);
}

TEST_F(Viewer, EscReturnsAndOtherKeysAreIgnored) {
    // PgDn and F5 reach the scan code checks, unlike the one-character keys. F5 lies just past the
    // four table keys, so it tests the upper end of that range.
    machine.Type("x\r").Press(pc::keys::PgDn).Press(pc::FunctionKey(5)).Press(pc::keys::Esc);
    // Called directly because Esc makes it return before the script runs out; no pending keys
    // means that the ignored ones were consumed too.
    ShowHighscores();
    EXPECT_EQ(machine.Row(10).substr(0, 2), " 1");
    EXPECT_EQ(machine.PendingKeys(), 0u);
}

// Another game saved into table 1 since this one loaded, and this game has an
// entry the file did not take: the viewer shows both in their ranks.
TEST_F(Viewer, OpensOnWhatTheScoreFileHoldsNowWithTheUnsavedEntries) {
    std::string bytes = ScoreRecord(500, 1, "Newer", "04.02.04");
    // 199 blank records complete the file, which replaces the one SetUp loaded.
    for (int i = 1; i < 200; ++i) bytes += ScoreRecord(0, 0, std::string(52, '-'), "--------");
    pc::headless::PutFile("KALMO.SCR", bytes);
    // Put only in the unsaved list, not in the table, so it can reach the screen only through the
    // merge when the viewer opens.
    UnsavedScoreEntries[1] = {{LeftAlign("Mine", ' ', 52), "05.02.04", 700, 0}};
    View();
    EXPECT_EQ(machine.Row(10).substr(0, 79),
              " 1       700     0 " + LeftAlign("Mine", ' ', 52) + "05.02.04");
    EXPECT_EQ(machine.Row(11).substr(0, 79),
              " 2       500     1 " + LeftAlign("Newer", ' ', 52) + "04.02.04");
    // A blank third rank shows that the results loaded in SetUp are gone: the refresh rebuilds the
    // table from the file and the unsaved entries instead of adding to it.
    EXPECT_EQ(machine.Row(12).substr(0, 19), " 3         0     0 ");
}

}  // namespace

}  // namespace kalmo
