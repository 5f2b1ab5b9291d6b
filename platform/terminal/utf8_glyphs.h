// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The UTF-8 bytes of each code page 437 character's glyph, from a table
// built before main: the screen writer sends one for every cell it draws,
// and the restore after a signal may not build anything.
#include <cstdint>
#include <string_view>

namespace pc::terminal {

std::string_view Utf8Glyph(uint8_t character);

}  // namespace pc::terminal
