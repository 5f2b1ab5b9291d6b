// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/viewer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "catview/contents_list.h"
#include "catview/document.h"
#include "catview/document_output.h"
#include "catview/render_line.h"
#include "catview/scan_codes.h"
#include "catview/search.h"
#include "platform/dos/dos.h"
#include "platform/pc/bios_keyboard.h"
#include "platform/pc/bios_video.h"

namespace catview {
namespace {

// Shows one page of the loaded document and turns keys into movements and commands. RunCatview
// prepares the shared state, paints the screen and then passes keys to HandleKey, which changes
// the top line or the column and calls DrawPage. DrawPage decodes one line at a time into the
// single line buffer, marks a search hit there and copies the cells to video memory, then writes
// the status row. StartUp has to come first, as drawing needs the screen geometry and the filled
// status text; Exit undoes its change of the critical error handler.
constexpr std::string_view kStatusTemplate =
    " Esc=Ende,I)nhalt,M)en\x81,S)uche,W)eiter,D)rucke,T=12345678901 schreiben,Zle:   1";
constexpr size_t kStatusNameAt = 49;    // characters 50 to 61
constexpr size_t kStatusNumberAt = 75;  // characters 76 to 79
constexpr uint8_t kReturnCode = 36;
// The answer that makes DOS fail the call with an error code, instead of asking the user to abort
// or retry.
constexpr uint8_t kFailTheCall = 3;
constexpr uint8_t kBell = 7;
constexpr uint16_t kStatusRowCells = 80;
// A hit blinks, or shows a bright background while blinking is off.
constexpr uint8_t kHighlightBit = 0x80;

constexpr uint8_t kHScrollStep = 8;
constexpr uint8_t kHScrollLast = 176;

ViewState view;
std::array<char, kStatusTemplate.size()> statusText;
pc::CriticalErrorHandler savedCriticalErrorHandler = nullptr;

uint8_t FailEveryCriticalError(uint16_t) { return kFailTheCall; }

// Fills the places from right to left: 137 writes 7, 3, 1 and then 0, which gives 0137. The
// leading zeros overwrite the digits of a longer number shown before.
void PutStatusNumber(uint32_t number) {
    // Four places; from line 10000 on only the last four digits show.
    for (size_t i = 4; i-- > 0; number /= 10)
        statusText[kStatusNumberAt + i] = static_cast<char>('0' + number % 10);
}

// Works on the line just decoded, so it must run between RenderLine and ShowCells. The bit is
// toggled, not set, so a hit in text that already has it still stands out from its surroundings.
// The end is cut at the buffer, as a match may reach past the last cell.
void HighlightMatch(uint32_t line, size_t position) {
    const std::optional<Match> match = MatchLine(line, position);
    if (!match) return;
    const size_t end = std::min<size_t>(kLineCells, size_t{match->column} + match->length);
    for (size_t c = match->column; c < end; ++c) view.lineBuffer[c].attribute ^= kHighlightBit;
}

// The first line that starts with the marker "~#" and the digit.
void JumpToMarker(int digit) {
    // The search starts at the top of the document, not at the current page, so repeating the key
    // leads to the same line. Without a marker the top line stays, but the page is drawn again.
    // The target is not limited to LastTop(), so a marker near the end may leave blank rows below
    // the text.
    size_t position = 0;
    for (uint32_t line = 0; line < Document().lineCount; ++line) {
        if (StartsWithMarker(position, static_cast<uint8_t>('0' + digit))) {
            view.topLine = static_cast<uint16_t>(line);
            break;
        }
        position = NextLine(position);
    }
    DrawPage();
}

// The result of the call is not looked at: when the program cannot be started, the only effect is
// the redraw. The title and status row are painted again too, since the other program may have
// written over them.
void RunMenu() {
    pc::DosExec("C:\\COMMAND.COM", "/C SHOWMENU");
    FullRedraw();
}

// The page is left on the screen. Being noreturn, it lets the Esc case in HandleKey stand without
// a break.
[[noreturn]] void Exit() {
    pc::BiosSetBlink(true);
    pc::BiosSetBorder(0);
    pc::DosSetCriticalErrorHandler(savedCriticalErrorHandler);
    pc::DosExit(kReturnCode);
}

void StartUp() {
    // The state is static and survives a run, so each start resets it; the geometry is needed
    // further down to place the cursor.
    view = ViewState{ReadScreenGeometry(), 0, 0, 0, {}};
    SetCurrentAttribute(kStartAttribute);
    SetContentsMode(false);
    ResetSearch();
    std::copy(kStatusTemplate.begin(), kStatusTemplate.end(), statusText.begin());
    const auto& name = Document().outputName;
    std::copy(name.begin(), name.end(), statusText.begin() + kStatusNameAt);
    // The cursor is parked at the start of the status row because BlankStatusRow and MarkStatusRow
    // fill from the cursor on.
    pc::BiosSetCursorPos(0, view.screen.lastRow, 0);
    // Must be read before the next line replaces it, or Exit would put back the viewer's own
    // handler.
    savedCriticalErrorHandler = pc::DosGetCriticalErrorHandler();
    pc::DosSetCriticalErrorHandler(FailEveryCriticalError);
}

// The high byte picks the command and the low byte matters only for T. Letters therefore work in
// either case, and with Alt where the scan code is the same.
void HandleKey(uint16_t key) {
    const uint8_t scanCode = static_cast<uint8_t>(key >> 8);
    const uint8_t character = static_cast<uint8_t>(key & 0xFF);
    switch (scanCode) {
        case scan::Esc:
            Exit();
        case scan::Up:
            if (view.topLine > 0) {
                --view.topLine;
                DrawPage();
            }
            break;
        case scan::Down:
            if (view.topLine < LastTop()) {
                ++view.topLine;
                DrawPage();
            }
            break;
        case scan::PgUp:
            view.topLine = static_cast<uint16_t>(std::max(0, view.topLine - view.screen.pageStep));
            DrawPage();
            break;
        case scan::PgDn:
            // In a document shorter than a page LastTop() is negative, and the smaller value cast
            // to uint16_t would become a huge line number. After a marker jump past the last full
            // page, this key moves back to that page.
            if (LastTop() >= 1) {
                view.topLine =
                    static_cast<uint16_t>(std::min(view.topLine + view.screen.pageStep, LastTop()));
                DrawPage();
            }
            break;
        case scan::Home:
            view.topLine = 0;
            view.hScroll = 0;
            DrawPage();
            break;
        case scan::End:
            if (LastTop() >= 0) view.topLine = static_cast<uint16_t>(LastTop());
            DrawPage();
            break;
        case scan::Left:
            if (view.hScroll > 0) view.hScroll -= kHScrollStep;
            DrawPage();
            break;
        case scan::Right:
            // From 168 the step reaches 176; from there 184 would be too far, so the column stays
            // and the page is merely drawn again.
            if (view.hScroll + kHScrollStep <= kHScrollLast) view.hScroll += kHScrollStep;
            DrawPage();
            break;
        case scan::F10:
            JumpToMarker(0);
            break;
        case scan::I:
            ShowContents();
            break;
        case scan::M:
            RunMenu();
            break;
        case scan::S:
            SearchPrompt();
            break;
        case scan::W:
        case scan::Space:
            SearchNext();
            break;
        case scan::D:
            PrintDocument();
            break;
        case scan::T:
            // Alt+T has no character: the file gets the lines as stored.
            WriteDocument(character == 0 ? ExpandMode::raw : ExpandMode::plain);
            break;
        default:
            if (scanCode >= scan::F1 && scanCode <= scan::F9) JumpToMarker(scanCode - scan::F1 + 1);
    }
}

}  // namespace

ViewState& View() { return view; }

// Text fills rows 1 to lastRow - 1. With 352 lines and lastRow 24 that is 352 - 23 = 329, shown as
// 0330 since the status counts from 1.
int LastTop() { return Document().lineCount - (view.screen.lastRow - 1); }

void DrawPage() {
    size_t position = SeekLine(view.topLine);
    for (uint8_t row = 1; row < view.screen.lastRow; ++row) {
        const uint32_t line = uint32_t{view.topLine} + row - 1;
        // RenderLine moves the position on to the next line, so the start is kept for the search
        // of this one.
        const size_t start = position;
        position = RenderLine(line, position, view.lineBuffer);
        HighlightMatch(line, start);
        ShowCells(view.screen, row, view.lineBuffer, view.hScroll);
    }
    PutStatusNumber(uint32_t{view.topLine} + 1);
    // The rows are already on the screen when the pass over the document runs, so a long pass
    // delays only the status row. An adopted index skips it.
    if (!IndexBuilt()) BuildIndex();
    pc::BiosWriteString(0, view.screen.lastRow, 0, Document().frameAttr,
                        std::string_view(statusText.data(), statusText.size()));
}

void FullRedraw() {
    const auto& title = Document().title;
    pc::BiosWriteString(
        0, 0, 0, Document().frameAttr,
        std::string_view(reinterpret_cast<const char*>(title.data()), title.size()));
    // The status text has 79 characters; this also clears the 80th cell, which DrawPage does not
    // write.
    BlankStatusRow();
    DrawPage();
}

void BlankStatusRow() { FillFromCursor(view.screen, ' ', Document().frameAttr, kStatusRowCells); }

void MarkStatusRow(uint8_t character) {
    FillFromCursor(view.screen, character, std::nullopt, statusText.size());
}

void Beep() { pc::BiosTeletype(kBell); }

// The loop has no end of its own: the way out is Exit, called from HandleKey on Esc.
void RunCatview() {
    StartUp();
    FullRedraw();
    while (true) HandleKey(pc::BiosReadKeyExtended());
}

}  // namespace catview
