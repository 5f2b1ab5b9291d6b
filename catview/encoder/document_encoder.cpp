// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/encoder/document_encoder.h"

#include <algorithm>
#include <cstdio>

#include "catview/document.h"
#include "catview/expand_line.h"
#include "catview/line_reader.h"
#include "platform/pc/cp437.h"

namespace catview {
namespace {

constexpr size_t kMinRun = 4;
constexpr size_t kMaxRun = 256;
constexpr size_t kMaxLines = 65535;
constexpr size_t kMaxColumns = 256;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A source line as pieces: a plain character may join a run, anything else
// (escapes, markers, "~" with its neighbour) is stored as written.
struct Item {
    bool plain;
    uint8_t character;
    std::string stored;
};

std::vector<Item> Items(std::string_view line) {
    std::vector<Item> items;
    const auto bytes = std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size());
    size_t at = 0;
    while (at < bytes.size()) {
        // The decoder reads byte 255 as a run start, so it is a plain
        // character only ever stored as a run; the reader must not see it.
        if (bytes[at] == kRunStart) {
            items.push_back({true, kRunStart, {}});
            ++at;
            continue;
        }
        const size_t end =
            std::find(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.end(), kRunStart) -
            bytes.begin();
        const auto segment = bytes.subspan(at, end - at);
        for (size_t p = 0; p < segment.size();) {
            const Piece piece = ReadPiece(segment, p);
            if (piece.kind == PieceKind::Glyphs && piece.next - piece.start == 1) {
                items.push_back({true, segment[p], {}});
            } else {
                items.push_back(
                    {false, 0,
                     std::string(line.substr(at + piece.start, piece.next - piece.start))});
            }
            p = piece.next;
        }
        at = end;
    }
    return items;
}

void AppendRun(std::string& out, uint8_t character, size_t count) {
    while (count > 0) {
        const size_t take = std::min(count, kMaxRun);
        if (take < kMinRun && character != kRunStart) {
            out.append(take, static_cast<char>(character));
        } else {
            out += static_cast<char>(kRunStart);
            out += static_cast<char>(take == kMaxRun ? 0 : take);
            out += static_cast<char>(character);
        }
        count -= take;
    }
}

std::string CheckLine(std::string_view line) {
    if (line.find('\r') != std::string_view::npos) return "a CR inside the line";
    const size_t tilde = line.rfind('~');
    if (tilde != std::string_view::npos && tilde + 2 >= line.size()) {
        return "\"~\" among the last two characters";
    }
    for (size_t at = 0; at < line.size(); ++at) {
        if (static_cast<uint8_t>(line[at]) != kRunStart) continue;
        if ((at >= 1 && line[at - 1] == '~') || (at >= 2 && line[at - 2] == '~')) {
            return "\"~\" just before a no-break space";
        }
    }
    if (!line.empty() && static_cast<uint8_t>(line.back()) == kRunStart)
        return "a no-break space at the end";
    return {};
}

bool IsContentsEntry(std::string_view line) {
    return line.starts_with("~#I") || line.starts_with("~#i");
}

std::string CenteredTitle(std::string_view cp437Title) {
    const size_t left = (kTitleLength - cp437Title.size()) / 2;
    std::string title(left, ' ');
    title += cp437Title;
    title.resize(kTitleLength, ' ');
    return title;
}

// Every stored line must decode to at most 256 columns; the viewer's own
// decoder tells.
std::optional<size_t> FirstTooWideLine(const std::vector<uint8_t>& block) {
    LoadDocument(block);
    std::string decoded;
    size_t position = 0;
    for (size_t line = 0; line < Document().lineCount; ++line) {
        position = ExpandLine(position, ExpandMode::search, decoded);
        if (decoded.size() - 1 > kMaxColumns) return line;
    }
    return std::nullopt;
}

bool IsContinuationByte(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Well-formed sequences only: a Latin-1 or code page 437 source fails here.
bool IsUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<uint8_t>(text[at]);
        const size_t length = pc::Utf8SequenceLength(lead);
        const bool badLead = (length == 1 && lead >= 0x80) || lead >= 0xF8;
        if (badLead || at + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if (!IsContinuationByte(static_cast<uint8_t>(text[at + k]))) return false;
        at += length;
    }
    return true;
}

// UTF-8 to code page 437; false when a character has no place there (the
// conversion turns it into "?").
bool FromUtf8(std::string_view utf8, std::string& cp437) {
    cp437 = pc::Utf8ToCp437(utf8);
    return std::count(cp437.begin(), cp437.end(), '?') == std::count(utf8.begin(), utf8.end(), '?');
}

std::string LineError(size_t line, std::string_view reason) {
    return "line " + std::to_string(line + 1) + ": " + std::string(reason);
}

}  // namespace

std::optional<uint8_t> ParseAttribute(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    const auto high = HexValue(static_cast<uint8_t>(text[0]));
    const auto low = HexValue(static_cast<uint8_t>(text[1]));
    if (!high || !low) return std::nullopt;
    return static_cast<uint8_t>(*high << 4 | *low);
}

