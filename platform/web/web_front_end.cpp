// SPDX-License-Identifier: GPL-2.0-or-later
// The browser front end: the renderer's pixels on a canvas, keys from the
// page's key events, the working folder kept in the browser's storage.
// Idling hands control back to the browser (Asyncify), so a waiting page
// does nothing until a key or its next tick or blink is due.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/front_end_core.h"
#include "platform/pc/display.h"
#include "platform/pc/machine.h"
#include "platform/pixels/pixel_renderer.h"
#include "platform/pixels/shown_picture.h"
#include "platform/run.h"
#include "platform/web/browser.h"
#include "platform/web/canvas_pixels.h"
#include "platform/web/file_sync.h"
#include "platform/web/folder_files.h"
#include "platform/web/key_events.h"
#include "platform/web/screen_text.h"
#include "platform/web/stored_folder.h"

namespace pc::web {
namespace {

// Where the build packs the font and the files a page starts with.
constexpr char kFontFile[] = "/font/default8x16.psf";
constexpr char kDefaultsFolder[] = "/defaults";
constexpr char kCanvas[] = "#canvas";

FileStamp StampOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return {};
    return {true, static_cast<uint64_t>(status.st_size),
            static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

class WebFrontEnd final : public FrontEndCore {
public:
    // The page blinks the cursor over the picture: a change of the picture
    // costs the browser far more than the program's wake-up.
    WebFrontEnd() : FrontEndCore(pixels::kShownTextBlink) {}
    void Start(std::span<const gamepad::PadLayout> pads);
    void OnPageShown(bool shown);
    void OnPad(size_t pad, const gamepad::PadReading& reading);

    void Beep() override { browser::Beep(); }
    void FilesChanged() override;
    void FileOpens(std::string_view dosName) override { files_.Refresh(dosName); }
    void FileUpdateBegins(std::string_view dosName) override { files_.BeginUpdate(dosName); }
    bool FileUpdateEnds(std::string_view dosName, bool written) override {
        return files_.EndUpdate(dosName, written);
    }
    // A page starts no other program: the beep says so, and the start fails.
    bool CanHandOver() override {
        Beep();
        return false;
    }
    [[noreturn]] void Exit(int code) override;

private:
    static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self);
    bool UsesWithCtrlOrAlt(const std::string& code) const {
        return programKeys_.find(" " + code + " ") != std::string::npos;
    }
    void LoadFont();
    void OfferWrittenDownload();
    void MirrorText(const Display& display);
    // A program that watches the clock is in the middle of something timed
    // (a round): leaving the page asks first.
    void ProgramWaits(Wait why) override { ShowWhetherClockWatched(why == Wait::ForKeyOrTick); }
    void ShowWhetherClockWatched(bool watched);
    // The page's key events come in while it sleeps, straight into the held keys.
    void TakeInput(bool) override {}
    // Only what differs from the canvas's pixels goes to it.
    void Show(const Display& display, pixels::BlinkPhase phase, const Display* before) override;
    // Hands control to the browser; no time at all has nothing to hand.
    void WaitForInput(std::optional<uint64_t> timeoutNs) override;
    // A busy program still lets the browser show the frame and deliver keys.
    void ShownWhileBusy() override { browser::Sleep(0); }

    pixels::Font font_{};
    pixels::ShownPicture picture_;
    std::optional<pixels::LitCursor> shownCursor_;
    std::vector<uint8_t> canvasFrame_ = std::vector<uint8_t>(pixels::kFramePixels * 4);
    StoredFolder files_;
    std::string download_;
    FileStamp downloadStamp_;
    // The KeyboardEvent.codes the program uses with Ctrl or Alt as well.
    std::string programKeys_;
    bool mirrorText_ = false;
    std::string mirroredText_;
    bool clockWatched_ = false;
    std::span<const gamepad::PadLayout> padLayouts_;
    std::vector<gamepad::HeldControls> padsHeld_;
};

WebFrontEnd frontEnd;

void WebFrontEnd::Start(std::span<const gamepad::PadLayout> pads) {
    padLayouts_ = pads;
    LoadFont();
    files_.Open(browser::PageSetting("folder"), kDefaultsFolder);
    download_ = browser::PageSetting("download");
    if (!download_.empty()) downloadStamp_ = StampOf(download_);
    programKeys_ = " " + browser::PageSetting("programKeys") + " ";
    mirrorText_ = !browser::PageSetting("mirrorText").empty();
    emscripten_set_canvas_element_size(kCanvas, pixels::kFrameWidth, pixels::kFrameHeight);
    // The whole page takes the keys, wherever a click has put the focus; in
    // the bubbling phase, so that the page's own text field can keep its own.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, OnKeyDown);
}

void WebFrontEnd::LoadFont() {
    std::string whyNot = "cannot read it";
    const auto bytes = ReadWholeFile(kFontFile);
    const auto font = bytes ? pixels::ParsePsfFont(*bytes, whyNot) : std::nullopt;
    if (!font) {
        std::fprintf(stderr, "the font %s: %s\n", kFontFile, whyNot.c_str());
        browser::ShowEnded(1);
        std::exit(1);
    }
    font_ = *font;
}

EM_BOOL WebFrontEnd::OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
    auto& front = *static_cast<WebFrontEnd*>(self);
    const KeyDecision decision = DecideKey({.code = event->code,
                                            .key = event->key,
                                            .shift = event->shiftKey != 0,
                                            .ctrl = event->ctrlKey != 0,
                                            .alt = event->altKey != 0,
                                            .meta = event->metaKey != 0,
                                            .programKey = front.UsesWithCtrlOrAlt(event->code)});
    if (decision.keystroke) {
        front.Held().Hold(*decision.keystroke);
        browser::WakeUp();
    }
    return decision.keepFromBrowser ? EM_TRUE : EM_FALSE;
}

void WebFrontEnd::Show(const Display& display, pixels::BlinkPhase phase, const Display* before) {
    if (const auto changed = picture_.Draw(display, font_, phase, before)) {
        // Only the changed rectangle goes to the canvas.
        AreaToCanvasOrder(picture_.At(*changed), pixels::kFrameWidth, *changed,
                          canvasFrame_.data());
        browser::ShowPixels(canvasFrame_.data(), *changed);
    }
    const auto cursor = pixels::LitCursorOf(display);
    if (before == nullptr || cursor != shownCursor_) {
        shownCursor_ = cursor;
        browser::ShowCursor(cursor, static_cast<double>(NowNs()) / 1e6);
    }
    if (mirrorText_) MirrorText(display);
}

void WebFrontEnd::MirrorText(const Display& display) {
    std::string text = ScreenText(display);
    if (text == mirroredText_) return;
    mirroredText_ = std::move(text);
    browser::MirrorText(mirroredText_);
}

void WebFrontEnd::ShowWhetherClockWatched(bool watched) {
    if (watched == clockWatched_) return;
    clockWatched_ = watched;
    browser::ShowRoundUnderway(watched);
}

// A pad's controls press the keys its layout gives them, as the page's
// keys on screen do.
void WebFrontEnd::OnPad(size_t pad, const gamepad::PadReading& reading) {
    if (padLayouts_.empty()) return;
    if (pad >= padsHeld_.size()) padsHeld_.resize(pad + 1);
    const gamepad::HeldControls now = gamepad::HeldIn(reading);
    const auto& layout = padLayouts_[gamepad::LayoutOfPad(pad, {}, padLayouts_.size())];
    for (const gamepad::PadKeyChange& change : gamepad::KeyChanges(layout, padsHeld_[pad], now)) {
        const std::string_view code = CodeForKeyPosition(change.position);
        if (!code.empty()) browser::PressPadKey(code, change.down);
    }
    padsHeld_[pad] = now;
}

// A hidden page stops the PC's clock, so that no round goes on unseen.
void WebFrontEnd::OnPageShown(bool shown) {
    if (shown) {
        Clock().Resume();
    } else {
        Clock().Pause();
    }
    browser::WakeUp();
}

void WebFrontEnd::WaitForInput(std::optional<uint64_t> timeoutNs) {
    if (timeoutNs == 0) return;
    browser::Sleep(timeoutNs ? static_cast<double>(WholeMillisecondsUp(*timeoutNs)) : -1);
}

void WebFrontEnd::FilesChanged() {
    files_.WriteBack();
    OfferWrittenDownload();
}

void WebFrontEnd::OfferWrittenDownload() {
    if (download_.empty()) return;
    const FileStamp now = StampOf(download_);
    if (!WrittenSince(downloadStamp_, now)) return;
    downloadStamp_ = now;
    if (const auto bytes = ReadWholeFile(download_))
        browser::OfferDownload(download_, bytes->data(), bytes->size());
}

void WebFrontEnd::Exit(int code) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
    Held().Drop();
    ShowDisplay();
    ShowWhetherClockWatched(false);
    browser::ShowEnded(code);
    // The page keeps its last screen and does nothing more; ending the
    // runtime would only throw its exit status into the console.
    for (;;) browser::Sleep(-1);
}

}  // namespace
}  // namespace pc::web

// What pad number `pad` reports: its left stick and its controls as bits
// (left, right, up, down, A, B, left and right shoulder, from bit 0).
extern "C" EMSCRIPTEN_KEEPALIVE void web_pad(int pad, int stickX, int stickY, int controls) {
    const auto on = [controls](int bit) { return (controls >> bit & 1) != 0; };
    pc::web::frontEnd.OnPad(static_cast<size_t>(pad), {.stickX = stickX,
                                                       .stickY = stickY,
                                                       .left = on(0),
                                                       .right = on(1),
                                                       .up = on(2),
                                                       .down = on(3),
                                                       .south = on(4),
                                                       .east = on(5),
                                                       .leftShoulder = on(6),
                                                       .rightShoulder = on(7)});
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_page_shown(int shown) {
    pc::web::frontEnd.OnPageShown(shown != 0);
}

namespace pc {

void Run(const Program& program, int argc, char* argv[]) {
    TakeCommandLine(argc, argv, program.about);
    web::frontEnd.Start(program.pads);
    PowerOn(web::frontEnd, Adapter::Colour);
    program.run();
    web::frontEnd.Exit(0);
}

}  // namespace pc
