// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/highscores/score_file.h"

#include <array>

#include "game/highscores/score_table.h"
#include "platform/dos/dos.h"
#include "support/data_file.h"

namespace kalmo {

void (*BeforeScoreFileReplaced)() = nullptr;

namespace {

constexpr uint16_t kRecordSize = 4 + 4 + kScoreNameLength + kScoreDateLength;
constexpr uint16_t kSlotSize = kRecordSize * kScoreTableSize;
constexpr uint16_t kFileSize = kSlotSize * kScoreTableCount;
constexpr uint8_t kNoTable = 0;

using FileImage = std::array<uint8_t, kFileSize>;

// Every record blank: score and lines 0, then the 60 characters of BlankName.
FileImage BlankImage() {
    FileImage image{};
    for (size_t at = 8; at < kFileSize; at += kRecordSize)
        BlankName.copy(reinterpret_cast<char*>(image.data() + at), BlankName.size());
    return image;
}

// The file's bytes over a blank image, so records for which the file has no
// bytes, or only some, keep the blank entry's values where bytes are missing.
// Gives the error of the read alone.
uint16_t ReadImage(DataFile& file, FileImage& image) {
    image = BlankImage();
    TakePendingError();
    ReadBlock(file, image.data(), kFileSize);
    return TakePendingError();
}

uint16_t SlotStart(uint8_t table) { return static_cast<uint16_t>(kSlotSize * (table - 1)); }

int32_t DecodeLong(const uint8_t* bytes) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

void EncodeLong(int32_t value, uint8_t* bytes) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// The slot's records in rank order; records that tie keep their file order.
ScoreTable TableFromImage(const FileImage& image, uint8_t table) {
    ScoreTable entries;
    entries.reserve(kScoreTableSize + 1);  // room for a new result, as every table keeps
    for (int r = 0; r < kScoreTableSize; ++r) {
        const uint8_t* record = image.data() + SlotStart(table) + kRecordSize * r;
        const auto* text = reinterpret_cast<const char*>(record + 8);
        InsertScoreEntry(
            entries, {Text(text, kScoreNameLength), Text(text + kScoreNameLength, kScoreDateLength),
                      DecodeLong(record), DecodeLong(record + 4)});
    }
    return entries;
}

void PutTableInImage(const ScoreTable& entries, uint8_t table, FileImage& image) {
    for (int r = 0; r < kScoreTableSize; ++r) {
        const ScoreEntry& entry = entries[r];
        uint8_t* record = image.data() + SlotStart(table) + kRecordSize * r;
        EncodeLong(entry.score, record);
        EncodeLong(entry.lines, record + 4);
        const Text text = LeftAlign(entry.name, ' ', kScoreNameLength) +
                          LeftAlign(entry.date, ' ', kScoreDateLength);
        text.copy(reinterpret_cast<char*>(record + 8), kScoreNameLength + kScoreDateLength);
    }
}

// One update of the file, which is made when missing: the slot of `table`
// (none for kNoTable) as the file holds it now with this game's unsaved
// entries put in, the other slots as the file holds them, blank records
// where it has no bytes; bytes past the four slots stay. What changes goes
// out in one write, the smallest window a kill can tear when the save has to
// write into the file itself. A file that exists but cannot be read is not
// written, or its other slots would be lost. Gives the update's error.
uint16_t UpdateSlots(uint8_t table) {
    TakePendingError();
    DataFile file;
    OpenForUpdate(file, kScoreFileName);
    if (!file.open) return TakePendingError();
    FileImage image;
    const uint16_t readError = ReadImage(file, image);
    const bool fileIsShort = readError == data_file_error::kShortRead;
    uint16_t error = fileIsShort ? 0 : readError;
    ScoreTable merged;
    if (error == 0) {
        if (table != kNoTable) {
            merged = MergeScoreEntries(TableFromImage(image, table), UnsavedScoreEntries[table]);
            PutTableInImage(merged, table, image);
        }
        // A short file gets every missing record; a whole one only the slot
        // that changed.
        const bool allSlots = fileIsShort || table == kNoTable;
        const uint16_t start = allSlots ? 0 : SlotStart(table);
        const uint16_t size = allSlots ? kFileSize : kSlotSize;
        SeekByte(file, start);
        WriteBlock(file, image.data() + start, size);
        error = TakePendingError();
    }
    if (error == 0 && BeforeScoreFileReplaced != nullptr) BeforeScoreFileReplaced();
    EndUpdate(file, error == 0);
    const uint16_t endError = TakePendingError();
    if (error == 0) error = endError;
    if (error == 0 && table != kNoTable) {
        ScoreTables[table] = std::move(merged);
        UnsavedScoreEntries[table].clear();
    }
    return error;
}

}  // namespace

// A game that made the file at the same moment keeps what it made.
void CreateScoreFile() { UpdateSlots(kNoTable); }

void LoadScoreTables() {
    DataFile file;
    OpenExisting(file, kScoreFileName);
    FileImage image;
    ReadImage(file, image);
    CloseIfOpen(file);
    for (uint8_t table = 1; table <= kScoreTableCount; ++table) {
        ScoreTables[table] = TableFromImage(image, table);
        UnsavedScoreEntries[table].clear();
    }
}

void RefreshScoreTables() {
    DataFile file;
    OpenExisting(file, kScoreFileName);
    if (!file.open) return;
    FileImage image;
    const uint16_t readError = ReadImage(file, image);
    CloseIfOpen(file);
    if (readError != 0 && readError != data_file_error::kShortRead) return;
    for (uint8_t table = 1; table <= kScoreTableCount; ++table)
        ScoreTables[table] =
            MergeScoreEntries(TableFromImage(image, table), UnsavedScoreEntries[table]);
}

// A missing file that another game makes at the same moment is made by
// only one of them; the other then updates the file that is there.
void SaveScoreTable(uint8_t table) {
    if (UpdateSlots(table) == pc::dos_error::kFileExists) UpdateSlots(table);
}

}  // namespace kalmo
