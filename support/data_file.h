// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's two small files are read and written through these helpers.
// None of them reports a failure to its caller: a failure leaves a pending
// error code behind and the game carries on, so a missing or short file
// leaves the values in memory as they were.
#include <cstdint>
#include <string_view>

#include "support/text.h"

namespace kalmo {

struct DataFile {
    Text name;  // at most 79 characters
    bool open = false;
    uint16_t handle = 0;
};

// Pending error codes beyond the DOS ones.
namespace data_file_error {
constexpr uint16_t kShortRead = 100;
constexpr uint16_t kShortWrite = 101;
constexpr uint16_t kNotOpen = 103;
}  // namespace data_file_error

// True when a file (not a directory) of that name exists and the name holds
// no wildcard.
bool FileExists(std::string_view name);
// Opens for reading and writing; creates the file empty when it cannot be opened.
void OpenOrCreate(DataFile& file, std::string_view name);
// Opens an existing file for reading and writing.
void OpenExisting(DataFile& file, std::string_view name);
// Opens a file for a locked update (DosBeginUpdate), making it when missing:
// reads see the file as it is, and what is written reaches it at EndUpdate.
void OpenForUpdate(DataFile& file, std::string_view name);
// Ends the update: `keep` puts what was written in place, otherwise the file
// stays as it was.
void EndUpdate(DataFile& file, bool keep);
// The next transfer starts at this byte offset from the start of the file.
void SeekByte(DataFile& file, int32_t offset);
void CloseIfOpen(DataFile& file);
// Transfers at the file position; integers are little-endian. A short read
// stores the bytes that came and leaves the rest of the target as it was.
void ReadBlock(DataFile& file, void* target, uint16_t size);
void ReadLong(DataFile& file, int32_t& value);
void ReadByte(DataFile& file, uint8_t& value);
void ReadBool(DataFile& file, uint8_t& value);  // one byte; any non-zero is "on"
void WriteBlock(DataFile& file, const void* source, uint16_t size);
void WriteLong(DataFile& file, int32_t value);
void WriteByte(DataFile& file, uint8_t value);
void WriteBool(DataFile& file, uint8_t value);  // stored as 0 or 1
// Reads and clears the pending error (0 when nothing failed).
uint16_t TakePendingError();

}  // namespace kalmo
