// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Test fixture of the engine: a fresh headless machine with the wells of a
// layout drawn empty, and helpers that put blocks and pieces on the board and
// read it back cell by cell.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "game/common/game_settings.h"
#include "game/engine/match_layout.h"
#include "game/engine/match_state.h"
#include "game/engine/pieces.h"
#include "game/engine/round_loop.h"
#include "game/highscores/score_table.h"
#include "platform/headless/headless.h"
#include "toolkit/cursor.h"
#include "toolkit/keyboard.h"
#include "toolkit/video.h"

namespace kalmo {

struct EngineBoard {
    pc::headless::Machine machine;
    uint8_t table;

    explicit EngineBoard(int count = 1, MatchMode mode = MatchMode::AgainstOneAnother,
                         pc::headless::Options options = {})
        : machine(options) {
        VideoInit();
        SetBrightBackground();
        GameSettings = {0, 0, 0};
        table = SetUpLayout(count, mode);
        for (int p = 1; p <= kMaxPlayers; ++p) {
            PlayerState& player = players[p];
            player.keyLeft = player.keyRight = player.keyRotate = player.keyDrop = KeyCode{};
            player.shape = 0;
            player.y = 0;
            player.onScreen = false;
            player.level = 0;
            player.pieceCount = 0;
            player.nextShape = 2;
        }
        for (int w = 1; w <= wellCount; ++w) {
            wells[w] = WellState{0, wells[w].left, wells[w].right, 0, 1, 0};
            DrawEmptyWell(w);
        }
        // Tables full of results nobody beats: round ends ask for no names.
        for (int t = 1; t <= kScoreTableCount; ++t) {
            ScoreTables[t].assign(kScoreTableSize, ScoreEntry{Text(kScoreNameLength, '-'),
                                                              "07.03.04", 1'000'000'000, 0});
            UnsavedScoreEntries[t].clear();
        }
        SizeScrollBuffer();
    }

    // A locked block in the cell that starts at column c.
    static void Block(int c, int row, uint8_t attr = 0xCC) {
        WriteText(static_cast<uint8_t>(c), static_cast<uint8_t>(row), attr, "\xDB\xDB");
    }
    // Every cell of the row locked, except the cells starting at the columns in `gaps`.
    static void FillRow(int well, int row, std::initializer_list<int> gaps = {}) {
        for (int c = wells[well].left; c <= wells[well].right; c += 2)
            if (std::find(gaps.begin(), gaps.end(), c) == gaps.end()) Block(c, row);
    }
    // Keys for four players: arrows for player 1, letters and digits for the
    // others (left, right, rotate, drop).
    static void BindKeys() {
        players[1].keyLeft = key_code::Left;
        players[1].keyRight = key_code::Right;
        players[1].keyRotate = key_code::Up;
        players[1].keyDrop = key_code::Down;
        const char* keys[] = {"adws", "jlik", "4685"};
        for (int p = 2; p <= 4; ++p) {
            players[p].keyLeft = KeyCode(1, keys[p - 2][0]);
            players[p].keyRight = KeyCode(1, keys[p - 2][1]);
            players[p].keyRotate = KeyCode(1, keys[p - 2][2]);
            players[p].keyDrop = KeyCode(1, keys[p - 2][3]);
        }
    }
    // Makes the piece player p's falling piece and draws it there.
    static void Place(int p, int shape, int rotation, int x, int y) {
        PlayerState& player = players[p];
        player.shape = static_cast<int8_t>(shape);
        player.rotation = static_cast<int8_t>(rotation);
        player.x = static_cast<int8_t>(x);
        player.y = static_cast<int8_t>(y);
        player.onScreen = true;
        DrawPiece(x, y, shape, rotation, kFallingCell, PieceColour(shape));
    }

    // One character per cell of the well row: '.' empty, '#' locked, '@'
    // falling, ' ' blanked, '?' anything else.
    std::string Cells(int well, int row) const {
        std::string cells;
        for (int c = wells[well].left; c <= wells[well].right; c += 2) {
            switch (machine.CharAt(c, row)) {
                case kEmptyCell:
                    cells += '.';
                    break;
                case kLockedCell:
                    cells += '#';
                    break;
                case kFallingCell:
                    cells += '@';
                    break;
                case kBlankedCell:
                    cells += ' ';
                    break;
                default:
                    cells += '?';
                    break;
            }
        }
        return cells;
    }
};

}  // namespace kalmo
