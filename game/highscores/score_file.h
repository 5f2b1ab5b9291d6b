#pragma once
// The score file: four slots of 50 records of 68 bytes, one slot per table,
// little-endian, no header.
#include <cstdint>
#include <string_view>

inline constexpr std::string_view kScoreFileName = "KALMO.SCR";

// Writes a score file of 200 blank records. Called only when none exists.
void CreateScoreFile();
// Empties the four tables and fills them, in rank order, from the file.
// Records for which the file has no bytes are blank entries.
void LoadScoreTables();
// Stores the first 50 entries of one table (1..4) in its slot. The other three
// slots keep their bytes. The save replaces the whole file in one step, so a
// kill or a full disk leaves either the old or the new file, never a torn one;
// when the save cannot be done the old file stays as it was.
void SaveScoreTable(uint8_t table);

// Test hook, null in the game: called when the new file is written and flushed,
// right before it replaces the score file, so a test can stop the program there.
extern void (*BeforeScoreFileReplaced)();
