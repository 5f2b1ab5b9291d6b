// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// KALMO.DAT keeps every player's four keys and the three game settings
// between runs: 16 key slots of two bytes (player 1's left, right, rotate,
// drop, then players 2, 3 and 4), then speed, garbage and punishment. No
// header, no check value; a missing or short file leaves zeros.
#include <cstdint>

#include "toolkit/keyboard.h"

namespace kalmo {

inline constexpr const char* kSettingsFileName = "KALMO.DAT";
constexpr uint16_t kSettingsFileSize = 35;
constexpr int32_t kSpeedOffset = 32;
constexpr int32_t kGarbageOffset = 33;
constexpr int32_t kPunishmentOffset = 34;

// A key slot: an ordinary key is its character and a zero byte, an extended
// key a zero byte and its scan code, no key two zero bytes.
void EncodeKeySlot(const KeyCode& key, uint8_t (&slot)[2]);
KeyCode DecodeKeySlot(const uint8_t (&slot)[2]);

// Fills the key slots of players 1..4 and GameSettings from the file; what
// the file does not hold stays as it was.
void LoadSettings();
// A speed or garbage above 14 from the file becomes 14, the highest value
// the menu offers; the file keeps its byte until the user picks a value.
void KeepSettingsInRange();
// Writes one setting byte (offset 32, 33 or 34) at once, creating the file
// when it is missing.
void SaveSettingByte(int32_t offset, uint8_t value);
// Writes the 16 key slots; the setting bytes are not touched.
void SaveKeyBindings();

}  // namespace kalmo
