// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/text.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"

namespace kalmo {

namespace {

// Pins down the exact results of the text helpers, mostly at their edges: pictures too narrow for
// the number, fill that cannot be split evenly, empty input and results over 255 characters. The
// number formats run through one table of cases, and a failing case prints its picture and value.
// The date and delay tests build a headless machine first, because TodayText and DelayMs take the
// date and the tick count from the platform.
struct FormatCase {
    const char* picture;
    char fill;
    int32_t value;
    const char* expected;
};

TEST(FormatNumber, PutsDigitsIntoThePicture) {
    const FormatCase cases[] = {
        {"#####", ' ', 42, "   42"},     {"##", '0', 7, "07"},
        {"##", ' ', 14, "14"},           {"###", ' ', 1234, "123"},
        {"\xF8", ' ', 1234, "1234"},     {"\xF8", ' ', 0, "0"},
        {"#####", ' ', 0, "    0"},      {"##########", ' ', -42, "       -42"},
        {"#####", '0', -42, "00-42"},    {"abc", ' ', 5, "abc"},
        {"\xF8\xF8", ' ', 12, "12\xF8"}, {"#\xF8#", ' ', 7, " 77"},
        {"(##)", ' ', 3, "( 3)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.picture, c.fill, c.value), c.expected)
            << c.picture << " " << c.value;
}

TEST(CenterText, PutsTheExtraFillOnTheRightAndKeepsTheMiddleOfLongTexts) {
    EXPECT_EQ(CenterText("abc", '.', 6), ".abc..");
    EXPECT_EQ(CenterText("ab", '.', 5), ".ab..");
    EXPECT_EQ(CenterText("abcdef", '.', 3), "bcd");
    EXPECT_EQ(CenterText("abcdefg", '.', 4), "bcde");
    EXPECT_EQ(CenterText("", '-', 3), "---");
    EXPECT_EQ(CenterText("game over", ' ', 20), "     game over      ");
}

TEST(TextHelpers, AlignTrimRepeatAndLowerCase) {
    EXPECT_EQ(LeftAlign("12345", ' ', 3), "123");
    EXPECT_EQ(LeftAlign("ab", '-', 4), "ab--");
    EXPECT_EQ(TrimRightChar("000", '0'), "");
    // The explicit length 2 is needed, since a plain literal would end at its first NUL.
    EXPECT_EQ(TrimRightChar(std::string("a\0", 2), '\0'), "a");
    // A NUL in front of the text is not part of the run at the end and has to stay.
    EXPECT_EQ(TrimRightChar(std::string("\0\x48", 2), '\0'), std::string("\0\x48", 2));
    EXPECT_EQ(RepeatChar('-', 0), "");
    EXPECT_EQ(RepeatChar('-', 60).size(), 60u);
    // The last two codes are no upper-case entries of the umlaut table, so they come back
    // unchanged.
    EXPECT_EQ(LowerCase("AZaz\x8E\x99\x9A\xE1\x90"), "azaz\x84\x94\x81\xE1\x90");
}

TEST(TextHelpers, ResultsAreCutTo255Characters) {
    EXPECT_EQ(LowerCase(std::string(300, 'A')).size(), 255u);
    // 254 characters and four digits make 258, so just the first digit survives the cut.
    EXPECT_EQ(FormatNumber(std::string(254, 'x') + "\xF8", ' ', 1234).size(), 255u);
}

TEST(MoveBytes, OverlappingMovesActLikeACopyThroughABuffer) {
    uint8_t up[6] = {1, 2, 3, 4, 5, 6};
    // A plain forward byte loop would read bytes it had already overwritten and end in 1, 2
    // instead of 3, 4.
    MoveBytes(up, up + 2, 4);
    EXPECT_EQ(std::vector<uint8_t>(up, up + 6), (std::vector<uint8_t>{1, 2, 1, 2, 3, 4}));
    uint8_t down[6] = {1, 2, 3, 4, 5, 6};
    // The same overlap in the other direction, where copying from the back would go wrong.
    MoveBytes(down + 2, down, 4);
    EXPECT_EQ(std::vector<uint8_t>(down, down + 6), (std::vector<uint8_t>{3, 4, 5, 6, 5, 6}));
}

TEST(DateText, IsTenCharactersWithZeroFilledDayAndMonth) {
    EXPECT_EQ(DateText(2004, 3, 7), "07.03.2004");
    EXPECT_EQ(DateText(1000, 12, 31), "31.12.1000");
    EXPECT_EQ(DateText(999, 1, 1), "01.01. 999");
}

TEST(TodayText, ReadsTheSystemDate) {
    pc::headless::Machine machine({.date = {2026, 12, 20, 0}});
    EXPECT_EQ(TodayText(), "20.12.2026");
}

TEST(DelayMs, FiveHundredMillisecondsEndAfterTenTicks) {
    pc::headless::Machine machine;
    machine.Wait(1000);  // keep the script alive while the clock runs
    const uint32_t start = machine.Now();
    DelayMs(500);
    EXPECT_EQ(machine.Now() - start, 10u);
    // A delay of 0 is covered on entry, so the clock must not move at all.
    DelayMs(0);
    EXPECT_EQ(machine.Now() - start, 10u);
}

}  // namespace

}  // namespace kalmo
