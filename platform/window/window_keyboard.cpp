#include "platform/window/window_keyboard.h"

#include "platform/pc/cp437.h"

namespace pc::window {
namespace {

bool SamePosition(std::optional<KeyPosition> a, std::optional<KeyPosition> b) {
    return a && b && a->scanCode == b->scanCode && a->grey == b->grey;
}

// A key whose character the host's layout decides: it types a printable
// character, and neither Ctrl nor Alt makes it a key of its own.
bool IsTypingKey(Keystroke key, Modifiers modifiers) {
    return !modifiers.ctrl && !modifiers.alt && key.character >= 0x20 && key.character < 0x7F;
}

}  // namespace

void WindowKeyboard::KeyDown(std::optional<KeyPosition> position, Modifiers modifiers,
                             bool hostRepeat, uint64_t nowNs) {
    if (hostRepeat) {
        textFor_ = TextFor::Nothing;
        return;
    }
    // Like the PC's keyboard: a new key, even Shift, ends the repeat of the last.
    held_ = position;
    repeated_.reset();
    textFor_ = TextFor::AnyKey;
    if (!position) return;
    const std::optional<Keystroke> key = KeystrokeForPosition(*position, modifiers);
    if (!key) return;
    if (IsTypingKey(*key, modifiers)) {
        textFor_ = TextFor::TypingKey;
        typingScanCode_ = key->scanCode;
        return;
    }
    textFor_ = TextFor::Nothing;
    Queue(*key);
    StartRepeat(*key, nowNs);
}

void WindowKeyboard::KeyUp(std::optional<KeyPosition> position) {
    if (SamePosition(position, held_)) EndRepeat();
}

void WindowKeyboard::EndRepeat() {
    held_.reset();
    repeated_.reset();
}

void WindowKeyboard::Text(std::string_view utf8, uint64_t nowNs) {
    if (textFor_ == TextFor::Nothing) return;
    bool first = true;
    for (size_t at = 0; at < utf8.size();) {
        const std::optional<uint8_t> character = Cp437FromUnicode(NextCodePoint(utf8, at));
        if (!character) continue;
        const Keystroke key = textFor_ == TextFor::TypingKey
                                  ? Keystroke{typingScanCode_, *character}
                                  : KeystrokeForChar(*character);
        Queue(key);
        if (first && textFor_ == TextFor::TypingKey && held_) StartRepeat(key, nowNs);
        first = false;
    }
    textFor_ = TextFor::AnyKey;
}

void WindowKeyboard::StartRepeat(Keystroke key, uint64_t nowNs) {
    repeated_ = key;
    nextRepeatNs_ = nowNs + kTypematicDelayNs;
}

void WindowKeyboard::Repeat(uint64_t nowNs) {
    if (!repeated_ || nowNs < nextRepeatNs_) return;
    Queue(*repeated_);
    // After a long time without a look (a busy program) one repeat, not a burst.
    nextRepeatNs_ += kTypematicPeriodNs;
    if (nextRepeatNs_ <= nowNs) nextRepeatNs_ = nowNs + kTypematicPeriodNs;
}

std::optional<uint64_t> WindowKeyboard::NanosecondsToRepeat(uint64_t nowNs) const {
    if (!repeated_) return std::nullopt;
    return nextRepeatNs_ > nowNs ? nextRepeatNs_ - nowNs : 0;
}

}  // namespace pc::window
