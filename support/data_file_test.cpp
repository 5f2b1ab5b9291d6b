// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/data_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos/dos.h"
#include "platform/headless/headless.h"
#include "platform/headless/host_files.h"

namespace kalmo {

namespace {

namespace fs = std::filesystem;

using pc::headless::FileBytes;
using pc::headless::PutFile;

// Runs the data file helpers on a headless machine, a new one for each test, while PutFile,
// FileBytes and std::filesystem prepare and inspect the files without going through the helpers.
// The pending error is shared state that outlives a DataFile and a test. Each TakePendingError
// both reads and clears it, so the order of those checks matters: one speaks for the calls since
// the one before.
TEST(FileExists, FindsFilesButNotWildcardsOrDirectories) {
    pc::headless::Machine machine;
    PutFile("KALMO.SCR", "");
    PutFile(".hidden", "");
    PutFile(std::string(79, 'N'), "");
    fs::create_directory("KALMO.DIR");
    const struct {
        std::string name;
        bool exists;
    } cases[] = {
        {"KALMO.SCR", true},
        {"kalmo.scr", true},
        {".HIDDEN", true},
        {"K*.SCR", false},
        {"KALMO.SC?", false},
        {"*", false},
        {"KALMO.DIR", false},
        {"MISSING", false},
        {"", false},
        // A name is cut to 79 characters before the search.
        {std::string(79, 'N') + "tail", true},
    };
    // Drops whatever an earlier test left, so that the zero expected below speaks for FileExists
    // alone.
    TakePendingError();
    for (const auto& c : cases) EXPECT_EQ(FileExists(c.name), c.exists) << c.name;
    EXPECT_EQ(TakePendingError(), 0) << "FileExists leaves the pending error alone";
}

TEST(DataFile, OpenOrCreateCreatesAMissingFileEmptyAndKeepsAnExistingOne) {
    pc::headless::Machine machine;
    PutFile("OLD.DAT", "keep");
    DataFile file;
    OpenExisting(file, "NONE.DAT");  // leaves a failure behind
    OpenOrCreate(file, "NEW.DAT");
    EXPECT_TRUE(file.open);
    EXPECT_EQ(TakePendingError(), 0) << "the old failure is forgotten";
    WriteByte(file, 'x');
    CloseIfOpen(file);
    EXPECT_EQ(FileBytes("NEW.DAT"), "x");
    // The name in lower case must find the existing file; had DosCreate run instead, "keep" would
    // be lost.
    OpenOrCreate(file, "old.dat");
    CloseIfOpen(file);
    EXPECT_EQ(FileBytes("OLD.DAT"), "keep");
    EXPECT_EQ(TakePendingError(), 0);
}

TEST(DataFile, AMissingFileLeavesEveryValueAsItWas) {
    pc::headless::Machine machine;
    DataFile file;
    OpenExisting(file, "NONE.DAT");
    EXPECT_FALSE(file.open);
    EXPECT_EQ(TakePendingError(), pc::dos_error::kFileNotFound);
    // None of the starting values is zero, so a read that cleared its target would show.
    int32_t number = 1234567;
    uint8_t byte = 9;
    uint8_t flag = 1;
    char block[4] = {'a', 'b', 'c', 'd'};
    ReadLong(file, number);
    ReadByte(file, byte);
    ReadBool(file, flag);
    ReadBlock(file, block, 4);
    EXPECT_EQ(number, 1234567);
    EXPECT_EQ(byte, 9);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(std::string(block, 4), "abcd");
    // Four reads failed but one code is left, since each failure overwrites the one before. The
    // file-not-found error was already taken above.
    EXPECT_EQ(TakePendingError(), data_file_error::kNotOpen);
    WriteByte(file, 1);
    SeekByte(file, 0);
    EXPECT_EQ(TakePendingError(), data_file_error::kNotOpen);
    CloseIfOpen(file);
    EXPECT_EQ(TakePendingError(), 0) << "closing a closed file does nothing";
    // Neither the failed open nor the write to a closed file may create it.
    EXPECT_FALSE(fs::exists("NONE.DAT"));
}

TEST(DataFile, AShortReadStoresWhatCameAndKeepsTheRest) {
    pc::headless::Machine machine;
    PutFile("SHORT.DAT", "0123456789");
    DataFile file;
    OpenExisting(file, "SHORT.DAT");
    // Three of the ten bytes lie beyond offset 7, so five dashes must survive the read of eight.
    SeekByte(file, 7);
    char block[8] = {'-', '-', '-', '-', '-', '-', '-', '-'};
    ReadBlock(file, block, 8);
    EXPECT_EQ(std::string(block, 8), "789-----");
    EXPECT_EQ(TakePendingError(), data_file_error::kShortRead);
    // A long that runs past the end keeps its high bytes.
    int32_t number = 0x11223344;
    SeekByte(file, 8);
    ReadLong(file, number);
    // The value's bytes are 44 33 22 11, lowest first. The file's last two, '8' (0x38) and '9'
    // (0x39), replace 44 and 33, giving 0x11223938.
    EXPECT_EQ(number, 0x11223938);
    EXPECT_EQ(TakePendingError(), data_file_error::kShortRead);
    CloseIfOpen(file);
}

TEST(DataFile, IntegersAreLittleEndianAndBooleansOneByte) {
    pc::headless::Machine machine;
    DataFile file;
    OpenOrCreate(file, "NUMBERS.DAT");
    WriteLong(file, -2);
    WriteLong(file, 0x01020304);
    WriteByte(file, 0xFE);
    WriteBool(file, 0);
    WriteBool(file, 7);
    WriteBlock(file, "xy", 2);
    CloseIfOpen(file);
    // The length is given because the text holds a zero byte, where a plain C string would end. It
    // adds up as 4 + 4 for the longs, 1 for the byte, 2 for the booleans and 2 for "xy"; -2 is
    // 0xFFFFFFFE, so its FE comes first.
    EXPECT_EQ(FileBytes("NUMBERS.DAT"),
              std::string("\xFE\xFF\xFF\xFF\x04\x03\x02\x01\xFE\x00\x01xy", 13));

    OpenExisting(file, "NUMBERS.DAT");
    int32_t first = 0, second = 0;
    // `off` starts non-zero and `on` starts at zero, so both change only if the reads really store
    // something.
    uint8_t byte = 0, off = 9, on = 0;
    ReadLong(file, first);
    ReadLong(file, second);
    ReadByte(file, byte);
    ReadBool(file, off);
    ReadBool(file, on);
    CloseIfOpen(file);
    EXPECT_EQ(first, -2);
    EXPECT_EQ(second, 0x01020304);
    EXPECT_EQ(byte, 0xFE);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(TakePendingError(), 0);
}

TEST(DataFile, ASeekPastTheEndAndAWriteLengthenTheFile) {
    pc::headless::Machine machine;
    PutFile("GROW.DAT", "ab");
    DataFile file;
    OpenExisting(file, "GROW.DAT");
    // The file has bytes 0 and 1; writing at offset 5 leaves a gap at 2 to 4, which must read as
    // zeros, and makes the length 6.
    SeekByte(file, 5);
    WriteByte(file, 'z');
    CloseIfOpen(file);
    EXPECT_EQ(FileBytes("GROW.DAT"), std::string("ab\0\0\0z", 6));
    EXPECT_EQ(TakePendingError(), 0);
}

TEST(DataFile, NamesAreCutTo79Characters) {
    pc::headless::Machine machine;
    DataFile file;
    OpenOrCreate(file, std::string(79, 'L') + "-cut-off");
    CloseIfOpen(file);
    // The cut name must be both the one kept in the DataFile and the one the file has on disk.
    EXPECT_EQ(file.name, std::string(79, 'L'));
    EXPECT_TRUE(fs::exists(std::string(79, 'L')));
}

TEST(DataFile, AFileThatCannotBeCreatedStaysClosedAndLaterCallsFailQuietly) {
    pc::headless::Machine machine;
    // A directory of that name defeats both steps of OpenOrCreate: the open fails, its error is
    // taken, and the create that follows leaves the error checked below.
    fs::create_directory("KALMO.DAT");
    DataFile file;
    OpenOrCreate(file, "KALMO.DAT");
    EXPECT_FALSE(file.open);
    EXPECT_EQ(TakePendingError(), pc::dos_error::kAccessDenied);
    WriteByte(file, 1);
    CloseIfOpen(file);
    // This code comes from WriteByte; CloseIfOpen returns early on a closed file and records
    // nothing.
    EXPECT_EQ(TakePendingError(), data_file_error::kNotOpen);
    EXPECT_TRUE(fs::is_directory("KALMO.DAT"));
}

}  // namespace

}  // namespace kalmo
