// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/document.h"

#include <gtest/gtest.h>

#include <string>

#include "catview/document_test_support.h"

namespace catview {
namespace {

using testing::LoadedDocument;
using testing::StoredBlock;

// Checks the header fields, the search for line ends, seeking and the contents table on small
// stored blocks. Each test loads its block into the shared document state, then calls BuildIndex
// where it needs the index. The block object must stay alive until the last check, because the
// document's text only refers to its bytes. Numbered writes each line's number into its text, so
// LineAt can tell from a position alone which line SeekLine found.
std::string Numbered(int lines) {
    std::string text;
    for (int n = 0; n < lines; ++n) text += "line " + std::to_string(n) + "\r";
    return text;
}

// Stops at the first CR of either kind, so it suits only texts without a run of 13.
std::string LineAt(size_t position) {
    const auto text = Document().text;
    std::string line;
    while (position < text.size() && text[position] != '\r')
        line += static_cast<char>(text[position++]);
    return line;
}

TEST(Document, HeaderFieldsComeFromTheBlock) {
    LoadedDocument doc(StoredBlock("a\r", 1));
    EXPECT_EQ(std::string(Document().outputName.begin(), Document().outputName.end()),
              "PRODUKTE.TXT");
    EXPECT_EQ(Document().frameAttr, 0x1F);
    EXPECT_EQ(Document().listAttr, 0x30);
    EXPECT_EQ(Document().selectAttr, 0x70);
    EXPECT_EQ(Document().lineCount, 1);
    EXPECT_EQ(Document().text.size(), 2u);
}

TEST(Document, BlockShorterThanItsHeaderReadsAsEmpty) {
    const std::vector<uint8_t> stub{'A', 'B'};
    LoadDocument(stub);
    EXPECT_EQ(Document().outputName[0], 'A');
    EXPECT_EQ(Document().lineCount, 0);
    EXPECT_TRUE(Document().text.empty());
    BuildIndex();
    EXPECT_EQ(SeekLine(0), 0u);
}

TEST(Document, NextLineEndsAtACrThatIsNoRunCount) {
    // The last case starts at the end of the text, where the search is not entered and the size 2
    // comes back.
    struct Case {
        std::string text;
        size_t from, next;
    } const cases[] = {
        {"ab\rcd\r", 0, 3}, {"ab\rcd\r", 3, 6},
        {"\r\rx\r", 1, 2},  {"a\xFF\x0D-b\rc\r", 0, 6},  // a run of 13 dashes stays inside the line
        {"a\xFF\r", 0, 3},  // a CR after a run start is a count; the text ends
        {"no end", 0, 6},   {"x\r", 2, 2},
    };
    for (const Case& c : cases) {
        LoadedDocument doc(StoredBlock(c.text, 2));
        EXPECT_EQ(NextLine(c.from), c.next) << c.text;
    }
}

TEST(Document, SeekLineJumpsFromTheIndexEntryOfItsBlockOf256) {
    LoadedDocument doc(StoredBlock(Numbered(600), 600));
    BuildIndex();
    // The numbers lie on both sides of the index steps: 255 takes 255 steps from slot 0, 256 none
    // from slot 1, and 599 takes 87 from slot 2.
    for (int n : {0, 1, 255, 256, 300, 511, 512, 599}) {
        EXPECT_EQ(LineAt(SeekLine(static_cast<uint16_t>(n))), "line " + std::to_string(n));
    }
}

TEST(Document, LineCountBeyondTheTextSeeksToItsEnd) {
    LoadedDocument doc(StoredBlock("one\rtwo", 65535));
    BuildIndex();
    // "one" and its CR fill positions 0 to 3. "two" has no CR, so every line from 2 on starts at
    // the text size, 7.
    EXPECT_EQ(SeekLine(1), 4u);
    EXPECT_EQ(SeekLine(2), 7u);
    EXPECT_EQ(SeekLine(65534), 7u);
}

TEST(Document, ContentsEntriesStartTheirLineWithTheMarker) {
    LoadedDocument doc(StoredBlock("~#IOne\rplain\rx~#Imid\r~#iTwo\r~#1F1\r~#", 6));
    EXPECT_FALSE(IndexBuilt());
    BuildIndex();
    EXPECT_TRUE(IndexBuilt());
    ASSERT_EQ(ContentsTable().count, 2u);
    EXPECT_EQ(ContentsTable().lines[0], 0);
    EXPECT_EQ(ContentsTable().lines[1], 3);
}

TEST(Document, ContentsTableKeepsTheFirst512Entries) {
    std::string text;
    for (int n = 0; n < 600; ++n) text += "~#I\r";
    LoadedDocument doc(StoredBlock(text, 600));
    BuildIndex();
    ASSERT_EQ(ContentsTable().count, 512u);
    // Entry n is on line n, so 511 in the last slot shows that later entries did not overwrite
    // earlier ones.
    EXPECT_EQ(ContentsTable().lines[511], 511);
}

}  // namespace
}  // namespace catview
