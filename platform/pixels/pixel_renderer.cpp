// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pixels/pixel_renderer.h"

#include <algorithm>

#include "platform/pixels/vga_palette.h"

namespace pc::pixels {
namespace {

// Turns the text screen into frame pixels, either whole or by drawing over an earlier frame just
// what differs. Both ways resolve a cell's attribute to a look, paint the cell with its
// background, and lay the cursor on top last, because painting a cell wipes it. Nothing is kept
// between calls: the caller holds the previous display and phase and passes them back in. The
// blink functions at the end tell the caller which phase to draw and how long to wait for the next
// one.
constexpr uint8_t kBlinkBit = 0x80;
constexpr uint8_t kFirstLineCharacter = 0xC0;
constexpr uint8_t kLastLineCharacter = 0xDF;
constexpr int kUnderlineRow = kCellHeight - 1;
// Nine set bits, 1FFh, one for each pixel column of a cell.
constexpr uint16_t kAllColumns = (1u << kCellWidth) - 1;

// An attribute resolved to what DrawCell needs. `blinks` means that the character, and the
// underline with it, vanishes in the hidden phase while the background stays.
struct CellLook {
    uint32_t foreground;
    uint32_t background;
    bool underline = false;
    bool blinks = false;
};

// Only black on black, reverse and underline stand out here; other attributes give normal or
// intense text on black, whatever their background bits. 17h therefore looks like 07h.
CellLook MonochromeLook(uint8_t attribute, bool blinkEnabled) {
    const uint8_t foreground = attribute & 0x07;
    const uint8_t background = (attribute >> 4) & 0x07;
    const bool intense = (attribute & 0x08) != 0;
    // Bit 7 has one of two meanings: blinking text while blinking is enabled, a bright background
    // otherwise.
    const bool brightBackground = !blinkEnabled && (attribute & kBlinkBit) != 0;
    CellLook look{intense ? kMonoIntense : kMonoNormal, kMonoBlack};
    look.blinks = blinkEnabled && (attribute & kBlinkBit) != 0;
    if (foreground == 0 && background == 0) {
        look.foreground = kMonoBlack;  // 00h, 08h, 80h and 88h show nothing
    } else if (foreground == 0 && background == 7) {
        // Reverse video drops the intensity bit: 70h and 78h both show black on the normal shade.
        look = {kMonoBlack, brightBackground ? kMonoIntense : kMonoNormal, false, look.blinks};
    } else if (foreground == 1) {
        look.underline = true;
    }
    return look;
}

CellLook ColourLook(uint8_t attribute, bool blinkEnabled) {
    // While blinking is enabled bit 7 is no part of the background. 9Eh is then blinking colour 14
    // on 1, and without blinking steady colour 14 on 9.
    const uint8_t background = blinkEnabled ? (attribute >> 4) & 0x07 : attribute >> 4;
    return {kVgaPalette[attribute & 0x0F], kVgaPalette[background], false,
            blinkEnabled && (attribute & kBlinkBit) != 0};
}

CellLook LookOf(const Display& display, uint8_t attribute) {
    return display.monochrome ? MonochromeLook(attribute, display.blinkEnabled)
                              : ColourLook(attribute, display.blinkEnabled);
}

// The lit pixels of one row of a cell, the leftmost in bit 8.
uint16_t CellRowBits(uint8_t character, uint8_t glyphRow) {
    // The eight glyph pixels move up to bits 8 to 1, and bit 0 is the ninth column. A full row FFh
    // becomes 1FEh, but 1FFh for C4h, so that horizontal lines join from cell to cell.
    const bool repeatsEighth = character >= kFirstLineCharacter && character <= kLastLineCharacter;
    return static_cast<uint16_t>(glyphRow << 1 | (repeatsEighth ? glyphRow & 1 : 0));
}

// Does no clipping: the rectangle must lie within the frame.
void FillRect(FramePixels pixels, int x, int y, int width, int height, uint32_t colour) {
    for (int row = y; row < y + height; ++row) {
        std::fill_n(pixels.begin() + row * kFrameWidth + x, width, colour);
    }
}

void DrawCell(const Display& display, const Font& font, BlinkPhase phase, int index,
              FramePixels pixels) {
    // A cell is two bytes, the character and then its attribute, and cells run row by row.
    const uint8_t character = display.cells[2 * index];
    const CellLook look = LookOf(display, display.cells[2 * index + 1]);
    const bool hidden = look.blinks && !phase.textShown;
    // Cell 81 is column 1 of row 1, so it starts at x = 8 + 9 = 17 and y = 8 + 16 = 24.
    const int x = kBorderWidth + index % kScreenColumns * kCellWidth;
    const int y = kBorderWidth + index / kScreenColumns * kCellHeight;
    for (int row = 0; row < kCellHeight; ++row) {
        uint16_t bits = hidden ? 0 : CellRowBits(character, font.glyphs[character][row]);
        // The underline replaces the glyph's last row and runs through the ninth column, so
        // neighbouring underlined cells join.
        if (look.underline && row == kUnderlineRow && !hidden) bits = kAllColumns;
        uint32_t* out = pixels.data() + (y + row) * kFrameWidth + x;
        for (int column = 0; column < kCellWidth; ++column) {
            const bool lit = (bits >> (kCellWidth - 1 - column) & 1) != 0;
            out[column] = lit ? look.foreground : look.background;
        }
    }
}

void DrawCursor(const LitCursor& cursor, FramePixels pixels) {
    FillRect(pixels, cursor.area.x, cursor.area.y, cursor.area.width, cursor.area.height,
             cursor.colour);
}

// Looks at the attribute bytes alone, the odd offsets; a blank cell with the bit set counts as
// blinking too.
bool SomeCellBlinks(const Display& display) {
    if (!display.blinkEnabled) return false;
    for (size_t i = 1; i < kScreenBytes; i += 2) {
        if ((display.cells[i] & kBlinkBit) != 0) return true;
    }
    return false;
}

}  // namespace

// Rows given for the adapter's own cell are moved to the 16-line one. On a colour adapter 6 to 7
// becomes 13 to 14, 4 to 7 becomes the lower half 8 to 15, and 0 to 7 the full block 0 to 15.
std::optional<CursorRows> CursorRowsOf(const Display& display) {
    if (display.cursorHidden) return std::nullopt;
    int first = display.cursorStart;
    int last = display.cursorEnd;
    if (first > last) return std::nullopt;
    constexpr int kBottom = kCellHeight - 1;
    const int given = display.monochrome ? 14 : 8;  // the adapter's own cell height
    if (last >= given) {
        // Already in the lines of a taller cell.
    } else if (last <= 3) {
        // A cursor at the top of the cell stays there.
    } else if (first + 2 < last) {
        // A tall cursor: the lower half, or a block when it starts near the top.
        first = first > 2 ? kCellHeight / 2 : first;
        last = kBottom;
    } else {
        // An underline keeps its height and sits above the cell's last line.
        first = kBottom - 1 - (last - first);
        last = kBottom - 1;
    }
    // Both ends are held to the cell, since a cursor drawn below row 15 would run into the next
    // cell or the border.
    return CursorRows{std::min(first, kBottom), std::min(last, kBottom)};
}

std::optional<LitCursor> LitCursorOf(const Display& display) {
    const auto rows = CursorRowsOf(display);
    if (!rows) return std::nullopt;
    // The position indexes the cells directly, so the cursor's row and column must lie on the
    // screen.
    const int index = display.cursorRow * kScreenColumns + display.cursorColumn;
    // The colour is the cell's foreground even while its blinking text is hidden. Rows 13 to 14 on
    // screen row 0 give y = 8 + 13 = 21 and a height of 2.
    return LitCursor{{kBorderWidth + display.cursorColumn * kCellWidth,
                      kBorderWidth + display.cursorRow * kCellHeight + rows->first, kCellWidth,
                      rows->last - rows->first + 1},
                     LookOf(display, display.cells[2 * index + 1]).foreground};
}

void RenderDisplay(const Display& display, const Font& font, BlinkPhase phase, FramePixels pixels) {
    // The monochrome adapter has no border colour.
    const uint32_t border = display.monochrome ? kMonoBlack : kVgaPalette[display.border & 0x0F];
    // Top and bottom take the full width, the two sides only the 400 rows between them, so the
    // four strips do not overlap.
    FillRect(pixels, 0, 0, kFrameWidth, kBorderWidth, border);
    FillRect(pixels, 0, kFrameHeight - kBorderWidth, kFrameWidth, kBorderWidth, border);
    FillRect(pixels, 0, kBorderWidth, kBorderWidth, kFrameHeight - 2 * kBorderWidth, border);
    FillRect(pixels, kFrameWidth - kBorderWidth, kBorderWidth, kBorderWidth,
             kFrameHeight - 2 * kBorderWidth, border);
    for (int i = 0; i < kScreenColumns * kScreenRows; ++i)
        DrawCell(display, font, phase, i, pixels);
    // Must follow the cells, which overwrite their whole area.
    const auto cursor = LitCursorOf(display);
    if (cursor && phase.cursorShown) DrawCursor(*cursor, pixels);
}

std::optional<FrameArea> RenderChanges(const Display& before, BlinkPhase phaseBefore,
                                       const Display& display, const Font& font, BlinkPhase phase,
                                       FramePixels pixels) {
    // These settings can alter the look of cells whose bytes are the same, or the border, which
    // the comparison by cell does not cover.
    if (before.monochrome != display.monochrome || before.blinkEnabled != display.blinkEnabled ||
        before.border != display.border) {
        RenderDisplay(display, font, phase, pixels);
        return FrameArea{0, 0, kFrameWidth, kFrameHeight};
    }
    constexpr int kCells = kScreenColumns * kScreenRows;
    // Reasons to redraw are gathered first, so a cell with several of them is painted once.
    bool redraw[kCells] = {};
    const bool textPhaseChanged = phaseBefore.textShown != phase.textShown;
    for (int i = 0; i < kCells; ++i) {
        const uint8_t* now = display.cells + 2 * i;
        const uint8_t* was = before.cells + 2 * i;
        // A blinking cell is redrawn when the text phase flips; one that has just stopped blinking
        // is caught by its changed attribute.
        redraw[i] = now[0] != was[0] || now[1] != was[1] ||
                    (textPhaseChanged && LookOf(display, now[1]).blinks);
    }
    std::optional<LitCursor> cursorBefore, cursor;
    // An unlit cursor stays empty, so one comparison covers moving, hiding, blinking, and a new
    // shape or colour.
    if (phaseBefore.cursorShown) cursorBefore = LitCursorOf(before);
    if (phase.cursorShown) cursor = LitCursorOf(display);
    const int cursorCellBefore = before.cursorRow * kScreenColumns + before.cursorColumn;
    const int cursorCell = display.cursorRow * kScreenColumns + display.cursorColumn;
    if (cursorBefore != cursor) {
        // Redrawing the old cell is what erases the cursor there.
        if (cursorBefore) redraw[cursorCellBefore] = true;
        if (cursor) redraw[cursorCell] = true;
    }
    int left = kScreenColumns, right = -1, top = -1, bottom = -1;
    for (int i = 0; i < kCells; ++i) {
        if (!redraw[i]) continue;
        DrawCell(display, font, phase, i, pixels);
        left = std::min(left, i % kScreenColumns);
        right = std::max(right, i % kScreenColumns);
        // Cells are visited row by row, so the first one redrawn gives the top and the latest the
        // bottom; the columns need a minimum and maximum.
        if (top < 0) top = i / kScreenColumns;
        bottom = i / kScreenColumns;
    }
    if (top < 0) return std::nullopt;
    // Depends on the cell being redrawn, not on the cursor having changed: a new character under a
    // resting cursor wipes it as well.
    if (cursor && redraw[cursorCell]) DrawCursor(*cursor, pixels);
    // One rectangle around the redrawn cells, which may take in untouched ones. Cells 0 and 81
    // give 8, 8 with a size of 18 x 32.
    return FrameArea{kBorderWidth + left * kCellWidth, kBorderWidth + top * kCellHeight,
                     (right - left + 1) * kCellWidth, (bottom - top + 1) * kCellHeight};
}

BlinkPhase ShownBlinkPhase(const Display& display, uint64_t nanoseconds) {
    const BlinkPhase now = BlinkPhaseAt(nanoseconds);
    // An unused part is held at true, so phases taken at different times compare equal when
    // nothing visible blinks.
    return {!SomeCellBlinks(display) || now.textShown, !CursorRowsOf(display) || now.cursorShown};
}

std::optional<uint64_t> NanosecondsToShownBlink(const Display& display, uint64_t nanoseconds) {
    // The cursor changes at every step and text at every second one, so waiting for the cursor
    // never misses a text change.
    if (CursorRowsOf(display)) return NanosecondsToCursorBlink(nanoseconds);
    return NanosecondsToShownTextBlink(display, nanoseconds);
}

BlinkPhase ShownTextBlinkPhase(const Display& display, uint64_t nanoseconds) {
    // The cursor's phase is always false, which keeps both render functions from drawing it.
    return {!SomeCellBlinks(display) || BlinkPhaseAt(nanoseconds).textShown, false};
}

std::optional<uint64_t> NanosecondsToShownTextBlink(const Display& display, uint64_t nanoseconds) {
    if (SomeCellBlinks(display)) return NanosecondsToTextBlink(nanoseconds);
    // Nothing blinks, so there is no change to wait for.
    return std::nullopt;
}

}  // namespace pc::pixels
