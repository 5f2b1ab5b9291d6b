/*
 * Runs the printer calls against a shell script named lp, written into the test machine's working
 * folder and found through a PATH that lasts for the test. The script and PATH must be in place
 * before the first write, which is what starts the spooler. Results are judged by the calls'
 * return values and by the files the script leaves behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dos.h"
#include "platform/headless/headless.h"
#include "platform/headless/host_files.h"
#include "platform/printer.h"
#include "platform/host_program_test_support.h"

namespace {

using pc::headless::FileBytes;

TEST(DosPrinter, TheSpoolerGetsTheWholeJobAndPrintsAtTheFormFeed) {
    pc::headless::Machine machine;
    const auto bin = machine.WorkDir() / "bin";
    // cat returns only when its input closes, so "started" is written once per finished job.
    pc::testing::WriteScript(
        bin / "lp", "[ $# -eq 0 ] || exit 3\ncat >> '" + (machine.WorkDir() / "printed").string() +
                        "'\necho started >> '" + (machine.WorkDir() / "starts").string() + "'");
    const pc::testing::ScopedPath path(bin);
    for (int job = 0; job < 2; ++job) {
        EXPECT_TRUE(pc::PrinterWrite("line\r\n", 6));
        EXPECT_TRUE(pc::PrinterWrite("\x84~07\r\n", 6));
        // Character 12 is the form feed, seen as \f in the expected bytes.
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
    // Stops at the first refused write; a failure unnoticed until then must show at the form feed.
    for (int i = 0; i < 4 && sent; ++i) sent = pc::PrinterWrite(page.data(), 60000);
    EXPECT_FALSE(sent && pc::DosPrinterOutput(12));
}

}  // namespace
