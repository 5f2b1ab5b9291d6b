// The only file that talks to ncurses.
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "platform/bios_keyboard.h"
#include "platform/cp437.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "platform/run.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/key_mapping.h"
#include "platform/terminal/screen_reprint.h"
#include "platform/tick_clock.h"

namespace pc {
namespace terminal {
namespace {

// Keys we register ourselves get codes from here on, clear of the codes
// ncurses hands out for the terminal description's own keys.
constexpr int kFirstSequenceCode = 0x2000;
constexpr int kEscapeDelayMs = 25;
constexpr uint64_t kPresentIntervalNs = 16'000'000;

// curs_set() value for the program's cursor: 0 hidden, 1 normal, 2 block.
int CursorVisibility(const Display& display) {
    if (display.cursorHidden) return 0;
    // An underline covers the last line or two; anything taller is a block.
    return display.cursorEnd > display.cursorStart + 2 ? 2 : 1;
}

bool CodesetIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

bool NoColorRequested() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && *value != '\0';
}

class TerminalFrontEnd final : public FrontEnd {
public:
    void Start();
    void PowerOnMachine();
    // Leaves the terminal as it was, with the last screen on it. Idempotent,
    // and the same for every way out, signals included.
    void Restore();

    uint32_t Ticks() override { return clock_.Ticks(); }
    HostDate Today() override { return HostToday(); }
    void PumpInput() override;
    void Idle(Wait why) override;
    void Present() override;
    void Beep() override { beep(); }
    void Suspend() override;
    void Resume() override;
    [[noreturn]] void Exit(int code) override;

private:
    void ChoosePalette();
    void RegisterKeySequences();
    void OnCharacter(wint_t character);
    void OnEscape();
    // After Esc and '[' or 'O': drops the rest of the sequence; false when
    // there was none.
    bool SkipControlSequence(wint_t introducer);
    void OnKeyCode(wint_t code);
    void OnResize();
    void Queue(Keystroke key) { pending_.push_back(key); }
    // Draws what changed since the last presentation; `everything` after the
    // terminal lost its contents.
    void Draw(bool everything);
    void DrawCell(int row, int column, uint8_t character, uint8_t attribute, bool blinkEnabled);
    void WaitForInputOrTick();

