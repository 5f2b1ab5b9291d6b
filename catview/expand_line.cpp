// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/expand_line.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "catview/document.h"
#include "catview/line_reader.h"

namespace catview {
namespace {

// Bytes that the piece reader must see; all others are characters that
// stand for themselves in every mode.
constexpr std::array<uint8_t, 4> kReaderBytes = {kCr, kRunStart, '~', '\t'};

bool NeedsReader(uint8_t byte) {
    return std::find(kReaderBytes.begin(), kReaderBytes.end(), byte) != kReaderBytes.end();
}

// Sixteen bytes compared at once (the compiler's vector types, plain code
// where the machine has no vectors), as the test runs for every byte of the
// document.
using Bytes16 = uint8_t __attribute__((vector_size(16)));

// The offset of the first byte in `block` that needs the reader, or 16.
unsigned FirstReaderByte(Bytes16 block) {
    Bytes16 found = block == kReaderBytes[0];
    for (size_t i = 1; i < kReaderBytes.size(); ++i) found |= block == kReaderBytes[i];
#ifdef __SSE2__
    // One bit a byte, and no branch on which half holds the first.
    const auto bits = static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(found)));
    return static_cast<unsigned>(std::countr_zero(bits | 0x10000u));
#else
    std::array<uint64_t, 2> halves;
    std::memcpy(halves.data(), &found, sizeof found);
    if constexpr (std::endian::native == std::endian::big) {
        for (uint64_t& half : halves) half = __builtin_bswap64(half);
    }
    if (halves[0] != 0) return static_cast<unsigned>(std::countr_zero(halves[0])) / 8;
    if (halves[1] != 0) return 8 + static_cast<unsigned>(std::countr_zero(halves[1])) / 8;
    return 16;
#endif
}

// The line is decoded into a buffer of the longest length kept (and a
// block to spare) and appended to the caller's string once: one piece after
// another into a string cost more than the rest.
class LineWriter {
public:
    explicit LineWriter(ExpandMode mode) : mode_(mode) {}

    // Takes the characters from `from` up to the next byte that needs the
    // reader, and returns where that stands (or `stop`). A block is stored
    // whole before it is searched, so that finding and copying is one step.
    const uint8_t* PutPlain(const uint8_t* from, const uint8_t* stop) {
        while (stop - from >= 16 && Room() >= 16) {
            Bytes16 block;
            std::memcpy(&block, from, sizeof block);
            std::memcpy(line_.data() + size_, &block, sizeof block);
            const unsigned plain = FirstReaderByte(block);
            size_ += plain;
            from += plain;
            if (plain < 16) return from;
        }
        for (; from < stop && !NeedsReader(*from); ++from) {
            if (size_ < kMaxExpandedLine) line_[size_++] = *from;
        }
        return from;
    }
    void Put(const uint8_t* bytes, size_t count) {
        count = std::min(count, Room());
        if (count == 0) return;  // a piece of an empty text has no bytes
        std::memcpy(line_.data() + size_, bytes, count);
        size_ += count;
    }
    void Put(uint8_t character, size_t count) {
        if (character == '\t' && mode_ == ExpandMode::search) {
            for (size_t i = 0; i < count; ++i) PutTab();
            return;
        }
        count = std::min(count, Room());
        std::memset(line_.data() + size_, character, count);
        size_ += count;
    }
    void AppendTo(std::string& out) const {
        out.append(reinterpret_cast<const char*>(line_.data()), size_);
        out.push_back(static_cast<char>(kCr));
    }

private:
    size_t Room() const { return kMaxExpandedLine - size_; }
    void PutTab() {
        do {
            if (size_ < kMaxExpandedLine) line_[size_++] = ' ';
        } while (size_ < kMaxExpandedLine && size_ % 8 != 0);
    }

    static inline std::array<uint8_t, kMaxExpandedLine + 16> line_;
    size_t size_ = 0;
    ExpandMode mode_;
};

}  // namespace

size_t ExpandLine(size_t position, ExpandMode mode, std::string& out) {
    out.clear();
    return AppendExpandedLine(position, mode, out);
}

size_t AppendExpandedLine(size_t position, ExpandMode mode, std::string& out) {
    const auto text = Document().text;
    LineWriter line(mode);
    while (true) {
        const uint8_t* const end = line.PutPlain(text.data() + position, text.data() + text.size());
        position = static_cast<size_t>(end - text.data());

        const Piece piece = ReadPiece(text, position);
        position = piece.next;
        const bool asStored = mode == ExpandMode::raw;
        switch (piece.kind) {
            case PieceKind::LineEnd:
                line.AppendTo(out);
                return position;
            case PieceKind::Run:
                line.Put(piece.glyphs[0], piece.count);
                break;
            case PieceKind::Glyphs:
                if (asStored) {
                    line.Put(text.data() + piece.start, piece.next - piece.start);
                } else {
                    for (uint8_t i = 0; i < piece.glyphCount; ++i) line.Put(piece.glyphs[i], 1);
                }
                break;
            case PieceKind::Attribute:
            case PieceKind::Marker:
                if (asStored) line.Put(text.data() + piece.start, piece.next - piece.start);
                break;
        }
    }
}

}  // namespace catview
