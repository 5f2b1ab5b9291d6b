// The window front end: the only file that talks to SDL's video and events.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/front_end_core.h"
#include "platform/pc/display.h"
#include "platform/pc/machine.h"
#include "platform/pixels/pixel_renderer.h"
#include "platform/pixels/psf_font.h"
#include "platform/run.h"
#include "platform/window/scancode_map.h"
#include "platform/window/sdl_beep.h"
#include "platform/window/shown_frame.h"
#include "platform/window/window_keyboard.h"

namespace pc {
namespace window {
namespace {

constexpr const char* kFontPath = KALMO_CONSOLE_FONT;
constexpr uint8_t kNoticeAttribute = 0x4F;
constexpr const char* kNoDisplay = "cannot open a window: no display (X11 or Wayland)";

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
    std::exit(1);
}

Modifiers ModifiersOf(uint16_t mod) {
    Modifiers modifiers;
    modifiers.shift = (mod & KMOD_SHIFT) != 0;
    modifiers.ctrl = (mod & KMOD_CTRL) != 0;
    modifiers.alt = (mod & KMOD_ALT) != 0;
    modifiers.capsLock = (mod & KMOD_CAPS) != 0;
    modifiers.numLock = (mod & KMOD_NUM) != 0;
    return modifiers;
}

bool IsFullScreenToggle(const SDL_KeyboardEvent& key) {
    return (key.keysym.mod & KMOD_ALT) != 0 && (key.keysym.scancode == SDL_SCANCODE_RETURN ||
                                                key.keysym.scancode == SDL_SCANCODE_KP_ENTER);
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The drivers that show a window to a person, for the displays the
// environment names. Left to itself SDL would fall back on drivers that show
// nothing, with the Wayland library complaining on the way.
std::string DisplayDrivers() {
    // X first where both are there, as SDL itself prefers.
    std::string drivers;
    if (IsSet("DISPLAY")) drivers = "x11";
    if (IsSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

bool IsModifierKey(SDL_Scancode scancode) {
    return scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI;
}

// The largest whole multiple of the frame that fits the desktop.
int StartScale() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / pixels::kFrameWidth, usable.h / pixels::kFrameHeight));
}

// A line of text in a box across the middle of the screen.
void PutNotice(Display& display, std::string_view text) {
    const int width = static_cast<int>(text.size()) + 4;
    const int left = (kScreenColumns - width) / 2;
    for (int row = 11; row <= 13; ++row) {
        for (int column = 0; column < width; ++column) {
            uint8_t* cell = display.cells + 2 * (row * kScreenColumns + left + column);
            const int inText = column - 2;
            cell[0] = row == 12 && inText >= 0 && inText < static_cast<int>(text.size())
                          ? static_cast<uint8_t>(text[static_cast<size_t>(inText)])
                          : ' ';
            cell[1] = kNoticeAttribute;
        }
    }
    display.cursorHidden = true;
}

class WindowFrontEnd final : public FrontEndCore {
public:
    WindowFrontEnd() : FrontEndCore(pixels::kShownBlink) {}
    void Start();
    void PowerOnMachine() { PowerOn(*this, Adapter::Colour); }

    void Beep() override { beep_.Beep(NowNs()); }
    bool CanHandOver() override;
    [[noreturn]] void Exit(int code) override;

private:
    void TakeInput(bool beforeFlush) override;
    void ReadEvents();
    void HandleEvent(const SDL_Event& event);
    void OnKeyDown(const SDL_KeyboardEvent& key);
    void ToggleFullScreen();
    // The whole frame, whatever the window showed `before`.
    void Show(const Display& display, pixels::BlinkPhase phase, const Display* before) override;
    void WriteDump(const Display& display, pixels::BlinkPhase phase) const;
    void WaitForInput(std::optional<uint64_t> timeoutNs) override;
    void AddDeadlines(IdleInputs& inputs) override;
    // Closing the window ends the program as a hang-up ends it in a terminal.
    [[noreturn]] void HangUp();
    void Shutdown();

