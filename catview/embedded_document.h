#pragma once
// The document block built into the program from its source at build time.
#include <cstdint>
#include <span>

namespace catview {

std::span<const uint8_t> EmbeddedDocument();

}  // namespace catview
