// SPDX-License-Identifier: GPL-2.0-or-later
// The window front end: the only file that talks to SDL's video and events.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/front_end_core.h"
#include "platform/pc/display.h"
#include "platform/pc/machine.h"
#include "platform/pixels/picture_layout.h"
#include "platform/pixels/pixel_renderer.h"
#include "platform/pixels/psf_font.h"
#include "platform/pixels/shown_picture.h"
#include "platform/run.h"
#include "platform/window/font_search.h"
#include "platform/window/frame_record.h"
#include "platform/window/full_screen.h"
#include "platform/window/options_file.h"
#include "platform/window/scancode_map.h"
#include "platform/window/sdl_beep.h"
#include "platform/window/sdl_pads.h"
#include "platform/window/sdl_picture.h"
#include "platform/window/shown_frame.h"
#include "platform/window/test_pads.h"
#include "platform/window/window_icon.h"
#include "platform/window/window_keyboard.h"
#include "platform/window/window_options.h"
#include "platform/window/x11_display.h"

namespace pc {
namespace window {
namespace {

constexpr uint8_t kNoticeAttribute = 0x4F;
constexpr const char* kNoDisplay = "cannot open a window: no display (X11 or Wayland)";
constexpr uint64_t kFarewellNs = 10'000'000'000;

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

// With AltGr (right Alt) or Ctrl+Alt held, the character the host's layout
// puts on the key itself.
std::optional<char32_t> AltGrKeyCharacter(const SDL_Keysym& keysym) {
    const bool altGr = (keysym.mod & KMOD_RALT) != 0 ||
                       ((keysym.mod & KMOD_CTRL) != 0 && (keysym.mod & KMOD_ALT) != 0);
    if (!altGr) return std::nullopt;
    return (keysym.sym & SDLK_SCANCODE_MASK) != 0 ? 0 : static_cast<char32_t>(keysym.sym);
}

bool IsFullScreenToggle(const SDL_KeyboardEvent& key) {
    return (key.keysym.mod & KMOD_ALT) != 0 && (key.keysym.scancode == SDL_SCANCODE_RETURN ||
                                                key.keysym.scancode == SDL_SCANCODE_KP_ENTER);
}

// The program's own name: kalmo-window is kalmo in a window (and the tests'
// kalmo-window-recording too).
std::string Title() {
    const std::string_view name = program_invocation_short_name;
    return std::string(name.substr(0, name.find("-window")));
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

// The pointer stays out of the picture in full screen and while keys are
// typed; moving the mouse in a window brings it back.
void ShowPointer(bool shown) {
    const int wanted = shown ? SDL_ENABLE : SDL_DISABLE;
    if (SDL_ShowCursor(SDL_QUERY) != wanted) SDL_ShowCursor(wanted);
}

bool IsModifierKey(SDL_Scancode scancode) {
    return scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI;
}

// The largest whole scale whose picture fits the desktop.
int StartScale(pixels::Aspect aspect) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return pixels::LargestScaleWithin({usable.w, usable.h}, aspect);
}

// The window's size: the scale asked for, else the size it had last (one
// screen at least), else the largest whole scale that fits.
pixels::PictureSize StartSize(std::optional<int> scale, std::optional<pixels::PictureSize> last,
                              pixels::Aspect aspect) {
    if (scale) return pixels::PictureAtScale(*scale, aspect);
    const pixels::PictureSize smallest = pixels::PictureAtScale(1, aspect);
    if (last) {
        return {std::max(last->width, smallest.width), std::max(last->height, smallest.height)};
    }
    return pixels::PictureAtScale(StartScale(aspect), aspect);
}

void SetIcon(SDL_Window* window) {
    const WindowIconImage icon = WindowIcon();
    // SDL only reads the pixels, for the window manager's copy.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(icon.pixels.data()), icon.size, icon.size, 32,
        icon.size * static_cast<int>(sizeof icon.pixels[0]), SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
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
    void Start(const WindowChoices& choices, std::span<const gamepad::PadLayout> pads);
    void LoadFont();
    void PowerOnMachine() {
        PowerOn(*this, choices_.monochrome ? Adapter::Monochrome : Adapter::Colour);
    }

    void Beep() override { beep_.Beep(NowNs()); }
    bool CanHandOver() override;
    [[noreturn]] void Exit(int code) override;

private:
    void TakeInput(bool beforeFlush) override;
    void ReadEvents();
    void HandleEvent(const SDL_Event& event);
    void OnKeyDown(const SDL_KeyboardEvent& key);
    void ToggleFullScreen();
    // Only what changed since `before` is drawn; none: the window lost its
    // contents, and all of it is drawn.
    void Show(const Display& display, pixels::BlinkPhase phase, const Display* before) override;
    void WaitForInput(std::optional<uint64_t> timeoutNs) override;
    void AddDeadlines(IdleInputs& inputs) override;
    // The last screen stays until the player has seen it.
    void Farewell();
    // Closing the window is the player's way to quit; every file is written
    // as it changes, so nothing is lost.
    [[noreturn]] void Close();
    void Shutdown();

    pixels::Font font_{};
    SDL_Window* window_ = nullptr;
    SdlPicture picture_;
    WindowChoices choices_;
    OptionsFile optionsFile_;
    pixels::Aspect aspect_ = pixels::Aspect::FourThree;
    pixels::PictureSize windowedSize_{};
    FullScreen fullScreen_;
    pixels::ShownPicture frame_;
    WindowKeyboard keyboard_{Held()};
    SdlBeep beep_;
    SdlPads pads_;
    bool lostContents_ = false;
    uint32_t framesPresented_ = 0;
};

void WindowFrontEnd::Start(const WindowChoices& choices, std::span<const gamepad::PadLayout> pads) {
    choices_ = choices;
    LoadFont();
    optionsFile_ = ReadOptionsFile(Title());
    const RememberedWindow& remembered = optionsFile_.remembered;
    aspect_ = choices.aspect.value_or(remembered.aspect);
    // SIGINT and SIGTERM end the program as they do in the terminal, instead
    // of becoming a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Software drawing straight into the window: a GPU driver's threads would
    // wake with every frame, and a text screen is little to scale.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const std::string drivers = DisplayDrivers();
    if (drivers.empty() && !IsSet("SDL_VIDEODRIVER")) Fail(kNoDisplay);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());  // SDL_VIDEODRIVER still wins
    if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail(std::string("cannot open a window: ") + SDL_GetError());
    EndQuietlyWhenTheDisplayGoes();
    pads_.Start(pads, remembered.pads);
    StartTestPads();
    const pixels::PictureSize smallest = pixels::PictureAtScale(1, aspect_);
    windowedSize_ = StartSize(choices.scale, remembered.size, aspect_);
    window_ = SDL_CreateWindow(Title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowedSize_.width, windowedSize_.height, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr)
        Fail(std::string("cannot open a window: ") + SDL_GetError());
    SetIcon(window_);
    SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
    if (choices.fullScreen.value_or(remembered.fullScreen)) {
        fullScreen_.Set(window_, true);
        ShowPointer(false);
    }
    SDL_StartTextInput();
    if (const auto cannotRecord = OpenFrameRecord()) Fail(*cannotRecord);
}

void WindowFrontEnd::LoadFont() {
    std::optional<std::string> named = choices_.font;
    if (!named && IsSet(kFontVariable)) named = std::getenv(kFontVariable);
    const FoundFont found = FindFont(FontCandidates(named, KALMO_CONSOLE_FONT));
    if (found.font) {
        font_ = *found.font;
        return;
    }
    std::string why = named ? "cannot read the font " + found.tried.front()
                            : "no VGA console font found (Debian's console-data package has "
                              "one; name another with --font FILE or " +
                                  std::string(kFontVariable) + "); tried:";
    if (!named) {
        for (const std::string& tried : found.tried) why += "\n  " + tried;
    }
    Fail(why);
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
    keyboard_.Settle();
    keyboard_.Repeat(now);
    beep_.Finish(now);
    if (lostContents_) ShowAgain();
}

void WindowFrontEnd::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Close();
        case SDL_KEYDOWN:
            ShowPointer(false);
            OnKeyDown(event.key);
            break;
        case SDL_MOUSEMOTION:
            if (!fullScreen_.IsOn(window_)) ShowPointer(true);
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
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullScreen_.IsOn(window_))
                windowedSize_ = {event.window.data1, event.window.data2};
            break;
        default:
            pads_.Handle(event, keyboard_, NowNs());
            break;
    }
}