    pixels::Font font_{};
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<uint32_t> pixels_ = std::vector<uint32_t>(pixels::kFramePixels);
    WindowKeyboard keyboard_{Held()};
    SdlBeep beep_;
    bool lostContents_ = false;
    uint32_t framesPresented_ = 0;
    int dumpFd_ = -1;
};

void WindowFrontEnd::Start() {
    std::string whyNot;
    const auto font = pixels::LoadPsfFont(kFontPath, whyNot);
    if (!font) {
        Fail(std::string("cannot read the font ") + kFontPath + ": " + whyNot +
             " (Debian's console-data package has it)");
    }
    font_ = *font;
    // SIGINT and SIGTERM end the program as they do in the terminal, instead
    // of becoming a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Software drawing straight into the window: a GPU driver's threads would
    // wake with every frame, and a text screen is little to scale.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const std::string drivers = DisplayDrivers();
    if (drivers.empty() && !IsSet("SDL_VIDEODRIVER")) Fail(kNoDisplay);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());  // SDL_VIDEODRIVER still wins
    if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail(std::string("cannot open a window: ") + SDL_GetError());
    const int scale = StartScale();
    window_ = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, pixels::kFrameWidth * scale,
                               pixels::kFrameHeight * scale, SDL_WINDOW_RESIZABLE);
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ != nullptr) {
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              pixels::kFrameWidth, pixels::kFrameHeight);
    }
    if (texture_ == nullptr) Fail(std::string("cannot open a window: ") + SDL_GetError());
    // Sharp cells: the largest whole multiple that fits, centred.
    SDL_RenderSetLogicalSize(renderer_, pixels::kFrameWidth, pixels::kFrameHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    SDL_StartTextInput();
    if (const char* dump = std::getenv(kDumpVariable)) {
        dumpFd_ = open(dump, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (dumpFd_ < 0) Fail(std::string("cannot write ") + dump + ": " + std::strerror(errno));
    }
}

void WindowFrontEnd::ReadEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

// Before the keyboard flush too: a key still held goes on repeating
// afterwards, as the PC's keyboard does.
void WindowFrontEnd::TakeInput(bool) {
    ReadEvents();
    const uint64_t now = NowNs();
    keyboard_.Repeat(now);
    beep_.Finish(now);
    if (lostContents_) ShowAgain();
}

void WindowFrontEnd::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            HangUp();
        case SDL_KEYDOWN:
            OnKeyDown(event.key);
            break;
        case SDL_KEYUP:
            keyboard_.KeyUp(KeyPositionOf(event.key.keysym.scancode));
            break;
        case SDL_TEXTINPUT:
            keyboard_.Text(event.text.text, NowNs());
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                lostContents_ = true;
            }
            break;
        default:
            break;
    }
}

void WindowFrontEnd::OnKeyDown(const SDL_KeyboardEvent& key) {
    if (IsFullScreenToggle(key)) {
        if (key.repeat == 0) ToggleFullScreen();
        return;
    }
    keyboard_.KeyDown(KeyPositionOf(key.keysym.scancode), ModifiersOf(key.keysym.mod),
                      key.repeat != 0, NowNs());
}

void WindowFrontEnd::ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    lostContents_ = true;
}

void WindowFrontEnd::Show(const Display& display, pixels::BlinkPhase phase, const Display*) {
    pixels::RenderDisplay(display, font_, phase,
                          pixels::FramePixels(pixels_.data(), pixels::kFramePixels));
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), pixels::kFrameWidth * sizeof pixels_[0]);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    lostContents_ = false;
    ++framesPresented_;
    if (dumpFd_ >= 0) WriteDump(display, phase);
}

// Written over in place: a new file or a rename for every frame would make
// the process wait on the file system, which would show in what it measures.
void WindowFrontEnd::WriteDump(const Display& display, pixels::BlinkPhase phase) const {
    const std::string bytes = EncodeShownFrame({display, phase, framesPresented_});
    if (pwrite(dumpFd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        Fail(std::string("cannot write ") + kDumpVariable + ": " + std::strerror(errno));
    }
}

void WindowFrontEnd::AddDeadlines(IdleInputs& inputs) {
    inputs.repeatDueNs = DueAfter(inputs.nowNs, keyboard_.NanosecondsToRepeat(inputs.nowNs));
    inputs.beepEndNs = DueAfter(inputs.nowNs, beep_.NanosecondsToFinish(inputs.nowNs));
}

void WindowFrontEnd::WaitForInput(std::optional<uint64_t> timeoutNs) {
    SDL_Event event;
    int got = 0;
    if (!timeoutNs) {
        got = SDL_WaitEvent(&event);
    } else if (*timeoutNs > 0) {
        const uint64_t ms = std::min<uint64_t>(WholeMillisecondsUp(*timeoutNs), INT_MAX);
        got = SDL_WaitEventTimeout(&event, static_cast<int>(ms));
    }
    if (got != 0) HandleEvent(event);
}

bool WindowFrontEnd::CanHandOver() {
    // A started program would find no terminal to talk to the person through.
    Display notice{};
    CaptureDisplay(notice);
    PutNotice(notice, "Starting another program needs the terminal version.  Press a key.");
    Show(notice, {}, nullptr);
    ForgetShown();
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) HangUp();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            Show(notice, {}, nullptr);
        // The key that started the program may still be held, or go up now.
        if (event.type == SDL_KEYUP) keyboard_.KeyUp(KeyPositionOf(event.key.keysym.scancode));
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
            !IsModifierKey(event.key.keysym.scancode)) {
            keyboard_.EndRepeat();
            break;
        }
    }
    // The key that closed the notice types nothing.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_TEXTEDITING, SDL_TEXTINPUT);
    return false;
}

// The window goes with the process's connection to the display. SDL_Quit is
// left out on purpose: its teardown can still talk to the display about a
// window that the server has already taken away (seen with synthetic key
// events on a loaded machine), and Xlib then ends the process with code 1
// instead of the program's own.
void WindowFrontEnd::Shutdown() { beep_.Close(); }

void WindowFrontEnd::HangUp() {
    Shutdown();
    std::signal(SIGHUP, SIG_DFL);
    std::raise(SIGHUP);
    std::_Exit(128 + SIGHUP);
}

void WindowFrontEnd::Exit(int code) {
    Shutdown();
    std::exit(code);
}

}  // namespace
}  // namespace window

void Run(const Program& program, int argc, char* argv[]) {
    TakeCommandLine(argc, argv, program.about);
    static window::WindowFrontEnd frontEnd;
    frontEnd.Start();
    frontEnd.PowerOnMachine();
    program.run();
    frontEnd.Exit(0);
}

}  // namespace pc
