/*
 * Builds the pairs of scan code and character that a PC BIOS reports for typed characters and for
 * Ctrl, Alt and function keys. Printable characters and letters look their scan code up in one
 * US-layout table, while Alt digits and function keys are counted up from the first code of their
 * run. The functions share no changing state.
 */
#include "platform/keystroke.h"

#include <cctype>

namespace pc {
namespace {

// US-layout scan codes of the printable ASCII characters 32..126.
// clang-format off
constexpr uint8_t kAsciiScan[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34,
    0x35,  // space ! " # $ % & ' ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,  // 0-9
    0x27, 0x27, 0x33, 0x0D, 0x34, 0x35, 0x03,                    // : ; < = > ? @
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // A-Z
    0x1A, 0x2B, 0x1B, 0x07, 0x0C, 0x29,                                            // [ \ ] ^ _ `
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // a-z
    0x1A, 0x2B, 0x1B, 0x29,                                                        // { | } ~
};
// clang-format on

uint8_t LetterScan(char letter) {
    // Both cases give the same key: 'a' becomes 'A', 65 - 32 = 33, scan code 0x1E. The argument
    // must lie in 32..126, the span of the table.
    return kAsciiScan[std::toupper(static_cast<unsigned char>(letter)) - 32];
}

}  // namespace

Keystroke KeystrokeForChar(uint8_t character) {
    switch (character) {
        case 27:
            return keys::Esc;
        case 13:
            return keys::Enter;
        case 8:
            return keys::Backspace;
        case 9:
            return keys::Tab;
        default:
            break;
    }
    if (character >= 32 && character <= 126) return {kAsciiScan[character - 32], character};
    // Control characters count from Ctrl+A, so 3 gets the scan code of C.
    if (character >= 1 && character <= 26)
        return {LetterScan(static_cast<char>('A' + character - 1)), character};
    return {0, character};
}

Keystroke CtrlKey(char letter) {
    const int upper = std::toupper(static_cast<unsigned char>(letter));
    return {LetterScan(static_cast<char>(upper)), static_cast<uint8_t>(upper - 'A' + 1)};
}

Keystroke AltKey(char letterOrDigit) {
    if (letterOrDigit >= '1' && letterOrDigit <= '9')
        return {static_cast<uint8_t>(0x78 + letterOrDigit - '1'), 0};
    if (letterOrDigit == '0') return {0x81, 0};
    return {LetterScan(letterOrDigit), 0};
}

Keystroke FunctionKey(int n) {
    // F11 and F12 do not continue the run, which ends with F10 at 0x44.
    if (n == 11) return {0x85, 0};
    if (n == 12) return {0x86, 0};
    return {static_cast<uint8_t>(0x3B + n - 1), 0};
}
// The three runs of ten adjoin, so n must stay in 1..10: Shift with 11 would give 0x5E, the code
// of Ctrl+F1.
Keystroke ShiftFunctionKey(int n) { return {static_cast<uint8_t>(0x54 + n - 1), 0}; }
Keystroke CtrlFunctionKey(int n) { return {static_cast<uint8_t>(0x5E + n - 1), 0}; }
Keystroke AltFunctionKey(int n) { return {static_cast<uint8_t>(0x68 + n - 1), 0}; }

}  // namespace pc
