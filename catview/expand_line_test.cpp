// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/expand_line.h"

#include <gtest/gtest.h>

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

TEST(ExpandLine, AnOverlongLineIsCutSoItsRecordFitsOneWrite) {
    std::string stored;
    for (int i = 0; i < 300; ++i) stored += "\xFF\x00x"s;
    LoadedDocument doc(StoredBlock(stored + "\r", 1));
    std::string out;
    ExpandLine(0, ExpandMode::raw, out);
    EXPECT_EQ(out.size(), kMaxExpandedLine + 1);
    EXPECT_EQ(out.back(), '\r');
}

}  // namespace
}  // namespace catview
