// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/data_file.h"

#include "platform/dos/dos.h"

namespace kalmo {

namespace {

// Wraps the DOS file calls so that callers need not check each one: a failure goes into one
// pending error, shared by all files, and the call simply returns. A DataFile goes from an open
// function through seeks and transfers to CloseIfOpen, or to EndUpdate after OpenForUpdate, and
// its open flag guards those steps. TakePendingError then tells whether something failed along the
// way.
constexpr size_t kMaxFileNameLength = 79;
// Normal, read-only and archive files are always found; hidden and system
// ones only when asked for, and a file is a file whatever its attributes.
constexpr uint8_t kHiddenAndSystem = 0x06;

uint16_t pendingError = 0;

void Fail(uint16_t error) {
    // A success does not wipe out an earlier failure, but a later failure replaces it, so the code
    // left is that of the last failure.
    if (error != 0) pendingError = error;
}

void ToLittleEndian(uint32_t bits, uint8_t (&bytes)[4]) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

std::string_view CutName(std::string_view name) { return name.substr(0, kMaxFileNameLength); }

void StartOpen(DataFile& file, std::string_view name) {
    file.name = Text(CutName(name));
    // A handle still open is not closed here, so close the file before opening another with the
    // same DataFile.
    file.open = false;
}

// An open or create that worked gives the file its handle; one that failed
// leaves its error pending.
void TakeHandle(DataFile& file, uint16_t error, uint16_t handle) {
    Fail(error);
    if (error != 0) return;
    file.open = true;
    file.handle = handle;
}

void TryOpen(DataFile& file) {
    uint16_t handle = 0;
    const uint16_t error = pc::DosOpen(file.name, pc::OpenMode::ReadWrite, handle);
    TakeHandle(file, error, handle);
}

}  // namespace

uint16_t TakePendingError() {
    const uint16_t error = pendingError;
    pendingError = 0;
    return error;
}

bool FileExists(std::string_view name) {
    const std::string_view cut = CutName(name);
    // The search takes patterns, so "K*.SCR" could match some other file. The test looks at the
    // cut name; a wildcard after character 79 does not count.
    if (cut.find_first_of("*?") != std::string_view::npos) return false;
    pc::FindResult found{};
    // The result is compared directly and not passed to Fail, which leaves the pending error
    // alone.
    return pc::DosFindFirst(cut, kHiddenAndSystem, found) == 0;
}

void OpenExisting(DataFile& file, std::string_view name) {
    StartOpen(file, name);
    TryOpen(file);
}

void OpenOrCreate(DataFile& file, std::string_view name) {
    // An old failure would otherwise be taken for one of this open, and DosCreate would run on a
    // file that had just been opened.
    TakePendingError();
    StartOpen(file, name);
    TryOpen(file);
    if (TakePendingError() == 0) return;
    // The handle of the new file is already open for reading and writing.
    uint16_t handle = 0;
    const uint16_t error = pc::DosCreate(file.name, 0, handle);
    TakeHandle(file, error, handle);
}

void OpenForUpdate(DataFile& file, std::string_view name) {
    StartOpen(file, name);
    uint16_t handle = 0;
    const uint16_t error = pc::DosBeginUpdate(file.name, handle);
    TakeHandle(file, error, handle);
}

void EndUpdate(DataFile& file, bool keep) {
    if (!file.open) return;
    // The flag drops before the call, so even when the call fails the handle is not used again and
    // a second EndUpdate does nothing.
    file.open = false;
    Fail(pc::DosEndUpdate(file.handle, keep));
}

void SeekByte(DataFile& file, int32_t offset) {
    if (!file.open) return Fail(data_file_error::kNotOpen);
    uint32_t position = 0;
    Fail(pc::DosSeek(file.handle, 0, offset, position));
}

void CloseIfOpen(DataFile& file) {
    if (!file.open) return;
    file.open = false;
    Fail(pc::DosClose(file.handle));
}

void ReadBlock(DataFile& file, void* target, uint16_t size) {
    if (!file.open) return Fail(data_file_error::kNotOpen);
    uint16_t done = 0;
    const uint16_t error = pc::DosRead(file.handle, target, size, done);
    // A DOS error takes precedence over the short count. With 8 bytes asked for and 3 left, `done`
    // is 3 and kShortRead is recorded; a full read passes 0, which Fail ignores.
    Fail(error != 0 ? error : done < size ? data_file_error::kShortRead : 0);
}

void ReadLong(DataFile& file, int32_t& value) {
    // Start from the value's own bytes, so a short read keeps the rest of it.
    uint8_t bytes[4];
    ToLittleEndian(static_cast<uint32_t>(value), bytes);
    ReadBlock(file, bytes, 4);
    uint32_t bits = 0;
    // When the file is not open, the bytes are still those of `value`, so it is put together again
    // unchanged.
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    value = static_cast<int32_t>(bits);
}

void ReadByte(DataFile& file, uint8_t& value) { ReadBlock(file, &value, 1); }

void ReadBool(DataFile& file, uint8_t& value) { ReadByte(file, value); }

void WriteBlock(DataFile& file, const void* source, uint16_t size) {
    if (!file.open) return Fail(data_file_error::kNotOpen);
    uint16_t done = 0;
    const uint16_t error = pc::DosWrite(file.handle, source, size, done);
    Fail(error != 0 ? error : done < size ? data_file_error::kShortWrite : 0);
}

void WriteLong(DataFile& file, int32_t value) {
    uint8_t bytes[4];
    ToLittleEndian(static_cast<uint32_t>(value), bytes);
    WriteBlock(file, bytes, 4);
}

void WriteByte(DataFile& file, uint8_t value) { WriteBlock(file, &value, 1); }

void WriteBool(DataFile& file, uint8_t value) { WriteByte(file, value != 0 ? 1 : 0); }

}  // namespace kalmo
