// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/window_keyboard.h"

#include "platform/pc/cp437.h"

namespace pc::window {
namespace {

// Two empty positions do not match, so the release of a key without a position ends no repeat.
bool SamePosition(std::optional<KeyPosition> a, std::optional<KeyPosition> b) {
    return a && b && a->scanCode == b->scanCode && a->grey == b->grey;
}

// A key whose character the host's layout decides: it types a printable
// character, and neither Ctrl nor Alt makes it a key of its own.
bool IsTypingKey(Keystroke key, Modifiers modifiers) {
    return !modifiers.ctrl && !modifiers.alt && key.character >= 0x20 && key.character < 0x7F;
}

// Folds A to Z only, so that with Shift or Caps Lock a "Q" still counts as the key's own 'q'.
char32_t LowerCase(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

}  // namespace

void WindowKeyboard::KeyDown(std::optional<KeyPosition> position, Modifiers modifiers,
                             bool hostRepeat, uint64_t nowNs,
                             std::optional<char32_t> altGrKeyCharacter) {
    // An Alt keystroke still waiting for its text is queued first, which keeps the keys in the
    // order they were pressed.
    Settle();
    if (hostRepeat) {
        // The text of a host repeat is dropped, while held_ and repeated_ stay: the repeat timed
        // here runs on.
        textFor_ = TextFor::Nothing;
        return;
    }
    // Like the PC's keyboard: a new key, even Shift, ends the repeat of the last.
    held_ = position;
    repeated_.reset();
    textFor_ = TextFor::AnyKey;
    if (!position) return;
    const std::optional<Keystroke> key = KeystrokeForPosition(*position, modifiers);
    // Taken without a keystroke too: the combination may still bring an AltGr character. Settle()
    // then finds altKeystroke_ empty and queues nothing.
    if (altGrKeyCharacter && (!key || !IsTypingKey(*key, modifiers))) {
        // Whether it is AltGr+Q or Alt+Q only the text that follows can tell.
        textFor_ = TextFor::AltGrKey;
        typingScanCode_ = position->scanCode;
        altKeystroke_ = key;
        altGrKeyCharacter_ = LowerCase(*altGrKeyCharacter);
        altGrDownNs_ = nowNs;
        return;
    }
    if (!key) return;
    if (IsTypingKey(*key, modifiers)) {
        // Nothing is queued or repeated yet: Text() does both once the character is known.
        textFor_ = TextFor::TypingKey;
        typingScanCode_ = key->scanCode;
        return;
    }
    // Text that follows is dropped, or Alt+A would also type the "a" some hosts send with it.
    textFor_ = TextFor::Nothing;
    Queue(*key);
    StartRepeat(*key, nowNs);
}

void WindowKeyboard::PadKeyDown(KeyPosition position, uint64_t nowNs) {
    Settle();
    held_ = position;
    repeated_.reset();
    textFor_ = TextFor::AnyKey;
    const std::optional<Keystroke> key = KeystrokeForPosition(position, {});
    if (!key) return;
    Queue(*key);
    StartRepeat(*key, nowNs);
}

void WindowKeyboard::KeyUp(std::optional<KeyPosition> position) {
    // Before held_ is compared and cleared, so a quick tap with Alt gives its keystroke once and
    // the repeat started here ends at once.
    Settle();
    if (SamePosition(position, held_)) EndRepeat();
}

void WindowKeyboard::EndRepeat() {
    held_.reset();
    repeated_.reset();
}

void WindowKeyboard::Settle() {
    if (textFor_ != TextFor::AltGrKey) return;
    textFor_ = TextFor::Nothing;
    if (!altKeystroke_) return;
    Queue(*altKeystroke_);
    // Timed from the key down, not from now: pressed at 0 ms and settled at 20 ms, it first
    // repeats at 500 ms.
    if (held_) StartRepeat(*altKeystroke_, altGrDownNs_);
    altKeystroke_.reset();
}

void WindowKeyboard::Text(std::string_view utf8, uint64_t nowNs) {
    if (textFor_ == TextFor::Nothing) return;
    if (textFor_ == TextFor::AltGrKey) {
        size_t at = 0;
        const char32_t typed = NextCodePoint(utf8, at);
        // Only the first character decides. On a key whose own character is 'q', "q" and "Q" mean
        // Alt+Q, while "@" is the AltGr character and goes out with the key's scan code.
        const std::optional<uint8_t> character =
            LowerCase(typed) == altGrKeyCharacter_ ? std::nullopt : Cp437FromUnicode(typed);
        if (!character) {
            Settle();
            return;
        }
        altKeystroke_.reset();
        textFor_ = TextFor::TypingKey;
    }
    bool first = true;
    for (size_t at = 0; at < utf8.size();) {
        const std::optional<uint8_t> character = Cp437FromUnicode(NextCodePoint(utf8, at));
        if (!character) continue;
        const Keystroke key = textFor_ == TextFor::TypingKey
                                  ? Keystroke{typingScanCode_, *character}
                                  : KeystrokeForChar(*character);
        Queue(key);
        // Of several characters only the first repeats, and none does if the key went up before
        // its text came.
        if (first && textFor_ == TextFor::TypingKey && held_) StartRepeat(key, nowNs);
        first = false;
    }
    // The key's text is used up: more text before the next key down counts as composed.
    textFor_ = TextFor::AnyKey;
}

void WindowKeyboard::StartRepeat(Keystroke key, uint64_t nowNs) {
    repeated_ = key;
    nextRepeatNs_ = nowNs + kTypematicDelayNs;
}

void WindowKeyboard::Repeat(uint64_t nowNs) {
    Settle();
    if (!repeated_ || nowNs < nextRepeatNs_) return;
    Queue(*repeated_);
    // After a long time without a look (a busy program) one repeat, not a burst.
    nextRepeatNs_ += kTypematicPeriodNs;
    // Due at 500 ms and looked at at 520, the next stays at 600, so small delays do not add up;
    // looked at at 5000, it moves to 5100.
    if (nextRepeatNs_ <= nowNs) nextRepeatNs_ = nowNs + kTypematicPeriodNs;
}

std::optional<uint64_t> WindowKeyboard::NanosecondsToRepeat(uint64_t nowNs) const {
    if (!repeated_) return std::nullopt;
    // An overdue repeat gives 0, as the unsigned subtraction would wrap to a huge wait.
    return nextRepeatNs_ > nowNs ? nextRepeatNs_ - nowNs : 0;
}

}  // namespace pc::window