    TickClock clock_;
    bool started_ = false;
    bool machineOn_ = false;
    std::atomic<bool> restored_{false};
    Palette palette_ = Palette::Monochrome;
    bool tooSmall_ = false;
    std::deque<Keystroke> pending_;
    Display current_{};
    Display presented_{};
    bool presentedValid_ = false;
    Display seenAtIdle_{};
    uint64_t lastPresentNs_ = 0;
    char reprint_[kReprintCapacity];
};

TerminalFrontEnd* active = nullptr;

void OnFatalSignal(int signal) {
    if (active != nullptr) active->Restore();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Whatever ends the process without going through Exit.
void RestoreAtExit() {
    if (active != nullptr) active->Restore();
}

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        sigaction(signal, &action, nullptr);
}

void TerminalFrontEnd::Start() {
    std::setlocale(LC_ALL, "");
    // In a non-UTF-8 locale (the C locale of an unset LANG) ncursesw drops
    // every non-ASCII glyph and typed umlauts vanish.
    if (!CodesetIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");

    if (newterm(nullptr, stdout, stdin) == nullptr) {
        const char* term = std::getenv("TERM");
        std::fprintf(stderr, "cannot use the terminal \"%s\"\n", term != nullptr ? term : "");
        std::exit(1);
    }
    started_ = true;
    active = this;
    InstallSignalHandlers();
    std::atexit(RestoreAtExit);
    set_escdelay(kEscapeDelayMs);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    ChoosePalette();
    RegisterKeySequences();
    OnResize();
}

void TerminalFrontEnd::PowerOnMachine() {
    PowerOn(*this, palette_ == Palette::Monochrome ? Adapter::Monochrome : Adapter::Colour);
    machineOn_ = true;
}

void TerminalFrontEnd::ChoosePalette() {
    if (NoColorRequested() || !has_colors() || start_color() == ERR) {
        palette_ = Palette::Monochrome;
        return;
    }
    int colours;
    if (COLORS >= 256 && COLOR_PAIRS >= kColourPairs256) {
        palette_ = Palette::Colours256;
        colours = 16;
    } else if (COLORS >= 8 && COLOR_PAIRS >= kColourPairs8) {
        palette_ = Palette::Colours8;
        colours = 8;
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    } else {
        palette_ = Palette::Monochrome;
        return;
    }
    for (int background = 0; background < colours; ++background) {
        for (int foreground = 0; foreground < colours; ++foreground) {
            CellStyle style;
            style.foreground = static_cast<uint8_t>(foreground);
            style.background = static_cast<uint8_t>(background);
            const int pair = ColourPair(style, palette_);
            if (pair != 0) init_extended_pair(pair, foreground, background);
        }
    }
}

void TerminalFrontEnd::RegisterKeySequences() {
    const auto sequences = KeySequences();
    for (size_t i = 0; i < sequences.size(); ++i) {
        const char* sequence = sequences[i].sequence.c_str();
        define_key(sequence, 0);  // drop the terminal description's meaning
        define_key(sequence, kFirstSequenceCode + static_cast<int>(i));
    }
}

void TerminalFrontEnd::PumpInput() {
    wint_t input = 0;
    while (true) {
        const int kind = wget_wch(stdscr, &input);
        if (kind == ERR) break;
        if (kind == KEY_CODE_YES) {
            OnKeyCode(input);
        } else {
            OnCharacter(input);
        }
    }
    while (!pending_.empty() && BiosPushKey(pending_.front().scanCode, pending_.front().character))
        pending_.pop_front();
}

void TerminalFrontEnd::OnCharacter(wint_t character) {
    if (character == 27) {
        OnEscape();
        return;
    }
    if (const auto key = KeystrokeForTypedChar(static_cast<char32_t>(character))) Queue(*key);
}

void TerminalFrontEnd::OnEscape() {
    // Alt+key arrives as Esc with the key right behind it. A control sequence
    // that ncurses does not know arrives the same way; it is dropped whole, so
    // that it cannot become an Esc and a row of typed characters.
    wint_t next = 0;
    const int kind = wget_wch(stdscr, &next);
    if (kind == OK && (next == '[' || next == 'O')) {
        if (SkipControlSequence(next)) return;
    }
    if (kind == OK) {
        if (const auto alt = KeystrokeForAltChar(static_cast<char32_t>(next))) {
            Queue(*alt);
            return;
        }
    }
    Queue(keys::Esc);
    if (kind == OK) OnCharacter(next);
    if (kind == KEY_CODE_YES) OnKeyCode(next);
}

bool TerminalFrontEnd::SkipControlSequence(wint_t introducer) {
    wint_t next = 0;
    if (introducer == 'O') {
        // SS3 takes one character; with nothing behind it this was Alt+O.
        return wget_wch(stdscr, &next) != ERR;
    }
    // CSI: parameter and intermediate bytes up to a final byte.
    while (wget_wch(stdscr, &next) == OK) {
        if (next >= 0x40 && next <= 0x7E) break;
        if (next < 0x20 || next > 0x3F) break;
    }
    return true;
}

void TerminalFrontEnd::OnKeyCode(wint_t code) {
    if (code == KEY_RESIZE) {
        OnResize();
        return;
    }
    const auto sequences = KeySequences();
    const int index = static_cast<int>(code) - kFirstSequenceCode;
    if (index >= 0 && index < static_cast<int>(sequences.size())) {
        Queue(sequences[static_cast<size_t>(index)].key);
        return;
    }
    if (const char* name = keyname(static_cast<int>(code))) {
        if (const auto key = KeystrokeForKeyName(name)) Queue(*key);
    }
}

void TerminalFrontEnd::OnResize() {
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    tooSmall_ = rows < kScreenRows || columns < kScreenColumns;
    erase();
    presentedValid_ = false;
    if (tooSmall_) {
        const std::string message = "Please enlarge the terminal to 80 x 25 (now " +
                                    std::to_string(columns) + " x " + std::to_string(rows) + ")";
        mvaddstr(0, 0, message.c_str());
        curs_set(0);
        refresh();
        return;
    }
    if (machineOn_) Draw(true);
}

void TerminalFrontEnd::DrawCell(int row, int column, uint8_t character, uint8_t attribute,
                                bool blinkEnabled) {
    const CellStyle style = StyleForAttribute(attribute, palette_, blinkEnabled);
    attr_t attributes = A_NORMAL;
    if (style.bold) attributes |= A_BOLD;
    if (style.blink) attributes |= A_BLINK;
    if (style.underline) attributes |= A_UNDERLINE;
    if (style.reverse) attributes |= A_REVERSE;
    int pair = palette_ == Palette::Monochrome ? 0 : ColourPair(style, palette_);
    const wchar_t glyph[2] = {static_cast<wchar_t>(style.invisible ? U' ' : Cp437Glyph(character)), 0};
    cchar_t cell;
    setcchar(&cell, glyph, attributes, 0, &pair);
    mvadd_wch(row, column, &cell);
}

void TerminalFrontEnd::Draw(bool everything) {
    if (tooSmall_) return;
    CaptureDisplay(current_);
    everything = everything || !presentedValid_ || current_.blinkEnabled != presented_.blinkEnabled;
    if (!everything && current_ == presented_) return;
    for (int i = 0; i < kScreenRows * kScreenColumns; ++i) {
        const uint8_t* now = current_.cells + 2 * i;
        const uint8_t* before = presented_.cells + 2 * i;
        if (everything || now[0] != before[0] || now[1] != before[1])
            DrawCell(i / kScreenColumns, i % kScreenColumns, now[0], now[1], current_.blinkEnabled);
    }
    const int cursor = CursorVisibility(current_);
    if (!presentedValid_ || cursor != CursorVisibility(presented_)) curs_set(cursor);
    move(current_.cursorRow < kScreenRows ? current_.cursorRow : 0,
         current_.cursorColumn < kScreenColumns ? current_.cursorColumn : 0);
    refresh();
    presented_ = current_;
    presentedValid_ = true;
}

void TerminalFrontEnd::Present() {
    const uint64_t now = MonotonicNs();
    if (now - lastPresentNs_ < kPresentIntervalNs) return;
    lastPresentNs_ = now;
    Draw(false);
}

// Both kinds of wait are handled alike here: wake for input or the next tick.
void TerminalFrontEnd::Idle(Wait) {
    // A program whose screen changes between polls is busy animating; it
    // must run at full speed, only its presentation is rate-limited.
    CaptureDisplay(current_);
    if (!(current_ == seenAtIdle_)) {
        seenAtIdle_ = current_;
        Present();
        return;
    }
    lastPresentNs_ = MonotonicNs();
    Draw(false);
    WaitForInputOrTick();
}

void TerminalFrontEnd::WaitForInputOrTick() {
    const uint64_t waitNs = clock_.NanosecondsToNextTick();
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&terminal, 1, static_cast<int>((waitNs + 999'999) / 1'000'000));
    if (ready > 0 && (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        // The terminal has gone away; end as a hang-up does.
        std::raise(SIGHUP);
    }
    // Input, or a signal such as a window size change.
    if (ready > 0 || (ready < 0 && errno == EINTR)) PumpInput();
}

void TerminalFrontEnd::Suspend() {
    def_prog_mode();
    endwin();
}

void TerminalFrontEnd::Resume() {
    reset_prog_mode();
    clearok(curscr, TRUE);
    OnResize();
}

void TerminalFrontEnd::Restore() {
    if (!started_ || restored_.exchange(true)) return;
    const bool showScreen = machineOn_ && !tooSmall_;
    if (showScreen) CaptureDisplay(current_);
    endwin();
    if (!showScreen) return;
    OutputBuffer out({reprint_, sizeof reprint_});
    AppendReprint(out, current_, palette_);
    std::fflush(stdout);
    std::string_view rest = out.View();
    while (!rest.empty()) {
        const ssize_t written = write(STDOUT_FILENO, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        rest.remove_prefix(static_cast<size_t>(written));
    }
}

void TerminalFrontEnd::Exit(int code) {
    Restore();
    std::exit(code);
}

}  // namespace
}  // namespace terminal

void Run(void (*program)()) {
    static terminal::TerminalFrontEnd frontEnd;
    frontEnd.Start();
    frontEnd.PowerOnMachine();
    program();
    frontEnd.Exit(0);
}

}  // namespace pc
