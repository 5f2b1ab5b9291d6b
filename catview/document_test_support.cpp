// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/document_test_support.h"

#include <stdexcept>
#include <string>

#include "catview/document.h"
#include "catview/encoder/document_encoder.h"

namespace catview::testing {

// Makes blocks for tests and loads them. StoredBlock encodes a tiny source only for its header,
// then adds the given count and bytes unchecked, so the two may disagree on purpose. EncodedBlock
// throws when the encoder rejects the source.
std::vector<uint8_t> StoredBlock(std::string_view storedText, uint16_t lineCount) {
    std::string error;
    std::vector<uint8_t> block = *EncodeDocument("x", HeaderFields{}, error);
    block.resize(kHeaderSize);
    block[96] = static_cast<uint8_t>(lineCount & 0xFF);
    block[97] = static_cast<uint8_t>(lineCount >> 8);
    block.insert(block.end(), storedText.begin(), storedText.end());
    return block;
}

std::vector<uint8_t> EncodedBlock(std::string_view utf8Source) {
    std::string error;
    auto block = EncodeDocument(utf8Source, HeaderFields{}, error);
    if (!block) throw std::invalid_argument(error);
    return *block;
}

LoadedDocument::LoadedDocument(std::vector<uint8_t> bytes) : block(std::move(bytes)) {
    // Loads from the member, not the emptied parameter, because the document keeps referring to
    // these bytes.
    LoadDocument(block);
}

}  // namespace catview::testing
