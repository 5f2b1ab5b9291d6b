// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/document.h"

#include <algorithm>
#include <cstring>

namespace catview {
namespace {

constexpr uint32_t kLinesPerIndexEntry = 256;

DocumentBlock document;
std::array<size_t, kLineIndexEntries> lineIndex{};
Contents contents{};
bool indexBuilt = false;

}  // namespace

void LoadDocument(std::span<const uint8_t> block) {
    // The fixed offsets below read this zeroed copy, so they stay in bounds however short the
    // block is.
    std::array<uint8_t, kHeaderSize> header{};
    std::copy_n(block.begin(), std::min(block.size(), kHeaderSize), header.begin());
    document = DocumentBlock{};
    std::copy_n(header.begin(), kOutputNameLength, document.outputName.begin());
    document.frameAttr = header[13];
    document.listAttr = header[14];
    document.selectAttr = header[15];
    std::copy_n(header.begin() + 16, kTitleLength, document.title.begin());
    document.lineCount = static_cast<uint16_t>(header[96] | header[97] << 8);
    document.text =
        block.size() > kHeaderSize ? block.subspan(kHeaderSize) : std::span<const uint8_t>{};
    lineIndex.fill(0);
    contents.count = 0;
    indexBuilt = false;
}

const DocumentBlock& Document() { return document; }

bool StartsWithMarker(size_t position, uint8_t letter) {
    const auto text = document.text;
    // The length test comes first, so a text that ends in "~#" gives false without a read past its
    // end.
    return position + 2 < text.size() && text[position] == '~' && text[position + 1] == '#' &&
           text[position + 2] == letter;
}

size_t NextLine(size_t position) {
    const auto text = document.text;
    while (position < text.size()) {
        const void* found = std::memchr(text.data() + position, kCr, text.size() - position);
        if (found == nullptr) break;
        const size_t at = static_cast<size_t>(static_cast<const uint8_t*>(found) - text.data());
        // In "a", 255, 13, "-b", CR the 13 at position 2 is a run count, so the search goes on and
        // returns 6, just after the CR at 5.
        if (IsLineEnd(text, at)) return at + 1;
        position = at + 1;
    }
    return text.size();
}

DocumentIndex ComputeIndex() {
    DocumentIndex index{};
    size_t position = 0;
    // When lineCount exceeds the lines in the text, NextLine keeps returning the text size, and
    // the remaining starts all point to the end.
    for (uint32_t k = 0; k < document.lineCount; ++k) {
        if (k % kLinesPerIndexEntry == 0) index.lineStarts[k / kLinesPerIndexEntry] = position;
        const bool entry = StartsWithMarker(position, 'I') || StartsWithMarker(position, 'i');
        Contents& found = index.contents;
        // A full table only stops the collecting; the pass goes on, because later line starts are
        // still needed.
        if (entry && found.count < kMaxContentsEntries) {
            found.lines[found.count++] = static_cast<uint16_t>(k);
        }
        position = NextLine(position);
    }
    return index;
}

void AdoptIndex(const DocumentIndex& index) {
    lineIndex = index.lineStarts;
    contents = index.contents;
    indexBuilt = true;
}

void BuildIndex() { AdoptIndex(ComputeIndex()); }

bool IndexBuilt() { return indexBuilt; }

size_t SeekLine(uint16_t n) {
    if (n == 0) return 0;
    size_t position = lineIndex[n / kLinesPerIndexEntry];
    for (uint32_t skip = n % kLinesPerIndexEntry; skip > 0; --skip) position = NextLine(position);
    return position;
}

const Contents& ContentsTable() { return contents; }

}  // namespace catview
