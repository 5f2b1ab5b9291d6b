// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The document carried inside the viewer: its header fields, the encoded
// lines, and the two navigation structures built from them in one pass.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace catview {

// The stored block: 12 bytes outputName, a 0, frameAttr, listAttr,
// selectAttr, 80 bytes title, lineCount (little-endian), then the text.
constexpr size_t kHeaderSize = 98;
constexpr size_t kOutputNameLength = 12;
constexpr size_t kTitleLength = 80;
constexpr size_t kLineIndexEntries = 256;  // one per 256 lines of 65535
constexpr size_t kMaxContentsEntries = 512;
constexpr uint8_t kCr = 13;
constexpr uint8_t kRunStart = 255;

struct DocumentBlock {
    std::array<uint8_t, kOutputNameLength> outputName{};
    uint8_t frameAttr = 0;
    uint8_t listAttr = 0;
    uint8_t selectAttr = 0;
    std::array<uint8_t, kTitleLength> title{};
    uint16_t lineCount = 0;
    std::span<const uint8_t> text;
};

// The document in use; the bytes must outlive it. A block shorter than its
// header reads as zeros where it ends. Forgets any index built before.
void LoadDocument(std::span<const uint8_t> block);
const DocumentBlock& Document();

// True when the byte at `position` of `text` ends a line: a CR that does not
// follow a run start (where it is a run count). Inline: the decoders ask it
// for every piece.
inline bool IsLineEnd(std::span<const uint8_t> text, size_t position) {
    return position < text.size() && text[position] == kCr &&
           (position == 0 || text[position - 1] != kRunStart);
}
// The position just after the CR that ends the line at `position`, or the
// end of the text when no CR follows.
size_t NextLine(size_t position);

// True when the line at `position` starts with the marker "~#" and `letter`.
bool StartsWithMarker(size_t position, uint8_t letter);

// One pass over all lineCount lines: LineIndex and ContentsTable.
void BuildIndex();
bool IndexBuilt();
// The start of line n; needs the index for lines from 256 on.
size_t SeekLine(uint16_t n);

struct Contents {
    std::array<uint16_t, kMaxContentsEntries> lines;
    size_t count;
};
// Entries beyond the first 512 are not kept.
const Contents& ContentsTable();

// What BuildIndex finds. The build makes it for the document built into
// the program, so that a start need not read all its lines before the
// first page is complete.
struct DocumentIndex {
    std::array<size_t, kLineIndexEntries> lineStarts;
    Contents contents;
};
// BuildIndex's pass over the document in use, without keeping its result.
DocumentIndex ComputeIndex();
// Takes what ComputeIndex gave for the document in use as its index, built.
void AdoptIndex(const DocumentIndex& index);

}  // namespace catview
