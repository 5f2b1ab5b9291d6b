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
    void KeyDown(std::optional<KeyPosition> position, Modifiers modifiers, bool hostRepeat,
                 uint64_t nowNs);
    void KeyUp(std::optional<KeyPosition> position);
    // Text the host typed, UTF-8; it belongs to the key that went down last.
    void Text(std::string_view utf8, uint64_t nowNs);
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
    // repeats it), or a character typed without a key of its own (composed).
    enum class TextFor { TypingKey, Nothing, AnyKey };

    void Queue(Keystroke key) { heldKeys_.Hold(key); }
    void StartRepeat(Keystroke key, uint64_t nowNs);

    HeldKeys& heldKeys_;
    TextFor textFor_ = TextFor::AnyKey;
    uint8_t typingScanCode_ = 0;
    std::optional<KeyPosition> held_;    // the key that went down last, while it is held
    std::optional<Keystroke> repeated_;  // what it repeats, once known
    uint64_t nextRepeatNs_ = 0;
};

}  // namespace pc::window
