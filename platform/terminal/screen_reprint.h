// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The last screen written out again on the normal terminal once the program
// has ended, with SGR colours and UTF-8 glyphs, so that what the program
// showed last stays visible. Filled without allocating: the restore routine
// may run inside a signal handler.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/pc/display.h"
#include "platform/terminal/cell_style.h"

namespace pc::terminal {

class OutputBuffer {
public:
    explicit OutputBuffer(std::span<char> storage) : storage_(storage) {}
    void Append(std::string_view text);
    void AppendNumber(unsigned value);
    std::string_view View() const { return {storage_.data(), used_}; }
    // True when something did not fit and was dropped.
    bool Overflowed() const { return overflowed_; }

private:
    std::span<char> storage_;
    size_t used_ = 0;
    bool overflowed_ = false;
};

// Room for the worst case: a style change before every cell.
constexpr size_t kReprintCapacity = kScreenColumns * kScreenRows * 48 + 512;

// The SGR sequence that selects `style` from scratch.
void AppendSgr(OutputBuffer& out, const CellStyle& style, Palette palette);

// Clears the terminal, draws the screen from its top-left corner, resets the
// attributes and leaves the cursor at the program's cursor position.
void AppendReprint(OutputBuffer& out, const Display& screen, Palette palette);

}  // namespace pc::terminal
