// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/cursor.h"

#include "platform/pc/bios_video.h"
#include "platform/pc/machine.h"
#include "platform/pc/ports.h"

namespace kalmo {

namespace {

// Turns one-based screen coordinates and named cursor shapes into video BIOS calls, which count
// from zero. The adapter-dependent functions read the video mode from the BIOS data area on each
// call, so nothing is remembered here that a mode change could make stale.
bool Monochrome() {
    return pc::PeekByte(pc::kBiosDataSegment, pc::bda::kVideoMode) == pc::kMonoTextMode;
}

// Bit 5 (0x20) of the start line is what hides the cursor on PC display hardware.
constexpr uint8_t kHiddenCursor = 0x28;

}  // namespace

void SetCursorPos(uint8_t x, uint8_t y) {
    pc::BiosSetCursorPos(0, static_cast<uint8_t>(y - 1), static_cast<uint8_t>(x - 1));
}

void GetCursorPos(uint8_t& x, uint8_t& y) {
    const pc::CursorState cursor = pc::BiosGetCursor(0);
    x = static_cast<uint8_t>(cursor.column + 1);
    y = static_cast<uint8_t>(cursor.row + 1);
}

void SetCursorShape(uint8_t start, uint8_t end) { pc::BiosSetCursorShape(start, end); }

void GetCursorShape(uint8_t& start, uint8_t& end) {
    const pc::CursorState cursor = pc::BiosGetCursor(0);
    start = cursor.startLine;
    end = cursor.endLine;
}

void CursorNormal() { Monochrome() ? SetCursorShape(12, 13) : SetCursorShape(6, 7); }

void CursorBlock() { Monochrome() ? SetCursorShape(0, 13) : SetCursorShape(0, 7); }

void CursorOff() { SetCursorShape(kHiddenCursor, kHiddenCursor); }

void SetBrightBackground() {
    if (Monochrome()) {
        // Just the blink bit is cleared; the other bits go back as they were read.
        const uint8_t control = pc::PortIn(pc::kMonoModeControlPort);
        pc::PortOut(pc::kMonoModeControlPort, static_cast<uint8_t>(control & ~pc::kBlinkEnableBit));
    } else {
        pc::BiosSetBlink(false);
    }
}

void ClearArea(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t attr) {
    // A scroll by 0 lines makes the BIOS blank the whole window instead of moving it.
    pc::BiosScrollUp(0, attr, static_cast<uint8_t>(y1 - 1), static_cast<uint8_t>(x1 - 1),
                     static_cast<uint8_t>(y2 - 1), static_cast<uint8_t>(x2 - 1));
}

// 0x1E becomes 14 * 16 + 1 = 0xE1, and a second call gives 0x1E back.
uint8_t InverseAttribute(uint8_t a) { return static_cast<uint8_t>((a % 16) * 16 + a / 16); }

}  // namespace kalmo
