// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/key_mapping.h"

#include <vector>

#include "platform/pc/cp437.h"

namespace pc::terminal {
namespace {

constexpr char kEsc = '\x1b';
constexpr uint8_t kSpaceScan = 0x39;

// The grey cursor block, which the terminals send with modifiers.
constexpr KeyPosition kUp{0x48, true}, kDown{0x50, true}, kLeft{0x4B, true}, kRight{0x4D, true},
    kHome{0x47, true}, kEnd{0x4F, true}, kPgUp{0x49, true}, kPgDn{0x51, true}, kIns{0x52, true},
    kDel{0x53, true};

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4).
enum Modifier { kPlain = 1, kShift = 2, kAlt = 3, kCtrl = 5 };

Keystroke Pressed(KeyPosition key, int modifier) {
    const Modifiers modifiers{
        .shift = modifier == kShift, .ctrl = modifier == kCtrl, .alt = modifier == kAlt};
    return *KeystrokeForPosition(key, modifiers);
}

std::vector<KeySequence> BuildSequences() {
    std::vector<KeySequence> table;
    table.reserve(160);  // all of them, without moving them on the way
    const auto add = [&table](std::string sequence, Keystroke key) {
        table.push_back({std::move(sequence), key});
    };
    const std::string csi{kEsc, '['};
    const std::string ss3{kEsc, 'O'};
    constexpr int kModifiers[] = {kShift, kAlt, kCtrl};

    // Keys that end in a letter: CSI x, SS3 x (application cursor mode), CSI 1;m x.
    const std::pair<char, KeyPosition> letterKeys[] = {{'A', kUp},   {'B', kDown}, {'C', kRight},
                                                       {'D', kLeft}, {'H', kHome}, {'F', kEnd}};
    for (const auto& [final, key] : letterKeys) {
        add(csi + final, Pressed(key, kPlain));
        add(ss3 + final, Pressed(key, kPlain));
        for (int m : kModifiers) add(csi + "1;" + std::to_string(m) + final, Pressed(key, m));
    }
    // Keys that end in a tilde: CSI n ~ and CSI n;m ~ (1/4 and 7/8 are Home/End
    // on vt220- and rxvt-style terminals).
    const std::pair<int, KeyPosition> tildeKeys[] = {{1, kHome}, {2, kIns},  {3, kDel},  {4, kEnd},
                                                     {5, kPgUp}, {6, kPgDn}, {7, kHome}, {8, kEnd}};
    for (const auto& [number, key] : tildeKeys) {
        add(csi + std::to_string(number) + "~", Pressed(key, kPlain));
        for (int m : kModifiers)
            add(csi + std::to_string(number) + ";" + std::to_string(m) + "~", Pressed(key, m));
    }

    // F1-F4: SS3 P..S, CSI 11~..14~ and CSI 1;m P..S.
    for (int n = 1; n <= 4; ++n) {
        const char final = static_cast<char>('P' + n - 1);
        add(ss3 + final, FunctionKey(n));
        add(csi + std::to_string(10 + n) + "~", FunctionKey(n));
        add(csi + '[' + static_cast<char>('A' + n - 1), FunctionKey(n));  // Linux console
        for (int m : kModifiers)
            add(csi + "1;" + std::to_string(m) + final, Pressed({FunctionKey(n).scanCode}, m));
    }
    add(csi + "[E", FunctionKey(5));  // Linux console
    // F5-F12: CSI n~ with the gaps of the VT220 numbering.
    constexpr int kTildeNumbers[] = {15, 17, 18, 19, 20, 21, 23, 24};
    for (int n = 5; n <= 12; ++n) {
        const std::string number = std::to_string(kTildeNumbers[n - 5]);
        add(csi + number + "~", FunctionKey(n));
        if (n > 10) continue;  // the PC has no modified F11 and F12 in the classic BIOS set
        for (int m : kModifiers)
            add(csi + number + ";" + std::to_string(m) + "~",
                Pressed({FunctionKey(n).scanCode}, m));
    }

    // The numeric keypad in application mode, as the PC keypad types with Num Lock.
    const std::pair<char, KeyPosition> keypad[] = {
        {'p', {0x52}}, {'q', {0x4F}}, {'r', {0x50}},       {'s', {0x51}},
        {'t', {0x4B}}, {'u', {0x4C}}, {'v', {0x4D}},       {'w', {0x47}},
        {'x', {0x48}}, {'y', {0x49}}, {'n', {0x53}},       {'j', {0x37}},
        {'k', {0x4E}}, {'m', {0x4A}}, {'o', {0x35, true}}, {'M', {0x1C, true}}};
    for (const auto& [final, key] : keypad)
        add(ss3 + final, *KeystrokeForPosition(key, {.numLock = true}));
    return table;
}

}  // namespace

