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

Wait Poll() {
    const Wait why = NoteKeyboardPoll();
    ActiveFrontEnd().PumpInput();
    return why;
}

// A program blocked in a read can do nothing else: it waits for a key alone.
uint16_t TakeKey() {
    while (true) {
        Poll();
        if (!Empty()) break;
        ActiveFrontEnd().Idle(Wait::ForKey);
    }
    const uint16_t key = PeekWord(kBiosDataSegment, Head());
    PokeWord(kBiosDataSegment, bda::kKeyboardHead, Advance(Head()));
    return key;
}

}  // namespace

std::optional<uint16_t> BiosPeekKey() {
    const Wait why = Poll();
    if (Empty()) {
        ActiveFrontEnd().Idle(why);
        ActiveFrontEnd().PumpInput();
        if (Empty()) return std::nullopt;
    } else {
        ActiveFrontEnd().Present();
    }
    return PeekWord(kBiosDataSegment, Head());
}

uint16_t BiosReadKey() { return TakeKey(); }

uint16_t BiosReadKeyExtended() { return TakeKey(); }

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
