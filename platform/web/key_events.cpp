// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/key_events.h"

#include <string>

#include "platform/pc/cp437.h"

namespace pc::web {
namespace {

struct CodePosition {
    std::string_view code;
    KeyPosition position;
};

// clang-format off
constexpr CodePosition kPositions[] = {
    {"Escape", {0x01}}, {"Digit1", {0x02}}, {"Digit2", {0x03}}, {"Digit3", {0x04}},
    {"Digit4", {0x05}}, {"Digit5", {0x06}}, {"Digit6", {0x07}}, {"Digit7", {0x08}},
    {"Digit8", {0x09}}, {"Digit9", {0x0A}}, {"Digit0", {0x0B}}, {"Minus", {0x0C}},
    {"Equal", {0x0D}}, {"Backspace", {0x0E}}, {"Tab", {0x0F}},
    {"KeyQ", {0x10}}, {"KeyW", {0x11}}, {"KeyE", {0x12}}, {"KeyR", {0x13}}, {"KeyT", {0x14}},
    {"KeyY", {0x15}}, {"KeyU", {0x16}}, {"KeyI", {0x17}}, {"KeyO", {0x18}}, {"KeyP", {0x19}},
    {"BracketLeft", {0x1A}}, {"BracketRight", {0x1B}}, {"Enter", {0x1C}}, {"ControlLeft", {0x1D}},
    {"KeyA", {0x1E}}, {"KeyS", {0x1F}}, {"KeyD", {0x20}}, {"KeyF", {0x21}}, {"KeyG", {0x22}},
    {"KeyH", {0x23}}, {"KeyJ", {0x24}}, {"KeyK", {0x25}}, {"KeyL", {0x26}},
    {"Semicolon", {0x27}}, {"Quote", {0x28}}, {"Backquote", {0x29}}, {"ShiftLeft", {0x2A}},
    {"Backslash", {0x2B}},
    {"KeyZ", {0x2C}}, {"KeyX", {0x2D}}, {"KeyC", {0x2E}}, {"KeyV", {0x2F}}, {"KeyB", {0x30}},
    {"KeyN", {0x31}}, {"KeyM", {0x32}},
    {"Comma", {0x33}}, {"Period", {0x34}}, {"Slash", {0x35}}, {"ShiftRight", {0x36}},
    {"NumpadMultiply", {0x37}}, {"AltLeft", {0x38}}, {"Space", {0x39}}, {"CapsLock", {0x3A}},
    {"F1", {0x3B}}, {"F2", {0x3C}}, {"F3", {0x3D}}, {"F4", {0x3E}}, {"F5", {0x3F}},
    {"F6", {0x40}}, {"F7", {0x41}}, {"F8", {0x42}}, {"F9", {0x43}}, {"F10", {0x44}},
    {"NumLock", {0x45}}, {"ScrollLock", {0x46}},
    {"Numpad7", {0x47}}, {"Numpad8", {0x48}}, {"Numpad9", {0x49}}, {"NumpadSubtract", {0x4A}},
    {"Numpad4", {0x4B}}, {"Numpad5", {0x4C}}, {"Numpad6", {0x4D}}, {"NumpadAdd", {0x4E}},
    {"Numpad1", {0x4F}}, {"Numpad2", {0x50}}, {"Numpad3", {0x51}}, {"Numpad0", {0x52}},
    {"NumpadDecimal", {0x53}}, {"IntlBackslash", {0x56}}, {"F11", {0x57}}, {"F12", {0x58}},
    // The enhanced keyboard's grey keys.
    {"NumpadEnter", {0x1C, true}}, {"ControlRight", {0x1D, true}}, {"NumpadDivide", {0x35, true}},
    {"AltRight", {0x38, true}}, {"Home", {0x47, true}}, {"ArrowUp", {0x48, true}},
    {"PageUp", {0x49, true}}, {"ArrowLeft", {0x4B, true}}, {"ArrowRight", {0x4D, true}},
    {"End", {0x4F, true}}, {"ArrowDown", {0x50, true}}, {"PageDown", {0x51, true}},
    {"Insert", {0x52, true}}, {"Delete", {0x53, true}},
};
// clang-format on

constexpr uint8_t kEscScan = 0x01, kBackspaceScan = 0x0E, kTabScan = 0x0F, kF1Scan = 0x3B,
                  kF10Scan = 0x44;

// The keys the programs use, which the browser may not have even with Ctrl
// or Alt held.
bool IsProgramKey(KeyPosition key) {
    const uint8_t scan = key.scanCode;
    const bool arrow = key.grey && (scan == 0x48 || scan == 0x4B || scan == 0x4D || scan == 0x50);
    return arrow || scan == kEscScan || scan == kBackspaceScan || scan == kTabScan ||
           (scan >= kF1Scan && scan <= kF10Scan);
}

// True when `key` is one character, as for a key that types text; key names
// ("Enter", "ArrowUp", "Dead") are longer.
bool IsOneCharacter(std::string_view key) {
    return !key.empty() && Utf8SequenceLength(static_cast<uint8_t>(key.front())) == key.size();
}

// The code page 437 character of one typed character, if it has one.
std::optional<uint8_t> Cp437Character(std::string_view key) {
    const std::string cp437 = Utf8ToCp437(key);
    // Utf8ToCp437 marks what code page 437 lacks with a question mark.
    if (cp437.size() != 1 || (cp437 == "?" && key != "?")) return std::nullopt;
    return static_cast<uint8_t>(cp437.front());
}

}  // namespace

std::optional<KeyPosition> KeyPositionForCode(std::string_view code) {
    for (const CodePosition& entry : kPositions)
        if (entry.code == code) return entry.position;
    return std::nullopt;
}

std::string_view CodeForKeyPosition(KeyPosition position) {
    for (const CodePosition& entry : kPositions) {
        if (entry.position.scanCode == position.scanCode && entry.position.grey == position.grey)
            return entry.code;
    }
    return {};
}

KeyDecision DecideKey(const KeyEvent& event) {
    // The system's and the browser's own shortcuts, and the first half of a
    // composed character.
    if (event.meta || event.key == "Dead") return {};
    // Ctrl and Alt together are AltGr on some systems, which types text.
    const bool typesText = event.ctrl == event.alt && IsOneCharacter(event.key);
    // The keypad keeps its own scan codes: with Num Lock it types digits.
    const bool keypad = event.code.starts_with("Numpad");
    if (typesText && !keypad) {
        const auto character = Cp437Character(event.key);
        if (!character) return {};  // text that the PC cannot type
        return {KeystrokeForChar(*character), true};
    }
    const auto position = KeyPositionForCode(event.code);
    if (!position) return {};
    const Modifiers modifiers{
        .shift = event.shift, .ctrl = event.ctrl, .alt = event.alt, .numLock = keypad && typesText};
    const auto keystroke = KeystrokeForPosition(*position, modifiers);
    if (!keystroke) return {};
    constexpr uint8_t kF11Scan = 0x57, kF12Scan = 0x58;
    const bool browserKey =
        event.ctrl || event.alt || position->scanCode == kF11Scan || position->scanCode == kF12Scan;
    return {keystroke, IsProgramKey(*position) || event.programKey || !browserKey};
}

}  // namespace pc::web