std::optional<Keystroke> KeystrokeForTypedChar(char32_t character) {
    switch (character) {
        case 13:
            return keys::Enter;
        case 8:
        case 127:
            return keys::Backspace;
        default:
            break;
    }
    // Ctrl+Space (and Ctrl+2, which the terminal sends alike).
    if (character == 0) return KeystrokeForPosition({kSpaceScan}, {.ctrl = true});
    if (character < 128) return KeystrokeForChar(static_cast<uint8_t>(character));
    const std::optional<uint8_t> cp437 = Cp437FromUnicode(character);
    if (!cp437) return std::nullopt;
    return KeystrokeForChar(*cp437);
}

std::optional<Keystroke> KeystrokeForAltChar(char32_t character) {
    if (character == ' ') return KeystrokeForPosition({kSpaceScan}, {.alt = true});
    if (character == 8 || character == 127)
        return KeystrokeForPosition({keys::Backspace.scanCode}, {.alt = true});
    const bool letter =
        (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    const bool digit = character >= '0' && character <= '9';
    if (!letter && !digit) return std::nullopt;
    return AltKey(static_cast<char>(character));
}

std::span<const DescribedKey> DescribedKeys() {
    static const DescribedKey kDescribed[] = {
        {"kcuu1", keys::Up},
        {"kcud1", keys::Down},
        {"kcub1", keys::Left},
        {"kcuf1", keys::Right},
        {"khome", keys::Home},
        {"kend", keys::End},
        {"kpp", keys::PgUp},
        {"knp", keys::PgDn},
        {"kich1", keys::Ins},
        {"kdch1", keys::Del},
        {"kbs", keys::Backspace},
        {"kent", keys::Enter},
        {"kcbt", {0x0F, 0}},  // Shift+Tab
        {"kfnd", keys::Home},
        {"kslt", keys::End},
        // The keypad's corners and centre.
        {"ka1", keys::Home},
        {"ka3", keys::PgUp},
        {"kb2", {0x4C, 0xF0}},
        {"kc1", keys::End},
        {"kc3", keys::PgDn},
        // Shifted keys: the PC's cursor block types the same with Shift.
        {"kri", keys::Up},
        {"kind", keys::Down},
        {"kLFT", keys::Left},
        {"kRIT", keys::Right},
        {"kHOM", keys::Home},
        {"kEND", keys::End},
        {"kPRV", keys::PgUp},
        {"kNXT", keys::PgDn},
        {"kIC", keys::Ins},
        {"kDC", keys::Del},
        // The description's own function keys, plain only: the numbering
        // of modified ones differs between terminals.
        {"kf1", FunctionKey(1)},
        {"kf2", FunctionKey(2)},
        {"kf3", FunctionKey(3)},
        {"kf4", FunctionKey(4)},
        {"kf5", FunctionKey(5)},
        {"kf6", FunctionKey(6)},
        {"kf7", FunctionKey(7)},
        {"kf8", FunctionKey(8)},
        {"kf9", FunctionKey(9)},
        {"kf10", FunctionKey(10)},
        {"kf11", FunctionKey(11)},
        {"kf12", FunctionKey(12)},
    };
    return kDescribed;
}

std::span<const KeySequence> KeySequences() {
    static const std::vector<KeySequence> table = BuildSequences();
    return table;
}

}  // namespace pc::terminal
