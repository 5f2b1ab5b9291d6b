// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Turns the PC's screen into what the terminal is sent: only the cells that
// changed, each run after one cursor move, an attribute change only where the
// style changes (only the colour that changed where that is all), and the
// cursor's place and shape, all in one string, so that an update costs one
// write. The terminal's own sequences come from its description and are
// asked for once per value used.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/pc/display.h"
#include "platform/terminal/cell_style.h"

namespace pc::terminal {

// The terminal's sequences, padding removed; empty where it has none.
struct TerminalCodes {
    std::string clearScreen;  // also homes the cursor
    std::string plain;        // every attribute off, the terminal's own colours
    std::string bold, blink, underline, reverse;
    std::string cursorHidden, cursorNormal, cursorBlock;
    std::function<std::string(int row, int column)> cursorTo;
    std::function<std::string(uint8_t colour)> foreground, background;
    // Writing the terminal's bottom right cell scrolls it (automatic margins
    // without the wrap delay): that cell is left alone when it is ours.
    bool lastCellScrolls = false;
};

class ScreenWriter {
public:
    ScreenWriter(TerminalCodes codes, Palette palette);

    // What brings the terminal from `before` (nothing known without it: the
    // whole screen, cleared first) to `now`. The terminal has `rows` x
    // `columns` cells, at least the PC's 80 x 25.
    std::string_view Update(const Display& now, const Display* before, int rows, int columns);
    // `text` alone at the top left of the cleared screen, without a cursor.
    std::string_view Notice(std::string_view text);
    // Something else wrote to the terminal: nothing about it is known now.
    void Forget();
    // The terminal's normal cursor, as a started program or the shell expects it.
    std::string_view CursorNormal() const { return codes_.cursorNormal; }

private:
    void DrawRow(const Display& now, const Display* before, int row, bool lastCellSkipped);
    void DrawCell(int row, int column, const uint8_t* cell, bool blinkEnabled);
    void MoveTo(int row, int column);
    // Styles are known by their attribute, plus 256 where bit 7 blinks.
    void ChangeStyle(int style);
    void ShowCursor(const Display& now);
    const CellStyle& StyleOf(int style);
    const std::string& Colour(bool foreground, uint8_t colour);

    TerminalCodes codes_;
    Palette palette_;
    // What Update sends, written at `used_`, with room for a whole glyph
    // always left at its end.
    void Put(std::string_view sequence);
    void PutGlyph(uint8_t character);
    void MakeRoom(size_t bytes);
    std::vector<char> out_;
    size_t used_ = 0;
    // The attribute (plus 256 where bit 7 blinks) whose style the terminal
    // has now; -1 while unknown.
    int styleShown_ = -1;
    int cursorRow_ = -1;
    int cursorColumn_ = -1;
    int cursorShape_ = -1;
    std::array<CellStyle, 512> styles_{};
    std::bitset<512> stylesMade_;
    // Formatting a parameterised sequence takes the terminal description's
    // interpreter some thousand instructions: each is made once. The PC's
    // colours are the terminal's first 16.
    std::array<std::string, 32> colours_{};
    std::bitset<32> coloursMade_;
    std::unordered_map<int, std::string> moves_;
};

}  // namespace pc::terminal
