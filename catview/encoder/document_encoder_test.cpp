// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/encoder/document_encoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catview/document.h"
#include "catview/document_test_support.h"
#include "catview/expand_line.h"

namespace catview {
namespace {

using testing::LoadedDocument;
using testing::StoredBlock;
using namespace std::string_literals;

// Checks the encoder from single lines up to whole blocks: exact stored bytes for small inputs,
// and a round trip through ExpandLine for longer lines. ExpandLine and Document() take no block as
// an argument, so a LoadedDocument has to stand while they are used. Refusals are compared by
// their full message.
TEST(EncodeLine, StoresRunsOfFourOrMoreButNeverTheLastCharacter) {
    struct Case {
        // A stored run is 0xFF, a count and the character, with count 0 standing for 256. So 300
        // blanks become runs of 256 and 44 (0x2C), while 258 dashes leave two after the first run,
        // too few for another. In "~A000000" the first zero belongs to the escape, which leaves a
        // run of five.
        std::string line, stored;
    } const cases[] = {
        {"    x", "\xFF\x04 x"},
        {"abbbb", "abbbb"},  // the run would take the last character
        {"abbbbb",
         "a\xFF\x04"
         "bb"},
        {"aaa-", "aaa-"},
        {std::string(300, ' ') + "x", "\xFF\x00 \xFF\x2C x"s},
        {std::string(258, '-') + "x", "\xFF\x00---x"s},
        {"\xFF", "\xFF\x01\xFF"},  // a no-break space is only ever a run
        {"a\xFF\xFF"
         "b",
         "a\xFF\x02\xFF"
         "b"},
        {"~0C    ~07 x", "~0C\xFF\x04 ~07 x"},
        {"~~~~~~~~x", "~~~~~~~~x"},  // "~~" pairs are escapes, not a run
        {"~#I0000 x",
         "~#I\xFF\x04"
         "0 x"},
        {"~A000000 x",
         "~A0\xFF\x05"
         "0 x"},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeLine(c.line), c.stored) << c.line;
}

TEST(EncodeLine, TheStoredLineDecodesLikeTheLineAsWritten) {
    // None of these lines holds a CR or the byte 0xFF, so each can also be loaded unencoded and
    // still mean itself.
    const std::string lines[] = {
        "~0C\xC4\xC4\xC4\xC4\xC4\xC4~07 ok  \t    end.",
        "~1F    ~#I~7Z~~~~~     ~Q.",
        "\xDA" + std::string(40, '\xC4') + "\xBF",
    };
    std::string written, stored;
    for (const std::string& line : lines) {
        {
            // The inner scope ends the first document before the second is loaded.
            LoadedDocument doc(StoredBlock(line + "\r", 1));
            ExpandLine(0, ExpandMode::raw, written);
        }
        LoadedDocument doc(StoredBlock(EncodeLine(line) + "\r", 1));
        ExpandLine(0, ExpandMode::raw, stored);
        EXPECT_EQ(stored, written);
        // Equality alone would also hold for an encoder that returns its input unchanged. The last
        // line shrinks from 42 bytes to 5.
        EXPECT_LT(EncodeLine(line).size(), line.size());
    }
}

TEST(ParseAttribute, TakesExactlyTwoHexadecimalDigits) {
    struct Case {
        // A sign or a leading blank, which strtoul would accept, has to fail here even where the
        // length is two.
        std::string text;
        std::optional<uint8_t> attribute;
    } const cases[] = {
        {"1F", 0x1F},         {"0c", 0x0C},         {"70", 0x70},        {"-1", std::nullopt},
        {"+F", std::nullopt}, {" 1", std::nullopt}, {"1", std::nullopt}, {"1F0", std::nullopt},
        {"G0", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseAttribute(c.text), c.attribute) << c.text;
}

TEST(EncodeDocument, WritesTheHeaderAndOneStoredLinePerSourceLine) {
    std::string error;
    // Mixes CR LF, an empty line and bare LF; the final LF ends the third line and opens no
    // fourth.
    const auto block =
        EncodeDocument("Zeile eins\r\n\n~#IÄrger    gibt es nicht\n", HeaderFields{}, error);
    ASSERT_TRUE(block) << error;
    LoadedDocument doc(*block);
    EXPECT_EQ(std::string(Document().outputName.begin(), Document().outputName.end()),
              "PRODUKTE.TXT");
    // The default name has the full 12 characters, and the byte after them must still be zero.
    EXPECT_EQ(block->at(12), 0);
    EXPECT_EQ(Document().frameAttr, 0x1F);
    EXPECT_EQ(Document().listAttr, 0x30);
    EXPECT_EQ(Document().selectAttr, 0x70);
    // The title has 20 characters, so 60 of the 80 columns are left, 30 on each side.
    EXPECT_EQ(std::string(Document().title.begin(), Document().title.end()),
              std::string(30, ' ') + "Produktinformationen" + std::string(30, ' '));
    EXPECT_EQ(Document().lineCount, 3);
    const auto text = Document().text;
    // Each line ends in a single CR, and the two UTF-8 bytes of the umlaut become the one byte
    // 0x8E.
    EXPECT_EQ(std::string(text.begin(), text.end()),
              "Zeile eins\r\r~#I\x8Erger\xFF\x04 gibt es nicht\r");
}

TEST(EncodeDocument, RefusesWhatTheFormatCannotHold) {
    std::string tooMany;
    for (int i = 0; i < 513; ++i) tooMany += "~#IEintrag\n";
    struct Case {
        // A no-break space is 0xFF in code page 437 and so must be stored as a run, which may not
        // take the last character of a line. In the TAB case 255 letters and the TAB reach column
        // 256, and the "x" is one too many.
        std::string source;
        HeaderFields header;
        std::string error;
    } const cases[] = {
        {"", {}, "the document has no lines"},
        {"ok\nend~\n", {}, "line 2: \"~\" among the last two characters"},
        {"ok\nend~0\n", {}, "line 2: \"~\" among the last two characters"},
        {"a\rb\n", {}, "line 1: a CR inside the line"},
        {"kein \xE2\x82\xAC\n", {}, "line 1: a character without a place in code page 437"},
        {"\xEF\xBB\xBFok\n",
         {},
         "line 1: a byte-order mark at the start; save the source as UTF-8 without it"},
        {"ok\nGr\xFC\xDF Gott\n", {}, "line 2: text that is not UTF-8 (Latin-1 or code page 437?)"},
        {"ab\xC3\n", {}, "line 1: text that is not UTF-8 (Latin-1 or code page 437?)"},
        {"x\xC2\xA0\n", {}, "line 1: a no-break space at the end"},
        {"~\xC2\xA0x\n", {}, "line 1: \"~\" just before a no-break space"},
        {std::string(257, 'w') + "\n", {}, "line 1: decodes to more than 256 columns"},
        {std::string(255, 'w') + "\tx\n", {}, "line 1: decodes to more than 256 columns"},
        {tooMany, {}, "line 513: more than 512 contents entries"},
        {"x\n",
         {.outputName = "VIEL-ZU-LANG.TXT"},
         "the output name must be at most 12 characters of code page 437"},
        {"x\n",
         {.title = std::string(81, 't')},
         "the title must be at most 80 characters of code page 437"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that a message left by the one before cannot match.
        std::string error;
        EXPECT_FALSE(EncodeDocument(c.source, c.header, error)) << c.source;
        EXPECT_EQ(error, c.error);
    }
}

TEST(EncodeDocument, TakesUpTo65535Lines) {
    std::string error;
    std::string source;
    for (int i = 0; i < 65535; ++i) source += "z\n";
    ASSERT_TRUE(EncodeDocument(source, HeaderFields{}, error)) << error;
    EXPECT_FALSE(EncodeDocument(source + "z\n", HeaderFields{}, error));
    // This limit concerns the source as a whole, so the message names no line.
    EXPECT_EQ(error, "more than 65535 lines");
}

}  // namespace
}  // namespace catview
