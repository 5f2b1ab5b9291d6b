// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/document_output.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <utility>

#include "catview/document.h"
#include "catview/viewer_test_support.h"
#include "platform/dos/host_program_test_support.h"
#include "platform/headless/host_files.h"

namespace catview {
namespace {

using pc::headless::FileBytes;
using pc::headless::PutFile;
using testing::ViewerTest;

// Contents entry, colour escapes, a run of blanks, a TAB.
constexpr char kSource[] = "~#IInhalt\n~0CRot~07 und     Luft\n\tTab\n";
// Raw keeps the markers and escapes as text; the line end becomes CR LF.
constexpr char kRaw[] = "~#IInhalt\r\n~0CRot~07 und     Luft\r\n\tTab\r\n";
// Plain drops the contents marker and both colour escapes, but keeps the TAB and gives back all
// five blanks, which are stored as a run.
constexpr char kPlain[] = "Inhalt\r\nRot und     Luft\r\n\tTab\r\n";

class OutputTest : public ViewerTest {
protected:
    // The framework calls this before each test body, so the fixture's own viewer already holds
    // kSource there.
    void SetUp() override { Load(kSource); }
    std::filesystem::path Written() const { return machine.WorkDir() / "PRODUKTE.TXT"; }
    void ExpectRedrawn() {
        // The title has 20 characters, so centring it in 80 columns puts 30 blanks before it.
        EXPECT_EQ(TextRow(0), std::string(30, ' ') + "Produktinformationen");
        EXPECT_EQ(ScreenRow(24).substr(0, 9), " Esc=Ende");
        EXPECT_EQ(TextRow(1), "Inhalt");
    }
};

TEST_F(OutputTest, PrintingSendsEveryLineAsStoredThenAFormFeed) {
    const auto bin = machine.WorkDir() / "bin";
    const auto printed = machine.WorkDir() / "printed";
    // The script named lp copies the print job into a file, where the bytes can be compared. The
    // path must be set before Run starts the job.
    pc::testing::WriteScript(bin / "lp", "cat > '" + printed.string() + "'");
    const pc::testing::ScopedPath path(bin);
    machine.Type("d");
    Run();
    EXPECT_EQ(FileBytes(printed), std::string(kRaw) + "\f");
    EXPECT_EQ(machine.Beeps(), 0);
    ExpectRedrawn();
}

TEST(Output, APrinterThatIsNotReadyBeepsOnceAndRedraws) {
    // No spooler at all, or one that refuses the job before or after
    // taking it (no printer, no default destination).
    for (const char* spooler : {"", "exit 1", "cat > /dev/null; exit 1"}) {
        testing::ViewerRun fresh;
        fresh.Load(kSource);
        const auto bin = fresh.machine.WorkDir() / "bin";
        if (*spooler != '\0') pc::testing::WriteScript(bin / "lp", spooler);
        const pc::testing::ScopedPath path(bin);
        fresh.machine.Type("D");
        fresh.Run();
        // PrintDocument tests the records and the form feed in one condition, so a refusal at
        // either point gives one beep, not two.
        EXPECT_EQ(fresh.machine.Beeps(), 1) << spooler;
        EXPECT_EQ(fresh.TextRow(1), "Inhalt") << spooler;
        EXPECT_EQ(fresh.ScreenRow(24).substr(0, 9), " Esc=Ende") << spooler;
    }
}

TEST_F(OutputTest, WritingTheFileTakesTheModeFromTheKey) {
    struct Case {
        pc::Keystroke key;
        std::string text;
    } const cases[] = {
        {pc::KeystrokeForChar('t'), kPlain},
        {pc::KeystrokeForChar('T'), kPlain},
        {pc::CtrlKey('T'), kPlain},
        {pc::AltKey('T'), kRaw},
    };
    for (const Case& c : cases) {
        testing::ViewerRun fresh;
        fresh.Load(kSource);
        // The old content is longer than either expected text, so bytes left over from it would
        // show. Its lower-case name checks that the existing file is the one written, although the
        // document names it in capitals.
        PutFile(fresh.machine.WorkDir() / "produkte.txt", std::string(500, 'x'));
        fresh.Run({c.key});
        EXPECT_EQ(FileBytes(fresh.machine.WorkDir() / "produkte.txt"), c.text);
        EXPECT_EQ(fresh.machine.Beeps(), 0);
    }
}

TEST_F(OutputTest, WritingANewFileRedrawsTheScreen) {
    machine.Type("t");
    Run();
    EXPECT_EQ(FileBytes(Written()), kPlain);
    ExpectRedrawn();
}

TEST_F(OutputTest, AFileThatCannotBeCreatedBeeps) {
    // A directory that already has the output name makes the create fail, so WriteDocument beeps
    // and returns before it sends a record.
    std::filesystem::create_directory(Written());
    machine.Type("t");
    Run();
    EXPECT_EQ(machine.Beeps(), 1);
    ExpectRedrawn();
}

TEST_F(OutputTest, AFailingWriteBeepsAndKeepsWhatWasWritten) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing beyond the file size limit raises SIGXFSZ, whose default action ends the process.
    // While it is ignored, the write fails or comes back short, as on a full disk.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 20;  // the disk is full after 20 bytes
    setrlimit(RLIMIT_FSIZE, &small);
    machine.Type("t");
    Run();
    // Only the soft limit was lowered, so it can be raised again. This comes before the checks so
    // that nothing after Run is held to 20 bytes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(machine.Beeps(), 1);
    // The 32 bytes of kPlain fit in one batch, so they go out in the last write of SendRecords,
    // and the first 20 of them stay in the file.
    EXPECT_EQ(FileBytes(Written()), std::string(kPlain).substr(0, 20));
    ExpectRedrawn();
}

// Some 290 KB in many writes: lines of runs and escapes, and in the middle
// two lines in a row that decode to more than one write takes.
std::string LongStoredDocument(uint16_t& lineCount) {
    std::string stored;
    // The counter is the caller's variable, so it holds 4000 when the loop ends.
    for (lineCount = 0; lineCount < 4000; ++lineCount) {
        if (lineCount == 1500 || lineCount == 1501) {
            // A run count of 0 stands for 256, so such a line decodes to 300 * 256 = 76800
            // characters, at least two full batches of 32768. The explicit length 3 is needed
            // because the string would otherwise end at the zero byte.
            for (int i = 0; i < 300; ++i) stored += std::string("\xFF\x00x", 3);
        } else {
            // The two runs are four blanks and eleven dashes.
            stored +=
                "Zeile " + std::to_string(lineCount) + ": ~0AKalmo~07\xFF\x04 Reihe\t\xFF\x0B-.";
        }
        stored += '\r';
    }
    return stored;
}

// What the file holds when every record is written.
std::string Records(ExpandMode mode) {
    std::string records, line;
    size_t position = 0;
    for (uint32_t n = 0; n < Document().lineCount; ++n) {
        // The decoded line still has its CR, so only the LF is added. Each line is decoded on its
        // own here, without batches, so the result does not depend on where SendRecords splits its
        // writes.
        position = ExpandLine(position, mode, line);
        records += line + "\n";
    }
    return records;
}

TEST(Output, ALongDocumentIsWrittenWholeThroughManyWrites) {
    uint16_t lineCount = 0;
    const std::string stored = LongStoredDocument(lineCount);
    for (const auto& [key, mode] : {std::pair{pc::KeystrokeForChar('t'), ExpandMode::plain},
                                    std::pair{pc::AltKey('T'), ExpandMode::raw}}) {
        testing::ViewerRun fresh;
        fresh.LoadStored(stored, lineCount);
        // Records walks the document in use, so the stored text must be loaded first.
        const std::string records = Records(mode);
        // More than 290000 bytes make at least eight full batches, so the remainder is moved to
        // the front of the buffer many times.
        ASSERT_GT(records.size(), 290000u);
        fresh.Run({key});
        // A failed EXPECT_TRUE reports only the condition, where EXPECT_EQ would print both long
        // strings.
        EXPECT_TRUE(FileBytes(fresh.machine.WorkDir() / "PRODUKTE.TXT") == records);
        EXPECT_EQ(fresh.machine.Beeps(), 0);
    }
}

TEST(Output, ADiskThatFillsUpAfterManyWritesBeepsAndKeepsWhatFitted) {
    uint16_t lineCount = 0;
    const std::string stored = LongStoredDocument(lineCount);
    testing::ViewerRun fresh;
    fresh.LoadStored(stored, lineCount);
    const std::string records = Records(ExpandMode::plain);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Three batches take 98304 bytes, so the limit falls 1696 bytes into the fourth.
    small.rlim_cur = 100000;
    setrlimit(RLIMIT_FSIZE, &small);
    fresh.machine.Type("t");
    fresh.Run();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(fresh.machine.Beeps(), 1);
    EXPECT_TRUE(FileBytes(fresh.machine.WorkDir() / "PRODUKTE.TXT") == records.substr(0, 100000));
    EXPECT_EQ(fresh.TextRow(1), "Zeile 0: Kalmo    Reihe -----------.");
}

}  // namespace
}  // namespace catview
