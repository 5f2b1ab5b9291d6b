#include "game/highscores/score_file.h"

#include <array>

#include "game/highscores/score_table.h"
#include "platform/dos.h"
#include "support/data_file.h"

void (*BeforeScoreFileReplaced)() = nullptr;

namespace {

constexpr uint16_t kRecordSize = 4 + 4 + kScoreNameLength + kScoreDateLength;
constexpr uint16_t kSlotSize = kRecordSize * kScoreTableSize;
constexpr uint16_t kFileSize = kSlotSize * kScoreTableCount;
// The new file is written beside the score file, then renamed over it.
constexpr std::string_view kNewFileName = "KALMOSCR.NEW";

using FileImage = std::array<uint8_t, kFileSize>;

// Every record blank: score and lines 0, then the 60 characters of BlankName.
FileImage BlankImage() {
    FileImage image{};
    for (size_t at = 8; at < kFileSize; at += kRecordSize)
        BlankName.copy(reinterpret_cast<char*>(image.data() + at), BlankName.size());
    return image;
}

// Reads the file over `image`; bytes the file does not have keep what the
// image held. False when the file could not be opened or a read failed for
// another reason than its end.
bool ReadScoreFile(FileImage& image) {
    DataFile file;
    OpenExisting(file, kScoreFileName);
    if (!file.open) return false;
    TakePendingError();
    ReadBlock(file, image.data(), kFileSize);
    const uint16_t error = TakePendingError();
    CloseIfOpen(file);
    return error == 0 || error == data_file_error::kShortRead;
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

void OpenNewFile(DataFile& file) {
    pc::DosDelete(kNewFileName);  // left over from a save that was cut short
    OpenOrCreate(file, kNewFileName);
}

// Flushes the new file to the disk and renames it over the score file. Any
// failure on the way removes the new file and leaves the old one as it was.
void ReplaceScoreFile(DataFile& file) {
    bool written = file.open && TakePendingError() == 0 && pc::DosCommit(file.handle) == 0;
    CloseIfOpen(file);
    written = written && TakePendingError() == 0;
    if (written && BeforeScoreFileReplaced != nullptr) BeforeScoreFileReplaced();
    if (!written || pc::DosRename(kNewFileName, kScoreFileName) != 0) pc::DosDelete(kNewFileName);
}

}  // namespace

void CreateScoreFile() {
    DataFile file;
    OpenNewFile(file);
    const FileImage image = BlankImage();
    WriteBlock(file, image.data(), kFileSize);
    ReplaceScoreFile(file);
}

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

void SaveScoreTable(uint8_t table) {
    FileImage image = BlankImage();
    // A missing file has nothing to keep; one that exists but cannot be read
    // is not replaced, or its other slots would be lost.
    if (FileExists(kScoreFileName) && !ReadScoreFile(image)) return;
    DataFile file;
    OpenNewFile(file);
    for (uint8_t slot = 1; slot <= kScoreTableCount; ++slot) {
        if (slot == table) {
            for (int r = 0; r < kScoreTableSize; ++r) WriteRecord(file, ScoreTables[table][r]);
        } else {
            WriteBlock(file, image.data() + kSlotSize * (slot - 1), kSlotSize);
        }
    }
    ReplaceScoreFile(file);
}
