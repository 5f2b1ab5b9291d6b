// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/host_program_test_support.h"
#include "platform/headless/headless.h"
#include "platform/headless/host_files.h"
#include "platform/pc/machine.h"

namespace {

namespace fs = std::filesystem;
using pc::OpenMode;
namespace err = pc::dos_error;

using pc::headless::FileBytes;
using pc::headless::PutFile;

// Exercises the DOS file services against real host files: open, create, read, write, seek,
// delete, find and update, along with the printer handle. A test builds its own headless machine
// first, because the relative names given to the DOS calls and to the host file helpers both
// resolve in that machine's working folder. The DOS call then runs, and the outcome is checked
// twice: by its DOS error code and by what the host file system holds afterwards. Directory
// listings are sorted before comparison, since the host gives entries in no fixed order. The last
// test swaps in a recording front end to check when file opens and updates call it.
std::vector<std::string> Entries(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DosFiles, NamesMatchWithoutRegardToCaseAndNewFilesKeepTheProgramsSpelling) {
    pc::headless::Machine machine;
    PutFile("Kalmo.Dat", "abc");
    uint16_t handle = 0;
    // The host entry is spelled as in the last of these names, so the first two are found only if
    // case is folded.
    for (const char* name : {"KALMO.DAT", "kalmo.dat", "Kalmo.Dat"}) {
        ASSERT_EQ(pc::DosOpen(name, OpenMode::Read, handle), 0) << name;
        char buffer[3];
        uint16_t done = 0;
        EXPECT_EQ(pc::DosRead(handle, buffer, 3, done), 0);
        EXPECT_EQ(std::string(buffer, done), "abc") << name;
        EXPECT_EQ(pc::DosClose(handle), 0);
    }
    // Creating under another spelling cuts the existing file; no second file appears.
    ASSERT_EQ(pc::DosCreate("KALMO.DAT", 0, handle), 0);
    EXPECT_EQ(pc::DosClose(handle), 0);
    ASSERT_EQ(pc::DosCreate("New.Scr", 0, handle), 0);
    EXPECT_EQ(pc::DosClose(handle), 0);
    // The create under KALMO.DAT must leave the host spelling Kalmo.Dat in place, while New.Scr,
    // which had no match, takes the spelling it was created with.
    EXPECT_EQ(Entries(machine.WorkDir()), (std::vector<std::string>{"Kalmo.Dat", "New.Scr"}));
    EXPECT_EQ(fs::file_size("Kalmo.Dat"), 0u);
}

TEST(DosFiles, NamesThatAreNotPlainEntriesOfTheWorkingDirectoryAreRefused) {
    pc::headless::Machine machine;
    fs::create_directory("sub");
    // The last name needs its explicit length: built from the bare literal it would end at the
    // zero byte and become "A", a plain name that may well be accepted.
    const std::string names[] = {"",       ".",         "..",     "../escape",           "sub/x",
                                 "/tmp/x", "C:\\X.DAT", "SUB\\X", std::string("A\0B", 3)};
    for (const std::string& name : names) {
        uint16_t handle = 0;
        pc::FindResult found{};
        EXPECT_EQ(pc::DosCreate(name, 0, handle), err::kPathNotFound) << name;
        EXPECT_EQ(pc::DosOpen(name, OpenMode::ReadWrite, handle), err::kPathNotFound) << name;
        EXPECT_EQ(pc::DosDelete(name), err::kPathNotFound) << name;
        EXPECT_EQ(pc::DosBeginUpdate(name, handle), err::kPathNotFound) << name;
        EXPECT_EQ(pc::DosFindFirst(name, 0x16, found), err::kPathNotFound) << name;
    }
    // A refusal must also leave nothing behind, so the folder made above is still the sole entry,
    // and it stays empty although sub/x was tried.
    EXPECT_EQ(Entries(machine.WorkDir()), std::vector<std::string>{"sub"});
    EXPECT_TRUE(fs::is_empty("sub"));
}

TEST(DosFiles, MissingFilesAndDirectoriesGiveDosErrors) {
    pc::headless::Machine machine;
    // A directory with a file's name. The calls below spell it in lower case, so the error must be
    // access denied, which shows that the entry was matched and then turned down, and not file not
    // found.
    fs::create_directory("KALMO.DAT");
    uint16_t handle = 0;
    EXPECT_EQ(pc::DosOpen("NONE.DAT", OpenMode::ReadWrite, handle), err::kFileNotFound);
    EXPECT_EQ(pc::DosDelete("NONE.DAT"), err::kFileNotFound);
    EXPECT_EQ(pc::DosOpen("kalmo.dat", OpenMode::ReadWrite, handle), err::kAccessDenied);
    EXPECT_EQ(pc::DosCreate("kalmo.dat", 0, handle), err::kAccessDenied);
    EXPECT_EQ(pc::DosDelete("kalmo.dat"), err::kAccessDenied);
    EXPECT_EQ(pc::DosBeginUpdate("kalmo.dat", handle), err::kAccessDenied);
    EXPECT_EQ(Entries(machine.WorkDir()), std::vector<std::string>{"KALMO.DAT"});
    EXPECT_TRUE(fs::is_empty("KALMO.DAT"));
}

TEST(DosFiles, TransfersMoveThePositionAndSeeksSetIt) {
    pc::headless::Machine machine;
    uint16_t handle = 0;
    ASSERT_EQ(pc::DosCreate("DATA.BIN", 0, handle), 0);
    uint16_t done = 0;
    uint32_t position = 0;
    EXPECT_EQ(pc::DosWrite(handle, "0123456789", 10, done), 0);
    EXPECT_EQ(done, 10);
    // The second argument is the origin: 0 counts from the start, 1 from the current position, 2
    // from the end. The resulting absolute position comes back in the last argument.
    EXPECT_EQ(pc::DosSeek(handle, 0, 3, position), 0);
    EXPECT_EQ(position, 3u);
    char buffer[8] = "-------";
    EXPECT_EQ(pc::DosRead(handle, buffer, 4, done), 0);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    // The read of 4 bytes from 3 left the position at 7, so two back is 5.
    EXPECT_EQ(pc::DosSeek(handle, 1, -2, position), 0);
    EXPECT_EQ(position, 5u);
    // One before the end of 10 bytes is 9. A single byte is left, so the next read of 8 gives 1
    // and the one after it gives 0, both without an error.
    EXPECT_EQ(pc::DosSeek(handle, 2, -1, position), 0);
    EXPECT_EQ(position, 9u);
    // A short read at the end tells how many bytes came.
    EXPECT_EQ(pc::DosRead(handle, buffer, 8, done), 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pc::DosRead(handle, buffer, 8, done), 0);
    EXPECT_EQ(done, 0);
    // A write past the end lengthens the file; a write of nothing cuts it at the position.
    EXPECT_EQ(pc::DosSeek(handle, 0, 14, position), 0);
    EXPECT_EQ(pc::DosWrite(handle, "E", 1, done), 0);
    EXPECT_EQ(FileBytes("DATA.BIN"), std::string("0123456789\0\0\0\0E", 15));
    EXPECT_EQ(pc::DosSeek(handle, 0, 4, position), 0);
    // No data is looked at when the count is 0, so a null pointer will do.
    EXPECT_EQ(pc::DosWrite(handle, nullptr, 0, done), 0);
    EXPECT_EQ(FileBytes("DATA.BIN"), "0123");
    EXPECT_EQ(pc::DosSeek(handle, 3, 0, position), err::kInvalidFunction);
    EXPECT_EQ(pc::DosClose(handle), 0);
}

TEST(DosFiles, OnlyOpenFileHandlesTransfer) {
    pc::headless::Machine machine;
    uint16_t handle = 0;
    ASSERT_EQ(pc::DosCreate("A", 0, handle), 0);
    ASSERT_EQ(pc::DosClose(handle), 0);
    char byte = 0;
    uint16_t done = 0;
    uint32_t position = 0;
    // Covers low numbers that are not open files, a number that was valid until its close, 19 as
    // the last one a table of twenty has room for, and one far outside the table.
    for (uint16_t bad : {uint16_t{0}, uint16_t{1}, uint16_t{2}, uint16_t{3}, handle, uint16_t{19},
                         uint16_t{999}}) {
        EXPECT_EQ(pc::DosRead(bad, &byte, 1, done), err::kInvalidHandle) << bad;
        EXPECT_EQ(pc::DosWrite(bad, &byte, 1, done), err::kInvalidHandle) << bad;
        EXPECT_EQ(pc::DosSeek(bad, 0, 0, position), err::kInvalidHandle) << bad;
        EXPECT_EQ(pc::DosClose(bad), err::kInvalidHandle) << bad;
    }
    // A write-only open cannot read, a read-only open cannot write.
    ASSERT_EQ(pc::DosOpen("A", OpenMode::Write, handle), 0);
    // Just the failure is pinned down here, not which error code is given.
    EXPECT_NE(pc::DosRead(handle, &byte, 1, done), 0);
    EXPECT_EQ(pc::DosClose(handle), 0);
    ASSERT_EQ(pc::DosOpen("A", OpenMode::Read, handle), 0);
    EXPECT_NE(pc::DosWrite(handle, &byte, 1, done), 0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(pc::DosClose(handle), 0);
}

TEST(DosFiles, HandlesRunOutAtTwentyAndAreReusedLowestFirst) {
    pc::headless::Machine machine;
    std::vector<uint16_t> handles;
    uint16_t handle = 0;
    // The name's number is the count of handles so far, so F0 to F14 succeed and the failing
    // create is the one for F15.
    while (pc::DosCreate("F" + std::to_string(handles.size()), 0, handle) == 0)
        handles.push_back(handle);
    // Of twenty handles the first five are taken by the standard devices, which leaves 5 to 19 for
    // files.
    EXPECT_EQ(handles.size(), 15u);
    EXPECT_EQ(handles.front(), 5);
    EXPECT_EQ(pc::DosOpen("F0", OpenMode::Read, handle), err::kTooManyOpenFiles);
    // A create that finds no free handle neither makes a file nor cuts one.
    EXPECT_FALSE(fs::exists("F15"));
    PutFile("KEPT", "data");
    EXPECT_EQ(pc::DosCreate("KEPT", 0, handle), err::kTooManyOpenFiles);
    EXPECT_EQ(FileBytes("KEPT"), "data");
    // All the others are still in use, so the next open can succeed only by getting this number
    // back.
    EXPECT_EQ(pc::DosClose(handles[3]), 0);
    EXPECT_EQ(pc::DosOpen("F0", OpenMode::Read, handle), 0);
    EXPECT_EQ(handle, handles[3]);
    // The reopened F0 has the number in handles[3], so this loop closes it too; a separate close
    // of `handle` would make one of the two fail.
    for (uint16_t h : handles) EXPECT_EQ(pc::DosClose(h), 0);
}

TEST(DosFiles, DeleteFindsTheFileWhateverItsSpelling) {
    pc::headless::Machine machine;
    PutFile("Kalmo.Scr", "old");
    EXPECT_EQ(pc::DosDelete("KALMO.SCR"), 0);
    EXPECT_TRUE(fs::is_empty(machine.WorkDir()));
}

TEST(DosFiles, FindFirstMatchesWildcardsAndAttributes) {
    pc::headless::Machine machine;
    PutFile("KALMO.DAT", "12345");
    PutFile("readme", "");
    PutFile(".hidden", "");
    fs::create_directory("DIR.D");
    PutFile("LOCKED.TXT", "");
    // Taking away the owner's write permission is what makes the file read-only in DOS terms: 0x20
    // for archive plus 0x01 gives the 0x21 expected below.
    fs::permissions("LOCKED.TXT", fs::perms::owner_read | fs::perms::group_read);
    // `attributes` is the search mask and `foundAttributes` what the entry reports. Directories
    // and hidden files turn up only when the mask asks for them: DIR.D is missed with 0 and found
    // with 0x10, and the dot file needs 0x02 and reports 0x20 + 0x02 = 0x22. Plain and read-only
    // files are found with a mask of 0.
    struct Case {
        const char* pattern;
        uint8_t attributes;
        const char* name;  // nullptr: nothing found
        uint8_t foundAttributes;
    } const cases[] = {
        {"kalmo.dat", 0, "KALMO.DAT", 0x20},
        {"K?LMO.*", 0, "KALMO.DAT", 0x20},
        {"*.DAT", 0, "KALMO.DAT", 0x20},
        {"*.*", 0, "KALMO.DAT", 0x20},
        {"README", 0, "readme", 0x20},
        {"locked.txt", 0, "LOCKED.TXT", 0x21},
        {"DIR.D", 0, nullptr, 0},
        {"DIR.D", 0x10, "DIR.D", 0x10},
        {".HIDDEN", 0, nullptr, 0},
        {".HIDDEN", 0x02, ".hidden", 0x22},
        {"*.EXE", 0x16, nullptr, 0},
        {"KALMO.DA", 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        pc::FindResult found{};
        const uint16_t error = pc::DosFindFirst(c.pattern, c.attributes, found);
        if (c.name == nullptr) {
            // A search without a match ends in a different code from an open or delete of a
            // missing file, which gives kFileNotFound.
            EXPECT_EQ(error, err::kNoMoreFiles) << c.pattern;
            continue;
        }
        ASSERT_EQ(error, 0) << c.pattern;
        EXPECT_EQ(found.name, c.name) << c.pattern;
        EXPECT_EQ(found.attributes, c.foundAttributes) << c.pattern;
    }
    pc::FindResult found{};
    ASSERT_EQ(pc::DosFindFirst("KALMO.DAT", 0, found), 0);
    EXPECT_EQ(found.size, 5u);
}

TEST(DosFiles, ACreatedReadOnlyFileIsStillWrittenThroughItsHandle) {
    pc::headless::Machine machine;
    uint16_t handle = 0;
    // Attribute 0x01 asks for a read-only file. It must bind later opens but not this handle, or a
    // program could never fill the file it has just made.
    ASSERT_EQ(pc::DosCreate("RO.DAT", 0x01, handle), 0);
    uint16_t done = 0;
    EXPECT_EQ(pc::DosWrite(handle, "ab", 2, done), 0);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(pc::DosClose(handle), 0);
    EXPECT_EQ(FileBytes("RO.DAT"), "ab");
    // The host file itself has lost its owner write permission.
    EXPECT_EQ(fs::status("RO.DAT").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST(DosFiles, ThePrinterHandleWritesToThePrinter) {
    pc::headless::Machine machine;
    const auto bin = machine.WorkDir() / "bin";
    pc::testing::WriteScript(bin / "lp",
                             "cat > '" + (machine.WorkDir() / "printed").string() + "'");
    uint16_t done = 0;
    {
        const pc::testing::ScopedPath path(bin);
        EXPECT_EQ(pc::DosWrite(pc::kStdPrn, "page\r\n", 6, done), 0);
        EXPECT_EQ(done, 6);
        EXPECT_TRUE(pc::DosPrinterOutput(12));  // the form feed ends the job
    }
    // The form feed is sent as part of the job before the pipe is closed, hence the final \f. The
    // call then waits for the script to end, so the file is complete by now.
    EXPECT_EQ(FileBytes(machine.WorkDir() / "printed"), "page\r\n\f");
    const pc::testing::ScopedPath nowhere(machine.WorkDir() / "empty");
    // The earlier job is over, so this byte has to start a new spooler and finds no lp on the
    // path. Had that job still been open, the byte would have gone down its pipe without a look at
    // PATH.
    EXPECT_EQ(pc::DosWrite(pc::kStdPrn, "x", 1, done), err::kWriteFault);
    EXPECT_EQ(done, 0);
}

// A full disk: the file-size limit stands in for it. The write stops at the
// limit and reports fewer bytes done, without an error; the process lives on.
TEST(DosFiles, AFullDiskGivesAShortWriteAndNoError) {
    pc::headless::Machine machine;
    // The hard limit is lowered too, and an unprivileged process cannot raise it again, so this
    // runs in a child and the other tests keep their limits. The result numbers 10 to 13 tell
    // which step failed.
    const int result = pc::headless::RunInChild([] {
        // By default this signal ends a process that writes past the limit; ignored, it lets the
        // write fail with an error number instead.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        uint16_t handle = 0;
        if (pc::DosCreate("FULL.DAT", 0, handle) != 0) return 10;
        const std::string block(1500, 'x');
        uint16_t done = 0;
        // 1000 of the 1500 bytes fit. The next write starts right at the limit, so it reports 0
        // done, still with no error.
        if (pc::DosWrite(handle, block.data(), 1500, done) != 0 || done != 1000) return 11;
        if (pc::DosWrite(handle, block.data(), 10, done) != 0 || done != 0) return 12;
        return pc::DosClose(handle) == 0 ? 0 : 13;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(fs::file_size("FULL.DAT"), 1000u);
}

// A front end that keeps the files where other copies of the program change
// them too (the browser's storage, shared by a page's tabs): it brings the
// stored file in when it is opened or an update begins, and may fail to keep
// what an update wrote.
class SharedStorageFrontEnd final : public pc::FrontEnd {
public:
    std::string stored;  // what it brings in; empty for no stored file
    // The answer to the end of an update; false stands for a store that could not keep the file.
    bool keeps = true;
    // The notifications in the order they came, compared as a whole at the end of the test.
    std::vector<std::string> calls;

    // Has to be called before the file is looked up, since it may be what creates it in the
    // working folder.
    void FileOpens(std::string_view dosName) override {
        calls.push_back("opens " + std::string(dosName));
        if (!stored.empty()) PutFile(std::string(dosName), stored);
    }
    void FileUpdateBegins(std::string_view dosName) override {
        calls.push_back("begins " + std::string(dosName));
        if (!stored.empty()) PutFile(std::string(dosName), stored);
    }
    // Answers with `keeps` whether or not anything was written; DosEndUpdate must heed a false
    // answer only for a written update.
    bool FileUpdateEnds(std::string_view dosName, bool written) override {
        calls.push_back("ends " + std::string(dosName) + (written ? " written" : " as it was"));
        return keeps;
    }
    uint32_t Ticks() override { return 0; }
    pc::HostDate Today() override { return {2004, 3, 7, 0}; }
    void PumpInput() override {}
    void DropHeldKeys() override {}
    void Idle(pc::Wait) override {}
    void Present() override {}
    void Beep() override {}
    void Suspend() override {}
    void Resume() override {}
    [[noreturn]] void Exit(int code) override { std::exit(code); }
};

// Makes a single read, so content beyond 64 bytes would be left out.
std::string ReadAll(uint16_t handle) {
    char buffer[64];
    uint16_t done = 0;
    pc::DosRead(handle, buffer, sizeof buffer, done);
    return std::string(buffer, done);
}

TEST(DosFiles, OpensAndUpdatesReadWhatTheFrontEndBringsInAndFailWhereItIsNotKept) {
    pc::headless::Machine machine;  // the working folder
    SharedStorageFrontEnd storage;
    // From here on the DOS calls notify `storage` in place of the machine.
    pc::PowerOn(storage, pc::Adapter::Colour);
    uint16_t handle = 0;

    storage.stored = "from another tab";  // the folder here has no such files yet
    ASSERT_EQ(pc::DosOpen("KALMO.DAT", OpenMode::Read, handle), 0);
    EXPECT_EQ(ReadAll(handle), "from another tab");
    EXPECT_EQ(pc::DosClose(handle), 0);
    ASSERT_EQ(pc::DosBeginUpdate("KALMO.SCR", handle), 0);
    EXPECT_EQ(ReadAll(handle), "from another tab");
    EXPECT_EQ(pc::DosEndUpdate(handle, true), 0);

    storage.keeps = false;
    ASSERT_EQ(pc::DosBeginUpdate("KALMO.SCR", handle), 0);
    EXPECT_EQ(pc::DosEndUpdate(handle, true), err::kWriteFault);  // as a full disk fails it
    ASSERT_EQ(pc::DosBeginUpdate("KALMO.SCR", handle), 0);
    EXPECT_EQ(pc::DosEndUpdate(handle, false), 0);  // nothing was to be kept

    // An update that cannot begin lets go of what the front end took.
    storage.stored.clear();
    EXPECT_EQ(pc::DosBeginUpdate("SUB/X", handle), err::kPathNotFound);
    // Plain opens have no closing notification; each begin is paired with one end.
    EXPECT_EQ(storage.calls,
              (std::vector<std::string>{
                  "opens KALMO.DAT", "begins KALMO.SCR", "ends KALMO.SCR written",
                  "begins KALMO.SCR", "ends KALMO.SCR written", "begins KALMO.SCR",
                  "ends KALMO.SCR as it was", "begins SUB/X", "ends SUB/X as it was"}));
    // `storage` is destroyed before `machine`, so the machine is made the front end again while
    // both still exist.
    pc::PowerOn(machine, pc::Adapter::Colour);
}

}  // namespace
