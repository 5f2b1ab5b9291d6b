// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the browser front end asks of the page. The only header whose
// functions are written in JavaScript.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pixels/pixel_renderer.h"
#include "platform/web/canvas_pixels.h"

namespace pc::web::browser {

// Puts RGBA pixels (4 bytes a pixel, row by row) on the canvas's `area`.
void ShowPixels(const uint8_t* rgba, PixelArea area);
// Lays the lit cursor over the picture, blinking at the VGA's rate, or
// takes it away (none). The page's blink follows the blink clock, which has
// run `blinkClockMs` by now.
void ShowCursor(const std::optional<pixels::LitCursor>& cursor, double blinkClockMs);
// Hands control to the browser until WakeUp is called or `timeoutMs` has
// passed (a negative timeout: none). The page does nothing meanwhile.
void Sleep(double timeoutMs);
void WakeUp();
// The browser's storage of the page's files (IndexedDB), which every tab of
// the page shares. Each call waits until the storage has answered; false
// when the browser has none, refuses it or gave up on it (a transaction that
// aborts, a quota it cannot fit).
bool OpenStorage(const std::string& folder);
// The stored files of `folder` become the files of `into`, emptied first.
bool ReadStoredFiles(const std::string& folder, const std::string& into);
// Stores the file at `path` as it is now, or removes its stored copy.
bool StoreFile(const std::string& path);
bool RemoveStoredFile(const std::string& path);
// The lock of `name` that the page's tabs share, held until released; false
// when it cannot be had within a few seconds. A browser without such locks
// gives it at once, and each tab is on its own.
bool TakeSharedLock(const std::string& name);
void ReleaseSharedLock(const std::string& name);
// The line under the canvas that says the files cannot be kept.
void ShowStorageNotice();
// Offers `size` bytes to the person as a file called `name`.
void OfferDownload(const std::string& name, const uint8_t* data, size_t size);
void Beep();
// The program has ended; the page says so under the canvas.
void ShowEnded(int code);
// Whether leaving the page would break off a round, so that it asks first.
void ShowRoundUnderway(bool underway);
// A gamepad pressed (or let go) the key of KeyboardEvent.code `code`; the
// page presses it as its keys on screen, repeating while held.
void PressPadKey(std::string_view code, bool down);
// The screen's text (a line a row) for the page's copy for screen readers.
void MirrorText(const std::string& text);
// A setting of the page (Module[name]), or empty.
std::string PageSetting(const char* name);

}  // namespace pc::web::browser
