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

// Sixteen bytes compared at once (the compiler's vector types, plain code
// where the machine has no vectors), as the test runs for every byte of the
// document.
using Bytes16 = uint8_t __attribute__((vector_size(16)));

// Bytes that end a stretch of characters standing for themselves: the
// line's end, a run and an escape (in raw text too, as "~" takes the byte
// after it along whatever it is), and in search text the TAB.
template <ExpandMode kMode>
bool StopsPlain(uint8_t byte) {
    return byte == kCr || byte == kRunStart || byte == '~' ||
           (kMode == ExpandMode::search && byte == '\t');
}

// Bit i set where byte i of the sixteen at `bytes` StopsPlain.
template <ExpandMode kMode>
unsigned StopBits(const uint8_t* bytes) {
    Bytes16 block;
    std::memcpy(&block, bytes, sizeof block);
    Bytes16 found = (block == kCr) | (block == kRunStart) | (block == '~');
    if constexpr (kMode == ExpandMode::search) found |= block == '\t';
#ifdef __SSE2__
    return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(found)));
#else
    // The top bit of each byte gathered into the top byte by one product:
    // every bit lands on a place of its own, so no carry disturbs them.
    std::array<uint64_t, 2> halves;
    std::memcpy(halves.data(), &found, sizeof found);
    unsigned bits = 0;
    for (size_t i = 0; i < halves.size(); ++i) {
        uint64_t half = halves[i];
        if constexpr (std::endian::native == std::endian::big) half = __builtin_bswap64(half);
        const uint64_t tops = (half & 0x8080808080808080u) * 0x0002040810204081u;
        bits |= static_cast<unsigned>(tops >> 56) << (8 * i);
    }
    return bits;
#endif
}

// The same for the 64 bytes at `bytes`: four independent blocks, so that
// the machine looks at all of them at once.
template <ExpandMode kMode>
uint64_t StopBits64(const uint8_t* bytes) {
    uint64_t bits = 0;
    for (unsigned block = 0; block < 4; ++block) {
        bits |= static_cast<uint64_t>(StopBits<kMode>(bytes + 16 * block)) << (16 * block);
    }
    return bits;
}

// What a byte after "~" can be in the escapes of three bytes that no text
// shows: "~" and two hexadecimal digits, or "~#" and a marker letter.
enum EscapeByte : uint8_t { kHexDigit = 1, kMarkerSign = 2, kMarkerLetter = 4 };

constexpr std::array<uint8_t, 256> kEscapeBytes = [] {
    std::array<uint8_t, 256> kinds{};
    for (unsigned c = 0; c < kinds.size(); ++c) {
        const auto byte = static_cast<uint8_t>(c);
        if (HexValue(byte)) kinds[c] |= kHexDigit;
        if (line_reader_detail::IsMarkerLetter(byte)) kinds[c] |= kMarkerLetter;
    }
    kinds['#'] |= kMarkerSign;
    return kinds;
}();

bool IsHiddenEscape(uint8_t first, uint8_t second) {
    const uint8_t kind = kEscapeBytes[first];
    return (kind & kHexDigit ? kEscapeBytes[second] & kHexDigit
                             : kind & kMarkerSign && kEscapeBytes[second] & kMarkerLetter) != 0;
}

// Decodes one line into the caller's buffer, which has room for the
// longest line kept and a block to spare, so that whole blocks may be
// stored past what a piece puts. The common pieces are taken at once; the
// rare forms (cut escapes and runs, a "~" that shows) go through the piece
// reader.
template <ExpandMode kMode>
class LineExpander {
public:
    LineExpander(std::span<const uint8_t> text, uint8_t* line)
        : text_(text), line_(line), out_(line) {}

    // Returns the position of the next line; `size` becomes the length of
    // the decoded line with its CR.
    size_t Expand(size_t position, size_t& size) {
        while (!ended_) {
            // 64 bytes at a time while they and a block after them are in
            // the text and their characters fit the line, so that each
            // chunk takes at least one piece; else piece by piece.
            const bool chunk = text_.size() - position >= 64 + 16 && Room() >= 64;
            position = chunk ? TakeChunk(position) : TakeStop(PutPlain(position));
        }
        *out_++ = kCr;
        size = Size();
        return position;
    }

private:
    static constexpr bool kAsStored = kMode == ExpandMode::raw;

    size_t Size() const { return static_cast<size_t>(out_ - line_); }
    size_t Room() const { return kMaxExpandedLine - Size(); }

    // The pieces of the 64 bytes at `chunk`. Where their stops are is
    // found first, for all of them at once, so that finding the next does
    // not wait for the piece before it. Returns where to go on.
    size_t TakeChunk(size_t chunk) {
        const size_t chunkEnd = chunk + 64;
        uint64_t stops = StopBits64<kMode>(text_.data() + chunk);
        size_t position = chunk;
        while (stops != 0) {
            const size_t stop = chunk + static_cast<size_t>(std::countr_zero(stops));
            if (!CopyPlain(position, stop)) return position;
            position = TakeStop(stop);
            if (ended_) return position;
            if (position >= chunkEnd) return position;
            stops &= ~uint64_t{0} << (position - chunk);
        }
        return CopyPlain(position, chunkEnd) ? chunkEnd : position;
    }

