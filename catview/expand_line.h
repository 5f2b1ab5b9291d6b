// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Decoding a stored line into text bytes, for the printer, the output file
// and the search.
#include <cstddef>
#include <cstdint>
#include <string>

namespace catview {

enum class ExpandMode {
    raw,     // runs expanded, every other byte (escapes, markers) as stored
    plain,   // runs expanded, markers and attribute escapes dropped, TAB kept
    search,  // as plain, with each TAB turned into blanks to the next column of 8
};

// The longest decoded line kept: a record with its CR and LF fits one DOS
// write. A malformed document may decode to more.
constexpr size_t kMaxExpandedLine = 65533;
// The room that ExpandLineInto needs: the line, its CR, and a block that
// it may store past them.
constexpr size_t kExpandedLineRoom = kMaxExpandedLine + 16;

// Replaces `out` with the decoded line, always ended by its CR, and returns
// the position of the next line.
size_t ExpandLine(size_t position, ExpandMode mode, std::string& out);
// The same into `line`, which has kExpandedLineRoom bytes of room; `size`
// becomes the length of the decoded line with its CR.
size_t ExpandLineInto(size_t position, ExpandMode mode, uint8_t* line, size_t& size);

}  // namespace catview
