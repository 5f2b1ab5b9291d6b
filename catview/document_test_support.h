// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Documents for tests: a block with the shipped header around text bytes
// stored exactly as given, or one encoded from a readable source.
#include <cstdint>
#include <string_view>
#include <vector>

namespace catview::testing {

std::vector<uint8_t> StoredBlock(std::string_view storedText, uint16_t lineCount);
std::vector<uint8_t> EncodedBlock(std::string_view utf8Source);

// Holds a block and makes it the document in use.
struct LoadedDocument {
    explicit LoadedDocument(std::vector<uint8_t> bytes);
    std::vector<uint8_t> block;
};

}  // namespace catview::testing
