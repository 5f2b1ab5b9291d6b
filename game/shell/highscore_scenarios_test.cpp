// SPDX-License-Identifier: GPL-2.0-or-later
// The highscores as the player meets them: through the main menu.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>

#include "game/engine/match_state.h"
#include "game/highscores/score_table.h"
#include "game/highscores/score_test_support.h"
#include "game/shell/main_menu.h"
#include "platform/headless/headless.h"
#include "platform/headless/host_files.h"

namespace kalmo {

namespace {

using pc::headless::FileBytes;
using pc::headless::Machine;
using pc::headless::PutFile;

TEST(HighscoreScenario, AFirstStartCreatesABlankScoreFile) {
    Machine machine;
    machine.Type("xq");
    EXPECT_TRUE(machine.Run(RunMainMenu).exited);
    const std::string bytes = FileBytes(machine.WorkDir() / "KALMO.SCR");
    ASSERT_EQ(bytes.size(), 13600u);
    EXPECT_EQ(bytes.substr(0, 68), std::string(8, '\0') + std::string(60, '-'));
    EXPECT_EQ(bytes.substr(13600 - 68), std::string(8, '\0') + std::string(60, '-'));
}

TEST(HighscoreScenario, AShortScoreFileIsNotRewrittenAtStartUp) {
    Machine machine;
    const std::string bytes = ScoreRecord(77, 1, "Short", "07.03.04");
    PutFile(machine.WorkDir() / "KALMO.SCR", bytes);
    machine.Type("xv");
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(FileBytes(machine.WorkDir() / "KALMO.SCR"), bytes);
    EXPECT_EQ(machine.Row(10).substr(0, 24), " 1        77     1 Short");
    EXPECT_EQ(machine.Row(11).substr(0, 19), " 2         0     0 ");
}

TEST(HighscoreScenario, TheViewerFromTheMainMenu) {
    Machine machine;
    std::string bytes(3400, '\0');
    for (int p = 1; p <= 50; ++p)
        bytes += ScoreRecord(5000 - p, p, "Pair " + std::to_string(p), "07.03.04");
    PutFile(machine.WorkDir() / "KALMO.SCR", bytes);
    machine.Type("xv").Press(pc::FunctionKey(2)).Press(pc::keys::Down, 35);
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(machine.Row(10).substr(0, 26), "36      4964    36 Pair 36");
    EXPECT_EQ(machine.Row(24).substr(0, 26), "50      4950    50 Pair 50");
    EXPECT_EQ(machine.CharAt(80, 24), ' ');
    EXPECT_EQ(machine.AttrAt(56, 3), 0x3F);
}

TEST(HighscoreScenario, EscLeavesTheViewerForTheMainMenu) {
    Machine machine;
    machine.Type("xv").Press(pc::keys::Esc).Type("q");
    EXPECT_TRUE(machine.Run(RunMainMenu).exited);
}

// Matches: each player drops his piece with one key ("d", "f", "g", "h" for
// players 1 to 4), so every well scores; the round is then aborted from the
// pause, and the names are typed once the round end has settled.
class MatchScenario : public ::testing::Test {
protected:
    void SetUp() override {
        std::string settings(35, '\0');
        for (int q = 0; q < 4; ++q) settings[(4 * q + 3) * 2] = "dfgh"[q];
        PutFile(machine.WorkDir() / "KALMO.DAT", settings);
        machine.Type("x");
    }
    // Starts a match from the main menu ("s", then the count and mode keys).
    void Start(std::string_view countAndMode) { machine.Type("s").Type(countAndMode).Wait(2); }
    void DropAll(int players) {
        for (int q = 0; q < players; ++q) machine.Type(std::string(1, "dfgh"[q])).Wait(2);
    }
    void Abort() { machine.Wait(5).Press(pc::keys::Esc).Type("a").Wait(30); }
    std::string Message(int left, int width) const {
        return machine.Row(10).substr(static_cast<size_t>(left - 1), static_cast<size_t>(width));
    }
    Machine machine;
};

TEST_F(MatchScenario, NothingScoredMakesNoEntryAndAsksNoName) {
    Start("1");
    Abort();
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(wells[1].score, 0);
    EXPECT_EQ(Message(31, 20).find("new highscore"), std::string::npos);
    EXPECT_NE(machine.ScreenUtf8().find("return to main menu"), std::string::npos);
    for (const auto& entry : ScoreTables[1]) EXPECT_EQ(entry.name, std::string(52, '-'));
    const std::string bytes = FileBytes(machine.WorkDir() / "KALMO.SCR");
    EXPECT_EQ(bytes.substr(0, 68), std::string(8, '\0') + std::string(60, '-'));
}

// "r" 100 and 300 ms after the abort key falls into the wait after play: the
// flush after it drops both, and the round-end menu stays open.
TEST_F(MatchScenario, KeysTypedInTheWaitAfterTheAbortLeaveTheRoundEndMenuOpen) {
    Start("1");
    machine.Wait(5).Press(pc::keys::Esc).Type("a").Wait(2).Type("r").Wait(4).Type("r").Wait(30);
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_NE(machine.ScreenUtf8().find("return to main menu"), std::string::npos);
    EXPECT_EQ(machine.ScreenUtf8().find("start new game"), std::string::npos);
}

TEST_F(MatchScenario, FourPlayersInOneWellTypeFourNames) {
    Start("4c");
    DropAll(4);
    Abort();
    machine.Type("Al\rBea\rCy\rDee\r");
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    ASSERT_GT(wells[1].score, 0);
    EXPECT_EQ(ScoreTables[4][0].name, NameSlots({"Al", "Bea", "Cy", "Dee"}));
    EXPECT_EQ(ScoreTables[4][0].score, wells[1].score);
    // Saved before the round-end menu.
    EXPECT_EQ(FileBytes(machine.WorkDir() / "KALMO.SCR").substr(10200 + 8, 52),
              NameSlots({"Al", "Bea", "Cy", "Dee"}));
}

TEST_F(MatchScenario, TheNameFieldsOfOneWellStandTwentyColumnsApart) {
    Start("4c");
    DropAll(4);
    Abort();
    machine.Type("Al\rBea\rCy\rDee");  // the last field is still open
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(Message(1, 80), CenterText("new highscore (1) !", ' ', 80));
    const char* names[] = {"Al", "Bea", "Cy", "Dee"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(machine.Row(11).substr(static_cast<size_t>(20 * k), 1 + std::strlen(names[k])),
                  std::string(k < 3 ? " " : "\x1b") + names[k])
            << k;
        EXPECT_EQ(machine.AttrAt(2 + 20 * k, 11), 0xF4) << k;
    }
}

TEST_F(MatchScenario, TwoTeamsBothPlaceAndFillTheirFirstTwoSlots) {
    Start("42");
    DropAll(4);
    Abort();
    machine.Type("A1\rA2\rB1\rB2\r");
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    ASSERT_GT(wells[1].score, 0);
    ASSERT_GT(wells[2].score, 0);
    // The second well's place counts the first well's new entry.
    const bool secondAhead = wells[2].score > wells[1].score ||
                             (wells[2].score == wells[1].score && wells[2].lines > wells[1].lines);
    EXPECT_EQ(Message(1, 40), CenterText("new highscore (1) !", ' ', 40));
    EXPECT_EQ(Message(41, 40),
              CenterText(secondAhead ? "new highscore (1) !" : "new highscore (2) !", ' ', 40));
    const ScoreTable& pairs = ScoreTables[2];
    EXPECT_EQ(pairs[secondAhead ? 1 : 0].name, NameSlots({"A1", "A2"}));
    EXPECT_EQ(pairs[secondAhead ? 0 : 1].name, NameSlots({"B1", "B2"}));
    EXPECT_EQ(pairs[2].name, std::string(52, '-'));
}

TEST_F(MatchScenario, ANameIsOfferedAgainInTheNextRoundAndNotInANewMatch) {
    Start("1");
    DropAll(1);
    Abort();
    machine.Type("Ann\r").Type("n").Wait(2);  // next round
    DropAll(1);
    Abort();
    machine.Type("\r").Type("r");  // Enter keeps the offered name; back to the main menu
    Start("1");
    DropAll(1);
    Abort();  // the name field of the new match stays open
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(ScoreTables[1][0].name, NameSlots({"Ann"}));
    EXPECT_EQ(ScoreTables[1][1].name, NameSlots({"Ann"}));
    EXPECT_EQ(machine.Row(11).substr(31, 13), std::string(13, '\0'));
    EXPECT_EQ(players[1].name, "");
}

TEST_F(MatchScenario, AFailedSavePlaysOnWithTheTablesInMemory) {
    std::string blank;
    for (int r = 0; r < 200; ++r) blank += std::string(8, '\0') + std::string(60, '-');
    PutFile(machine.WorkDir() / "KALMO.SCR", blank);
    Start("1");
    DropAll(1);
    Abort();
    machine.Type("Ann\r").Type("r").Type("v");
    // The disk is full before the new file is written to its end.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit full = saved;
    full.rlim_cur = 8192;
    setrlimit(RLIMIT_FSIZE, &full);
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(machine.Row(10).substr(19, 3), "Ann");
    EXPECT_EQ(FileBytes(machine.WorkDir() / "KALMO.SCR"), blank);
}

}  // namespace

}  // namespace kalmo
