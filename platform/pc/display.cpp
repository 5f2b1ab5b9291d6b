// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/display.h"

#include <cstring>

#include "platform/pc/machine.h"

namespace pc {

namespace {
// Copies what the machine shows into a Display and tells whether two such copies are equal.
// CaptureDisplay gathers it from the video memory and the BIOS data area, without changing either.
constexpr uint8_t kCursorHiddenBit = 0x20;
}

// Compares member by member, since padding between the members could differ in equal displays.
bool Display::operator==(const Display& other) const {
    return std::memcmp(cells, other.cells, sizeof cells) == 0 && monochrome == other.monochrome &&
           blinkEnabled == other.blinkEnabled && border == other.border &&
           cursorColumn == other.cursorColumn && cursorRow == other.cursorRow &&
           cursorStart == other.cursorStart && cursorEnd == other.cursorEnd &&
           cursorHidden == other.cursorHidden;
}

void CaptureDisplay(Display& display) {
    const uint16_t pageOffset = PeekWord(kBiosDataSegment, bda::kPageOffset);
    // Starts at the offset of the shown page and takes a full 80 by 25 screen.
    std::memcpy(display.cells, Far(DisplaySegment(), pageOffset), kScreenBytes);
    display.monochrome = PeekByte(kBiosDataSegment, bda::kVideoMode) == kMonoTextMode;
    display.blinkEnabled = BlinkEnabled();
    display.border = BorderColour();
    const uint8_t page = PeekByte(kBiosDataSegment, bda::kActivePage) & 7;
    const auto at = static_cast<uint16_t>(bda::kCursorPos + 2 * page);
    display.cursorColumn = PeekByte(kBiosDataSegment, at);
    display.cursorRow = PeekByte(kBiosDataSegment, static_cast<uint16_t>(at + 1));
    const uint8_t start = PeekByte(kBiosDataSegment, bda::kCursorStart);
    display.cursorStart = start & static_cast<uint8_t>(~kCursorHiddenBit);
    display.cursorEnd = PeekByte(kBiosDataSegment, bda::kCursorEnd);
    const bool onScreen = display.cursorRow < kScreenRows && display.cursorColumn < kScreenColumns;
    display.cursorHidden = (start & kCursorHiddenBit) != 0 || !onScreen;
}

}  // namespace pc
