// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The emulated PC: the memory the programs reach by segment and offset, and the
// front end that shows it. State lives where a PC keeps it, so a program that
// reads the BIOS data area finds what a PC would show there.
#include <cstdint>
#include <string_view>

#include "platform/front_end.h"

namespace pc {

constexpr uint16_t kBiosDataSegment = 0x0040;
constexpr uint16_t kColourVideoSegment = 0xB800;
constexpr uint16_t kMonoVideoSegment = 0xB000;
constexpr uint32_t kVideoSegmentSize = 0x8000;
// The two text modes: 80 x 25 in colour, and the monochrome adapter's.
constexpr uint8_t kColourTextMode = 3;
constexpr uint8_t kMonoTextMode = 7;

// Offsets in the BIOS data area.
namespace bda {
constexpr uint16_t kKeyboardFlags = 0x17;
constexpr uint16_t kKeyboardHead = 0x1A;
constexpr uint16_t kKeyboardTail = 0x1C;
constexpr uint16_t kKeyboardBuffer = 0x1E;  // 16 words, up to 0x3E
constexpr uint16_t kKeyboardBufferEnd = 0x3E;
constexpr uint16_t kVideoMode = 0x49;
constexpr uint16_t kColumns = 0x4A;     // word
constexpr uint16_t kPageSize = 0x4C;    // word
constexpr uint16_t kPageOffset = 0x4E;  // word
constexpr uint16_t kCursorPos = 0x50;   // 8 pages x (column, row)
constexpr uint16_t kCursorEnd = 0x60;
constexpr uint16_t kCursorStart = 0x61;
constexpr uint16_t kActivePage = 0x62;
constexpr uint16_t kCrtPort = 0x63;  // word
constexpr uint16_t kCrtModeControl = 0x65;
constexpr uint16_t kCrtPalette = 0x66;  // border colour in the low nibble
constexpr uint16_t kTickCount = 0x6C;   // dword
constexpr uint16_t kMidnightFlag = 0x70;
constexpr uint16_t kRowsMinusOne = 0x84;
constexpr uint16_t kCharHeight = 0x85;  // word
}  // namespace bda

enum class Adapter { Colour, Monochrome };

// Powers the machine on: a colour VGA in mode 3 (80 x 25) or, when the front end
// has no colours, a monochrome adapter in mode 7; an empty keyboard buffer and
// cleared video memory. Replaces any earlier machine.
void PowerOn(FrontEnd& frontEnd, Adapter adapter);
FrontEnd& ActiveFrontEnd();
// Tells the front end, if the machine is on, that files were changed; the
// file services also serve build tools that never power a machine on.
void NotifyFilesChanged();
// The same for a file that is opened, and for the start and end of a locked
// update of a file (see FrontEnd).
void NotifyFileOpens(std::string_view dosName);
void NotifyFileUpdateBegins(std::string_view dosName);
bool NotifyFileUpdateEnds(std::string_view dosName, bool written);

// A pointer into emulated memory. Only the BIOS data area and the two text
// video segments exist; anything else is a programming error (aborts).
uint8_t* Far(uint16_t segment, uint16_t offset);
uint8_t PeekByte(uint16_t segment, uint16_t offset);
uint16_t PeekWord(uint16_t segment, uint16_t offset);
void PokeByte(uint16_t segment, uint16_t offset, uint8_t value);
void PokeWord(uint16_t segment, uint16_t offset, uint16_t value);

// The segment of the video memory being shown (B800h or B000h, by video mode).
uint16_t DisplaySegment();
// True while attribute bit 7 means blinking rather than a bright background.
bool BlinkEnabled();
uint8_t BorderColour();

}  // namespace pc