    // Copies the characters from `from` to `to` (all of them standing for
    // themselves) block by block, reading and storing up to a block past
    // them; false, having copied nothing, where the line's room would cut
    // them, which the piece by piece way then does.
    bool CopyPlain(size_t from, size_t to) {
        const size_t count = to - from;
        if (count > Room()) return false;
        for (size_t done = 0; done < count; done += 16) {
            std::memcpy(out_ + done, text_.data() + from + done, 16);
        }
        out_ += count;
        return true;
    }

    // Takes the characters from `position` up to the next byte that stops
    // them, and returns where that stands (or the end of the text).
    size_t PutPlain(size_t position) {
        while (text_.size() - position >= 16 && Room() >= 16) {
            std::memcpy(out_, text_.data() + position, 16);
            const auto plain = static_cast<unsigned>(
                std::countr_zero(StopBits<kMode>(text_.data() + position) | 0x10000u));
            out_ += plain;
            position += plain;
            if (plain < 16) return position;
        }
        for (; position < text_.size() && !StopsPlain<kMode>(text_[position]); ++position) {
            if (Room() > 0) *out_++ = text_[position];
        }
        return position;
    }

    // Takes the piece at `position`, a byte that stops the characters or
    // the end of the text, and returns the position after it.
    size_t TakeStop(size_t position) {
        if (position + 2 < text_.size()) {
            const uint8_t byte = text_[position];
            const uint8_t first = text_[position + 1];
            const uint8_t second = text_[position + 2];
            // A run's count may be 13; a CR ends the line unless it is one.
            if (byte == kCr && (position == 0 || text_[position - 1] != kRunStart)) {
                ended_ = true;
                return position + 1;
            }
            if (byte == kRunStart && (second != kCr || first == kRunStart)) {
                PutRun(second, first == 0 ? 256 : first);
                return position + 3;
            }
            if (byte == '~' && IsHiddenEscape(first, second)) {
                if (kAsStored) Put(text_.data() + position, 3);
                return position + 3;
            }
            if (kMode == ExpandMode::search && byte == '\t') {
                PutTab();
                return position + 1;
            }
        }
        const Piece piece = ReadPiece(text_, position);
        if (piece.kind == PieceKind::LineEnd) {
            ended_ = true;
        } else if (piece.kind == PieceKind::Run) {
            PutRun(piece.glyphs[0], piece.count);
        } else if (kAsStored) {
            Put(text_.data() + piece.start, piece.next - piece.start);
        } else if (piece.kind == PieceKind::Glyphs) {
            for (uint8_t i = 0; i < piece.glyphCount; ++i) PutGlyph(piece.glyphs[i]);
        }
        return piece.next;
    }

    void Put(const uint8_t* bytes, size_t count) {
        count = std::min(count, Room());
        if (count == 0) return;  // a piece of an empty text has no bytes
        std::memcpy(out_, bytes, count);
        out_ += count;
    }
    void PutRun(uint8_t character, size_t count) {
        if (kMode == ExpandMode::search && character == '\t') {
            for (size_t i = 0; i < count; ++i) PutTab();
            return;
        }
        count = std::min(count, Room());
        Bytes16 copies;
        std::memset(&copies, character, sizeof copies);
        for (size_t done = 0; done < count; done += sizeof copies) {
            std::memcpy(out_ + done, &copies, sizeof copies);
        }
        out_ += count;
    }
    void PutGlyph(uint8_t character) {
        if (kMode == ExpandMode::search && character == '\t') {
            PutTab();
        } else if (Room() > 0) {
            *out_++ = character;
        }
    }
    void PutTab() {
        do {
            if (Room() > 0) *out_++ = ' ';
        } while (Room() > 0 && Size() % 8 != 0);
    }

    const std::span<const uint8_t> text_;
    uint8_t* const line_;
    uint8_t* out_;
    bool ended_ = false;
};

template <ExpandMode kMode>
size_t Expand(size_t position, uint8_t* line, size_t& size) {
    return LineExpander<kMode>(Document().text, line).Expand(position, size);
}

}  // namespace

size_t ExpandLineInto(size_t position, ExpandMode mode, uint8_t* line, size_t& size) {
    switch (mode) {
        case ExpandMode::raw:
            return Expand<ExpandMode::raw>(position, line, size);
        case ExpandMode::plain:
            return Expand<ExpandMode::plain>(position, line, size);
        case ExpandMode::search:
            break;
    }
    return Expand<ExpandMode::search>(position, line, size);
}

size_t ExpandLine(size_t position, ExpandMode mode, std::string& out) {
    static std::array<uint8_t, kExpandedLineRoom> line;
    size_t size = 0;
    const size_t next = ExpandLineInto(position, mode, line.data(), size);
    out.assign(reinterpret_cast<const char*>(line.data()), size);
    return next;
}

}  // namespace catview
