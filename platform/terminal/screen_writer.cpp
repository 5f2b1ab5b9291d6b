// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/screen_writer.h"

#include <cstring>
#include <utility>

#include "platform/terminal/utf8_glyphs.h"

namespace pc::terminal {
namespace {

// Unchanged cells up to this many between two changed ones are sent again:
// that costs less than moving the cursor over them.
constexpr int kGapRewritten = 3;

// 0 hidden, 1 normal, 2 block: an underline covers the last line or two of
// the cell, anything taller is a block.
int CursorShape(const Display& display) {
    if (display.cursorHidden) return 0;
    return display.cursorEnd > display.cursorStart + 2 ? 2 : 1;
}

// Leaves out the colours, which ChangeStyle can send alone, and `invisible`, which DrawCell
// handles by writing a blank.
bool SameAttributes(const CellStyle& a, const CellStyle& b) {
    return a.bold == b.bold && a.blink == b.blink && a.underline == b.underline &&
           a.reverse == b.reverse;
}

}  // namespace

ScreenWriter::ScreenWriter(TerminalCodes codes, Palette palette)
    : codes_(std::move(codes)), palette_(palette) {
    // A whole colourful screen without growing on the way.
    out_.resize(kScreenRows * kScreenColumns * 8);
}

// Grows to more than double, so repeated calls seldom reallocate. Growing moves the buffer, which
// ends any view handed out earlier.
void ScreenWriter::MakeRoom(size_t bytes) {
    constexpr size_t kGlyphRoom = sizeof(Utf8GlyphBytes::bytes);
    if (out_.size() - used_ < bytes + kGlyphRoom) out_.resize(2 * out_.size() + bytes + kGlyphRoom);
}

// `sequence` must not point into out_, since making room may move that buffer before the copy.
void ScreenWriter::Put(std::string_view sequence) {
    MakeRoom(sequence.size());
    std::memcpy(out_.data() + used_, sequence.data(), sequence.size());
    used_ += sequence.size();
}

void ScreenWriter::PutGlyph(uint8_t character) {
    MakeRoom(0);
    const Utf8GlyphBytes& glyph = kUtf8Glyphs[character];
    // Copies the whole fixed-size array but advances only by the glyph's length; the next write
    // covers the surplus bytes.
    std::memcpy(out_.data() + used_, glyph.bytes.data(), glyph.bytes.size());
    used_ += glyph.length;
}

// -1 matches no real style, position or shape, so the next use of each sends it in full. The
// cached sequences stay, as they depend on the terminal's codes and not on its present state.
void ScreenWriter::Forget() {
    styleShown_ = -1;
    cursorRow_ = -1;
    cursorColumn_ = -1;
    cursorShape_ = -1;
}

// Forget comes last because the text leaves the cursor at a place not tracked here. The PC screen
// is gone afterwards, so the next Update needs a null `before`. The view holds until the next
// Notice or Update.
std::string_view ScreenWriter::Notice(std::string_view text) {
    used_ = 0;
    Put(codes_.plain);
    Put(codes_.clearScreen);
    Put(codes_.cursorHidden);
    Put(text);
    Forget();
    return {out_.data(), used_};
}

std::string_view ScreenWriter::Update(const Display& now, const Display* before, int rows,
                                      int columns) {
    used_ = 0;
    // The blink switch changes what bit 7 means in every cell, so equal bytes no longer mean an
    // equal look. All cells are then drawn again, but without clearing.
    if (before == nullptr || now.blinkEnabled != before->blinkEnabled) {
        if (before == nullptr) {
            // Cleared in the terminal's own colours: one that fills with
            // the current background would otherwise take the last cell's.
            Put(codes_.plain);
            Put(codes_.clearScreen);
            Forget();
            // Without a clear sequence the cursor has not been homed; its place stays unknown and
            // the first cell gets a move.
            if (!codes_.clearScreen.empty()) {
                cursorRow_ = 0;
                cursorColumn_ = 0;
            }
        }
        before = nullptr;
    }
    // On a larger terminal the PC's last cell is not the terminal's corner, so writing it cannot
    // scroll.
    const bool lastCellOurs = rows == kScreenRows && columns == kScreenColumns;
    for (int row = 0; row < kScreenRows; ++row)
        DrawRow(now, before, row, lastCellOurs && codes_.lastCellScrolls && row == kScreenRows - 1);
    // Drawing cells moves the cursor, so its final place can only be set after all rows.
    ShowCursor(now);
    return {out_.data(), used_};
}

void ScreenWriter::DrawRow(const Display& now, const Display* before, int row,
                           bool lastCellSkipped) {
    constexpr size_t kRowBytes = 2 * kScreenColumns;
    const uint8_t* cells = now.cells + row * kRowBytes;
    const uint8_t* then = before == nullptr ? nullptr : before->cells + row * kRowBytes;
    // Skips an unchanged row with one comparison before looking at single cells.
    if (then != nullptr && std::memcmp(cells, then, kRowBytes) == 0) return;
    const int end = lastCellSkipped ? kScreenColumns - 1 : kScreenColumns;
    for (int column = 0; column < end; ++column) {
        const uint8_t* cell = cells + 2 * column;
        if (then != nullptr && cell[0] == then[2 * column] && cell[1] == then[2 * column + 1])
            continue;
        const int gap = column - cursorColumn_;
        // After 'X' in column 10 the cursor is at 11. A change in column 14 has gap 3 and cells 11
        // to 13 are sent again; one in column 15 has gap 4 and gets a move. An unknown cursor has
        // row -1 and never matches.
        if (row == cursorRow_ && gap >= 0 && gap <= kGapRewritten) {
            for (int between = cursorColumn_; between < column; ++between)
                DrawCell(row, between, cells + 2 * between, now.blinkEnabled);
        } else {
            MoveTo(row, column);
        }
        DrawCell(row, column, cell, now.blinkEnabled);
    }
}

void ScreenWriter::DrawCell(int row, int column, const uint8_t* cell, bool blinkEnabled) {
    const int style = cell[1] + (blinkEnabled ? 256 : 0);
    if (style != styleShown_) ChangeStyle(style);
    // The entry is already filled: ChangeStyle makes it through StyleOf whenever the style differs
    // from the one shown.
    const uint8_t character = styles_[static_cast<size_t>(style)].invisible ? ' ' : cell[0];
    PutGlyph(character);
    // After the last column a terminal as wide as the screen waits to wrap:
    // where the next character would go depends on the terminal.
    cursorRow_ = column + 1 < kScreenColumns ? row : -1;
    cursorColumn_ = column + 1;
}

void ScreenWriter::MoveTo(int row, int column) {
    if (row == cursorRow_ && column == cursorColumn_) return;
    // Columns stay below 80, so the key is unique: row 5, column 10 is 410. The sequence is
    // formatted only when the key is new.
    const auto [move, made] = moves_.try_emplace(row * kScreenColumns + column);
    if (made) move->second = codes_.cursorTo(row, column);
    Put(move->second);
    cursorRow_ = row;
    cursorColumn_ = column;
}

void ScreenWriter::ChangeStyle(int index) {
    const CellStyle* shown = styleShown_ < 0 ? nullptr : &StyleOf(styleShown_);
    const CellStyle& style = StyleOf(index);
    styleShown_ = index;
    // Two attributes can yield the same style; then only the remembered index changes and nothing
    // is sent.
    if (shown != nullptr && *shown == style) return;
    const bool colours = palette_ != Palette::Monochrome;
    if (shown != nullptr && SameAttributes(*shown, style)) {
        if (colours && style.foreground != shown->foreground) Put(Colour(true, style.foreground));
        if (colours && style.background != shown->background) Put(Colour(false, style.background));
    } else {
        // Attributes are only ever switched on singly, so losing one means starting from plain.
        // That also resets the colours, and both must follow.
        Put(codes_.plain);
        if (style.bold) Put(codes_.bold);
        if (style.underline) Put(codes_.underline);
        if (style.blink) Put(codes_.blink);
        if (style.reverse) Put(codes_.reverse);
        if (colours) {
            Put(Colour(true, style.foreground));
            Put(Colour(false, style.background));
        }
    }
}

void ScreenWriter::ShowCursor(const Display& now) {
    const int shape = CursorShape(now);
    if (shape != cursorShape_) {
        const std::string& block =
            codes_.cursorBlock.empty() ? codes_.cursorNormal : codes_.cursorBlock;
        Put(shape == 0 ? codes_.cursorHidden : shape == 2 ? block : codes_.cursorNormal);
        cursorShape_ = shape;
    }
    // A hidden cursor is not moved, so hiding it costs only the shape sequence.
    if (shape == 0) return;
    // Row and column are checked separately: row 30, column 7 ends up at 0,7.
    MoveTo(now.cursorRow < kScreenRows ? now.cursorRow : 0,
           now.cursorColumn < kScreenColumns ? now.cursorColumn : 0);
}

const CellStyle& ScreenWriter::StyleOf(int index) {
    const auto at = static_cast<size_t>(index);
    if (!stylesMade_[at]) {
        // The cast drops the 256 that marks blinking, which is passed on as the flag: index 407 is
        // attribute 0x97 with blinking.
        styles_[at] = StyleForAttribute(static_cast<uint8_t>(index), palette_, index >= 256);
        stylesMade_.set(at);
    }
    return styles_[at];
}

const std::string& ScreenWriter::Colour(bool foreground, uint8_t colour) {
    // Foregrounds use slots 0 to 15 and backgrounds 16 to 31, so background 4 is slot 20. Colours
    // must be below 16, or two would share a slot.
    const size_t index = (colour & 15u) + (foreground ? 0u : 16u);
    // A separate bit records what was made, because an empty string is a valid result for a
    // terminal without that sequence.
    if (!coloursMade_[index]) {
        colours_[index] = foreground ? codes_.foreground(colour) : codes_.background(colour);
        coloursMade_.set(index);
    }
    return colours_[index];
}

}  // namespace pc::terminal
