// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catview/document.h"
#include "catview/embedded_document.h"
#include "catview/expand_line.h"
#include "catview/viewer.h"
#include "platform/headless/headless.h"
#include "platform/headless/host_files.h"

namespace catview {
namespace {

// Holds the built-in document to what the viewer relies on: its header fields, a marker for each
// of the ten function keys, the delivered index, lines no wider than the screen and a faithful
// written copy. Each test loads the document first, because Document(), ComputeIndex() and
// SeekLine() work on whichever one is loaded. The last test goes further and runs the whole viewer
// on a headless machine, then reads back the file it wrote.
TEST(ShippedDocument, CarriesTheHeaderAndUsesEveryFeature) {
    LoadDocument(EmbeddedDocument());
    const DocumentBlock& document = Document();
    EXPECT_EQ(std::string(document.outputName.begin(), document.outputName.end()), "PRODUKTE.TXT");
    EXPECT_EQ(document.frameAttr, 0x1F);
    EXPECT_EQ(document.listAttr, 0x30);
    EXPECT_EQ(document.selectAttr, 0x70);
    EXPECT_EQ(std::string(document.title.begin(), document.title.end()),
              std::string(30, ' ') + "Produktinformationen" + std::string(30, ' '));
    EXPECT_GE(document.lineCount, 300);
    EXPECT_LE(document.lineCount, 400);

    BuildIndex();
    EXPECT_GE(ContentsTable().count, 10u);
    const std::string text(document.text.begin(), document.text.end());
    // The CR in front demands a marker at the start of a line, the place where the viewer's jump
    // looks for it; a marker in mid-line would not count.
    for (char digit = '0'; digit <= '9'; ++digit) {
        EXPECT_NE(text.find(std::string("\r~#") + digit), std::string::npos) << digit;
    }
    for (const char* feature : {"~0C", "~0A", "~0E", "\xFF", "\xC4", "\t"}) {
        EXPECT_NE(text.find(feature), std::string::npos) << feature;
    }
}

// The build's index stands in for the first page's pass: it must be the one
// that pass makes.
TEST(ShippedDocument, TheBuiltInIndexIsTheOneThePassMakes) {
    LoadDocument(EmbeddedDocument());
    const DocumentIndex made = ComputeIndex();
    const DocumentIndex& built = EmbeddedDocumentIndex();
    EXPECT_EQ(built.lineStarts, made.lineStarts);
    // Differing counts end the test here, since the comparison below runs over made's count.
    // Entries past the count are left out, so the unused rest of the array may differ.
    ASSERT_EQ(built.contents.count, made.contents.count);
    EXPECT_TRUE(
        std::equal(made.contents.lines.begin(),
                   made.contents.lines.begin() + static_cast<ptrdiff_t>(made.contents.count),
                   built.contents.lines.begin()));
    EXPECT_NE(built.lineStarts[1], 0u);  // the document has more than 256 lines

    AdoptIndex(built);
    EXPECT_TRUE(IndexBuilt());
    // A direct seek must land exactly one line step after the seek to the line before it. Both
    // lines lie past the first 256, so the adopted index is tested beyond its first entry.
    EXPECT_EQ(SeekLine(300), NextLine(SeekLine(299)));
}

TEST(ShippedDocument, EveryLineFitsTheScreenWithoutScrollingSideways) {
    LoadDocument(EmbeddedDocument());
    std::string line;
    size_t position = 0;
    for (uint32_t number = 0; number < Document().lineCount; ++number) {
        // The returned position is the start of the next line, so the loop walks the text once
        // instead of seeking each line.
        position = ExpandLine(position, ExpandMode::search, line);
        EXPECT_LE(line.size() - 1, 80u) << "line " << number + 1;  // without its CR
    }
}

TEST(ShippedDocument, WritesOneCrLfRecordPerLineWithoutEscapes) {
    pc::headless::Machine machine;
    LoadDocument(EmbeddedDocument());
    // A plain t carries a character, so the viewer writes in plain mode. Alt+T would write the
    // lines as stored, and the checks for leftover escapes would not apply.
    machine.Type("t");
    machine.Run(RunCatview);
    const std::string text = pc::headless::FileBytes(machine.WorkDir() / "PRODUKTE.TXT");
    size_t records = 0;
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++records;
    EXPECT_EQ(records, Document().lineCount);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // With as many CRs and as many LFs as CR LF pairs, no CR or LF can stand alone in the file.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), records);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), records);
    EXPECT_EQ(text.find('~'), std::string::npos);
    EXPECT_EQ(text.find('\xFF'), std::string::npos);
    EXPECT_NE(text.find("Produkte von Kiebitz Software - Spielewerkstatt"), std::string::npos);
}

}  // namespace
}  // namespace catview
