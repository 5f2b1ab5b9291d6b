// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Test helpers: score file records written by hand from the record layout,
// and entry names built from their 13-character slots.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "support/text.h"

namespace kalmo {

// Score and lines little-endian, the name padded with blanks to 52 bytes, then
// the 8 date bytes.
inline std::string ScoreRecord(int32_t score, int32_t lines, std::string_view name,
                               std::string_view date) {
    std::string bytes;
    for (int32_t value : {score, lines})
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes + LeftAlign(name, ' ', 52) + std::string(date);
}

inline Text NameSlots(std::initializer_list<const char*> names) {
    Text name;
    for (const char* n : names) name += LeftAlign(n, ' ', 13);
    return LeftAlign(name, ' ', 52);
}

}  // namespace kalmo
