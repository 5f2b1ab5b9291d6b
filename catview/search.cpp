#include "catview/search.h"

#include <algorithm>
#include <array>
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

uint8_t UpperAscii(uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}

std::optional<Match> MatchAt(size_t position, size_t& next) {
    next = ExpandLine(position, ExpandMode::search, decoded);
    const size_t columns = decoded.size() - 1;  // without the CR
    if (columns < searchLength) return std::nullopt;
    const auto* line = reinterpret_cast<const uint8_t*>(decoded.data());
    const auto found = std::search(
        line, line + columns, searchText.begin(), searchText.begin() + searchLength,
        [](uint8_t fromLine, uint8_t fromText) { return UpperAscii(fromLine) == fromText; });
    if (found == line + columns) return std::nullopt;
    return Match{static_cast<uint16_t>(found - line), static_cast<uint16_t>(searchLength)};
}

void FindFromBelowTop() {
    ViewState& view = View();
    const uint32_t lineCount = Document().lineCount;
    uint32_t line = uint32_t{view.topLine} + kSearchStartBelowTop;
    if (line < lineCount) {
        size_t position = SeekLine(static_cast<uint16_t>(line));
        for (; line < lineCount; ++line) {
            size_t next = 0;
            if (MatchAt(position, next)) {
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
