// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/shown_frame.h"

#include <cstring>

namespace pc::window {
namespace {

// Packs a shown frame into a string of fixed size and unpacks it again. The parts follow each
// other without names or lengths: the magic, the frame count, ten fields of one byte each and the
// screen's cells. Both functions spell out that order by hand, so a change to one needs the same
// change in the other and in kFieldBytes.
constexpr std::string_view kMagic = "PCWINDOW1";
constexpr size_t kFieldBytes = 4 + 10;  // the frame count, then one byte per field
constexpr size_t kSize = kMagic.size() + kFieldBytes + kScreenBytes;

}  // namespace

std::string EncodeShownFrame(const ShownFrame& frame) {
    const Display& d = frame.display;
    std::string out(kMagic);
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>(frame.framesPresented >> shift);
    for (const int field : {int{d.monochrome}, int{d.blinkEnabled}, int{d.border}, d.cursorColumn,
                            d.cursorRow, int{d.cursorStart}, int{d.cursorEnd}, int{d.cursorHidden},
                            int{frame.phase.textShown}, int{frame.phase.cursorShown}}) {
        out += static_cast<char>(field);
    }
    out.append(reinterpret_cast<const char*>(d.cells), kScreenBytes);
    return out;
}

std::optional<ShownFrame> DecodeShownFrame(std::string_view bytes) {
    // The exact length keeps the fixed offsets below within the bytes.
    if (bytes.size() != kSize || !bytes.starts_with(kMagic)) return std::nullopt;
    const auto* at = reinterpret_cast<const uint8_t*>(bytes.data() + kMagic.size());
    ShownFrame frame{};
    // The top byte is widened to unsigned first, since from 0x80 up it would reach an int's sign
    // bit.
    frame.framesPresented = at[0] | at[1] << 8 | at[2] << 16 | uint32_t{at[3]} << 24;
    at += 4;
    Display& d = frame.display;
    d.monochrome = at[0] != 0;
    d.blinkEnabled = at[1] != 0;
    d.border = at[2];
    d.cursorColumn = at[3];
    d.cursorRow = at[4];
    d.cursorStart = at[5];
    d.cursorEnd = at[6];
    d.cursorHidden = at[7] != 0;
    frame.phase = {at[8] != 0, at[9] != 0};
    std::memcpy(d.cells, at + 10, kScreenBytes);
    return frame;
}

}  // namespace pc::window
