// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>

#include "catview/document.h"
#include "catview/expand_line.h"
#include "catview/viewer.h"
#include "platform/dos/dos.h"

namespace catview {
namespace {

constexpr size_t kMaxSearchLength = 59;
constexpr uint8_t kPromptFill = 250;  // "·"
constexpr uint32_t kSearchStartBelowTop = 10;
constexpr uint32_t kFoundLineRowAbove = 4;

std::array<uint8_t, kMaxSearchLength> searchText;
size_t searchLength = 0;
std::string decoded;  // one line as search text
std::string folded;   // the same with its letters in capitals

uint8_t UpperAscii(uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}

// The same over sixteen bytes at once (the compiler's vector types), as a
// search folds every line it looks at.
using Bytes16 = uint8_t __attribute__((vector_size(16)));

void FoldCase(const char* from, size_t count, char* to) {
    size_t at = 0;
    for (; count - at >= 16; at += 16) {
        Bytes16 block;
        std::memcpy(&block, from + at, sizeof block);
        const Bytes16 small = (block - 'a') < 26;  // lanes of all ones where true
        block -= small & ('a' - 'A');
        std::memcpy(to + at, &block, sizeof block);
    }
    for (; at < count; ++at) to[at] = static_cast<char>(UpperAscii(static_cast<uint8_t>(from[at])));
}

std::optional<Match> MatchAt(size_t position, size_t& next) {
    next = ExpandLine(position, ExpandMode::search, decoded);
    const size_t columns = decoded.size() - 1;  // without the CR
    if (columns < searchLength) return std::nullopt;
    // The search text is in capitals already: one pass folds the line, and
    // the match is then a plain one, as fast as the library finds it.
    folded.resize(columns);
    FoldCase(decoded.data(), columns, folded.data());
    // Only where the first and the last character agree is the rest compared.
    const char* const line = folded.data();
    const auto* const text = reinterpret_cast<const char*>(searchText.data());
    const char last = text[searchLength - 1];
    const char* const lastStart = line + (columns - searchLength);
    for (const char* at = line; at <= lastStart; ++at) {
        at = static_cast<const char*>(std::memchr(at, text[0], lastStart - at + 1));
        if (at == nullptr) break;
        if (at[searchLength - 1] == last && std::memcmp(at, text, searchLength) == 0)
            return Match{static_cast<uint16_t>(at - line), static_cast<uint16_t>(searchLength)};
    }
    return std::nullopt;
}

// Decoding drops, repeats and blanks stored bytes but makes no others, so a
// line can hold the search text only if its stored bytes hold each of the
// text's characters other than the blank (in either case). The search
// decodes only the lines that hold the one of them that is rarest in a
// sample of the text ahead, when it is rare enough to spare lines.
constexpr size_t kSampleBytes = 65536;

struct Anchor {
    uint8_t capital, small;  // the same byte for a character that is no letter
};

std::optional<Anchor> RarestCharacter(std::span<const uint8_t> ahead) {
    std::array<uint32_t, 256> counts{};
    for (const uint8_t byte : ahead.first(std::min(ahead.size(), kSampleBytes))) ++counts[byte];
    std::optional<Anchor> rarest;
    // A character that half the lines hold would only add work.
    uint32_t fewest = counts[kCr] / 2;
    for (size_t i = 0; i < searchLength; ++i) {
        const uint8_t capital = searchText[i];
        if (capital == ' ') continue;
        const bool letter = capital >= 'A' && capital <= 'Z';
        const uint8_t small = letter ? static_cast<uint8_t>(capital - 'A' + 'a') : capital;
        const uint32_t count = counts[capital] + (letter ? counts[small] : 0);
        if (count < fewest) {
            fewest = count;
            rarest = Anchor{capital, small};
        }
    }
    return rarest;
}

// Where the next `byte` stands at or after `from`, or the end of the text.
size_t NextByte(std::span<const uint8_t> text, size_t from, uint8_t byte) {
    if (from >= text.size()) return text.size();
    const void* found = std::memchr(text.data() + from, byte, text.size() - from);
    return found == nullptr ? text.size()
                            : static_cast<size_t>(static_cast<const uint8_t*>(found) - text.data());
}

void FindFromBelowTop() {
    ViewState& view = View();
    const auto text = Document().text;
    const uint32_t lineCount = Document().lineCount;
    uint32_t line = uint32_t{view.topLine} + kSearchStartBelowTop;
    if (line < lineCount) {
        size_t position = SeekLine(static_cast<uint16_t>(line));
        const std::optional<Anchor> anchor =
            RarestCharacter(text.subspan(std::min(position, text.size())));
        size_t nextCapital = 0, nextSmall = 0;
        for (; line < lineCount; ++line) {
            const size_t next = NextLine(position);
            if (anchor) {
                if (nextCapital < position) nextCapital = NextByte(text, position, anchor->capital);
                if (nextSmall < position) nextSmall = NextByte(text, position, anchor->small);
            }
            size_t decodedNext = 0;
            if ((!anchor || std::min(nextCapital, nextSmall) < next) &&
                MatchAt(position, decodedNext)) {
                view.topLine = static_cast<uint16_t>(line - kFoundLineRowAbove);
                DrawPage();
                return;
            }
            position = next;
        }
    }
    Beep();
    DrawPage();
}

}  // namespace

void ResetSearch() { searchLength = 0; }

void SearchPrompt() {
    MarkStatusRow(kPromptFill);
    pc::DosWriteString("Suche : $");
    std::array<uint8_t, 2 + kMaxSearchLength + 1> input{kMaxSearchLength + 1};
    pc::DosBufferedInput(input.data());
    searchLength = std::min<size_t>(input[1], kMaxSearchLength);
    std::transform(input.begin() + 2, input.begin() + 2 + static_cast<ptrdiff_t>(searchLength),
                   searchText.begin(), UpperAscii);
    SearchNext();
}

void SearchNext() {
    if (searchLength == 0) {
        Beep();
        DrawPage();
        return;
    }
    FindFromBelowTop();
}

std::optional<Match> MatchLine(uint32_t line, size_t position) {
    if (searchLength == 0 || line >= Document().lineCount) return std::nullopt;
    size_t next = 0;
    return MatchAt(position, next);
}

}  // namespace catview
