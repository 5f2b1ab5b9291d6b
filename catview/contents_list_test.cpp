// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/contents_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "catview/viewer_test_support.h"

namespace catview {
namespace {

using testing::ViewerTest;

// 30 contents entries "Kapitel 01".. at every fourth line, in colour.
std::string Chapters() {
    std::string source;
    for (int n = 1; n <= 30; ++n) {
        char entry[40];
        std::snprintf(entry, sizeof entry, "~#I~0CKapitel %02d\n", n);
        source += entry;
        source += "Text\nText\nText\n";
    }
    return source;
}

TEST_F(ViewerTest, ContentsListShowsTheSelectedEntryInRow9) {
    Load(Chapters());
    machine.Type("i");
    Run();
    // Entry 0 is in row 9, so rows 1 to 8 would need entries -8 to -1 and stay blank.
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(TextRow(row), "") << row;
    EXPECT_EQ(TextRow(9), "Kapitel 01");
    EXPECT_EQ(TextRow(10), "Kapitel 02");
    EXPECT_EQ(TextRow(24), "Kapitel 16");  // over the status row
    // The first and last columns show that the attribute covers the full width. Row 3 has no entry
    // and still takes the list attribute.
    for (int column : {0, 79}) {
        EXPECT_EQ(Attr(column, 9), 0x70);
        EXPECT_EQ(Attr(column, 10), 0x30);
        EXPECT_EQ(Attr(column, 3), 0x30);
        EXPECT_EQ(Attr(column, 24), 0x30);
    }
    EXPECT_EQ(Attr(0, 0), 0x1F);  // the title stays
}

TEST(Viewer, ContentsKeysMoveTheSelectionWithinTheList) {
    // PgDn moves 22 entries, from 0 to 22, which is "Kapitel 23"; a second one reaches 44 and is
    // held at 29. End and then PgUp gives 29 - 22 = 7, "Kapitel 08".
    struct Case {
        std::vector<pc::Keystroke> keys;
        std::string selected;
    } const cases[] = {
        {{pc::keys::Down}, "Kapitel 02"},
        {{pc::KeystrokeForChar('q'), pc::keys::Space}, "Kapitel 03"},
        {{pc::keys::Up}, "Kapitel 01"},
        {{pc::keys::PgDn}, "Kapitel 23"},
        {{pc::keys::PgDn, pc::keys::PgDn}, "Kapitel 30"},
        {{pc::keys::End, pc::keys::PgUp}, "Kapitel 08"},
        {{pc::keys::End, pc::keys::Home}, "Kapitel 01"},
    };
    for (const Case& c : cases) {
        // The selection outlives a visit to the list, so each case gets a viewer of its own.
        testing::ViewerRun fresh;
        fresh.Load(Chapters());
        fresh.machine.Type("I");
        fresh.Run(c.keys);
        EXPECT_EQ(fresh.TextRow(9), c.selected);
        EXPECT_EQ(fresh.Attr(0, 9), 0x70);
    }
}

TEST_F(ViewerTest, EnterJumpsToTheSelectedEntry) {
    Load(Chapters());
    machine.Type("i").Press(pc::keys::Down, 4).Press(pc::keys::Enter);
    Run();
    EXPECT_EQ(StatusNumber(), "0017");
    EXPECT_EQ(TextRow(1), "Kapitel 05");
    EXPECT_EQ(Attr(0, 1), 0x0C);  // on the page the escapes act again
    EXPECT_EQ(ScreenRow(24).substr(0, 9), " Esc=Ende");
    EXPECT_EQ(Attr(79, 24), 0x1F);
}

TEST(Viewer, TheListKeepsItsSelectionFromOneVisitToTheNext) {
    using testing::Keys;
    // These keys leave both the selection and the top of the page at the fifth entry, so the cases
    // below can tell which of the two a later key moves.
    const std::vector<pc::Keystroke> toFifth = {Keys("i")[0],   pc::keys::Down, pc::keys::Down,
                                                pc::keys::Down, pc::keys::Down, pc::keys::Enter};
    // Down and then Esc moves the selection to entry 5 but leaves topLine alone: the page still
    // starts with "Kapitel 05", and only opening the list again shows "Kapitel 06" in row 9.
    struct Case {
        std::vector<pc::Keystroke> then;
        int row;
        std::string text;
    } const cases[] = {
        {Keys("i"), 9, "Kapitel 05"},
        {{Keys("i")[0], pc::keys::Down, pc::keys::Esc}, 1, "Kapitel 05"},  // Esc leaves the page
        {{Keys("i")[0], pc::keys::Down, pc::keys::Esc, Keys("i")[0]}, 9, "Kapitel 06"},
    };
    for (const Case& c : cases) {
        testing::ViewerRun fresh;
        fresh.Load(Chapters());
        for (const pc::Keystroke& key : toFifth) fresh.machine.Press(key);
        fresh.Run(c.then);
        EXPECT_EQ(fresh.TextRow(c.row), c.text);
    }
}

TEST_F(ViewerTest, LeavingTheListGivesThePageItsAttributeBack) {
    // The second line switches to 0x0A and nothing switches back, so that attribute is current
    // when the list opens. Row 5 lies below the two lines and shows whether it was restored after
    // the list's colours.
    Load("~#IKapitel\n~0Agr\xC3\xBCn bleibt\n");
    machine.Type("i").Press(pc::keys::Esc);
    Run();
    EXPECT_EQ(TextRow(1), "Kapitel");
    EXPECT_EQ(Attr(0, 1), 0x0A);  // in force after the page before the list
    EXPECT_EQ(Attr(0, 5), 0x0A);
}

TEST_F(ViewerTest, WithoutContentsEntriesIOnlyRedrawsThePage) {
    Load(testing::NumberedLines(30));
    machine.Press(pc::keys::Down).Type("i");
    Run();
    EXPECT_EQ(StatusNumber(), "0002");
    EXPECT_EQ(TextRow(9), "Zeile 0010");
    EXPECT_EQ(Attr(0, 9), 0x70);
}

}  // namespace
}  // namespace catview
