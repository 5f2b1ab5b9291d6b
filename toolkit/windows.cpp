// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/windows.h"

#include <cstdlib>
#include <new>

#include "toolkit/cursor.h"
#include "toolkit/video.h"

namespace kalmo {

// Keeps open windows as a linked stack of heap blocks, each holding a record and the screen cells
// it covers. OpenWindow saves cursor and cells, pushes the record and then draws; CloseWindow
// undoes this for the top record, so windows close in reverse order of opening. ShadowAttr is read
// at each opening.
uint8_t ShadowAttr = 0;

namespace {

struct WindowRecord {
    // `right` and `bottom` include the shadow, so closing restores it too.
    uint8_t left, top, right, bottom;
    uint8_t cursorX, cursorY;
    uint8_t cursorEnd, cursorStart;
    WindowRecord* below;
    // Points just past the record, which is valid only because OpenWindow allocates both as one
    // block.
    uint8_t* Cells() { return reinterpret_cast<uint8_t*>(this + 1); }
};

WindowRecord* topWindow = nullptr;

}  // namespace

void OpenWindow(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t shadowWidth,
                uint8_t shadowHeight, uint8_t attr) {
    const auto right = static_cast<uint8_t>(x2 + shadowWidth);
    const auto bottom = static_cast<uint8_t>(y2 + shadowHeight);
    const size_t cellBytes = static_cast<size_t>(right - x1 + 1) * (bottom - y1 + 1) * 2;
    // Record and saved cells share one block, so a window opens completely or not at all.
    void* block = std::malloc(sizeof(WindowRecord) + cellBytes);
    if (block == nullptr) return;
    auto* record = new (block) WindowRecord{x1, y1, right, bottom, 0, 0, 0, 0, topWindow};
    GetCursorShape(record->cursorStart, record->cursorEnd);
    GetCursorPos(record->cursorX, record->cursorY);
    // Must come before any drawing, or the window would save its own cells.
    SaveRect(x1, y1, right, bottom, record->Cells());
    topWindow = record;

    ClearArea(x1, y1, x2, y2, attr);
    // The shadow starts shadowHeight rows down: a window in rows 10 to 15 with height 1 is shaded
    // in rows 11 to 16.
    for (int row = y1 + shadowHeight; row <= y2 + shadowHeight; ++row)
        SetAttributes(static_cast<uint8_t>(x2 + 1), static_cast<uint8_t>(row), ShadowAttr,
                      shadowWidth);
    // For columns 26 to 52 and width 2 the lower band covers 28 to 52. A window no wider than its
    // shadow has no such band, and the count would not be positive.
    if (x2 >= x1 + shadowWidth) {
        const auto bottomCount = static_cast<uint8_t>(x2 - (x1 + shadowWidth) + 1);
        for (int row = y2 + 1; row <= y2 + shadowHeight; ++row)
            SetAttributes(static_cast<uint8_t>(x1 + shadowWidth), static_cast<uint8_t>(row),
                          ShadowAttr, bottomCount);
    }
}

void CloseWindow() {
    WindowRecord* record = topWindow;
    if (record == nullptr) return;
    RestoreRect(record->left, record->top, record->right, record->bottom, record->Cells());
    SetCursorPos(record->cursorX, record->cursorY);
    SetCursorShape(record->cursorStart, record->cursorEnd);
    topWindow = record->below;
    std::free(record);
}

void ResetWindowStack() {
    while (topWindow != nullptr) {
        // Read before the block holding it is freed.
        WindowRecord* below = topWindow->below;
        std::free(topWindow);
        topWindow = below;
    }
}

}  // namespace kalmo
