// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The document block built into the program from its source at build time.
#include <cstdint>
#include <span>

#include "catview/document.h"

namespace catview {

std::span<const uint8_t> EmbeddedDocument();
// Its index, as BuildIndex makes it.
const DocumentIndex& EmbeddedDocumentIndex();

}  // namespace catview
