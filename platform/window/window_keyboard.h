// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's keyboard as the PC's keyboard interrupt saw it: keys by their
// position through the BIOS translation, the characters of typed keys from the
// host's text input (so that the host's layout and its umlauts arrive as code
// page 437 characters), and the typematic repeat of the last key held, which
// the host's own repeat does not decide. Knows no window library.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/held_keys.h"
#include "platform/pc/keystroke.h"

namespace pc::window {

constexpr uint64_t kTypematicDelayNs = 500'000'000;
constexpr uint64_t kTypematicPeriodNs = 100'000'000;

class WindowKeyboard {
public:
    // Its keystrokes go to `held` until the BIOS buffer takes them.
    explicit WindowKeyboard(HeldKeys& held) : heldKeys_(held) {}
    // A key went down; `hostRepeat` when the host repeats a held key itself.
    // `altGrKeyCharacter` while AltGr (right Alt) or Ctrl+Alt is held: the
    // character the host's layout puts on the key itself. Text after it that
    // differs is the key's AltGr character, which the German PC keyboard
    // driver gave instead of the Alt keystroke.
    void KeyDown(std::optional<KeyPosition> position, Modifiers modifiers, bool hostRepeat,
                 uint64_t nowNs, std::optional<char32_t> altGrKeyCharacter = std::nullopt);
    void KeyUp(std::optional<KeyPosition> position);
    // A key a gamepad presses: its keystroke as on a US keyboard, with no
    // text to wait for.
    void PadKeyDown(KeyPosition position, uint64_t nowNs);
    // Text the host typed, UTF-8; it belongs to the key that went down last.
    void Text(std::string_view utf8, uint64_t nowNs);
    // The host has said all it had to say about the keys so far: a key held
    // with AltGr that brought no character of its own is an Alt keystroke.
    void Settle();
    // Queues the typematic repeats due by `nowNs`.
    void Repeat(uint64_t nowNs);
    // Another key went down that the keyboard does not see (one that closes a
    // notice): like any new key, it ends the repeat of the last.
    void EndRepeat();
    // Until the next repeat; nothing while no key repeats.
    std::optional<uint64_t> NanosecondsToRepeat(uint64_t nowNs) const;

private:
    // What the text after a key down means: the character of that key (a
    // typing key), nothing (the key gave its keystroke already, or the host
    // repeats it), a character typed without a key of its own (composed), or
    // the AltGr character of a key whose Alt keystroke waits in altKeystroke_.
    enum class TextFor { TypingKey, Nothing, AnyKey, AltGrKey };

    void Queue(Keystroke key) { heldKeys_.Hold(key); }
    void StartRepeat(Keystroke key, uint64_t nowNs);

    HeldKeys& heldKeys_;
    TextFor textFor_ = TextFor::AnyKey;
    uint8_t typingScanCode_ = 0;
    std::optional<Keystroke> altKeystroke_;
    char32_t altGrKeyCharacter_ = 0;
    uint64_t altGrDownNs_ = 0;
    std::optional<KeyPosition> held_;    // the key that went down last, while it is held
    std::optional<Keystroke> repeated_;  // what it repeats, once known
    uint64_t nextRepeatNs_ = 0;
};

}  // namespace pc::window
