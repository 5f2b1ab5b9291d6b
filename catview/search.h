// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Searching the document as text: case-insensitive for the 26 ASCII letters
// only, starting ten lines below the top of the page and never wrapping.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace catview {

struct Match {
    uint16_t column;  // the screen column of the first matching character
    uint16_t length;
};

// No search text, as at start.
void ResetSearch();

// Key S: asks for a search text on the status row and searches with it; an
// empty text ends the search and its highlighting.
void SearchPrompt();
// Keys W and Space: the next line that matches.
void SearchNext();

// The first match in line `line`, stored at `position`; none without a
// search text or beyond the document's last line.
std::optional<Match> MatchLine(uint32_t line, size_t position);

}  // namespace catview
