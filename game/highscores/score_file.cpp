#include "game/highscores/score_file.h"

#include <array>

#include "game/highscores/score_table.h"
#include "platform/dos.h"
#include "support/data_file.h"

void (*BeforeScoreFileReplaced)() = nullptr;

namespace {

constexpr size_t kRecordSize = 4 + 4 + kScoreNameLength + kScoreDateLength;
constexpr size_t kSlotSize = kRecordSize * kScoreTableSize;
constexpr size_t kFileSize = kSlotSize * kScoreTableCount;
// The new file is written beside the score file, then renamed over it.
constexpr std::string_view kNewFileName = "KALMOSCR.NEW";

using FileImage = std::array<uint8_t, kFileSize>;

void PutLong(uint8_t* at, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t GetLong(const uint8_t* at) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

void EncodeRecord(const ScoreEntry& entry, uint8_t* at) {
    PutLong(at, entry.score);
    PutLong(at + 4, entry.lines);
    LeftAlign(entry.name, ' ', kScoreNameLength)
        .copy(reinterpret_cast<char*>(at + 8), kScoreNameLength);
    LeftAlign(entry.date, ' ', kScoreDateLength)
        .copy(reinterpret_cast<char*>(at + 8 + kScoreNameLength), kScoreDateLength);
}

ScoreEntry DecodeRecord(const uint8_t* at) {
    const auto* chars = reinterpret_cast<const char*>(at);
    return {Text(chars + 8, kScoreNameLength), Text(chars + 8 + kScoreNameLength, kScoreDateLength),
            GetLong(at), GetLong(at + 4)};
}

void EncodeSlot(uint8_t table, FileImage& image) {
    const ScoreTable& entries = ScoreTables[table];
    uint8_t* slot = image.data() + kSlotSize * (table - 1);
    for (size_t r = 0; r < kScoreTableSize && r < entries.size(); ++r)
        EncodeRecord(entries[r], slot + kRecordSize * r);
}

FileImage BlankImage() {
    FileImage image;
    const ScoreEntry blank = BlankEntry();
    for (size_t r = 0; r < kScoreTableCount * kScoreTableSize; ++r)
        EncodeRecord(blank, image.data() + kRecordSize * r);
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

// Writes the image under a new name, flushes it to the disk and renames it over
// the score file. Any failure removes the new file and leaves the old one.
void ReplaceScoreFile(const FileImage& image) {
    pc::DosDelete(kNewFileName);  // left over from a save that was cut short
    DataFile file;
    OpenOrCreate(file, kNewFileName);
    WriteBlock(file, image.data(), kFileSize);
    bool written = file.open && TakePendingError() == 0 && pc::DosCommit(file.handle) == 0;
    CloseIfOpen(file);
    written = written && TakePendingError() == 0;
    if (written && BeforeScoreFileReplaced != nullptr) BeforeScoreFileReplaced();
    if (!written || pc::DosRename(kNewFileName, kScoreFileName) != 0) pc::DosDelete(kNewFileName);
}

}  // namespace

void CreateScoreFile() { ReplaceScoreFile(BlankImage()); }

void LoadScoreTables() {
    FileImage image = BlankImage();
    ReadScoreFile(image);
    for (uint8_t table = 1; table <= kScoreTableCount; ++table) {
        ScoreTables[table].clear();
        const uint8_t* slot = image.data() + kSlotSize * (table - 1);
        for (size_t r = 0; r < kScoreTableSize; ++r)
            InsertScoreEntry(ScoreTables[table], DecodeRecord(slot + kRecordSize * r));
    }
}

void SaveScoreTable(uint8_t table) {
    FileImage image = BlankImage();
    // A missing file has nothing to keep; one that exists but cannot be read
    // is not replaced, or its other slots would be lost.
    if (FileExists(kScoreFileName) && !ReadScoreFile(image)) return;
    EncodeSlot(table, image);
    ReplaceScoreFile(image);
}
