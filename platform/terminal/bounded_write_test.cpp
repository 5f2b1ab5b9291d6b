// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/bounded_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace pc::terminal {
namespace {

TEST(BoundedWrite, APipeNobodyReadsTakesWhatFitsAndTheRestIsDropped) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int pipeSize = fcntl(fds[1], F_GETPIPE_SZ);
    // Four times the capacity, so the write has to fill the pipe and then wait for room that never
    // comes. The read end stays open meanwhile, as a write without a reader would raise SIGPIPE.
    const std::string bytes(static_cast<size_t>(pipeSize) * 4, 'x');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WriteUntil(fds[1], bytes, DeadlineIn(100)), static_cast<size_t>(pipeSize));
    const auto took = std::chrono::steady_clock::now() - start;
    // The remaining time is counted in whole milliseconds, so the wait may end a little before the
    // full 100 ms.
    EXPECT_GE(took, std::chrono::milliseconds(90));
    EXPECT_LT(took, std::chrono::milliseconds(900));
    EXPECT_EQ(fcntl(fds[1], F_GETFL) & O_NONBLOCK, 0) << "the descriptor blocks again";
    close(fds[0]);
    close(fds[1]);
}

TEST(BoundedWrite, WhatFitsIsWrittenWhole) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    EXPECT_EQ(WriteUntil(fds[1], "last screen", DeadlineIn(100)), 11u);
    // The zeros behind the 11 bytes read end the string for the comparison below.
    char got[16] = {};
    EXPECT_EQ(read(fds[0], got, sizeof got), 11);
    EXPECT_STREQ(got, "last screen");
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
}  // namespace pc::terminal
