// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/expand_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catview/document_test_support.h"

namespace catview {
namespace {

using testing::LoadedDocument;
using testing::StoredBlock;
using namespace std::string_literals;

TEST(ExpandLine, EachModeKeepsWhatItsUseNeeds) {
    struct Case {
        std::string stored;
        std::string raw, plain, search;
    } const cases[] = {
        {"~0Cred~07 grey\r", "~0Cred~07 grey\r", "red grey\r", "red grey\r"},
        {"\xFF\x04-x\r", "----x\r", "----x\r", "----x\r"},
        {"~#5a\tb\r", "~#5a\tb\r", "a\tb\r", "a       b\r"},
        {"a~#Ib\r", "a~#Ib\r", "ab\r", "ab\r"},
        {"~Z~7Z~#X\r", "~Z~7Z~#X\r", "~Z~Z~#X\r", "~Z~Z~#X\r"},
        {"\r", "\r", "\r", "\r"},
        {"no end", "no end\r", "no end\r", "no end\r"},
        {"cut~0", "cut~0\r", "cut~\r", "cut~\r"},
        {"cut\xFF\x07", "cut\xFF\x07\r", "cut\r", "cut\r"},
    };
    std::string out;
    for (const Case& c : cases) {
        LoadedDocument doc(StoredBlock(c.stored, 1));
        ExpandLine(0, ExpandMode::raw, out);
        EXPECT_EQ(out, c.raw) << c.stored;
        ExpandLine(0, ExpandMode::plain, out);
        EXPECT_EQ(out, c.plain) << c.stored;
        ExpandLine(0, ExpandMode::search, out);
        EXPECT_EQ(out, c.search) << c.stored;
    }
}

TEST(ExpandLine, ReturnsThePositionOfTheNextLine) {
    LoadedDocument doc(StoredBlock("a\xFF\x0D-\rb\r", 2));
    std::string out;
    const size_t next = ExpandLine(0, ExpandMode::plain, out);
    EXPECT_EQ(out, std::string("a") + std::string(13, '-') + "\r");
    EXPECT_EQ(ExpandLine(next, ExpandMode::plain, out), 7u);
    EXPECT_EQ(out, "b\r");
}

// Each TAB turned into blanks up to the next column of 8.
std::string TabsToBlanks(const std::string& text) {
    std::string blanks;
    for (char c : text) {
        if (c != '\t') {
            blanks += c;
            continue;
        }
        do blanks += ' ';
        while (blanks.size() % 8 != 0);
    }
    return blanks;
}

// A line with text after it decodes many bytes at once; a line near the
// end of the text piece by piece. Every form of piece, at every place
// within such a stretch of bytes and across its end, decodes as it does
// alone.
TEST(ExpandLine, EveryPieceDecodesAlikeWhereverItStands) {
    struct Case {
        std::string stored;  // the end of a line, its CR included
        std::string raw, plain;
    } const cases[] = {
        {"\xFF\x05-b\r", "-----b\r", "-----b\r"},
        {"\xFF\x0D=\r", std::string(13, '=') + "\r", std::string(13, '=') + "\r"},
        {"\xFF\x00.\r"s, std::string(256, '.') + "\r", std::string(256, '.') + "\r"},
        {"\xFF\x02\tc\r", "\t\tc\r", "\t\tc\r"},
        {"a\tb\t\r", "a\tb\t\r", "a\tb\t\r"},
        {"~0Cx~07y~#5z~#i\r", "~0Cx~07y~#5z~#i\r", "xyz\r"},
        {"~Z~7Z~#X~\t~\r", "~Z~7Z~#X~\t~\r", "~Z~Z~#X~\t~\r"},
        {"~\xFF\x04-\r", "~\xFF\x04-\r", "~\xFF\x04-\r"},
        {"cut~0\r", "cut~0\r", "cut~\r"},
        {"cut\xFF\x07\r", "cut\xFF\x07\r", "cut\r"},
        // A CR after the character 255 of a run does not end the line.
        {"\xFF\x02\xFF\rb\r", "\xFF\xFF\rb\r", "\xFF\xFF\rb\r"},
    };
    const std::string following = std::string(100, 'f') + "\r";
    std::string out;
    for (const Case& c : cases) {
        for (size_t before = 0; before < 70; ++before) {
            const std::string lead(before, 'a');
            for (const std::string& after : {following, ""s}) {
                LoadedDocument doc(StoredBlock(lead + c.stored + after, 2));
                const std::string where = c.stored + " after " + std::to_string(before) +
                                          (after.empty() ? " at the end" : "");
                const size_t next = lead.size() + c.stored.size();
                EXPECT_EQ(ExpandLine(0, ExpandMode::raw, out), next) << where;
                EXPECT_EQ(out, lead + c.raw) << where;
                EXPECT_EQ(ExpandLine(0, ExpandMode::plain, out), next) << where;
                EXPECT_EQ(out, lead + c.plain) << where;
                EXPECT_EQ(ExpandLine(0, ExpandMode::search, out), next) << where;
                EXPECT_EQ(out, TabsToBlanks(lead + c.plain)) << where;
            }
        }
    }
}

TEST(ExpandLine, AnOverlongLineIsCutSoItsRecordFitsOneWrite) {
    // Cut within runs, within a long stretch of characters, and at a TAB,
    // each followed by more of the line and by the next line.
    std::string runs;
    for (int i = 0; i < 255; ++i) runs += "\xFF\x00x"s;  // 65280 characters
    const std::string xy = std::string(65280, 'x') + std::string(250, 'y');
    struct Case {
        std::string stored;
        std::string kept, keptForSearch;
    } const cases[] = {
        {runs + "\xFF\x00x"s + std::string(300, 'y'), std::string(kMaxExpandedLine, 'x'),
         std::string(kMaxExpandedLine, 'x')},
        {runs + std::string(300, 'y') + "~0Cz\xFF\x09z", xy + "yyy", xy + "yyy"},
        {runs + std::string(250, 'y') + "\t\tz~07", xy + "\t\tz", xy + "   "},
    };
    std::string out;
    for (const Case& c : cases) {
        LoadedDocument doc(StoredBlock(c.stored + "\rnext\r", 2));
        for (ExpandMode mode : {ExpandMode::raw, ExpandMode::plain, ExpandMode::search}) {
            const size_t next = ExpandLine(0, mode, out);
            const std::string kept = (mode == ExpandMode::search ? c.keptForSearch : c.kept) + "\r";
            // Where they differ, not all 65534 bytes of both.
            EXPECT_EQ(out.size(), kept.size());
            EXPECT_EQ(
                std::mismatch(out.begin(), out.end(), kept.begin(), kept.end()).first - out.begin(),
                kept.size());
            EXPECT_EQ(next, c.stored.size() + 1);
            ExpandLine(next, mode, out);
            EXPECT_EQ(out, "next\r");
        }
    }
}

}  // namespace
}  // namespace catview
