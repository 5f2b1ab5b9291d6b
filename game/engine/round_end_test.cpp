// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/engine/round_end.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/engine/engine_test_support.h"

namespace kalmo {

namespace {

// Receives the choice, because the function handed to the machine returns nothing.
RoundChoice result;
void RunEndRound() { result = EndRound(); }

struct WinnerCase {
    std::vector<int32_t> scores;
    int winner;
};

// Negative scores count as 0, so -5 and -1 are a tie that goes to well 2, and three zeros go to
// well 3.
TEST(RoundEnd, TheBestScoreWinsAndTheHigherWellWinsATie) {
    const WinnerCase cases[] = {
        {{7, 2}, 1},         {{2, 7}, 2},   {{5, 5, -3}, 2},    {{0, 0, 0}, 3},
        {{10, 3, 10, 4}, 3}, {{-5, -1}, 2}, {{40, 0, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        const int count = static_cast<int>(c.scores.size());
        EngineBoard board(count, MatchMode::AgainstOneAnother);
        for (int w = 1; w <= count; ++w) {
            wells[w].score = c.scores[w - 1];
            // A start value other than 0 shows that EndRound adds to the wins and does not set
            // them.
            wells[w].wins = 3;
        }
        // The settling pause of 500 ms is about nine timer ticks, so a key after 20 ticks reaches
        // the menu and is not flushed.
        board.machine.Wait(20).Type("n");
        ASSERT_FALSE(board.machine.Run(RunEndRound).exited);
        EXPECT_EQ(result, RoundChoice::NextRound);
        for (int w = 1; w <= count; ++w) {
            EXPECT_GE(wells[w].score, 0);
            EXPECT_EQ(wells[w].wins, w == c.winner ? 4 : 3) << "well " << w;
        }
        // Only the winner's counter line is written again.
        const WellState& won = wells[c.winner];
        EXPECT_EQ(board.machine.Row(21).substr(won.left, 3), "  4");
    }
}

TEST(RoundEnd, KeysTypedDuringTheWaitAreThrownAwayAndEscDoesNothing) {
    EngineBoard board;
    // The first key is queued before the end of the round and the second arrives during the pause.
    // Either would choose the main menu if it got through.
    board.machine.Type("r").Wait(4).Type("r").Wait(20).Press(pc::keys::Esc).Wait(2);
    board.machine.Run(RunEndRound);
    // The menu is still open, on its first entry.
    EXPECT_EQ(board.machine.Row(12).substr(28, 22), " next round           ");
    EXPECT_EQ(board.machine.AttrAt(30, 12), 0x04);
    EXPECT_EQ(board.machine.Row(24).substr(64, 9), std::string(9, '\xC5'));

    EngineBoard again;
    again.machine.Wait(20).Press(pc::keys::Down).Press(pc::keys::Enter);
    again.machine.Run(RunEndRound);
    EXPECT_EQ(result, RoundChoice::MainMenu);
}

// Neither Esc nor an unrelated letter closes the menu, so the run stops with the menu still open.
TEST(RoundEnd, EscAtThePauseDoesNothing) {
    EngineBoard board;
    board.machine.Press(pc::keys::Esc).Type("x").Wait(3);
    EXPECT_FALSE(board.machine.Run([] { Pause(); }).exited);
    EXPECT_EQ(board.machine.Row(13).substr(31, 16), " abort game     ");

    EngineBoard again;
    PauseChoice choice = PauseChoice::Continue;
    // The function passed to Run captures nothing, so a static pointer carries the address of the
    // local variable.
    static PauseChoice* out;
    out = &choice;
    again.machine.Type("A");
    again.machine.Run([] { *out = Pause(); });
    EXPECT_EQ(choice, PauseChoice::Abort);
    EXPECT_EQ(again.machine.Row(24).substr(64, 9), std::string(9, '\xC5'));
}

}  // namespace

}  // namespace kalmo
