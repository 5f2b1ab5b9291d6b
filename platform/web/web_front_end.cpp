// The browser front end: the renderer's pixels on a canvas, keys from the
// page's key events, the working folder kept in the browser's storage.
// Idling hands control back to the browser (Asyncify), so a waiting page
// does nothing until a key or its next tick or blink is due.
#include <dirent.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/front_end_core.h"
#include "platform/pc/display.h"
#include "platform/pc/machine.h"
#include "platform/pixels/pixel_renderer.h"
#include "platform/run.h"
#include "platform/web/browser.h"
#include "platform/web/canvas_pixels.h"
#include "platform/web/file_sync.h"
#include "platform/web/key_events.h"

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

class WebFrontEnd final : public FrontEndCore {
public:
    WebFrontEnd() : FrontEndCore(pixels::kShownBlink) {}
    void Start();
    void OnWriteBackDone();

    void Beep() override { browser::Beep(); }
    void FilesChanged() override;
    // A page starts no other program: the beep says so, and the start fails.
    bool CanHandOver() override {
        Beep();
        return false;
    }
    [[noreturn]] void Exit(int code) override;

private:
    static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self);
    void LoadFont();
    void LoadFiles();
    void SeedDefaults();
    void OfferWrittenDownload();
    // The page's key events come in while it sleeps, straight into the held keys.
    void TakeInput(bool) override {}
    // Only what differs from the canvas's pixels goes to it.
    void Show(const Display& display, pixels::BlinkPhase phase, const Display* before) override;
    // Hands control to the browser; no time at all has nothing to hand.
    void WaitForInput(std::optional<uint64_t> timeoutNs) override;
    // A busy program still lets the browser show the frame and deliver keys.
    void ShownWhileBusy() override { browser::Sleep(0); }

    pixels::Font font_{};
    std::vector<uint32_t> frame_ = std::vector<uint32_t>(pixels::kFramePixels);
    std::vector<uint32_t> shown_ = std::vector<uint32_t>(pixels::kFramePixels);
    std::vector<uint8_t> canvasFrame_ = std::vector<uint8_t>(pixels::kFramePixels * 4);
    WriteBackSchedule writeBack_;
    std::string download_;
    FileStamp downloadStamp_;
};

WebFrontEnd frontEnd;

void WebFrontEnd::Start() {
    LoadFont();
    LoadFiles();
    download_ = browser::PageSetting("download");
    if (!download_.empty()) downloadStamp_ = StampOf(download_);
    emscripten_set_canvas_element_size(kCanvas, pixels::kFrameWidth, pixels::kFrameHeight);
    emscripten_set_keydown_callback(kCanvas, this, true, OnKeyDown);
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
                                            .meta = event->metaKey != 0});
    if (decision.keystroke) {
        front.Held().Hold(*decision.keystroke);
        browser::WakeUp();
    }
    return decision.keepFromBrowser ? EM_TRUE : EM_FALSE;
}

void WebFrontEnd::Show(const Display& display, pixels::BlinkPhase phase, const Display* before) {
    pixels::RenderDisplay(display, font_, phase, pixels::FramePixels(frame_.data(), frame_.size()));
    const auto changed = before != nullptr
                             ? ChangedArea(shown_, frame_, pixels::kFrameWidth)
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
}

void WebFrontEnd::WaitForInput(std::optional<uint64_t> timeoutNs) {
    if (timeoutNs == 0) return;
    browser::Sleep(timeoutNs ? static_cast<double>(WholeMillisecondsUp(*timeoutNs)) : -1);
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

void WebFrontEnd::OnWriteBackDone() {
    if (writeBack_.Finished()) {
        browser::StartWriteBack();
    } else {
        browser::WakeUp();  // an ending program waits for the last write-back
    }
}

void WebFrontEnd::Exit(int code) {
    emscripten_set_keydown_callback(kCanvas, nullptr, true, nullptr);
    Held().Drop();
    ShowDisplay();
    while (writeBack_.Busy()) browser::Sleep(-1);
    browser::ShowEnded(code);
    std::exit(code);
}

}  // namespace
}  // namespace pc::web

extern "C" EMSCRIPTEN_KEEPALIVE void web_write_back_done() { pc::web::frontEnd.OnWriteBackDone(); }

namespace pc {

void Run(const Program& program, int argc, char* argv[]) {
    TakeCommandLine(argc, argv, program.about);
    web::frontEnd.Start();
    PowerOn(web::frontEnd, Adapter::Colour);
    program.run();
    web::frontEnd.Exit(0);
}

}  // namespace pc
