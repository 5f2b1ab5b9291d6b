// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catview/viewer_test_support.h"

namespace catview {
namespace {

using testing::ViewerTest;

// 100 lines "Zeile"; a few of them say something else.
std::string Document(const std::vector<std::pair<int, std::string>>& lines) {
    // Line numbers count from 0 and must stay below 100, as the assignment below does not check
    // them.
    std::vector<std::string> all(100, "Zeile");
    for (const auto& [line, text] : lines) all[line] = text;
    std::string source;
    for (const std::string& line : all) source += line + "\n";
    return source;
}

const std::string kDocument = Document({{3, "oben: kalmo"},
                                        {12, "Der KALMO-Stein"},
                                        {13, "\t~0Ckalmo~07 und KaLmO"},
                                        {40, "Kalmo"},
                                        {50, "\xC3\x84rger mit Umlauten"}});

// The cells of a row whose attribute has bit 7 set.
std::string Highlighted(const pc::headless::Machine& machine, int row) {
    // Highlighting flips bit 7, so this works for text whose own attributes leave that bit clear.
    // The machine counts rows and columns from 1, the tests count rows from 0.
    std::string marked;
    for (int column = 1; column <= 80; ++column) {
        if (machine.AttrAt(column, row + 1) & 0x80)
            marked += static_cast<char>(machine.CharAt(column, row + 1));
    }
    return marked;
}

// No Enter is typed, so the screen is checked with the prompt still open.
TEST_F(ViewerTest, SearchPromptTakesTheStatusRow) {
    Load(kDocument);
    machine.Type("S").Type("kal");
    Run();
    // The prompt and the three letters take 11 cells, the fill character 68, and the last cell
    // stays blank: 80 in all.
    EXPECT_EQ(ScreenRow(24), "Suche : kal" + std::string(68, '\xFA') + " ");
    EXPECT_EQ(Attr(10, 24), 0x1F);
    EXPECT_EQ(machine.Cursor().column, 11);
}

TEST_F(ViewerTest, SearchFindsFromTenLinesBelowTheTopAndShowsTheHitInRow5) {
    Load(kDocument);
    machine.Type("s").Type("kalmo\r");
    Run();
    EXPECT_EQ(StatusNumber(), "0009");  // line 12 (from 0) in text row 5
    EXPECT_EQ(TextRow(5), "Der KALMO-Stein");
    EXPECT_EQ(Highlighted(machine, 5), "KALMO");
    EXPECT_EQ(Attr(4, 5), 0x07 ^ 0x80);  // the attribute the first page left
    // Only the first hit of each line, at its screen column.
    EXPECT_EQ(Highlighted(machine, 6), "kalmo");
    // The TAB fills columns 0 to 7, so the word starts at column 8, in the colour its escape set.
    EXPECT_EQ(Attr(8, 6), 0x0C ^ 0x80);
    EXPECT_EQ(machine.Cursor().row, 24);
    EXPECT_EQ(machine.Cursor().column, 0);
    EXPECT_EQ(machine.Beeps(), 0);
}

TEST(Viewer, SearchNextGoesOnSixLinesBelowTheHitAndNeverWraps) {
    struct Case {
        std::string keys;
        std::string status, row5;
        int beeps;
    } const cases[] = {
        {"skalmo\rw", "0037", "Kalmo", 0},   // from line 18 on
        {"skalmo\rw ", "0037", "Kalmo", 1},  // nothing after line 40
        {"skalmo\rw w", "0037", "Kalmo", 2},
    };
    for (const Case& c : cases) {
        testing::ViewerRun fresh;
        fresh.Load(kDocument);
        fresh.machine.Type(c.keys);
        fresh.Run();
        EXPECT_EQ(fresh.StatusNumber(), c.status) << c.keys;
        EXPECT_EQ(Highlighted(fresh.machine, 5), c.row5) << c.keys;
        EXPECT_EQ(fresh.machine.Beeps(), c.beeps) << c.keys;
    }
}

TEST_F(ViewerTest, AHitInTheFirstTenRowsIsOnlyHighlighted) {
    Load(kDocument);
    machine.Type("s").Type("OBEN\r");
    Run();
    EXPECT_EQ(machine.Beeps(), 1);
    EXPECT_EQ(StatusNumber(), "0001");
    EXPECT_EQ(Highlighted(machine, 4), "oben");
}

TEST(Viewer, SearchMatchesAsciiLettersInAnyCaseButUmlautsExactly) {
    struct Case {
        std::string typed;
        std::string status;
        int beeps;
    } const cases[] = {
        {"kALMO-st", "0009", 0}, {"\x84rger", "0001", 1},  // "ä" does not find "Ä"
        {"\x8Erger", "0047", 0}, {"RGER MIT", "0047", 0}, {"nirgends", "0001", 1},
    };
    for (const Case& c : cases) {
        testing::ViewerRun fresh;
        fresh.Load(kDocument);
        fresh.machine.Type("s").Type(c.typed + "\r");
        fresh.Run();
        EXPECT_EQ(fresh.StatusNumber(), c.status) << c.typed;
        EXPECT_EQ(fresh.machine.Beeps(), c.beeps) << c.typed;
    }
}

// The search looks only at lines whose stored bytes hold a character of
// the text; what decoding makes of runs, escapes and tabs must still match.
TEST(Viewer, SearchFindsWhatDecodingMakesOfTheStoredBytes) {
    struct Case {
        std::string line20, typed, status;
        int beeps;
    } const cases[] = {
        {"Ka~0Blmo", "kalmo", "0017", 0},     // an escape inside the word
        {"\xFF\x05x-", "XXXXX-", "0017", 0},  // a run
        {"a\tb", "A       B", "0017", 0},     // a tab's blanks
        {"a\tb", "   ", "0017", 0},           // blanks alone
        {"~Z~7Z~#X", "~z~z~#x", "0017", 0},   // escapes that stand for themselves
        {"Wolke", "wolken", "0001", 1},       // the rarest letter, but no hit
        {"WOLKE ~0Aw", "ke w", "0017", 0},
    };
    for (const Case& c : cases) {
        std::string stored;
        for (int n = 0; n < 40; ++n) stored += (n == 20 ? c.line20 : "Zeile") + "\r";
        testing::ViewerRun fresh;
        fresh.LoadStored(stored, 40);
        fresh.machine.Type("s").Type(c.typed + "\r");
        fresh.Run();
        EXPECT_EQ(fresh.StatusNumber(), c.status) << c.line20 << " / " << c.typed;
        EXPECT_EQ(fresh.machine.Beeps(), c.beeps) << c.line20 << " / " << c.typed;
    }
}

// The second prompt gets a bare Enter, which sets the search length to 0. The page must then be
// drawn again without marks, but with the same top line.
TEST_F(ViewerTest, AnEmptySearchBeepsAndEndsTheHighlighting) {
    Load(kDocument);
    machine.Type("skalmo\rs\r");
    Run();
    EXPECT_EQ(machine.Beeps(), 1);
    EXPECT_EQ(StatusNumber(), "0009");
    EXPECT_EQ(TextRow(5), "Der KALMO-Stein");
    EXPECT_EQ(Highlighted(machine, 5), "");
}

// Down comes first so that the top line is no longer the first one: a beep that also moved the
// page would show.
TEST_F(ViewerTest, WithoutASearchTextNextOnlyBeeps) {
    Load(kDocument);
    machine.Press(pc::keys::Down).Type("w ");
    Run();
    EXPECT_EQ(machine.Beeps(), 2);
    EXPECT_EQ(StatusNumber(), "0002");
}

// The prompt takes 59 characters and beeps for each of the two beyond. The search itself succeeds,
// so both beeps come from typing.
TEST_F(ViewerTest, TheSearchTextHoldsAtMost59Characters) {
    Load(Document({{20, std::string(59, 'x')}}));
    machine.Type("s").Type(std::string(61, 'x') + "\r");
    Run();
    EXPECT_EQ(machine.Beeps(), 2);
    EXPECT_EQ(StatusNumber(), "0017");
    EXPECT_EQ(Highlighted(machine, 5), std::string(59, 'x'));
}

// The word stands in columns 254 to 257, and the line buffer ends at column 255. The search works
// on the whole decoded line and so finds all four letters, but just two of them have cells to
// mark. Scrolling right brings these last columns onto the screen, where the check reads them.
TEST_F(ViewerTest, AHitPastTheLineBufferHighlightsOnlyWhatItHolds) {
    std::string stored;
    for (int n = 0; n < 40; ++n) stored += n == 15 ? std::string(254, '.') + "ziel\r" : "Zeile\r";
    LoadStored(stored, 40);
    machine.Type("sziel\r").Press(pc::keys::Right, 22);
    Run();
    EXPECT_EQ(StatusNumber(), "0012");
    EXPECT_EQ(Highlighted(machine, 5), "zi");
}

}  // namespace
}  // namespace catview
