// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pixels/pixel_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pixels/vga_palette.h"

namespace pc::pixels {
namespace {

// Every glyph lights its leftmost pixel on row 0 and its rightmost on row 1;
// the blank lights nothing.
Font TestFont() {
    // Zero-initialised, so rows 2 to 15 stay dark in the glyphs the loop fills. Glyph 0 stays
    // wholly dark too, because the loop starts at 1.
    Font font{};
    for (int c = 1; c < kGlyphCount; ++c) {
        font.glyphs[c][0] = 0x80;
        font.glyphs[c][1] = 0x01;
    }
    // The loop has lit the space like its neighbours. Without this reset the cells that Screen()
    // fills would show foreground pixels where the tests expect plain background.
    font.glyphs[' '] = {};
    return font;
}

// Fills the cells with spaces in attribute 0x07, so that a pixel in another colour comes from what
// a test adds. The cursor starts hidden; a test that wants one must clear cursorHidden and set a
// shape whose start is not below its end line.
Display Screen(bool monochrome = false, bool blinkEnabled = false) {
    Display display{};
    for (size_t i = 0; i < kScreenBytes; i += 2) {
        display.cells[i] = ' ';
        display.cells[i + 1] = 0x07;
    }
    display.monochrome = monochrome;
    display.blinkEnabled = blinkEnabled;
    display.cursorHidden = true;
    return display;
}

// A cell is two bytes, the character first and then its attribute. With 80 columns, column 5 of
// row 3 is at 2 * (3 * 80 + 5) = 490 and its attribute at 491. Nothing checks the range, so the
// caller must stay on the screen.
void Put(Display& display, int column, int row, uint8_t character, uint8_t attribute) {
    display.cells[2 * (row * kScreenColumns + column)] = character;
    display.cells[2 * (row * kScreenColumns + column) + 1] = attribute;
}

// A frame with its own pixels, which start as 0. The palette colours carry kOpaque, so a pixel the
// renderer failed to write matches none of them.
struct Rendered {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kFramePixels);
    // Pixel (x, y) of the cell at (column, row).
    uint32_t At(int column, int row, int x, int y) const {
        // Skips the top border, the rows of cells above and y lines, then the left border, the
        // cells to the left and x pixels. x runs to 8, the ninth column; a larger x would land in
        // the next cell.
        return pixels[(kBorderWidth + row * kCellHeight + y) * kFrameWidth + kBorderWidth +
                      column * kCellWidth + x];
    }
};

// Draws a whole frame into a new buffer, so nothing carries over from one call to the next.
Rendered Render(const Display& display, BlinkPhase phase = {}) {
    Rendered out;
    RenderDisplay(display, TestFont(), phase, FramePixels(out.pixels.data(), kFramePixels));
    return out;
}

// In colour the low four bits of the attribute pick the text's colour and the high four the
// background: 0x1E is entry 14 on entry 1. With blinking on, bit 7 leaves the background, so 0xF4
// falls from entry 15 to entry 7, and in the off phase its text takes the background's colour. The
// monochrome rows test attributes as special cases: 0x1F looks like 0x0F, 0x88 is as invisible as
// 0x00, and the underline of 0x81 vanishes with its text.
TEST(PixelRenderer, GlyphPixelsInTheAttributesColours) {
    const struct {
        uint8_t attribute;
        bool monochrome;
        bool blinkEnabled;
        bool textShown;
        uint32_t lit;
        uint32_t unlit;
        bool underline;
    } cases[] = {
        // Colour: the VGA palette; bit 7 a bright background or blinking.
        {0x1E, false, false, true, kOpaque | 0xFFFF55, kOpaque | 0x0000AA, false},
        {0x70, false, false, true, kOpaque | 0x000000, kOpaque | 0xAAAAAA, false},
        {0x4A, false, false, true, kOpaque | 0x55FF55, kOpaque | 0xAA0000, false},
        {0x6D, false, false, true, kOpaque | 0xFF55FF, kOpaque | 0xAA5500, false},
        {0x38, false, false, true, kOpaque | 0x555555, kOpaque | 0x00AAAA, false},
        {0xF4, false, false, true, kOpaque | 0xAA0000, kOpaque | 0xFFFFFF, false},
        {0xF4, false, false, false, kOpaque | 0xAA0000, kOpaque | 0xFFFFFF, false},
        {0xF4, false, true, true, kOpaque | 0xAA0000, kOpaque | 0xAAAAAA, false},
        {0xF4, false, true, false, kOpaque | 0xAAAAAA, kOpaque | 0xAAAAAA, false},
        {0x9C, false, true, true, kOpaque | 0xFF5555, kOpaque | 0x0000AA, false},
        // Monochrome: normal, intense, inverse, underline, invisible, blink.
        {0x07, true, false, true, kMonoNormal, kMonoBlack, false},
        {0x0F, true, false, true, kMonoIntense, kMonoBlack, false},
        {0x1F, true, false, true, kMonoIntense, kMonoBlack, false},
        {0x70, true, false, true, kMonoBlack, kMonoNormal, false},
        {0xF0, true, false, true, kMonoBlack, kMonoIntense, false},
        {0xF0, true, true, true, kMonoBlack, kMonoNormal, false},
        {0x01, true, false, true, kMonoNormal, kMonoBlack, true},
        {0x09, true, false, true, kMonoIntense, kMonoBlack, true},
        {0x00, true, false, true, kMonoBlack, kMonoBlack, false},
        {0x88, true, false, true, kMonoBlack, kMonoBlack, false},
        {0x87, true, true, true, kMonoNormal, kMonoBlack, false},
        {0x87, true, true, false, kMonoBlack, kMonoBlack, false},
        {0x81, true, true, false, kMonoBlack, kMonoBlack, false},
    };
    for (const auto& c : cases) {
        Display display = Screen(c.monochrome, c.blinkEnabled);
        Put(display, 5, 3, 'A', c.attribute);
        // The second member is the cursor's phase. It has no effect here because Screen() hides
        // the cursor.
        const Rendered out = Render(display, {c.textShown, true});
        // Attributes are bytes, which a stream would print as characters; the int makes them show
        // as hex numbers.
        SCOPED_TRACE(testing::Message() << std::hex << int(c.attribute) << " mono " << c.monochrome
                                        << " blink " << c.blinkEnabled << " shown " << c.textShown);
        // The 'A' of TestFont() has bit 7 set on row 0 and bit 0 on row 1, so x 0 and x 7 are lit
        // there and x 1 is not. Swapped bit order would fail here.
        EXPECT_EQ(out.At(5, 3, 0, 0), c.lit);
        EXPECT_EQ(out.At(5, 3, 7, 1), c.lit);
        EXPECT_EQ(out.At(5, 3, 1, 0), c.unlit);
        EXPECT_EQ(out.At(5, 3, 8, 1), c.unlit);  // the ninth column of a letter
        // The glyph is blank on row 15, so a lit pixel there can only be the underline. It must
        // run through the ninth column too, and the check of row 14 keeps it one line thick.
        EXPECT_EQ(out.At(5, 3, 4, 15), c.underline ? c.lit : c.unlit);
        EXPECT_EQ(out.At(5, 3, 8, 15), c.underline ? c.lit : c.unlit);
        EXPECT_EQ(out.At(5, 3, 4, 14), c.unlit);
    }
}

// The repeating range is 0xC0 to 0xDF. The cases take both ends and the codes just outside, 0xBF
// and 0xE0; 0xB3 is a vertical line in code page 437, yet it lies below the range and does not
// repeat.
TEST(PixelRenderer, NinthColumnRepeatsTheEighthOnlyForLineDrawingCharacters) {
    const struct {
        uint8_t character;
        bool repeats;
    } cases[] = {{0xBF, false}, {0xC0, true},  {0xC4, true},  {0xDB, true},
                 {0xDF, true},  {0xE0, false}, {0xB3, false}, {'-', false}};
    for (const auto& c : cases) {
        Display display = Screen();
        // The bottom right cell, whose ninth column touches the border.
        Put(display, 79, 24, c.character, 0x07);
        const Rendered out = Render(display);
        // Row 1 lights the eighth column, so a repeat shows here. On row 0 that column is dark,
        // and the ninth must then be dark even for a character that repeats.
        EXPECT_EQ(out.At(79, 24, 8, 1), c.repeats ? kVgaPalette[7] : kVgaPalette[0])
            << std::hex << int(c.character);
        EXPECT_EQ(out.At(79, 24, 8, 0), kVgaPalette[0]) << std::hex << int(c.character);
    }
}

TEST(PixelRenderer, BorderInTheBorderColourButBlackOnMonochrome) {
    for (const bool monochrome : {false, true}) {
        Display display = Screen(monochrome);
        display.border = 0x0C;
        const Rendered out = Render(display);
        const uint32_t expected = monochrome ? kMonoBlack : kVgaPalette[0x0C];
        // The very first pixel, the middle of the top border's last line, the very last pixel, and
        // one in the left border at half height.
        for (const size_t at : {size_t{0}, size_t{kBorderWidth - 1} * kFrameWidth + kFrameWidth / 2,
                                kFramePixels - 1, size_t{kFrameHeight / 2} * kFrameWidth + 3}) {
            EXPECT_EQ(out.pixels[at], expected) << at << " mono " << monochrome;
        }
        // The first pixel inside the border belongs to a space on background 0, so the border's
        // colour must stop exactly here.
        EXPECT_EQ(out.pixels[size_t{kBorderWidth} * kFrameWidth + kBorderWidth],
                  monochrome ? kMonoBlack : kVgaPalette[0]);
    }
}

TEST(PixelRenderer, CursorShapeStretchedOverTheCell) {
    const struct {
        bool monochrome;
        uint8_t start;
        uint8_t end;
        bool hidden;
        std::optional<CursorRows> rows;
    } cases[] = {
        {false, 6, 7, false, CursorRows{13, 14}},    // the colour underline
        {false, 0, 7, false, CursorRows{0, 15}},     // the colour block
        {true, 12, 13, false, CursorRows{13, 14}},   // the monochrome underline
        {true, 0, 13, false, CursorRows{0, 15}},     // the monochrome block
        {false, 4, 7, false, CursorRows{8, 15}},     // tall from the middle: the lower half
        {false, 0, 2, false, CursorRows{0, 2}},      // at the top it stays
        {false, 13, 14, false, CursorRows{13, 14}},  // already in VGA lines
        {false, 14, 31, false, CursorRows{14, 15}},
        {false, 7, 6, false, std::nullopt},  // start below the end: none
        {false, 6, 7, true, std::nullopt},
    };
    for (const auto& c : cases) {
        Display display = Screen(c.monochrome);
        display.cursorStart = c.start;
        display.cursorEnd = c.end;
        display.cursorHidden = c.hidden;
        EXPECT_EQ(CursorRowsOf(display), c.rows) << int(c.start) << ".." << int(c.end);
    }
}

TEST(PixelRenderer, CursorInTheCellsForegroundWhileItsPhaseIsOn) {
    Display display = Screen();
    Put(display, 10, 20, 'A', 0x1E);
    display.cursorColumn = 10;
    display.cursorRow = 20;
    display.cursorStart = 6;
    display.cursorEnd = 7;
    display.cursorHidden = false;
    const Rendered lit = Render(display, {true, true});
    // The cursor spans the cell's full width: x 8 is lit although the letter 'A' leaves its ninth
    // column dark.
    for (const int x : {0, 4, 8}) {
        EXPECT_EQ(lit.At(10, 20, x, 12), kVgaPalette[0x1]) << x;
        EXPECT_EQ(lit.At(10, 20, x, 13), kVgaPalette[0xE]) << x;
        EXPECT_EQ(lit.At(10, 20, x, 14), kVgaPalette[0xE]) << x;
        EXPECT_EQ(lit.At(10, 20, x, 15), kVgaPalette[0x1]) << x;
    }
    EXPECT_EQ(lit.At(11, 20, 0, 13), kVgaPalette[0]);
    // Only the cursor's phase is off. The glyph has no pixels on row 13, so the background comes
    // back there.
    const Rendered dark = Render(display, {true, false});
    EXPECT_EQ(dark.At(10, 20, 4, 13), kVgaPalette[0x1]);
}

// A front end that lays the cursor over the frame itself draws the pixels
// that the cursor's phases tell apart, and in the same colour.
TEST(PixelRenderer, LitCursorIsWhatTellsTheCursorsPhasesApart) {
    const struct {
        bool monochrome;
        int column, row;
        uint8_t start, end, attribute;
    } cases[] = {
        {false, 0, 24, 6, 7, 0x1E},    // underline on the last row, at the left edge
        {false, 79, 0, 0, 7, 0x4F},    // block in the top right corner
        {true, 40, 12, 12, 13, 0x0F},  // the monochrome underline, intense
        {true, 3, 3, 0, 13, 0x70},     // reverse video: a black cursor
    };
    for (const auto& c : cases) {
        Display display = Screen(c.monochrome);
        Put(display, c.column, c.row, 'A', c.attribute);
        display.cursorColumn = c.column;
        display.cursorRow = c.row;
        display.cursorStart = c.start;
        display.cursorEnd = c.end;
        display.cursorHidden = false;
        const auto cursor = LitCursorOf(display);
        // Stops the test here when there is no cursor, because the loops below dereference it.
        ASSERT_TRUE(cursor) << c.column << "," << c.row;
        const Rendered lit = Render(display, {true, true});
        const Rendered dark = Render(display, {true, false});
        int inside = 0;
        for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
                const size_t at = size_t(y) * kFrameWidth + x;
                const FrameArea& a = cursor->area;
                // The area is half-open: x + width and y + height are the first column and row
                // outside it.
                if (x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height) {
                    EXPECT_EQ(lit.pixels[at], cursor->colour) << x << "," << y;
                    ++inside;
                } else {
                    // Unlike the check inside the area, this one ends the test at the first
                    // mismatch, so a wrong area does not report a failure for much of the frame.
                    ASSERT_EQ(lit.pixels[at], dark.pixels[at]) << x << "," << y;
                }
            }
        }
        const auto rows = CursorRowsOf(display);
        // Counting the pixels catches an area that is too small or partly outside the frame, which
        // the loops alone could miss. For rows 13 to 14 it is 9 * 2 = 18, for a block 9 * 16 =
        // 144.
        EXPECT_EQ(inside, kCellWidth * (rows->last - rows->first + 1));
    }
    Display hidden = Screen();
    EXPECT_EQ(LitCursorOf(hidden), std::nullopt);
}

