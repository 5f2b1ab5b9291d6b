// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine's text screen as a VGA draws it, in 32-bit pixels: 9 x 16 cells
// (8 x 16 glyphs, the ninth column blank, or repeating the eighth for the
// line-drawing characters C0h-DFh), the VGA palette or the monochrome
// adapter's attribute rules, blinking text and cursor, and a border around it.
// Knows no window library, so that every front end that draws pixels shares it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/pc/display.h"
#include "platform/pixels/blink_clock.h"
#include "platform/pixels/psf_font.h"

namespace pc::pixels {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
constexpr int kBorderWidth = 8;  // on every side
constexpr int kFrameWidth = kScreenColumns * kCellWidth + 2 * kBorderWidth;
constexpr int kFrameHeight = kScreenRows * kCellHeight + 2 * kBorderWidth;
constexpr size_t kFramePixels = size_t{kFrameWidth} * kFrameHeight;

// Row by row, 0xAARRGGBB (see vga_palette.h).
using FramePixels = std::span<uint32_t, kFramePixels>;

void RenderDisplay(const Display& display, const Font& font, BlinkPhase phase, FramePixels pixels);

// A rectangle of the frame, in pixels.
struct FrameArea {
    int x, y, width, height;
    bool operator==(const FrameArea&) const = default;
};

// `pixels` show `before` in `phaseBefore`; draws what differs in `display` at
// `phase`: the cells that changed or blink into the other phase, the cursor's
// old and new cell, and everything when the mode, the blink setting or the
// border changed. Returns the area drawn; nothing when nothing changed. A
// blink phase of the cursor costs one cell.
std::optional<FrameArea> RenderChanges(const Display& before, BlinkPhase phaseBefore,
                                       const Display& display, const Font& font, BlinkPhase phase,
                                       FramePixels pixels);

// The pixel rows of the cell that the cursor covers, first and last: the
// shape's scan lines, given for the 8 lines of a colour adapter's cell or the
// 14 of the monochrome one, stretched over 16 as the VGA's BIOS does it.
// Nothing when the cursor is hidden or its start lies below its end.
struct CursorRows {
    int first;
    int last;
    bool operator==(const CursorRows&) const = default;
};
std::optional<CursorRows> CursorRowsOf(const Display& display);

// The cursor in its lit phase: the pixels it covers, all in the foreground
// colour of the cell it stands on. Nothing when it is hidden.
struct LitCursor {
    FrameArea area;
    uint32_t colour;
    bool operator==(const LitCursor&) const = default;
};
std::optional<LitCursor> LitCursorOf(const Display& display);

// The blink phase as `display` shows it at `nanoseconds`: a part that nothing
// on it uses stays at its shown phase, so that it never asks for a new frame.
BlinkPhase ShownBlinkPhase(const Display& display, uint64_t nanoseconds);
// From `nanoseconds` to the next change that `display` shows; nothing when
// neither a cell blinks nor the cursor is shown.
std::optional<uint64_t> NanosecondsToShownBlink(const Display& display, uint64_t nanoseconds);

// The same for a front end that lays the cursor over the frame itself and
// blinks it there: the frame never shows the cursor, only blinking text.
BlinkPhase ShownTextBlinkPhase(const Display& display, uint64_t nanoseconds);
std::optional<uint64_t> NanosecondsToShownTextBlink(const Display& display, uint64_t nanoseconds);

// The blink as a front end that draws it follows it.
struct ScreenBlink {
    BlinkPhase (*phaseAt)(const Display& display, uint64_t nanoseconds);
    std::optional<uint64_t> (*toNextChange)(const Display& display, uint64_t nanoseconds);
};
inline constexpr ScreenBlink kShownBlink{ShownBlinkPhase, NanosecondsToShownBlink};
inline constexpr ScreenBlink kShownTextBlink{ShownTextBlinkPhase, NanosecondsToShownTextBlink};

}  // namespace pc::pixels