std::string EncodeLine(std::string_view cp437Line) {
    const std::vector<Item> items = Items(cp437Line);
    std::string out;
    for (size_t i = 0; i < items.size();) {
        if (!items[i].plain) {
            out += items[i].stored;
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < items.size() && items[end].plain && items[end].character == items[i].character)
            ++end;
        // The last character before the line end never goes into a run.
        if (end == items.size() && end - i > 1 && items[i].character != kRunStart) {
            AppendRun(out, items[i].character, end - i - 1);
            out += static_cast<char>(items[i].character);
        } else {
            AppendRun(out, items[i].character, end - i);
        }
        i = end;
    }
    return out;
}

std::optional<std::vector<uint8_t>> EncodeDocument(std::string_view utf8Source,
                                                   const HeaderFields& header, std::string& error) {
    std::string name, title;
    if (!FromUtf8(header.outputName, name) || name.size() > kOutputNameLength) {
        error = "the output name must be at most 12 characters of code page 437";
        return std::nullopt;
    }
    if (!FromUtf8(header.title, title) || title.size() > kTitleLength) {
        error = "the title must be at most 80 characters of code page 437";
        return std::nullopt;
    }

    if (utf8Source.empty()) {
        error = "the document has no lines";
        return std::nullopt;
    }
    if (utf8Source.starts_with(kByteOrderMark)) {
        error = LineError(0, "a byte-order mark at the start; save the source as UTF-8 without it");
        return std::nullopt;
    }
    if (utf8Source.ends_with('\n')) utf8Source.remove_suffix(1);
    std::string text;
    size_t lineCount = 0;
    size_t contentsEntries = 0;
    for (size_t start = 0, number = 0; start <= utf8Source.size(); ++number) {
        size_t end = utf8Source.find('\n', start);
        if (end == std::string_view::npos) end = utf8Source.size();
        std::string_view source = utf8Source.substr(start, end - start);
        if (source.ends_with('\r')) source.remove_suffix(1);
        std::string line;
        if (!IsUtf8(source)) {
            error = LineError(number, "text that is not UTF-8 (Latin-1 or code page 437?)");
            return std::nullopt;
        }
        if (!FromUtf8(source, line)) {
            error = LineError(number, "a character without a place in code page 437");
            return std::nullopt;
        }
        if (const std::string reason = CheckLine(line); !reason.empty()) {
            error = LineError(number, reason);
            return std::nullopt;
        }
        if (IsContentsEntry(line) && ++contentsEntries > kMaxContentsEntries) {
            error = LineError(number, "more than 512 contents entries");
            return std::nullopt;
        }
        if (++lineCount > kMaxLines) {
            error = "more than 65535 lines";
            return std::nullopt;
        }
        text += EncodeLine(line);
        text += static_cast<char>(kCr);
        start = end + 1;
    }

    std::vector<uint8_t> block(kHeaderSize, 0);
    std::copy(name.begin(), name.end(), block.begin());
    block[13] = header.frameAttr;
    block[14] = header.listAttr;
    block[15] = header.selectAttr;
    const std::string centred = CenteredTitle(title);
    std::copy(centred.begin(), centred.end(), block.begin() + 16);
    block[96] = static_cast<uint8_t>(lineCount & 0xFF);
    block[97] = static_cast<uint8_t>(lineCount >> 8);
    block.insert(block.end(), text.begin(), text.end());
    if (const auto line = FirstTooWideLine(block)) {
        error = LineError(*line, "decodes to more than 256 columns");
        return std::nullopt;
    }
    return block;
}

namespace {

// The index of the block as the viewer's own pass makes it.
std::string IndexSource(std::span<const uint8_t> block) {
    LoadDocument(block);
    const DocumentIndex index = ComputeIndex();
    std::string out = "const DocumentIndex kIndex = {{{";
    for (const size_t start : index.lineStarts) out += std::to_string(start) + ",";
    out += "}}, {{{";
    for (size_t i = 0; i < index.contents.count; ++i)
        out += std::to_string(index.contents.lines[i]) + ",";
    out += "}}, " + std::to_string(index.contents.count) + "}};\n";
    return out;
}

}  // namespace

std::string EmbeddedDocumentSource(std::span<const uint8_t> block) {
    std::string out =
        "// Generated by catview_encode from the document source; do not edit.\n"
        "#include \"catview/embedded_document.h\"\n\n"
        "namespace catview {\n"
        "namespace {\n"
        "const unsigned char kBlock[] =\n    \"";
    for (size_t at = 0; at < block.size(); ++at) {
        const uint8_t byte = block[at];
        if (byte >= 32 && byte < 127 && byte != '"' && byte != '\\' && byte != '?') {
            out += static_cast<char>(byte);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        }
        // One stored line (or the header) per source line.
        if ((byte == kCr || at + 1 == kHeaderSize) && at + 1 < block.size()) out += "\"\n    \"";
    }
    out += "\";\n";
    out += IndexSource(block);
    out +=
        "}  // namespace\n\n"
        "std::span<const uint8_t> EmbeddedDocument() { return {kBlock, sizeof kBlock - 1}; }\n"
        "const DocumentIndex& EmbeddedDocumentIndex() { return kIndex; }\n\n"
        "}  // namespace catview\n";
    return out;
}

}  // namespace catview
