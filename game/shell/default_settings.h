// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The readable source of the settings file that ships with the game: lines
// "player <n> <action> = <key>" and "speed", "garbage", "punishment".
#include <istream>
#include <string>

namespace kalmo {

// Sets the 16 key slots and GameSettings from the source; false with a
// message naming the line when a line is wrong or an entry is missing.
bool ReadDefaultSettings(std::istream& source, std::string& error);

}  // namespace kalmo
