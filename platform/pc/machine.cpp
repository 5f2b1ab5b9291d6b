// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pc/ports.h"

namespace pc {
namespace {

// Backs the emulated PC's segment:offset memory with three host arrays and holds the pointer to
// the front end that hears about file activity. Every peek and poke, byte or word, goes through
// Far(), which picks the array and aborts outside it. PowerOn() has to run before
// ActiveFrontEnd(), while the Notify functions also work without it. The display queries read the
// BIOS data area afresh on each call, so a poked video mode takes effect at once.
struct Memory {
    uint8_t biosData[256];
    uint8_t colourVideo[kVideoSegmentSize];
    uint8_t monoVideo[kVideoSegmentSize];
};

Memory memory;
FrontEnd* frontEnd = nullptr;

[[noreturn]] void BadAddress(uint16_t segment, uint16_t offset) {
    std::fprintf(stderr, "pc: access to unmapped memory %04X:%04X\n", segment, offset);
    std::abort();
}

// Each cell is a character byte followed by its attribute. Zeros would leave attribute 0, black on
// black, and hide text written later without attributes.
void ClearVideo(uint8_t* video) {
    for (uint32_t i = 0; i < kVideoSegmentSize; i += 2) {
        video[i] = ' ';
        video[i + 1] = 0x07;
    }
}

}  // namespace

void PowerOn(FrontEnd& newFrontEnd, Adapter adapter) {
    // Only the address is kept, so the front end must outlive its use here.
    frontEnd = &newFrontEnd;
    // Must come before the pokes below; fields they skip, such as the tick count, start at 0.
    std::memset(memory.biosData, 0, sizeof memory.biosData);
    ClearVideo(memory.colourVideo);
    ClearVideo(memory.monoVideo);

    const bool mono = adapter == Adapter::Monochrome;
    // Equal head and tail mean an empty buffer; both need its start, 1Eh, not the 0 just stored.
    PokeWord(kBiosDataSegment, bda::kKeyboardHead, bda::kKeyboardBuffer);
    PokeWord(kBiosDataSegment, bda::kKeyboardTail, bda::kKeyboardBuffer);
    PokeByte(kBiosDataSegment, bda::kVideoMode, mono ? kMonoTextMode : kColourTextMode);
    PokeWord(kBiosDataSegment, bda::kColumns, 80);
    PokeWord(kBiosDataSegment, bda::kPageSize, 4096);
    PokeWord(kBiosDataSegment, bda::kPageOffset, 0);
    PokeByte(kBiosDataSegment, bda::kCursorEnd, mono ? 13 : 7);
    PokeByte(kBiosDataSegment, bda::kCursorStart, mono ? 12 : 6);
    PokeWord(kBiosDataSegment, bda::kCrtPort, mono ? 0x3B4 : 0x3D4);
    PokeByte(kBiosDataSegment, bda::kCrtModeControl, 0x29);  // text, video on, blink on
    PokeByte(kBiosDataSegment, bda::kCrtPalette, 0x30);
    PokeByte(kBiosDataSegment, bda::kRowsMinusOne, 24);
    PokeWord(kBiosDataSegment, bda::kCharHeight, mono ? 14 : 16);
    ResetPorts();
}

FrontEnd& ActiveFrontEnd() {
    if (frontEnd == nullptr) {
        std::fprintf(stderr, "pc: the machine has not been powered on\n");
        std::abort();
    }
    return *frontEnd;
}

void NotifyFilesChanged() {
    if (frontEnd != nullptr) frontEnd->FilesChanged();
}

void NotifyFileOpens(std::string_view dosName) {
    if (frontEnd != nullptr) frontEnd->FileOpens(dosName);
}

void NotifyFileUpdateBegins(std::string_view dosName) {
    if (frontEnd != nullptr) frontEnd->FileUpdateBegins(dosName);
}

// Without a front end the answer is true.
bool NotifyFileUpdateEnds(std::string_view dosName, bool written) {
    return frontEnd == nullptr || frontEnd->FileUpdateEnds(dosName, written);
}

// Segments are compared as they are, not normalised: B000:8000 aborts although a PC would reach
// B800:0000 there. Only the addressed byte is checked, not what a caller touches beyond it.
uint8_t* Far(uint16_t segment, uint16_t offset) {
    switch (segment) {
        case kBiosDataSegment:
            if (offset >= sizeof memory.biosData) BadAddress(segment, offset);
            return memory.biosData + offset;
        case kColourVideoSegment:
            if (offset >= kVideoSegmentSize) BadAddress(segment, offset);
            return memory.colourVideo + offset;
        case kMonoVideoSegment:
            if (offset >= kVideoSegmentSize) BadAddress(segment, offset);
            return memory.monoVideo + offset;
        default:
            BadAddress(segment, offset);
    }
}

uint8_t PeekByte(uint16_t segment, uint16_t offset) { return *Far(segment, offset); }

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
    return static_cast<uint16_t>(PeekByte(segment, offset) |
                                 PeekByte(segment, static_cast<uint16_t>(offset + 1)) << 8);
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) { *Far(segment, offset) = value; }

// Low byte first: 03D4h at offset 63h stores D4h there and 3Dh at 64h.
void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
    PokeByte(segment, offset, static_cast<uint8_t>(value));
    PokeByte(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

uint16_t DisplaySegment() {
    return PeekByte(kBiosDataSegment, bda::kVideoMode) == kMonoTextMode ? kMonoVideoSegment
                                                                        : kColourVideoSegment;
}

bool BlinkEnabled() {
    // PortOut() changes the port's value but not the BIOS copy, so mode 7 has to ask the port.
    if (PeekByte(kBiosDataSegment, bda::kVideoMode) == kMonoTextMode)
        return (PortIn(kMonoModeControlPort) & kBlinkEnableBit) != 0;
    return (PeekByte(kBiosDataSegment, bda::kCrtModeControl) & kBlinkEnableBit) != 0;
}

// The power-on palette 30h gives border 0.
uint8_t BorderColour() { return PeekByte(kBiosDataSegment, bda::kCrtPalette) & 0x0F; }

}  // namespace pc
