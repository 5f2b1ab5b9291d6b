#pragma once
// What the browser front end asks of the page. The only header whose
// functions are written in JavaScript.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/web/canvas_pixels.h"

namespace pc::web::browser {

// Puts RGBA pixels (4 bytes a pixel, row by row) on the canvas's `area`.
void ShowPixels(const uint8_t* rgba, PixelArea area);
// Hands control to the browser until WakeUp is called or `timeoutMs` has
// passed (a negative timeout: none). The page does nothing meanwhile.
void Sleep(double timeoutMs);
void WakeUp();
// Mounts the browser's storage at `folder` and loads its files; false when
// the storage could not be read (the program then starts with no files).
bool LoadFolder(const std::string& folder);
// Starts writing the folder back into the storage; WriteBackDone (defined by
// the front end) is called when that has finished.
void StartWriteBack();
// Offers `size` bytes to the person as a file called `name`.
void OfferDownload(const std::string& name, const uint8_t* data, size_t size);
void Beep();
// The program has ended; the page says so under the canvas.
void ShowEnded(int code);
// Whether leaving the page would break off a round, so that it asks first.
void ShowRoundUnderway(bool underway);
// The screen's text (a line a row) for the page's copy for screen readers.
void MirrorText(const std::string& text);
// A setting of the page (Module[name]), or empty.
std::string PageSetting(const char* name);

}  // namespace pc::web::browser
