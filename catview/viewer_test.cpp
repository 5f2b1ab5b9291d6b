// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catview/viewer_test_support.h"
#include "platform/dos/dos.h"
#include "platform/dos/host_program_test_support.h"

namespace catview {
namespace {

using testing::NumberedLines;
using testing::ViewerTest;

// Runs the complete viewer with scripted keys on a headless machine and checks the screen it
// leaves. A run without Esc ends when the script is used up, so the screen shows the state after
// the last key. The status number is the top line counted from 1 and serves as the main evidence
// of movement; attributes show which colour was in force when a row was drawn. Tables build a new
// ViewerRun for each case, so no case inherits the keys or screen of another, and a document must
// be loaded before Run.
constexpr char kStatus[] =
    " Esc=Ende,I)nhalt,M)en\x81,S)uche,W)eiter,D)rucke,T=PRODUKTE.TXTschreiben,Zle:0001 ";

TEST_F(ViewerTest, StartsWithTitleTwentyThreeTextRowsAndTheStatusRow) {
    Load(NumberedLines(40));
    // No key is pressed, so the viewer is still waiting in its key loop when the run ends; only
    // Esc exits.
    EXPECT_FALSE(Run().exited);
    EXPECT_EQ(ScreenRow(0), std::string(30, ' ') + "Produktinformationen" + std::string(30, ' '));
    EXPECT_EQ(TextRow(1), "Zeile 0001");
    EXPECT_EQ(TextRow(23), "Zeile 0023");
    // The expected row has 80 characters: the 79 of the status text and the blank that was painted
    // before it.
    EXPECT_EQ(ScreenRow(24), kStatus);
    // The left edge, middle and right edge stand for the whole width: title and status row in the
    // frame attribute, text in the start attribute.
    for (int column : {0, 40, 79}) {
        EXPECT_EQ(Attr(column, 0), 0x1F);
        EXPECT_EQ(Attr(column, 24), 0x1F);
        EXPECT_EQ(Attr(column, 12), 0x70);
    }
    EXPECT_EQ(machine.Cursor().row, 24);
    EXPECT_EQ(machine.Cursor().column, 0);
}

TEST(Viewer, AMonochromeAdapterGetsThePageInItsOwnVideoMemory) {
    // The adapter is chosen when the machine is built, so this test cannot use the fixture.
    // Without the fixture's helpers rows and columns count from 1: Row(2) is the first text row
    // and AttrAt(1, 1) the title's first cell.
    pc::headless::Machine machine({.adapter = pc::Adapter::Monochrome});
    testing::LoadedDocument doc(testing::EncodedBlock("einfarbig\n"));
    machine.Run(RunCatview);
    EXPECT_EQ(pc::DisplaySegment(), pc::kMonoVideoSegment);
    EXPECT_EQ(machine.Row(2).substr(0, 9), "einfarbig");
    EXPECT_EQ(machine.AttrAt(1, 1), 0x1F);
}

TEST(Viewer, ScrollKeysMoveTheTopLineWithinTheDocument) {
    struct Case {
        std::vector<pc::Keystroke> keys;
        std::string status;
    } const cases[] = {
        {{pc::keys::Down}, "0002"},
        {{pc::keys::Down, pc::keys::Up, pc::keys::Up}, "0001"},
        {{pc::keys::PgDn}, "0023"},  // one line of the old page stays
        {{pc::keys::PgDn, pc::keys::PgDn, pc::keys::PgUp}, "0023"},
        {{pc::keys::PgDn, pc::keys::PgUp, pc::keys::PgUp}, "0001"},
        {{pc::keys::End}, "0330"},
        {{pc::keys::End, pc::keys::Down}, "0330"},
        {{pc::keys::End, pc::keys::PgDn}, "0330"},
        {{pc::keys::End, pc::keys::Home}, "0001"},
        {{pc::KeystrokeForChar('x'), pc::FunctionKey(11), pc::ShiftFunctionKey(1)}, "0001"},
    };
    for (const Case& c : cases) {
        testing::ViewerRun fresh;
        fresh.Load(NumberedLines(352));
        fresh.Run(c.keys);
        EXPECT_EQ(fresh.StatusNumber(), c.status);
        // Line n of the document reads "Zeile" and n in four digits, so the status number also
        // gives the text expected in the first row.
        EXPECT_EQ(fresh.TextRow(1), "Zeile " + c.status);
    }
}

TEST(Viewer, OnlyKeysThatActDrawThePageAgain) {
    // One page exactly, whose last line leaves red in force: a page drawn
    // again starts in red, the first drawing in the start attribute.
    const std::string source = NumberedLines(22) + "~0Cletzte\n";
    struct Case {
        pc::Keystroke key;
        uint8_t firstRow;
    } const cases[] = {
        {pc::keys::Up, 0x70},           {pc::keys::Down, 0x70},
        {pc::keys::PgDn, 0x70},         {pc::KeystrokeForChar('x'), 0x70},
        {pc::FunctionKey(11), 0x70},    {pc::ShiftFunctionKey(1), 0x70},
        {pc::CtrlFunctionKey(2), 0x70}, {pc::keys::PgUp, 0x0C},
        {pc::keys::End, 0x0C},          {pc::keys::Left, 0x0C},
        {pc::FunctionKey(1), 0x0C},     {pc::KeystrokeForChar('i'), 0x0C},
    };
    for (const Case& c : cases) {
        testing::ViewerRun fresh;
        fresh.Load(source);
        fresh.Run({c.key});
        EXPECT_EQ(fresh.Attr(0, 1), c.firstRow)
            << int{c.key.scanCode} << "/" << int{c.key.character};
    }
}

TEST_F(ViewerTest, EndShowsTheLastFullPage) {
    Load(NumberedLines(352));
    machine.Press(pc::keys::End);
    Run();
    EXPECT_EQ(TextRow(1), "Zeile 0330");
    EXPECT_EQ(TextRow(23), "Zeile 0352");
    EXPECT_EQ(StatusNumber(), "0330");
}

// Three lines make LastTop() 3 - 23 = -20. Down, PgDn and End each compare against it before they
// change the top line, so it stays at 0 and is not wrapped into a large unsigned number.
TEST_F(ViewerTest, ADocumentShorterThanAPageDoesNotScroll) {
    Load("eins\n~0Azwei\ndrei\n");
    machine.Press(pc::keys::Down).Press(pc::keys::PgDn).Press(pc::keys::End);
    Run();
    EXPECT_EQ(StatusNumber(), "0001");
    EXPECT_EQ(TextRow(1), "eins");
    EXPECT_EQ(TextRow(3), "drei");
    EXPECT_EQ(TextRow(4), "");
    // The rows after the end are blank in the attribute the last line left.
    EXPECT_EQ(Attr(0, 4), 0x0A);
    EXPECT_EQ(Attr(79, 23), 0x0A);
}

TEST(Viewer, HorizontalScrollMovesBy8Between0And176) {
    // Each column of 8 starts with its own letter: A at 0, B at 8, ...
    std::string wide;
    // Makes a line of 32 * 8 = 256 characters, so there is text at every scroll position. After 22
    // steps the view starts at column 176, where the letter with index 22, W, stands; 30 presses
    // get no further.
    for (int i = 0; i < 32; ++i) wide += static_cast<char>('A' + i % 26) + std::string(7, '.');
    std::string source;
    for (int n = 0; n < 60; ++n) source += wide + "\n";
    // Home resets the column as well as the line, while End keeps the column. With 60 lines End
    // goes to 60 - 23 = 37, shown as 0038.
    struct Case {
        std::vector<pc::Keystroke> keys;
        std::string row1, status;
    } const cases[] = {
        {{pc::keys::Right}, "B.......C", "0001"},
        {{pc::keys::Right, pc::keys::Right, pc::keys::Left}, "B.......C", "0001"},
        {{pc::keys::Right, pc::keys::Left, pc::keys::Left}, "A.......B", "0001"},
        {std::vector<pc::Keystroke>(22, pc::keys::Right), "W.......X", "0001"},
        {std::vector<pc::Keystroke>(30, pc::keys::Right), "W.......X", "0001"},
        {{pc::keys::Right, pc::keys::PgDn, pc::keys::Home}, "A.......B", "0001"},
        {{pc::keys::Right, pc::keys::PgDn, pc::keys::End}, "B.......C", "0038"},
    };
    for (const Case& c : cases) {
        testing::ViewerRun fresh;
        fresh.Load(source);
        fresh.Run(c.keys);
        EXPECT_EQ(fresh.ScreenRow(1).substr(0, 9), c.row1);
        EXPECT_EQ(fresh.StatusNumber(), c.status);
    }
}

TEST_F(ViewerTest, AtColumn176TheRowEndsWithTheLineBuffer) {
    // The bar stands in column 250. Scrolled by 176, it appears after 250 - 176 = 74 dashes, and
    // the rest of the row must be blank.
    Load(std::string(250, '-') + "|\n");
    machine.Press(pc::keys::Right, 22);
    Run();
    EXPECT_EQ(TextRow(1), std::string(74, '-') + "|");
}

TEST(Viewer, FunctionKeysJumpToTheirMarkersAtALineStart) {
    // Three lines carry the marker for F3, and only the one at index 120 may win: the one at 50 is
    // not at a line start, and the one at 290 comes later. Index 120 shows as 0121. The marker
    // itself is not shown, so the row starts with the text after it.
    std::string source;
    for (int n = 0; n < 300; ++n) {
        if (n == 50) {
            source += "x~#3 mitten in der Zeile\n";
        } else if (n == 120) {
            source += "~#3Ziel von F3\n";
        } else if (n == 200) {
            source += "~#0Ziel von F10\n";
        } else if (n == 290) {
            source += "~#3zweites Ziel von F3\n";
        } else {
            source += "Zeile\n";
        }
    }
    // F3 with Shift or Alt must not jump, since these keys have scan codes outside the range of F1
    // to F9.
    struct Case {
        pc::Keystroke key;
        std::string status, row1;
    } const cases[] = {
        {pc::FunctionKey(3), "0121", "Ziel von F3"}, {pc::FunctionKey(10), "0201", "Ziel von F10"},
        {pc::FunctionKey(1), "0001", "Zeile"},  // no such marker
        {pc::ShiftFunctionKey(3), "0001", "Zeile"},  {pc::AltFunctionKey(3), "0001", "Zeile"},
    };
    for (const Case& c : cases) {
        testing::ViewerRun fresh;
        fresh.Load(source);
        fresh.Run({c.key});
        EXPECT_EQ(fresh.StatusNumber(), c.status);
        EXPECT_EQ(fresh.ScreenRow(1).substr(0, c.row1.size()), c.row1);
    }
}

TEST_F(ViewerTest, AMarkerJumpMayPassTheLastFullPage) {
    Load(NumberedLines(40) + "~#7sieben\n" + NumberedLines(5));
    machine.Press(pc::FunctionKey(7));
    Run();
    EXPECT_EQ(StatusNumber(), "0041");
    EXPECT_EQ(TextRow(1), "sieben");
    EXPECT_EQ(TextRow(7), "");
    machine.Press(pc::keys::Down).Press(pc::keys::PgDn);
    Run();
    // With 46 lines LastTop() is 23, so PgDn can go no further than 0024.
    EXPECT_EQ(StatusNumber(), "0024");
}

TEST_F(ViewerTest, ScrollingBackKeepsTheAttributeThePreviousPageLeft) {
    Load(NumberedLines(30) + "~0Crot bis zum Ende\n" + NumberedLines(30));
    machine.Press(pc::keys::PgDn).Press(pc::keys::PgUp);
    Run();
    EXPECT_EQ(StatusNumber(), "0001");
    EXPECT_EQ(Attr(0, 1), 0x0C);
}

// Returns a value other than the viewer's 3, so the two handlers differ in address and in answer.
uint8_t SystemHandler(uint16_t) { return 0; }

TEST_F(ViewerTest, WhileRunningEveryCriticalErrorFailsTheCall) {
    Load("Seite\n");
    pc::DosSetCriticalErrorHandler(SystemHandler);
    Run();
    // The run ended without Esc, so Exit has not restored the old handler and the viewer's own can
    // still be fetched and called.
    const pc::CriticalErrorHandler installed = pc::DosGetCriticalErrorHandler();
    ASSERT_NE(installed, &SystemHandler);
    EXPECT_EQ(installed(0), 3);
}

TEST_F(ViewerTest, EscEndsWithCode36LeavingThePageBlinkOnAndBorder0) {
    Load("~1E~00~22erste Seite\n");
    // Must be set before the run, because StartUp saves the handler it finds and Exit puts that
    // one back.
    pc::DosSetCriticalErrorHandler(SystemHandler);
    machine.Press(pc::keys::Esc);
    const pc::headless::RunResult result = Run();
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 36);
    EXPECT_TRUE(pc::BlinkEnabled());
    EXPECT_EQ(pc::BorderColour(), 0);
    EXPECT_EQ(pc::DosGetCriticalErrorHandler(), &SystemHandler);
    // Exit does not clear the screen, so the page and the cursor's row are still there after the
    // program has ended.
    EXPECT_EQ(TextRow(1), "erste Seite");
    EXPECT_EQ(machine.Cursor().row, 24);
}

TEST_F(ViewerTest, MStartsTheMenuProgramAndRedrawsAfterIt) {
    Load(NumberedLines(50));
    const auto bin = machine.WorkDir() / "bin";
    // The script stands in for the menu program and leaves a file behind, which proves that it
    // ran.
    pc::testing::WriteScript(bin / "SHOWMENU",
                             "echo menu > '" + (machine.WorkDir() / "menu-ran").string() + "'");
    const pc::testing::ScopedPath path(bin);
    // PgDn comes first so that the status number can show that the position outlives the menu.
    // Alt+M has to act like M, as keys are told apart by scan code.
    machine.Press(pc::keys::PgDn).Press(pc::AltKey('M'));
    Run();
    EXPECT_TRUE(std::filesystem::exists(machine.WorkDir() / "menu-ran"));
    EXPECT_EQ(machine.Suspensions(), 1);
    EXPECT_EQ(StatusNumber(), "0023");
    EXPECT_EQ(TextRow(0), std::string(30, ' ') + "Produktinformationen");
}

TEST_F(ViewerTest, AMissingMenuProgramOnlyRedraws) {
    Load(NumberedLines(50));
    // The search path leads to a directory without the program, so the command fails. The viewer
    // ignores that result: no beep, just the page again.
    const pc::testing::ScopedPath path(machine.WorkDir() / "empty");
    machine.Type("m");
    Run();
    EXPECT_EQ(machine.Beeps(), 0);
    EXPECT_EQ(TextRow(1), "Zeile 0001");
}

}  // namespace
}  // namespace catview
