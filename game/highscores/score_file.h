// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The score file: four slots of 50 records of 68 bytes, one slot per table,
// little-endian, no header.
#include <cstdint>
#include <string_view>

namespace kalmo {

inline constexpr std::string_view kScoreFileName = "KALMO.SCR";

// Writes a score file of 200 blank records. Called only when none exists.
void CreateScoreFile();
// Empties the four tables and fills them, in rank order, from the file.
// Records for which the file has no bytes are blank entries. Nothing is
// unsaved afterwards.
void LoadScoreTables();
// Shows what other games saved meanwhile: each table becomes the file's slot
// with this game's unsaved entries put in. A file that cannot be read leaves
// the tables as they are.
void RefreshScoreTables();
// Puts the unsaved entries of one table (1..4) into its slot as the file
// holds it when the save starts, and shows the table so saved. The other
// three slots, and any bytes past them, stay as they are; saves of other
// games wait for each other. The file stays the one the player has (a link
// followed, its owner, mode and other links kept), and a kill or a full disk
// leaves either the old or the new file, never a torn one, wherever the host
// lets a new file take its place; where it must be written in place, the new
// slot goes in with one write. When the save cannot be done the old file
// stays as it was and the entries stay unsaved.
void SaveScoreTable(uint8_t table);

// Test hook, null in the game: called when the new slots are written, right
// before the save ends and they reach the score file, so a test can stop the
// program there.
extern void (*BeforeScoreFileReplaced)();

}  // namespace kalmo
