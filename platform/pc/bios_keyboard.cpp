// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/bios_keyboard.h"

#include "platform/pc/bios_timer.h"
#include "platform/pc/machine.h"

namespace pc {
namespace {

uint16_t Head() { return PeekWord(kBiosDataSegment, bda::kKeyboardHead); }
uint16_t Tail() { return PeekWord(kBiosDataSegment, bda::kKeyboardTail); }

uint16_t Advance(uint16_t at) {
    at = static_cast<uint16_t>(at + 2);
    return at >= bda::kKeyboardBufferEnd ? bda::kKeyboardBuffer : at;
}

bool Empty() { return Head() == Tail(); }

uint16_t TakeStored() {
    const uint16_t key = PeekWord(kBiosDataSegment, Head());
    PokeWord(kBiosDataSegment, bda::kKeyboardHead, Advance(Head()));
    return key;
}

constexpr uint8_t kGreyMark = 0xE0;
constexpr uint8_t kFillInMark = 0xF0;
// Ctrl+PgUp; everything above came with the enhanced keyboard.
constexpr uint8_t kLastOlderScan = 0x84;

constexpr uint16_t Word(uint8_t scan, uint8_t character) {
    return static_cast<uint16_t>(scan << 8 | character);
}

// What 00h makes of a stored keystroke; nothing for one it drops. A
// character E0h or F0h with scan code 0 was typed (Alt and the keypad digits)
// and stays.
std::optional<uint16_t> OlderForm(uint16_t stored) {
    const auto scan = static_cast<uint8_t>(stored >> 8);
    const auto character = static_cast<uint8_t>(stored & 0xFF);
    if (scan == kGreyMark) {  // grey Enter, grey /
        const bool enter = character == '\r' || character == '\n';
        return Word(enter ? 0x1C : 0x35, character);
    }
    if (scan > kLastOlderScan) return std::nullopt;
    if (scan != 0 && character == kFillInMark) return std::nullopt;
    if (scan != 0 && character == kGreyMark) return Word(scan, 0);
    return stored;
}

// What 10h makes of it: the marks of the combinations the older keyboard
// lacked come off, the grey keys keep theirs.
std::optional<uint16_t> EnhancedForm(uint16_t stored) {
    const auto scan = static_cast<uint8_t>(stored >> 8);
    if (scan != 0 && (stored & 0xFF) == kFillInMark) return Word(scan, 0);
    return stored;
}

std::optional<Wait> Poll() {
    const std::optional<Wait> why = NoteKeyboardPoll();
    ActiveFrontEnd().PumpInput();
    return why;
}

// Takes the keystrokes at the head of the buffer that `form` drops; true
// when one it gives is left there.
bool DropUntilKept(std::optional<uint16_t> (*form)(uint16_t)) {
    while (!Empty()) {
        if (form(PeekWord(kBiosDataSegment, Head()))) return true;
        TakeStored();
    }
    return false;
}

// A program blocked in a read can do nothing else: it waits for a key alone.
uint16_t TakeKey(std::optional<uint16_t> (*form)(uint16_t)) {
    while (true) {
        Poll();
        if (DropUntilKept(form)) break;
        ActiveFrontEnd().Idle(Wait::ForKey);
    }
    return *form(TakeStored());
}

}  // namespace

std::optional<uint16_t> BiosPeekKey() {
    const std::optional<Wait> why = Poll();
    if (!DropUntilKept(OlderForm)) {
        if (!why) return std::nullopt;
        ActiveFrontEnd().Idle(*why);
        ActiveFrontEnd().PumpInput();
        if (!DropUntilKept(OlderForm)) return std::nullopt;
    } else {
        ActiveFrontEnd().Present();
    }
    return OlderForm(PeekWord(kBiosDataSegment, Head()));
}

uint16_t BiosReadKey() { return TakeKey(OlderForm); }

uint16_t BiosReadKeyExtended() { return TakeKey(EnhancedForm); }

bool BiosPushKey(uint8_t scanCode, uint8_t character) {
    if (BiosKeyBufferFull()) return false;
    PokeWord(kBiosDataSegment, Tail(), static_cast<uint16_t>(scanCode << 8 | character));
    PokeWord(kBiosDataSegment, bda::kKeyboardTail, Advance(Tail()));
    return true;
}

bool BiosKeyBufferFull() { return Advance(Tail()) == Head(); }

bool BiosKeyBufferEmpty() { return Empty(); }

void BiosClearKeyBuffer() { PokeWord(kBiosDataSegment, bda::kKeyboardHead, Tail()); }

}  // namespace pc