// Such a front end asks the frame for text blink alone: never a cursor, and
// no wake-up for the cursor's phases.
TEST(PixelRenderer, TextBlinkAloneLeavesTheCursorOut) {
    constexpr uint64_t kTextStep = 2 * 114'285'715;
    Display display = Screen(false, true);
    // The cursor is visible and has a valid shape, so the empty answer below shows that it is left
    // out and not merely absent.
    display.cursorHidden = false;
    display.cursorStart = 6;
    display.cursorEnd = 7;
    EXPECT_EQ(NanosecondsToShownTextBlink(display, 5), std::nullopt);
    EXPECT_EQ(ShownTextBlinkPhase(display, kTextStep), (BlinkPhase{true, false}));
    // Bit 7 of 0x8F makes this cell blink because Screen() was given blinkEnabled.
    Put(display, 0, 0, 'A', 0x8F);
    EXPECT_EQ(NanosecondsToShownTextBlink(display, 5), kTextStep - 1 - 5);
    EXPECT_EQ(ShownTextBlinkPhase(display, 5), (BlinkPhase{true, false}));
    EXPECT_EQ(ShownTextBlinkPhase(display, kTextStep), (BlinkPhase{false, false}));
}

// Phases that nothing on the screen depends on are reported as on, and the wait is empty when no
// change would be seen.
TEST(PixelRenderer, BlinkIsShownOnlyWhereSomethingBlinks) {
    constexpr uint64_t kCursorStep = 114'285'715;  // first nanosecond of the second step
    // One nanosecond past the start of the text's off phase. A step is a fraction longer than
    // 114,285,714 ns; two of them start at 228,571,429 once rounded up, while doubling the rounded
    // step gives 228,571,430. Hence the "- 1" in the expected waits.
    constexpr uint64_t kTextStep = 2 * kCursorStep;
    Display still = Screen(false, true);
    Put(still, 0, 0, 'A', 0xF4);
    // Bit 7 of 0xF4 now means a bright background, so nothing blinks.
    still.blinkEnabled = false;
    EXPECT_EQ(NanosecondsToShownBlink(still, 5), std::nullopt);
    EXPECT_EQ(ShownBlinkPhase(still, kTextStep), (BlinkPhase{true, true}));

    Display blinking = still;
    blinking.blinkEnabled = true;
    EXPECT_EQ(NanosecondsToShownBlink(blinking, 5), kTextStep - 1 - 5);
    // A visible cursor would be dark at this time, but this one is hidden and its phase stays on.
    EXPECT_EQ(ShownBlinkPhase(blinking, kCursorStep), (BlinkPhase{true, true}));
    EXPECT_EQ(ShownBlinkPhase(blinking, kTextStep), (BlinkPhase{false, true}));

    Display cursor = Screen();
    cursor.cursorHidden = false;
    cursor.cursorStart = 6;
    cursor.cursorEnd = 7;
    EXPECT_EQ(NanosecondsToShownBlink(cursor, 5), kCursorStep - 5);
    EXPECT_EQ(ShownBlinkPhase(cursor, kCursorStep), (BlinkPhase{true, false}));
    // A start below the end gives no cursor rows, so there is no phase change to wait for.
    cursor.cursorStart = 7;
    cursor.cursorEnd = 6;
    EXPECT_EQ(NanosecondsToShownBlink(cursor, 5), std::nullopt);
}

