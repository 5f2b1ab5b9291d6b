// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Turns a readable document source into the viewer's stored block: UTF-8
// text, one document line per source line, with markers ("~#I", "~#1") and
// attribute escapes ("~0C") written as they are stored. Runs of four or more
// equal characters are found here; the source never spells them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace catview {

struct HeaderFields {
    std::string outputName = "PRODUKTE.TXT";  // at most 12 characters
    uint8_t frameAttr = 0x1F;
    uint8_t listAttr = 0x30;
    uint8_t selectAttr = 0x70;
    std::string title = "Produktinformationen";  // UTF-8, centred in 80 columns
};

// An attribute given as exactly two hexadecimal digits ("1F", "0c").
std::optional<uint8_t> ParseAttribute(std::string_view text);

// One line of code page 437 bytes in its stored form.
std::string EncodeLine(std::string_view cp437Line);

// The whole block, or nothing when the source breaks a limit of the format;
// `error` then names the line and the reason.
std::optional<std::vector<uint8_t>> EncodeDocument(std::string_view utf8Source,
                                                   const HeaderFields& header, std::string& error);

// C++ source that defines catview::EmbeddedDocument() over the block.
std::string EmbeddedDocumentSource(std::span<const uint8_t> block);

}  // namespace catview