void WindowFrontEnd::OnKeyDown(const SDL_KeyboardEvent& key) {
    if (IsFullScreenToggle(key)) {
        if (key.repeat == 0) ToggleFullScreen();
        return;
    }
    keyboard_.KeyDown(KeyPositionOf(key.keysym.scancode), ModifiersOf(key.keysym.mod),
                      key.repeat != 0, NowNs(), AltGrKeyCharacter(key.keysym));
}

void WindowFrontEnd::ToggleFullScreen() {
    const bool on = !fullScreen_.IsOn(window_);
    fullScreen_.Set(window_, on);
    ShowPointer(!on);
    lostContents_ = true;
}

void WindowFrontEnd::Show(const Display& display, pixels::BlinkPhase phase, const Display* before) {
    const auto area = frame_.Draw(display, font_, phase, before);
    const pixels::RowSpan rows =
        area ? pixels::RowSpan{area->y, area->y + area->height} : pixels::RowSpan{};
    picture_.Draw(window_, frame_.Pixels(), rows, aspect_, before == nullptr || lostContents_);
    lostContents_ = false;
    ++framesPresented_;
    RecordFrame({display, phase, framesPresented_});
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
        if (event.type == SDL_QUIT) Close();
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
void WindowFrontEnd::Shutdown() {
    beep_.Close();
    WriteOptionsFile(
        optionsFile_, Title(),
        {fullScreen_.IsOn(window_), windowedSize_, aspect_, optionsFile_.remembered.pads});
}

void WindowFrontEnd::Close() {
    Shutdown();
    std::exit(0);
}

// As a DOS program's last screen stayed on the monitor: until a key, a click,
// the close button or ten seconds, with the title saying that it has ended.
void WindowFrontEnd::Farewell() {
    const std::string title = Title() + " (ended)";
    SDL_SetWindowTitle(window_, title.c_str());
    // What was typed before the last screen came does not close it.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    const uint64_t end = NowNs() + kFarewellNs;
    Display last{};
    CaptureDisplay(last);
    for (uint64_t now = NowNs(); now < end; now = NowNs()) {
        if (lostContents_) {
            ShowAgain();
        } else {
            ShowDisplay();  // it goes on blinking
        }
        const std::optional<uint64_t> blink = pixels::NanosecondsToShownBlink(last, now);
        const uint64_t waitNs = std::min(end - now, blink.value_or(end - now));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(WholeMillisecondsUp(waitNs))) == 0)
            continue;
        if (event.type == SDL_QUIT || event.type == SDL_MOUSEBUTTONDOWN) return;
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
            !IsModifierKey(event.key.keysym.scancode)) {
            return;
        }
        if (event.type == SDL_WINDOWEVENT) HandleEvent(event);
    }
}

void WindowFrontEnd::Exit(int code) {
    Farewell();
    Shutdown();
    std::exit(code);
}

}  // namespace
}  // namespace window

void Run(const Program& program, int argc, char* argv[]) {
    window::WindowChoices choices;
    TakeCommandLine(argc, argv, program.about, window::WindowCommandLineOptions(choices));
    static window::WindowFrontEnd frontEnd;
    frontEnd.Start(choices, program.pads);
    frontEnd.PowerOnMachine();
    program.run();
    frontEnd.Exit(0);
}

}  // namespace pc
