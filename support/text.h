// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text and number helpers of the game. Texts are code page 437 byte strings of
// at most 255 characters; every result is cut to that length.
#include <cstdint>
#include <string>
#include <string_view>

namespace kalmo {

using Text = std::string;

constexpr size_t kMaxTextLength = 255;

// Copies count bytes; overlapping areas give the result of a copy through a
// temporary buffer.
void MoveBytes(const void* source, void* destination, uint16_t count);

// A to Z and the umlauts Ä, Ö, Ü in lower case; everything else unchanged.
Text LowerCase(std::string_view text);
// The text centred in `width` fill characters (the extra fill on the right);
// a longer text keeps its middle part.
Text CenterText(std::string_view text, char fill, uint8_t width);
// The text followed by fill characters, or cut, to exactly `width`.
Text LeftAlign(std::string_view text, char fill, uint8_t width);
// The text without the run of `ch` at its end.
Text TrimRightChar(std::string_view text, char ch);
Text RepeatChar(char ch, uint8_t count);

// The number picture formatter: each '#' takes one character of the decimal
// text, right-aligned and filled with `fill`; the first character 248 takes
// all of it. Every other character of the picture is kept.
Text FormatNumber(std::string_view picture, char fill, int32_t value);
// The picture character that takes all digits of the number.
constexpr char kAllDigits = static_cast<char>(248);

// "dd.mm.yyyy", the year right-aligned in four places.
Text DateText(uint16_t year, uint16_t month, uint16_t day);
Text TodayText();

// Returns after the time has passed, measured in timer ticks.
void DelayMs(uint16_t milliseconds);

}  // namespace kalmo
