// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/keystroke.h"

#include <array>
#include <cctype>

namespace pc {
namespace {

// One row per scan code: the keystroke word alone, with Shift, with Ctrl and
// with Alt (scan code high, character low; 0 where the BIOS gives nothing), as
// the enhanced keyboard's interrupt stores it. A combination the older
// keyboard had no code for carries character F0h where its scan code is one
// the older keyboard had (Alt+Backspace 0EF0h), so that the older read can
// drop it; the extended read gives it with character 0.
struct KeyRow {
    uint16_t plain, shift, ctrl, alt;
};

constexpr uint8_t kLastScan = 0x58;
constexpr uint8_t kFirstFunctionScan = 0x3B;  // F1; F10 is 0x44
constexpr uint8_t kF11Scan = 0x57;
constexpr uint8_t kF12Scan = 0x58;

// The keys that change meaning with Num Lock: 7 8 9 4 5 6 1 2 3 0 and the dot.
constexpr bool IsKeypadDigitKey(uint8_t scan) {
    return scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E;
}
constexpr bool IsLetterKey(uint8_t scan) {
    return (scan >= 0x10 && scan <= 0x19) || (scan >= 0x1E && scan <= 0x26) ||
           (scan >= 0x2C && scan <= 0x32);
}

constexpr uint16_t Word(uint8_t scan, uint8_t character) {
    return static_cast<uint16_t>(scan << 8 | character);
}

// clang-format off
constexpr std::array<KeyRow, kLastScan + 1> BuildTable() {
    std::array<KeyRow, kLastScan + 1> t{};
    t[0x01] = {0x011B, 0x011B, 0x011B, 0x01F0};  // Esc
    const char digits[] = "1234567890";
    const char shiftedDigits[] = "!@#$%^&*()";
    for (uint8_t i = 0; i < 10; ++i) {
        const auto scan = static_cast<uint8_t>(0x02 + i);
        t[scan] = {Word(scan, static_cast<uint8_t>(digits[i])), Word(scan, static_cast<uint8_t>(shiftedDigits[i])), 0,
                   static_cast<uint16_t>((0x78 + i) << 8)};
    }
    t[0x03].ctrl = 0x0300;  // Ctrl+2 types NUL
    t[0x07].ctrl = 0x071E;  // Ctrl+6 types RS
    t[0x0C] = {0x0C2D, 0x0C5F, 0x0C1F, 0x8200};  // - _
    t[0x0D] = {0x0D3D, 0x0D2B, 0,      0x8300};  // = +
    t[0x0E] = {0x0E08, 0x0E08, 0x0E7F, 0x0EF0};  // Backspace
    t[0x0F] = {0x0F09, 0x0F00, 0x9400, 0xA500};  // Tab
    const char letters[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
    for (uint8_t scan = 0x10; scan <= 0x32; ++scan) {
        if (!IsLetterKey(scan)) continue;
        const auto lower = static_cast<uint8_t>(letters[scan - 0x10]);
        t[scan] = {Word(scan, lower), Word(scan, static_cast<uint8_t>(lower - 32)),
                   Word(scan, static_cast<uint8_t>(lower - 'a' + 1)), Word(scan, 0)};
    }
    t[0x1A] = {0x1A5B, 0x1A7B, 0x1A1B, 0x1AF0};  // [ {
    t[0x1B] = {0x1B5D, 0x1B7D, 0x1B1D, 0x1BF0};  // ] }
    t[0x1C] = {0x1C0D, 0x1C0D, 0x1C0A, 0x1CF0};  // Enter
    t[0x27] = {0x273B, 0x273A, 0,      0x27F0};  // ; :
    t[0x28] = {0x2827, 0x2822, 0,      0x28F0};  // ' "
    t[0x29] = {0x2960, 0x297E, 0,      0x29F0};  // ` ~
    t[0x2B] = {0x2B5C, 0x2B7C, 0x2B1C, 0x2BF0};  // \ |
    t[0x33] = {0x332C, 0x333C, 0,      0x33F0};  // , <
    t[0x34] = {0x342E, 0x343E, 0,      0x34F0};  // . >
    t[0x35] = {0x352F, 0x353F, 0,      0x35F0};  // / ?
    t[0x37] = {0x372A, 0x372A, 0x9600, 0x37F0};  // keypad *
    t[0x39] = {0x3920, 0x3920, 0x3920, 0x3920};  // Space
    for (uint8_t n = 0; n < 10; ++n)
        t[kFirstFunctionScan + n] = {static_cast<uint16_t>((0x3B + n) << 8), static_cast<uint16_t>((0x54 + n) << 8),
                                     static_cast<uint16_t>((0x5E + n) << 8), static_cast<uint16_t>((0x68 + n) << 8)};
    t[kF11Scan] = {0x8500, 0x8700, 0x8900, 0x8B00};
    t[kF12Scan] = {0x8600, 0x8800, 0x8A00, 0x8C00};
    // The keypad: without Num Lock the cursor keys, with it (or Shift) the
    // digits; Alt with a digit key starts a character code and gives nothing.
    t[0x47] = {0x4700, 0x4737, 0x7700, 0};  // 7 Home
    t[0x48] = {0x4800, 0x4838, 0x8D00, 0};  // 8 Up
    t[0x49] = {0x4900, 0x4939, 0x8400, 0};  // 9 PgUp
    t[0x4A] = {0x4A2D, 0x4A2D, 0x8E00, 0x4AF0};  // -
    t[0x4B] = {0x4B00, 0x4B34, 0x7300, 0};  // 4 Left
    t[0x4C] = {0x4CF0, 0x4C35, 0x8F00, 0};  // 5
    t[0x4D] = {0x4D00, 0x4D36, 0x7400, 0};  // 6 Right
    t[0x4E] = {0x4E2B, 0x4E2B, 0x9000, 0x4EF0};  // +
    t[0x4F] = {0x4F00, 0x4F31, 0x7500, 0};  // 1 End
    t[0x50] = {0x5000, 0x5032, 0x9100, 0};  // 2 Down
    t[0x51] = {0x5100, 0x5133, 0x7600, 0};  // 3 PgDn
    t[0x52] = {0x5200, 0x5230, 0x9200, 0};  // 0 Ins
    t[0x53] = {0x5300, 0x532E, 0x9300, 0};  // . Del
    return t;
}
// clang-format on
constexpr std::array<KeyRow, kLastScan + 1> kTable = BuildTable();

// The grey keys: Shift leaves them alone, Ctrl and Alt have codes of their own.
// The keyboard interrupt marks them with character E0h (grey Enter and / with
// scan code E0h), so that the older read can give them the keypad's codes.
// clang-format off
std::optional<KeyRow> GreyRow(uint8_t scan) {
    switch (scan) {
        case 0x1C: return KeyRow{0xE00D, 0xE00D, 0xE00A, 0xA600};  // Enter
        case 0x35: return KeyRow{0xE02F, 0xE02F, 0x9500, 0xA400};  // /
        case 0x47: return KeyRow{0x47E0, 0x47E0, 0x77E0, 0x9700};  // Home
        case 0x48: return KeyRow{0x48E0, 0x48E0, 0x8DE0, 0x9800};  // Up
        case 0x49: return KeyRow{0x49E0, 0x49E0, 0x84E0, 0x9900};  // PgUp
        case 0x4B: return KeyRow{0x4BE0, 0x4BE0, 0x73E0, 0x9B00};  // Left
        case 0x4D: return KeyRow{0x4DE0, 0x4DE0, 0x74E0, 0x9D00};  // Right
        case 0x4F: return KeyRow{0x4FE0, 0x4FE0, 0x75E0, 0x9F00};  // End
        case 0x50: return KeyRow{0x50E0, 0x50E0, 0x91E0, 0xA000};  // Down
        case 0x51: return KeyRow{0x51E0, 0x51E0, 0x76E0, 0xA100};  // PgDn
        case 0x52: return KeyRow{0x52E0, 0x52E0, 0x92E0, 0xA200};  // Ins
        case 0x53: return KeyRow{0x53E0, 0x53E0, 0x93E0, 0xA300};  // Del
        default: return std::nullopt;
    }
}
// clang-format on

Keystroke FromWord(uint16_t word) {
    return {static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word & 0xFF)};
}

Keystroke Required(std::optional<Keystroke> key) { return key.value_or(Keystroke{0, 0}); }

uint8_t FunctionScan(int n) {
    if (n == 11) return kF11Scan;
    if (n == 12) return kF12Scan;
    return static_cast<uint8_t>(kFirstFunctionScan + n - 1);
}

// For every ASCII character the plain or shifted key that types it.
std::array<Keystroke, 128> BuildTypingTable() {
    std::array<Keystroke, 128> typing{};
    for (uint8_t scan = 1; scan <= kLastScan; ++scan) {
        if (IsKeypadDigitKey(scan) || scan == 0x37 || scan == 0x4A || scan == 0x4E) continue;
        for (const uint16_t word : {kTable[scan].shift, kTable[scan].plain}) {
            const Keystroke key = FromWord(word);
            if (word != 0 && key.character != 0 && key.character < 128) typing[key.character] = key;
        }
    }
    return typing;
}

}  // namespace

std::optional<Keystroke> KeystrokeForPosition(KeyPosition key, Modifiers modifiers) {
    if (key.scanCode > kLastScan) return std::nullopt;
    const std::optional<KeyRow> grey = key.grey ? GreyRow(key.scanCode) : std::nullopt;
    if (key.grey && !grey) return std::nullopt;
    const KeyRow& row = grey ? *grey : kTable[key.scanCode];
    uint16_t word = 0;
    if (modifiers.alt) {
        word = row.alt;
    } else if (modifiers.ctrl) {
        word = row.ctrl;
    } else {
        bool shifted = modifiers.shift;
        if (!grey && IsLetterKey(key.scanCode)) shifted = shifted != modifiers.capsLock;
        if (!grey && IsKeypadDigitKey(key.scanCode)) shifted = shifted != modifiers.numLock;
        word = shifted ? row.shift : row.plain;
    }
    if (word == 0) return std::nullopt;
    return FromWord(word);
}

Keystroke KeystrokeForChar(uint8_t character) {
    static const std::array<Keystroke, 128> kTyping = BuildTypingTable();
    if (character >= 1 && character <= 26 && character != 8 && character != 9 && character != 13)
        return CtrlKey(static_cast<char>('a' + character - 1));
    if (character < 128 && kTyping[character].scanCode != 0) return kTyping[character];
    return {0, character};
}

Keystroke CtrlKey(char letter) {
    const auto lower = static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(letter)));
    return Required(KeystrokeForPosition({KeystrokeForChar(lower).scanCode}, {.ctrl = true}));
}

Keystroke AltKey(char letterOrDigit) {
    const auto lower =
        static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(letterOrDigit)));
    return Required(KeystrokeForPosition({KeystrokeForChar(lower).scanCode}, {.alt = true}));
}

Keystroke FunctionKey(int n) { return Required(KeystrokeForPosition({FunctionScan(n)}, {})); }
Keystroke ShiftFunctionKey(int n) {
    return Required(KeystrokeForPosition({FunctionScan(n)}, {.shift = true}));
}
Keystroke CtrlFunctionKey(int n) {
    return Required(KeystrokeForPosition({FunctionScan(n)}, {.ctrl = true}));
}
Keystroke AltFunctionKey(int n) {
    return Required(KeystrokeForPosition({FunctionScan(n)}, {.alt = true}));
}

}  // namespace pc
