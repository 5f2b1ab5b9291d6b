// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/screen_text.h"

#include "platform/pc/cp437.h"

namespace pc::web {

// Turns the first byte of every two-byte cell into UTF-8 text, row by row from the top, each row
// ending in a newline.
std::string ScreenText(const Display& display) {
    std::string text;
    for (int row = 0; row < kScreenRows; ++row) {
        std::string characters;
        for (int column = 0; column < kScreenColumns; ++column) {
            const uint8_t character = display.cells[(row * kScreenColumns + column) * 2];
            // 0 and 255 are blanks on the screen, as the space is.
            characters.push_back(character == 0 || character == 255 ? ' '
                                                                    : static_cast<char>(character));
        }
        // In a row of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
        // row goes.
        characters.erase(characters.find_last_not_of(' ') + 1);
        text += Cp437ToUtf8(characters);
        text += '\n';
    }
    return text;
}

}  // namespace pc::web
