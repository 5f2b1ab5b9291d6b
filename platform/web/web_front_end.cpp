// The browser front end: the renderer's pixels on a canvas, keys from the
// page's key events, the working folder kept in the browser's storage.
// Idling hands control back to the browser (Asyncify), so a waiting page
// does nothing until a key or its next tick or blink is due.
#include <dirent.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pc/bios_keyboard.h"
#include "platform/pc/display.h"
#include "platform/pc/machine.h"
#include "platform/pixels/pixel_renderer.h"
#include "platform/present_pacing.h"
#include "platform/run.h"
#include "platform/pc/tick_clock.h"
#include "platform/web/browser.h"
#include "platform/web/canvas_pixels.h"
#include "platform/web/file_sync.h"
#include "platform/web/key_events.h"
#include "platform/web/screen_text.h"

namespace pc::web {
namespace {

// Where the build packs the font and the files a page starts with.
constexpr char kFontFile[] = "/font/default8x16.psf";
constexpr char kDefaultsFolder[] = "/defaults";
constexpr char kCanvas[] = "#canvas";

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) return names;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(directory);
    return names;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

FileStamp StampOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return {};
    return {true, static_cast<uint64_t>(status.st_size),
            static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

class WebFrontEnd final : public FrontEnd {
public:
    void Start();
    void OnWriteBackDone();
    void OnPageShown(bool shown);

    uint32_t Ticks() override { return clock_.Ticks(); }
    HostDate Today() override { return HostToday(); }
    void PumpInput() override;
    // The page's key events have all come in already; only the queue is left.
    void DropHeldKeys() override { pending_.clear(); }
    void Idle(Wait why) override;
    void Present() override;
    void Beep() override { browser::Beep(); }
    void FilesChanged() override;
    // A page starts no other program: the beep says so, and the start fails.
    bool CanHandOver() override {
        Beep();
        return false;
    }
    void Suspend() override {}
    void Resume() override {}
    [[noreturn]] void Exit(int code) override;

private:
    static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self);
    bool UsesWithCtrlOrAlt(const std::string& code) const {
        return programKeys_.find(" " + code + " ") != std::string::npos;
    }
    void LoadFont();
    void LoadFiles();
    void SeedDefaults();
    void OfferWrittenDownload();
    void MirrorText();
    void ShowWhetherClockWatched(bool watched);
    // Draws the display if it or its blink phase changed since the last frame.
    void Draw();
    // The same for the display as last captured into current_.
    void DrawCaptured();
    uint64_t SinceStartNs() const { return MonotonicNs() - startNs_; }

    TickClock clock_;
    uint64_t startNs_ = MonotonicNs();
    pixels::Font font_{};
    std::deque<Keystroke> pending_;
    Display current_{};
    Display presented_{};
    pixels::BlinkPhase presentedPhase_{};
    bool presentedValid_ = false;
    PresentPacing pacing_;
    std::vector<uint32_t> frame_ = std::vector<uint32_t>(pixels::kFramePixels);
    std::vector<uint32_t> shown_ = std::vector<uint32_t>(pixels::kFramePixels);
    std::vector<uint8_t> canvasFrame_ = std::vector<uint8_t>(pixels::kFramePixels * 4);
    WriteBackSchedule writeBack_;
    std::string download_;
    FileStamp downloadStamp_;
    // The KeyboardEvent.codes the program uses with Ctrl or Alt as well.
    std::string programKeys_;
    bool mirrorText_ = false;
    std::string mirroredText_;
    bool clockWatched_ = false;
};

WebFrontEnd frontEnd;

void WebFrontEnd::Start() {
    LoadFont();
    LoadFiles();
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

void WebFrontEnd::LoadFiles() {
    const std::string folder = "/" + browser::PageSetting("folder");
    browser::LoadFolder(folder);
    if (chdir(folder.c_str()) != 0) std::perror(folder.c_str());
    SeedDefaults();
}

void WebFrontEnd::SeedDefaults() {
    const std::vector<std::string> defaults = FolderNames(kDefaultsFolder);
    const std::vector<std::string> missing = FilesToSeed(defaults, FolderNames("."));
    for (const std::string& name : missing) {
        const auto bytes = ReadWholeFile(std::string(kDefaultsFolder) + "/" + name);
        std::ofstream copy(name, std::ios::binary);
        if (bytes) copy.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
    if (!missing.empty()) FilesChanged();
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
        front.pending_.push_back(*decision.keystroke);
        browser::WakeUp();
    }
    return decision.keepFromBrowser ? EM_TRUE : EM_FALSE;
}

void WebFrontEnd::PumpInput() {
    while (!pending_.empty() && BiosPushKey(pending_.front().scanCode, pending_.front().character))
        pending_.pop_front();
}

void WebFrontEnd::Draw() {
    CaptureDisplay(current_);
    DrawCaptured();
}

void WebFrontEnd::DrawCaptured() {
    const pixels::BlinkPhase phase = pixels::ShownBlinkPhase(current_, SinceStartNs());
    if (presentedValid_ && current_ == presented_ && phase == presentedPhase_) return;
    pixels::RenderDisplay(current_, font_, phase, pixels::FramePixels(frame_.data(), frame_.size()));
    const auto changed = presentedValid_ ? ChangedArea(shown_, frame_, pixels::kFrameWidth)
                                         : PixelArea{0, 0, pixels::kFrameWidth, pixels::kFrameHeight};
    if (changed) {
        // Only the changed rectangle goes to the canvas, row by row.
        uint8_t* out = canvasFrame_.data();
        for (int y = changed->y; y < changed->y + changed->height; ++y) {
            const auto row = std::span<const uint32_t>(frame_).subspan(
                static_cast<size_t>(y) * pixels::kFrameWidth + changed->x, changed->width);
            ToCanvasOrder(row, out);
            out += row.size() * 4;
        }
        browser::ShowPixels(canvasFrame_.data(), *changed);
        shown_.swap(frame_);
    }
    if (mirrorText_ && !(presentedValid_ && current_ == presented_)) MirrorText();
    presented_ = current_;
    presentedPhase_ = phase;
    presentedValid_ = true;
}

void WebFrontEnd::Present() {
    // A busy program still lets the browser show the frame and deliver keys.
    if (!pacing_.TakeBusyFrame()) return;
    Draw();
    browser::Sleep(0);
}

void WebFrontEnd::Idle(Wait why) {
    // One look at the display per idle decides and draws.
    CaptureDisplay(current_);
    if (pacing_.MovedSinceLastIdle(current_)) {
        if (pacing_.TakeBusyFrame()) {
            DrawCaptured();
            browser::Sleep(0);
        }
        return;
    }
    if (!pending_.empty()) return;
    ShowWhetherClockWatched(why == Wait::ForKeyOrTick);
    pacing_.Presented();
    DrawCaptured();
    // Wake for a key, and otherwise only when something is due: the next
    // tick for a program that watches the clock, the next blink on screen.
    const uint64_t now = SinceStartNs();
    std::optional<uint64_t> waitNs = pixels::NanosecondsToShownBlink(current_, now);
    if (why == Wait::ForKeyOrTick && !clock_.Paused()) {
        const uint64_t tickNs = clock_.NanosecondsToNextTick();
        waitNs = waitNs ? std::min(*waitNs, tickNs) : tickNs;
    }
    // Whole milliseconds, rounded up: a timer that fired before the change
    // was due would only wake the program to sleep again.
    browser::Sleep(waitNs ? static_cast<double>((*waitNs + 999'999) / 1'000'000) : -1);
}

void WebFrontEnd::FilesChanged() {
    if (writeBack_.Request()) browser::StartWriteBack();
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

void WebFrontEnd::MirrorText() {
    std::string text = ScreenText(current_);
    if (text == mirroredText_) return;
    mirroredText_ = std::move(text);
    browser::MirrorText(mirroredText_);
}

// A program that watches the clock is in the middle of something timed (a
// round): leaving the page asks first.
void WebFrontEnd::ShowWhetherClockWatched(bool watched) {
    if (watched == clockWatched_) return;
    clockWatched_ = watched;
    browser::ShowRoundUnderway(watched);
}

void WebFrontEnd::OnPageShown(bool shown) {
    if (shown) {
        clock_.Resume();
    } else {
        clock_.Pause();
    }
    browser::WakeUp();
}

void WebFrontEnd::OnWriteBackDone() {
    if (writeBack_.Finished()) {
        browser::StartWriteBack();
    } else {
        browser::WakeUp();  // an ending program waits for the last write-back
    }
}

void WebFrontEnd::Exit(int code) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
    pending_.clear();
    Draw();
    while (writeBack_.Busy()) browser::Sleep(-1);
    ShowWhetherClockWatched(false);
    browser::ShowEnded(code);
    // The page keeps its last screen and does nothing more; ending the
    // runtime would only throw its exit status into the console.
    for (;;) browser::Sleep(-1);
}

}  // namespace
}  // namespace pc::web

extern "C" EMSCRIPTEN_KEEPALIVE void web_write_back_done() { pc::web::frontEnd.OnWriteBackDone(); }
extern "C" EMSCRIPTEN_KEEPALIVE void web_page_shown(int shown) {
    pc::web::frontEnd.OnPageShown(shown != 0);
}

namespace pc {

void Run(void (*program)()) {
    web::frontEnd.Start();
    PowerOn(web::frontEnd, Adapter::Colour);
    program();
    web::frontEnd.Exit(0);
}

}  // namespace pc
