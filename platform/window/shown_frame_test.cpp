// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/shown_frame.h"

#include <gtest/gtest.h>

namespace pc::window {
namespace {

TEST(ShownFrame, ComesBackAsItWasWritten) {
    ShownFrame frame{};
    // The cast wraps at 256 (cell 37 holds 259 - 256 = 3), and as 7 is odd, any 256 cells in a row
    // all differ: cells shifted by a few places would not compare equal.
    for (size_t i = 0; i < kScreenBytes; ++i) frame.display.cells[i] = static_cast<uint8_t>(i * 7);
    frame.display.blinkEnabled = true;
    frame.display.border = 9;
    frame.display.cursorColumn = 79;
    frame.display.cursorRow = 24;
    frame.display.cursorStart = 6;
    frame.display.cursorEnd = 7;
    frame.phase = {false, true};
    // Four different bytes, so that a lost or swapped byte changes the number.
    frame.framesPresented = 0x01020304;
    const auto back = DecodeShownFrame(EncodeShownFrame(frame));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->display, frame.display);
    EXPECT_EQ(back->phase, frame.phase);
    EXPECT_EQ(back->framesPresented, frame.framesPresented);
}

TEST(ShownFrame, OtherBytesAreRefused) {
    const std::string bytes = EncodeShownFrame({});
    // One byte short, with everything before it intact.
    EXPECT_FALSE(DecodeShownFrame(bytes.substr(0, bytes.size() - 1)));
    std::string wrongMark = bytes;
    wrongMark[0] = 'X';
    EXPECT_FALSE(DecodeShownFrame(wrongMark));
    EXPECT_FALSE(DecodeShownFrame(""));
}

}  // namespace
}  // namespace pc::window
