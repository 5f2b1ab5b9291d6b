// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/headless/headless.h"
#include "platform/headless/host_files.h"

namespace {

using pc::OpenMode;
using pc::headless::FileBytes;
using pc::headless::PutFile;
namespace err = pc::dos_error;

// Reads are buffered ahead of the program; every other service must still
// see the file position where the program's reads left it.
TEST(DosReadAhead, BufferedReadsLeaveThePositionWhereTheProgramStands) {
    pc::headless::Machine machine;
    std::string content;
    for (int i = 0; i < 40000; ++i) content.push_back(static_cast<char>('a' + i % 23));
    PutFile("BIG.DAT", content);
    uint16_t handle = 0, done = 0;
    uint32_t position = 0;
    ASSERT_EQ(pc::DosOpen("BIG.DAT", OpenMode::ReadWrite, handle), 0);
    // Records of the score table's sizes across the buffer's edges, then
    // one read larger than the buffer.
    std::string read;
    for (int record = 0; record < 300; ++record) {
        for (const uint16_t size : std::array<uint16_t, 4>{4, 4, 52, 8}) {
            char bytes[52];
            ASSERT_EQ(pc::DosRead(handle, bytes, size, done), 0);
            read.append(bytes, done);
        }
    }
    std::vector<char> large(20000);
    ASSERT_EQ(pc::DosRead(handle, large.data(), 20000, done), 0);
    read.append(large.data(), done);
    EXPECT_EQ(read, content.substr(0, read.size()));
    EXPECT_EQ(pc::DosSeek(handle, 1, 0, position), 0);
    EXPECT_EQ(position, read.size());

    // A write lands after the bytes read; a read goes on after the write.
    ASSERT_EQ(pc::DosSeek(handle, 0, 10, position), 0);
    char four[4];
    ASSERT_EQ(pc::DosRead(handle, four, 4, done), 0);
    EXPECT_EQ(std::string(four, 4), content.substr(10, 4));
    ASSERT_EQ(pc::DosWrite(handle, "WXYZ", 4, done), 0);
    ASSERT_EQ(pc::DosRead(handle, four, 4, done), 0);
    EXPECT_EQ(std::string(four, 4), content.substr(18, 4));
    // Moves from the current position and refused moves count from the program's.
    EXPECT_EQ(pc::DosSeek(handle, 1, -8, position), 0);
    EXPECT_EQ(position, 14u);
    ASSERT_EQ(pc::DosRead(handle, four, 4, done), 0);
    EXPECT_EQ(std::string(four, 4), "WXYZ");
    EXPECT_EQ(pc::DosSeek(handle, 1, -100, position), err::kInvalidFunction);
    EXPECT_EQ(pc::DosSeek(handle, 1, 0, position), 0);
    EXPECT_EQ(position, 18u);
    // A write of nothing cuts the file where the program stands.
    ASSERT_EQ(pc::DosRead(handle, four, 2, done), 0);
    ASSERT_EQ(pc::DosWrite(handle, nullptr, 0, done), 0);
    std::string cut = content.substr(0, 20);
    cut.replace(14, 4, "WXYZ");
    EXPECT_EQ(FileBytes("BIG.DAT"), cut);
    ASSERT_EQ(pc::DosClose(handle), 0);

    // A handle used again reads its new file, not what the old one held.
    PutFile("OTHER.DAT", "other");
    ASSERT_EQ(pc::DosOpen("BIG.DAT", OpenMode::Read, handle), 0);
    ASSERT_EQ(pc::DosRead(handle, four, 1, done), 0);
    ASSERT_EQ(pc::DosClose(handle), 0);
    uint16_t again = 0;
    ASSERT_EQ(pc::DosOpen("OTHER.DAT", OpenMode::Read, again), 0);
    EXPECT_EQ(again, handle);
    char five[5];
    ASSERT_EQ(pc::DosRead(again, five, 5, done), 0);
    EXPECT_EQ(std::string(five, done), "other");
    ASSERT_EQ(pc::DosClose(again), 0);
}

TEST(DosReadAhead, AnUpdateReadsRewritesAndReadsBackThroughItsHandle) {
    pc::headless::Machine machine;
    PutFile("SCORES", "0123456789");
    uint16_t handle = 0, done = 0;
    uint32_t position = 0;
    ASSERT_EQ(pc::DosBeginUpdate("SCORES", handle), 0);
    char bytes[10];
    ASSERT_EQ(pc::DosRead(handle, bytes, 4, done), 0);
    EXPECT_EQ(std::string(bytes, 4), "0123");
    ASSERT_EQ(pc::DosWrite(handle, "ab", 2, done), 0);
    ASSERT_EQ(pc::DosSeek(handle, 0, 0, position), 0);
    ASSERT_EQ(pc::DosRead(handle, bytes, 10, done), 0);
    EXPECT_EQ(std::string(bytes, done), "0123ab6789");
    ASSERT_EQ(pc::DosEndUpdate(handle, true), 0);
    EXPECT_EQ(FileBytes("SCORES"), "0123ab6789");
    // The next update's handle, likely the same number, reads the file anew.
    ASSERT_EQ(pc::DosBeginUpdate("SCORES", handle), 0);
    ASSERT_EQ(pc::DosRead(handle, bytes, 10, done), 0);
    EXPECT_EQ(std::string(bytes, done), "0123ab6789");
    ASSERT_EQ(pc::DosEndUpdate(handle, false), 0);
}

}  // namespace
