// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What happens to the rows of a well: start garbage, full rows removed after
// a lock, the score, punishment rows pushed into the other wells, and the
// counter line under each well.
#include <cstdint>

namespace kalmo {

// Rows a lock that cleared `cleared` rows sends to the other wells.
int RowsSent(int cleared);
// Points for a lock that cleared `cleared` rows and left `blocks` locked cells.
int32_t LockPoints(int cleared, int blocks, int speed);

void FillStartGarbage(int well);
// The follow-up of player p's lock, in the turn after it.
void SettleLockedPiece(int player);
void SendPunishment(int player, int rows);
void ShowCounters(int well);

}  // namespace kalmo
