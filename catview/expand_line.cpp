#include "catview/expand_line.h"

#include <algorithm>
#include <span>

#include "catview/document.h"
#include "catview/line_reader.h"

namespace catview {
namespace {

void Append(std::string& out, uint8_t character, ExpandMode mode) {
    if (character == '\t' && mode == ExpandMode::search) {
        do {
            if (out.size() < kMaxExpandedLine) out.push_back(' ');
        } while (out.size() < kMaxExpandedLine && out.size() % 8 != 0);
        return;
    }
    if (out.size() < kMaxExpandedLine) out.push_back(static_cast<char>(character));
}

void AppendStored(std::string& out, const Piece& piece) {
    const auto text = Document().text;
    for (size_t at = piece.start; at < piece.next; ++at) Append(out, text[at], ExpandMode::raw);
}

// Bytes that the piece reader must see; all others are characters that
// stand for themselves in every mode.
bool NeedsReader(uint8_t byte) {
    return byte == kCr || byte == kRunStart || byte == '~' || byte == '\t';
}

// Copies the characters up to the next byte that needs the reader at once.
size_t CopyPlainCharacters(std::span<const uint8_t> text, size_t position, std::string& out) {
    size_t end = position;
    while (end < text.size() && !NeedsReader(text[end])) ++end;
    const size_t room = kMaxExpandedLine - std::min(out.size(), kMaxExpandedLine);
    out.append(reinterpret_cast<const char*>(text.data()) + position,
               std::min(end - position, room));
    return end;
}

}  // namespace

size_t ExpandLine(size_t position, ExpandMode mode, std::string& out) {
    const auto text = Document().text;
    out.clear();
    while (true) {
        position = CopyPlainCharacters(text, position, out);
        const Piece piece = ReadPiece(text, position);
        position = piece.next;
        switch (piece.kind) {
            case PieceKind::LineEnd:
                out.push_back(static_cast<char>(kCr));
                return position;
            case PieceKind::Run:
                for (uint16_t i = 0; i < piece.count; ++i) Append(out, piece.glyphs[0], mode);
                break;
            case PieceKind::Glyphs:
                if (mode == ExpandMode::raw) {
                    AppendStored(out, piece);
                } else {
                    for (uint8_t i = 0; i < piece.glyphCount; ++i)
                        Append(out, piece.glyphs[i], mode);
                }
                break;
            case PieceKind::Attribute:
            case PieceKind::Marker:
                if (mode == ExpandMode::raw) AppendStored(out, piece);
                break;
        }
    }
}

}  // namespace catview