// Drawing only what changed must leave the same pixels as drawing all of it,
// and a blink of the cursor must cost no more than its cell.
TEST(PixelRenderer, ChangesDrawTheSamePixelsAsAWholeFrameInTheirArea) {
    Display base = Screen(false, true);
    Put(base, 3, 2, 'A', 0x1E);
    Put(base, 70, 20, 'B', 0x8C);  // blinks
    base.cursorHidden = false;
    base.cursorColumn = 10;
    base.cursorRow = 5;
    base.cursorStart = 6;
    base.cursorEnd = 7;
    constexpr BlinkPhase kLit{true, true};
    constexpr BlinkPhase kCursorOff{true, false};
    constexpr BlinkPhase kTextOff{false, true};
    // Turns a block of cells into frame pixels, offset by the border.
    const auto cell = [](int column, int row, int columns = 1, int rows = 1) {
        return FrameArea{kBorderWidth + column * kCellWidth, kBorderWidth + row * kCellHeight,
                         columns * kCellWidth, rows * kCellHeight};
    };
    // `change` edits a copy of `base`, and `phaseBefore` is the phase the old picture was drawn
    // in. Several changes give one rectangle around them: cells (1,1) and (5,3) need 5 columns by
    // 3 rows, and a cursor going from column 10 to 12 needs 3 columns, the untouched one between
    // included.
    const struct {
        const char* what;
        void (*change)(Display&);
        BlinkPhase phaseBefore, phase;
        std::optional<FrameArea> area;
    } cases[] = {
        {"nothing", [](Display&) {}, kLit, kLit, std::nullopt},
        {"the cursor's blink phase", [](Display&) {}, kLit, kCursorOff, cell(10, 5)},
        {"... and back", [](Display&) {}, kCursorOff, kLit, cell(10, 5)},
        {"the text's blink phase", [](Display&) {}, kLit, kTextOff, cell(70, 20)},
        {"one character", [](Display& d) { Put(d, 3, 2, 'C', 0x1E); }, kLit, kLit, cell(3, 2)},
        {"the attribute under the cursor", [](Display& d) { Put(d, 10, 5, ' ', 0x4F); }, kLit, kLit,
         cell(10, 5)},
        {"two cells far apart",
         [](Display& d) {
             Put(d, 1, 1, 'x', 0x07);
             Put(d, 5, 3, 'y', 0x07);
         },
         kLit, kLit, cell(1, 1, 5, 3)},
        {"the cursor moved", [](Display& d) { d.cursorColumn = 12; }, kLit, kLit,
         cell(10, 5, 3, 1)},
        {"the cursor's shape", [](Display& d) { d.cursorStart = 0; }, kLit, kLit, cell(10, 5)},
        {"the cursor hidden", [](Display& d) { d.cursorHidden = true; }, kLit, kLit, cell(10, 5)},
        {"the cursor hidden in its dark phase: nothing to draw",
         [](Display& d) { d.cursorHidden = true; }, kCursorOff, kLit, std::nullopt},
        {"the border", [](Display& d) { d.border = 4; }, kLit, kLit,
         FrameArea{0, 0, kFrameWidth, kFrameHeight}},
        {"the blink setting", [](Display& d) { d.blinkEnabled = false; }, kLit, kLit,
         FrameArea{0, 0, kFrameWidth, kFrameHeight}},
    };
    for (const auto& c : cases) {
        Display after = base;
        c.change(after);
        // The old picture must be drawn in `phaseBefore`, since RenderChanges draws over it and
        // relies on what it shows.
        Rendered pixels = Render(base, c.phaseBefore);
        const auto area = RenderChanges(base, c.phaseBefore, after, TestFont(), c.phase,
                                        FramePixels(pixels.pixels.data(), kFramePixels));
        EXPECT_EQ(area, c.area) << c.what;
        // Compares the whole frame, so a change left undrawn outside the returned area fails as
        // well. Comparing inside EXPECT_TRUE keeps the pixels out of the failure message.
        EXPECT_TRUE(pixels.pixels == Render(after, c.phase).pixels) << c.what;
    }
}

}  // namespace
}  // namespace pc::pixels
