// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/text.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/pc/bios_timer.h"

namespace kalmo {

namespace {

// Builds and reshapes the byte strings the screen shows, and waits on the timer. The text
// functions return new strings; those whose result could grow past 255 characters pass it through
// Cut, while a uint8_t width or count bounds others. Dates are put together from FormatNumber
// pictures. Each pair here holds the lower-case code first and the upper-case one second.
constexpr unsigned char kUmlautPairs[3][2] = {{132, 142}, {148, 153}, {129, 154}};

Text Cut(Text text) {
    if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
    return text;
}

}  // namespace

void MoveBytes(const void* source, void* destination, uint16_t count) {
    std::memmove(destination, source, count);
}

Text LowerCase(std::string_view text) {
    Text result(text);
    for (char& c : result) {
        // As a signed char a code from 128 up would be negative and never match the table's
        // unsigned values.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 'A' && byte <= 'Z') c = static_cast<char>(byte + 32);
        for (const auto& pair : kUmlautPairs)
            if (byte == pair[1]) c = static_cast<char>(pair[0]);
    }
    return Cut(result);
}

Text CenterText(std::string_view text, char fill, uint8_t width) {
    Text result(width, fill);
    const size_t n = text.size();
    // "abc" in width 6 starts at (6 - 3) / 2 = 1, with one fill before it and two after.
    if (n <= width)
        result.replace((width - n) / 2, n, text);
    else
        result = Text(text.substr((n - width) / 2, width));
    return result;
}

Text LeftAlign(std::string_view text, char fill, uint8_t width) {
    Text result(text.substr(0, width));
    result.resize(width, fill);
    return result;
}

Text TrimRightChar(std::string_view text, char ch) {
    // npos means that the text is empty or holds nothing but ch; both give an empty result.
    const size_t end = text.find_last_not_of(ch);
    return Cut(Text(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1)));
}

Text RepeatChar(char ch, uint8_t count) { return Text(count, ch); }

Text FormatNumber(std::string_view picture, char fill, int32_t value) {
    Text result(picture);
    const Text digits = std::to_string(value);
    // This comes before the '#' are counted and takes one 248 only: the picture "#\xF8#" with 7
    // becomes "#7#" and then " 77".
    if (const size_t at = result.find(kAllDigits); at != Text::npos) result.replace(at, 1, digits);
    const size_t positions = static_cast<size_t>(std::count(result.begin(), result.end(), '#'));
    if (positions > 0) {
        // Too many digits lose their tail, so 1234 in "###" gives "123". The fill goes in front of
        // a minus sign: -42 in "#####" with '0' gives "00-42".
        Text aligned = digits.size() >= positions ? digits.substr(0, positions)
                                                  : Text(positions - digits.size(), fill) + digits;
        size_t next = 0;
        for (char& c : result)
            if (c == '#') c = aligned[next++];
    }
    return Cut(result);
}

Text DateText(uint16_t year, uint16_t month, uint16_t day) {
    Text yearText = std::to_string(year);
    // The cut keeps 4 - yearText.size() from wrapping below zero; 12345 shows as 1234.
    if (yearText.size() > 4) yearText.resize(4);
    return FormatNumber("##", '0', day) + "." + FormatNumber("##", '0', month) + "." +
           Text(4 - yearText.size(), ' ') + yearText;
}

Text TodayText() {
    const pc::HostDate today = pc::DosGetDate();
    return DateText(today.year, today.month, today.day);
}

void DelayMs(uint16_t milliseconds) {
    // For 500 ms, 9 ticks count as about 494.5 and 10 as about 549.5, so the loop ends at the
    // tenth.
    const uint32_t start = pc::ReadTickCount();
    // One tick is about 54.9 ms; the wait ends on the first tick that covers it.
    while (static_cast<double>(static_cast<int32_t>(pc::ReadTickCount() - start)) / 0.0182 <
           milliseconds) {
    }
}

}  // namespace kalmo
