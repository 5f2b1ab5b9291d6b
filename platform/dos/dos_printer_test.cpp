// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/dos/dos.h"
#include "platform/dos/host_program_test_support.h"
#include "platform/dos/printer.h"
#include "platform/headless/headless.h"
#include "platform/headless/host_files.h"

namespace {

using pc::headless::FileBytes;

TEST(DosPrinter, TheSpoolerGetsTheWholeJobAndPrintsAtTheFormFeed) {
    pc::headless::Machine machine;
    const auto bin = machine.WorkDir() / "bin";
    pc::testing::WriteScript(
        bin / "lp", "[ $# -eq 0 ] || exit 3\ncat >> '" + (machine.WorkDir() / "printed").string() +
                        "'\necho started >> '" + (machine.WorkDir() / "starts").string() + "'");
    const pc::testing::ScopedPath path(bin);
    for (int job = 0; job < 2; ++job) {
        EXPECT_TRUE(pc::PrinterWrite("line\r\n", 6));
        EXPECT_TRUE(pc::PrinterWrite("\x84~07\r\n", 6));
        EXPECT_TRUE(pc::DosPrinterOutput(12));
    }
    EXPECT_EQ(FileBytes(machine.WorkDir() / "printed"),
              "line\r\n\x84~07\r\n\fline\r\n\x84~07\r\n\f");
    EXPECT_EQ(FileBytes(machine.WorkDir() / "starts"), "started\nstarted\n");
}

TEST(DosPrinter, WithoutASpoolerOnThePathEveryCallFails) {
    pc::headless::Machine machine;
    const pc::testing::ScopedPath path(machine.WorkDir() / "empty");
    EXPECT_FALSE(pc::PrinterWrite("x", 1));
    EXPECT_FALSE(pc::DosPrinterOutput(12));
}

TEST(DosPrinter, ASpoolerThatGivesUpFailsTheJob) {
    pc::headless::Machine machine;
    const auto bin = machine.WorkDir() / "bin";
    pc::testing::WriteScript(bin / "lp", "exit 1");
    const pc::testing::ScopedPath path(bin);
    const std::string page(70000, 'x');  // more than a pipe holds
    bool sent = true;
    for (int i = 0; i < 4 && sent; ++i) sent = pc::PrinterWrite(page.data(), 60000);
    EXPECT_FALSE(sent && pc::DosPrinterOutput(12));
}

// A spooler that hangs: the job fails once it has made no progress for the
// ten seconds of the timeout, and the spooler, with what it started, is
// killed and reaped (a zombie would still answer kill 0).
class HangingSpooler : public ::testing::Test {
protected:
    void Install(const std::string& body) {
        pc::testing::WriteScript(bin_ / "lp", "echo $$ > '" + pidFile_.string() +
                                                  "'\nsleep 600 & echo $! > '" +
                                                  sleeperFile_.string() + "'\n" + body);
        started_ = std::chrono::steady_clock::now();
    }
    void ExpectFailedAfterTheTimeout() {
        const auto took = std::chrono::steady_clock::now() - started_;
        EXPECT_GE(took, std::chrono::seconds(10));
        // The clock runs from before the spooler is started; on a loaded
        // machine starting it and sending the job take a while too.
        EXPECT_LT(took, std::chrono::seconds(12));
        EXPECT_EQ(kill(Pid(pidFile_), 0), -1);
        EXPECT_EQ(errno, ESRCH);
        EXPECT_TRUE(EndsSoon(Pid(sleeperFile_)));
    }

    pc::headless::Machine machine;

private:
    static pid_t Pid(const std::filesystem::path& file) {
        pid_t pid = 0;
        std::ifstream(file) >> pid;
        return pid;
    }
    // A signal is delivered when its target next runs, which on a loaded
    // machine can be a moment after the kill.
    static bool EndsSoon(pid_t pid) {
        for (int i = 0; i < 200 && Alive(pid); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !Alive(pid);
    }
    // Not a child of ours, so it may linger as a zombie until someone reaps it.
    static bool Alive(pid_t pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string ignored;
        char state = 'X';
        stat >> ignored >> ignored >> state;
        return stat && state != 'Z' && state != 'X';
    }

    std::filesystem::path bin_ = machine.WorkDir() / "bin";
    std::filesystem::path pidFile_ = machine.WorkDir() / "lp.pid";
    std::filesystem::path sleeperFile_ = machine.WorkDir() / "sleeper.pid";
    pc::testing::ScopedPath path_{bin_};
    std::chrono::steady_clock::time_point started_;
};

TEST_F(HangingSpooler, OneThatTakesNothingFailsTheWrite) {
    Install("wait");
    const std::string page(60000, 'x');  // two of them fill the pipe
    EXPECT_TRUE(pc::PrinterWrite(page.data(), 60000));
    EXPECT_FALSE(pc::PrinterWrite(page.data(), 60000));
    ExpectFailedAfterTheTimeout();
}

TEST_F(HangingSpooler, OneThatTakesTheJobButNeverEndsFailsTheFormFeed) {
    Install("cat > /dev/null; wait");
    EXPECT_TRUE(pc::PrinterWrite("line\r\n", 6));
    EXPECT_FALSE(pc::DosPrinterOutput(12));
    ExpectFailedAfterTheTimeout();
}

}  // namespace
