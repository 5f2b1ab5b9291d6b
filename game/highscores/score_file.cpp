#include "game/highscores/score_file.h"

#include <array>

#include "game/highscores/score_table.h"
#include "platform/dos/dos.h"
#include "support/data_file.h"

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

// A record the file does not hold, or holds only in part, keeps the blank
// entry's values where its bytes are missing.
ScoreEntry ReadRecord(DataFile& file) {
    ScoreEntry entry = BlankEntry();
    ReadLong(file, entry.score);
    ReadLong(file, entry.lines);
    ReadBlock(file, entry.name.data(), kScoreNameLength);
    ReadBlock(file, entry.date.data(), kScoreDateLength);
    return entry;
}

void WriteRecord(DataFile& file, const ScoreEntry& entry) {
    WriteLong(file, entry.score);
    WriteLong(file, entry.lines);
    WriteBlock(file, LeftAlign(entry.name, ' ', kScoreNameLength).data(), kScoreNameLength);
    WriteBlock(file, LeftAlign(entry.date, ' ', kScoreDateLength).data(), kScoreDateLength);
}

// One update of the file, which is made when missing: the slot of `table`
// (none for kNoTable) from memory, the other slots as the file holds them
// now, blank records where it has no bytes; bytes past the four slots stay.
// A file that exists but cannot be read is not written, or its other slots
// would be lost. Gives the pending error of the update's end.
uint16_t UpdateSlots(uint8_t table) {
    TakePendingError();
    DataFile file;
    OpenForUpdate(file, kScoreFileName);
    if (!file.open) return TakePendingError();
    FileImage image = BlankImage();
    ReadBlock(file, image.data(), kFileSize);
    const uint16_t readError = TakePendingError();
    const bool readable = readError == 0 || readError == data_file_error::kShortRead;
    if (readable) {
        SeekByte(file, 0);
        for (uint8_t slot = 1; slot <= kScoreTableCount; ++slot) {
            if (slot == table) {
                for (int r = 0; r < kScoreTableSize; ++r) WriteRecord(file, ScoreTables[table][r]);
            } else {
                WriteBlock(file, image.data() + kSlotSize * (slot - 1), kSlotSize);
            }
        }
    }
    const bool written = readable && TakePendingError() == 0;
    if (written && BeforeScoreFileReplaced != nullptr) BeforeScoreFileReplaced();
    EndUpdate(file, written);
    return TakePendingError();
}

}  // namespace

// A game that made the file at the same moment keeps what it made.
void CreateScoreFile() { UpdateSlots(kNoTable); }

void LoadScoreTables() {
    DataFile file;
    OpenExisting(file, kScoreFileName);
    for (uint8_t table = 1; table <= kScoreTableCount; ++table) {
        ScoreTables[table].clear();
        for (int r = 0; r < kScoreTableSize; ++r)
            InsertScoreEntry(ScoreTables[table], ReadRecord(file));
    }
    CloseIfOpen(file);
}

// A missing file that another game makes at the same moment is made by
// only one of them; the other then updates the file that is there.
void SaveScoreTable(uint8_t table) {
    if (UpdateSlots(table) == pc::dos_error::kFileExists) UpdateSlots(table);
}
