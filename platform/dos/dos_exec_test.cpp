// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/host_program_test_support.h"
#include "platform/headless/headless.h"

namespace {

// Checks DosExec by its return code, by what the started command leaves in the work folder, and by
// how often the front end was suspended. The machine comes first in each test, since it supplies
// the work folder and counts the suspensions.
TEST(DosExec, TheCommandInterpreterRunsTheTailsCommandAndWaits) {
    pc::headless::Machine machine;
    const auto bin = machine.WorkDir() / "bin";
    // The sleep delays the file, so finding it right after the call shows that DosExec waited.
    // "$#" is 0 because the script gets no arguments.
    pc::testing::WriteScript(bin / "SHOWMENU", "sleep 0.2; echo \"menu $#\" > '" +
                                                   (machine.WorkDir() / "ran").string() + "'");
    const pc::testing::ScopedPath path(bin);
    EXPECT_EQ(pc::DosExec("C:\\COMMAND.COM", "/C SHOWMENU"), 0);
    std::ifstream ran(machine.WorkDir() / "ran");
    std::string line;
    std::getline(ran, line);
    EXPECT_EQ(line, "menu 0");
    EXPECT_EQ(machine.Suspensions(), 1);
}

TEST(DosExec, AMissingCommandStillStartsTheInterpreter) {
    pc::headless::Machine machine;
    const pc::testing::ScopedPath path(machine.WorkDir() / "empty");
    // The shell itself starts, and its failure to find the command is not passed on, so the result
    // is 0. The lower-case spelling also tests the case-blind match.
    EXPECT_EQ(pc::DosExec("c:\\command.com", "/c SHOWMENU"), 0);
    EXPECT_EQ(machine.Suspensions(), 1);
}

TEST(DosExec, AFrontEndThatCannotHandOverStartsNothing) {
    pc::headless::Machine machine({.handsOver = false});
    const auto bin = machine.WorkDir() / "bin";
    // The script would leave a file behind if it ran, so its absence proves that nothing was
    // started.
    pc::testing::WriteScript(bin / "SHOWMENU",
                             "touch '" + (machine.WorkDir() / "ran").string() + "'");
    const pc::testing::ScopedPath path(bin);
    EXPECT_EQ(pc::DosExec("C:\\COMMAND.COM", "/C SHOWMENU"), pc::dos_error::kFileNotFound);
    EXPECT_FALSE(std::filesystem::exists(machine.WorkDir() / "ran"));
    EXPECT_EQ(machine.Suspensions(), 0);
}

TEST(DosExec, AnyOtherProgramIsNotFound) {
    pc::headless::Machine machine;
    // The interpreter is known only by its full DOS path, so neither the bare name nor the host
    // shell's own path will do. The name is checked before the front end is suspended.
    for (const char* program : {"C:\\SHOWMENU.EXE", "COMMAND.COM", "/bin/sh", ""}) {
        EXPECT_EQ(pc::DosExec(program, "/C SHOWMENU"), pc::dos_error::kFileNotFound) << program;
    }
    EXPECT_EQ(machine.Suspensions(), 0);
}

}  // namespace
