// SPDX-License-Identifier: GPL-2.0-or-later
#include "packaging/icons/icon_screens.h"

#include "catview/document.h"
#include "catview/embedded_document.h"
#include "catview/viewer.h"
#include "game/shell/main_menu.h"
#include "platform/headless/headless.h"
#include "platform/pixels/pixel_renderer.h"

namespace icons {
namespace {

using pc::pixels::kBorderWidth;
using pc::pixels::kCellHeight;
using pc::pixels::kCellWidth;

// The frame pixel where the cell at (column, row), both from 0, begins.
int CellLeft(int column) { return kBorderWidth + column * kCellWidth; }
int CellTop(int row) { return kBorderWidth + row * kCellHeight; }

// Runs `program` until its script is used up and keeps what it shows then.
pc::Display ScreenAfter(pc::headless::Machine& machine, void (*program)()) {
    machine.Run(program);
    pc::Display display;
    pc::CaptureDisplay(display);
    return display;
}

// The one player's well: columns 30 to 49, rows 0 to 19 above the counter line.
constexpr int kWellFirstColumn = 30;
constexpr int kWellColumns = 20;
constexpr int kWellFloorRow = 19;

}  // namespace

IconScreen KalmoIconScreen() {
    pc::headless::Machine machine;
    // Past the title, seven garbage rows, a new game of one player, and the
    // first piece let fall for a while.
    machine.Type("x").Type("g7").Press(pc::keys::Enter).Press(pc::keys::Enter).Wait(105);
    const pc::Display display = ScreenAfter(machine, kalmo::RunMainMenu);
    const int wellMiddle = CellLeft(kWellFirstColumn) + kWellColumns * kCellWidth / 2;
    // The largest icon shows the bottom of the well pixel for pixel.
    constexpr int kSize = 256;
    return {display, wellMiddle - kSize / 2, CellTop(kWellFloorRow + 1) - kSize, kSize};
}

IconScreen CatviewIconScreen() {
    pc::headless::Machine machine;
    catview::LoadDocument(catview::EmbeddedDocument());
    const pc::Display display = ScreenAfter(machine, catview::RunCatview);
    // From the title row to the status row: the left part of the screen.
    constexpr int kSize = pc::kScreenRows * kCellHeight;
    return {display, CellLeft(0), CellTop(0), kSize};
}

}  // namespace icons
