// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/contents_list.h"

#include <algorithm>

#include "catview/document.h"
#include "catview/render_line.h"
#include "catview/scan_codes.h"
#include "catview/viewer.h"
#include "platform/pc/bios_keyboard.h"

namespace catview {
namespace {

// Shows the contents entries as a list scrolling past a fixed selection row, and runs its own key
// loop until Esc or Enter. Each pass redraws the list from selectedEntry, reads one key and
// changes selectedEntry. That field lives in the shared view state, so the selection outlasts a
// visit. Enter hands its result over through topLine, which the closing DrawPage then shows.
constexpr int kSelectedRow = 9;
constexpr int kListPage = 22;
constexpr uint8_t kEnter = 13;

// Rows 1 to the status row; the selected entry in row 9.
void DrawList() {
    ViewState& view = View();
    const Contents& contents = ContentsTable();
    for (int row = 1; row <= view.screen.lastRow; ++row) {
        // With entry 0 selected, row 9 gives 0 and row 1 gives -8, so the first eight rows have no
        // entry and take the line number lineCount, one past the last line.
        const int entry = view.selectedEntry - kSelectedRow + row;
        const bool exists = entry >= 0 && entry < static_cast<int>(contents.count);
        SetCurrentAttribute(row == kSelectedRow ? Document().selectAttr : Document().listAttr);
        const uint32_t line = exists ? contents.lines[entry] : Document().lineCount;
        RenderLine(line, exists ? SeekLine(contents.lines[entry]) : 0, view.lineBuffer);
        ShowCells(view.screen, static_cast<uint8_t>(row), view.lineBuffer, view.hScroll);
    }
}

}  // namespace

void ShowContents() {
    ViewState& view = View();
    const int count = static_cast<int>(ContentsTable().count);
    if (count == 0) {
        DrawPage();
        return;
    }
    SetContentsMode(true);
    // DrawList changes the current attribute for each row, so the page's own is saved before the
    // loop and put back before DrawPage.
    const uint8_t pageAttribute = CurrentAttribute();
    while (true) {
        DrawList();
        const uint16_t key = pc::BiosReadKeyExtended();
        const uint8_t scanCode = static_cast<uint8_t>(key >> 8);
        if (scanCode == scan::Esc) break;
        if (scanCode == scan::Home) {
            view.selectedEntry = 0;
        } else if (scanCode == scan::End) {
            view.selectedEntry = count - 1;
        } else if (scanCode == scan::Up) {
            --view.selectedEntry;
        } else if (scanCode == scan::PgUp) {
            view.selectedEntry -= kListPage;
        } else if (scanCode == scan::PgDn) {
            view.selectedEntry += kListPage;
        } else if ((key & 0xFF) == kEnter) {
            view.topLine = ContentsTable().lines[view.selectedEntry];
            break;
        } else {
            // Down has no branch of its own: it moves on like every key not handled above.
            ++view.selectedEntry;
        }
        // PgDn from entry 10 of 30 gives 32, which becomes 29 here, before DrawList or Enter uses
        // it as an index.
        view.selectedEntry = std::clamp(view.selectedEntry, 0, count - 1);
    }
    SetContentsMode(false);
    SetCurrentAttribute(pageAttribute);
    BlankStatusRow();
    DrawPage();
}

}  // namespace catview
