// SPDX-License-Identifier: GPL-2.0-or-later
// The only file that talks to ncurses.
#include <curses.h>
#include <term.h>
// term.h names every capability as a macro; only these two clash here.
#undef columns
#undef lines
#include <langinfo.h>
#include <strings.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/dos/host_process.h"
#include "platform/front_end_core.h"
#include "platform/pc/cp437.h"
#include "platform/pc/display.h"
#include "platform/pc/machine.h"
#include "platform/run.h"
#include "platform/terminal/bounded_write.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/ending_signals.h"
#include "platform/terminal/input_wait.h"
#include "platform/terminal/key_mapping.h"
#include "platform/terminal/screen_reprint.h"
#include "platform/terminal/screen_writer.h"

namespace pc {
namespace terminal {
namespace {

// Keys we register ourselves get codes from here on, clear of the codes
// ncurses hands out for the terminal description's own keys.
constexpr int kFirstSequenceCode = 0x2000;
constexpr int kEscapeDelayMs = 25;
// How long a signal's restore waits for a terminal that takes no more output.
constexpr long kSignalRestoreMs = 200;

bool CodesetIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

bool NoColorRequested() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && *value != '\0';
}

// A terminfo string as the terminal gets it: padding ("$<5>") is a delay for
// slow terminals, not output.
std::string WithoutPadding(const char* sequence) {
    std::string_view rest = sequence != nullptr ? sequence : "";
    std::string out;
    while (!rest.empty()) {
        const size_t padding = rest.find("$<");
        const size_t end = padding == std::string_view::npos ? padding : rest.find('>', padding);
        if (end == std::string_view::npos) {
            out += rest;
            break;
        }
        out += rest.substr(0, padding);
        rest.remove_prefix(end + 1);
    }
    return out;
}

// The terminal description's string `name`, or nothing.
const char* Capability(const char* name) {
    const char* sequence = tigetstr(name);
    return sequence == reinterpret_cast<const char*>(-1) ? nullptr : sequence;
}

std::string PlainCapability(const char* name) { return WithoutPadding(Capability(name)); }

// Cursor addressing as ECMA-48 has it: row and column from 1.
constexpr char kUsualCursorAddress[] = "\x1b[%i%p1%d;%p2%dH";

// The sequences the screen writer sends, from the terminal description that
// ncurses has loaded (it stays loaded until the process ends).
TerminalCodes CodesFromDescription() {
    TerminalCodes codes;
    codes.clearScreen = PlainCapability("clear");
    codes.plain = PlainCapability("sgr0");
    codes.bold = PlainCapability("bold");
    codes.blink = PlainCapability("blink");
    codes.underline = PlainCapability("smul");
    codes.reverse = PlainCapability("rev");
    codes.cursorHidden = PlainCapability("civis");
    codes.cursorNormal = PlainCapability("cnorm");
    codes.cursorBlock = PlainCapability("cvvis");
    const char* cup = Capability("cup");
    if (cup != nullptr && std::strcmp(cup, kUsualCursorAddress) == 0) {
        // What nearly every terminal has, formatted here: the description's
        // interpreter takes some thousand instructions for each place.
        codes.cursorTo = [](int row, int column) {
            return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
        };
    } else {
        codes.cursorTo = [cup](int row, int column) {
            return WithoutPadding(tiparm(cup, row, column));
        };
    }
    codes.foreground = [setaf = Capability("setaf")](uint8_t colour) {
        return WithoutPadding(tiparm(setaf, colour));
    };
    codes.background = [setab = Capability("setab")](uint8_t colour) {
        return WithoutPadding(tiparm(setab, colour));
    };
    codes.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
    return codes;
}

void WriteAll(std::string_view rest) {
    while (!rest.empty()) {
        const ssize_t written = write(STDOUT_FILENO, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        rest.remove_prefix(static_cast<size_t>(written));
    }
}

class TerminalFrontEnd final : public FrontEndCore {
public:
    void Start();
    void PowerOnMachine();
    // Leaves the terminal as it was, with the last screen on it. Idempotent,
    // for every way out but a signal.
    void Restore();
    // The same inside a signal handler, where ncurses must not be called: the
    // sequences that endwin() would send were prepared at the start, and the
    // modes the terminal had then are set again directly.
    void RestoreInSignalHandler();

    void Beep() override { beep(); }
    void Suspend() override;
    void Resume() override;
    [[noreturn]] void Exit(int code) override;

private:
    void ChoosePalette();
    void RegisterKeySequences();
    void PrepareLeavingSequence();
    void TakeInput(bool beforeFlush) override;
    // Turns whatever the terminal has sent into held keystrokes.
    void ReadInput();
    void OnCharacter(wint_t character);
    void OnEscape();
    // After Esc and '[' or 'O': drops the rest of the sequence; false when
    // there was none.
    bool SkipControlSequence(wint_t introducer);
    void OnKeyCode(wint_t code);
    bool TooSmall() const;
    // The notice while the terminal is too small, else the screen drawn whole.
    void OnResize();
    void Queue(Keystroke key) { Held().Hold(key); }
    // Sends the cells that differ from `before`; all of them without it.
    void Show(const Display& display, pixels::BlinkPhase phase, const Display* before) override;
    // Before ncurses leaves: the cursor as the shell had it.
    void ShowNormalCursor() { WriteAll(writer_ ? writer_->CursorNormal() : std::string_view{}); }
    // Lets a window size change through meanwhile.
    void WaitForInput(std::optional<uint64_t> timeoutNs) override;
    [[noreturn]] void OnEndOfInput();
    // Sets the modes and draws the whole screen again, after a started
    // program or a stop had the terminal.
    void TakeTerminalBack();
    // The last screen as the terminal that has left ncurses is to show it.
    std::string_view LastScreen();

    bool started_ = false;
    bool machineOn_ = false;
    std::atomic<bool> restored_{false};
    // A started program has the terminal.
    std::atomic<bool> suspended_{false};
    Palette palette_ = Palette::Monochrome;
    // The machine's screen goes out through this, ncurses only starts,
    // reads keys and leaves; it draws nothing but the too-small notice.
    std::optional<ScreenWriter> writer_;
    bool tooSmall_ = false;
    // False while the last wait ended with nothing from the terminal: until
    // the program waits again, there is nothing to read.
    bool inputMayHaveArrived_ = true;
    // The signal mask while waiting: that of the start, without SIGWINCH.
    sigset_t waitMask_{};
    InputWait inputWait_;
    termios shellModes_{};
    char leaving_[256];
    size_t leavingLength_ = 0;
    Display lastScreen_{};
    char reprint_[kReprintCapacity];
};

TerminalFrontEnd* active = nullptr;
// Continued after a stop from outside (kill -STOP, a debugger): whoever had
// the terminal meanwhile may have set its modes and written over the screen.
volatile sig_atomic_t continued = 0;

void OnContinued(int) { continued = 1; }

void CatchContinue() {
    struct sigaction action {};
    action.sa_handler = OnContinued;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &action, nullptr);
}

// ncurses takes a window size change in its SIGWINCH handler and reports it
// as a key. Let through only while we wait, one that comes while the program
// runs cannot slip past the wait that follows and be seen only at the next key.
void BlockWindowSizeChanges(sigset_t* before) {
    sigset_t resize;
    sigemptyset(&resize);
    sigaddset(&resize, SIGWINCH);
    sigprocmask(SIG_BLOCK, &resize, before);
}

void RestoreInSignalHandler() {
    if (active != nullptr) active->RestoreInSignalHandler();
}

// Whatever ends the process without going through Exit.
void RestoreAtExit() {
    if (active != nullptr) active->Restore();
}

// Says in one line what the program needs, before it touches any file.
[[noreturn]] void RefuseTerminal(const char* why) {
    std::fprintf(stderr, "%s: needs a terminal of at least 80 x 25%s\n",
                 program_invocation_short_name, why);
    std::exit(1);
}

[[noreturn]] void RefuseTerminalType(const char* lack) {
    const char* term = std::getenv("TERM");
    const std::string why = std::string("; TERM=") + (term != nullptr ? term : "") + " " + lack;
    RefuseTerminal(why.c_str());
}

void RefuseTerminalThatCannotPlaceTheCursor() {
    int found = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &found) != OK) RefuseTerminalType("is unknown");
    const bool canPlace = Capability("cup") != nullptr;
    del_curterm(cur_term);
    if (!canPlace) RefuseTerminalType("cannot place the cursor");
}

void TerminalFrontEnd::Start() {
    // Without a terminal on both sides there is nothing to show the machine
    // on and nothing to read keys from (a file or /dev/null reads as endless
    // end of input); say so before the program touches any file.
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
        RefuseTerminal(" as standard input and output");
    if (!inputWait_.Open(STDIN_FILENO)) RefuseTerminal(" whose input can be waited for");
    tcgetattr(STDIN_FILENO, &shellModes_);
    // Only the character set matters here: nothing is sorted, no number or
    // date formatted, no message translated, and each category costs a
    // file or two to load.
    std::setlocale(LC_CTYPE, "");
    // In a non-UTF-8 locale (the C locale of an unset LANG) ncursesw drops
    // every non-ASCII glyph and typed umlauts vanish.
    if (!CodesetIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");

    // A terminal without cursor addressing (TERM=dumb) would show nothing
    // but a blank screen. newterm() sets the terminal's modes, which stops a
    // background job until it is brought to the foreground: that one asks
    // the description first (reading it twice); in the foreground ncurses
    // has only buffered its output when it is asked, that buffer dies with
    // the process, and the terminal gets its modes back.
    const bool foreground = tcgetpgrp(STDIN_FILENO) == getpgrp();
    if (!foreground) RefuseTerminalThatCannotPlaceTheCursor();
    if (newterm(nullptr, stdout, stdin) == nullptr) RefuseTerminalType("is unknown");
    if (Capability("cup") == nullptr) {
        reset_shell_mode();
        RefuseTerminalType("cannot place the cursor");
    }
    started_ = true;
    active = this;
    CatchContinue();
    BlockWindowSizeChanges(&waitMask_);
    sigdelset(&waitMask_, SIGWINCH);
    PrepareLeavingSequence();
    CatchEndingSignals(pc::terminal::RestoreInSignalHandler);
    std::atexit(RestoreAtExit);
    set_escdelay(kEscapeDelayMs);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // keypad() sends what ncurses has buffered since newterm (the alternate
    // screen, the meta mode): the screen writer's first write comes after it.
    meta(stdscr, TRUE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    // No look for typed keys in every refresh: input is read when the program polls.
    typeahead(-1);
    ChoosePalette();
    writer_.emplace(CodesFromDescription(), palette_);
    RegisterKeySequences();
    // The writer clears the screen with its first update; ncurses draws
    // only the notice. Its new window would otherwise be cleared by the
    // first read of a key, as one that has never been shown.
    untouchwin(stdscr);
    if (TooSmall()) OnResize();
}

void TerminalFrontEnd::PowerOnMachine() {
    PowerOn(*this, palette_ == Palette::Monochrome ? Adapter::Monochrome : Adapter::Colour);
    machineOn_ = true;
}

void TerminalFrontEnd::ChoosePalette() {
    const int colours = tigetnum("colors");
    if (NoColorRequested() || Capability("setaf") == nullptr || Capability("setab") == nullptr) {
        palette_ = Palette::Monochrome;
    } else if (colours >= 256) {
        palette_ = Palette::Colours256;
    } else if (colours >= 8) {
        palette_ = Palette::Colours8;
    } else {
        palette_ = Palette::Monochrome;
    }
}

void TerminalFrontEnd::RegisterKeySequences() {
    const auto sequences = KeySequences();
    for (size_t i = 0; i < sequences.size(); ++i) {
        const char* sequence = sequences[i].sequence.c_str();
        // Drops the terminal description's meaning, where it has one.
        if (key_defined(sequence) != 0) define_key(sequence, 0);
        define_key(sequence, kFirstSequenceCode + static_cast<int>(i));
    }
}

void TerminalFrontEnd::PrepareLeavingSequence() {
    OutputBuffer out({leaving_, sizeof leaving_});
    // What endwin() sends: normal attributes and cursor, the keypad's normal
    // mode, and back from the alternate screen.
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) out.Append(PlainCapability(name));
    leavingLength_ = out.View().size();
}

void TerminalFrontEnd::ReadInput() {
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
}

void TerminalFrontEnd::TakeInput(bool beforeFlush) {
    if (continued != 0) {
        continued = 0;
        // Leaving and coming back, as around a started program, sends the
        // terminal everything again (alternate screen, keypad mode, the
        // program's modes as they were before the stop).
        endwin();
        TakeTerminalBack();
    }
    if (beforeFlush || inputMayHaveArrived_) ReadInput();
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
    // ncurses may report the Backspace of Alt+Backspace as a key of its own.
    const char* name = kind == KEY_CODE_YES ? keyname(static_cast<int>(next)) : nullptr;
    const bool backspace = name != nullptr && KeystrokeForKeyName(name) == keys::Backspace;
    if (kind == OK || backspace) {
        if (const auto alt = KeystrokeForAltChar(backspace ? 8 : static_cast<char32_t>(next))) {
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

bool TerminalFrontEnd::TooSmall() const {
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    return rows < kScreenRows || columns < kScreenColumns;
}

void TerminalFrontEnd::OnResize() {
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    tooSmall_ = TooSmall();
    // ncurses takes what it drew last (the notice) off the screen; the
    // machine's screen is then drawn whole.
    erase();
    if (tooSmall_) {
        const std::string message = "Please enlarge the terminal to 80 x 25 (now " +
                                    std::to_string(columns) + " x " + std::to_string(rows) + ")";
        mvaddstr(0, 0, message.c_str());
        curs_set(0);
    }
    refresh();
    if (!tooSmall_ && machineOn_) ShowAgain();
}

// The terminal blinks by itself: `phase` is always the shown one.
void TerminalFrontEnd::Show(const Display& display, pixels::BlinkPhase, const Display* before) {
    if (tooSmall_) return;
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    WriteAll(writer_->Update(display, before, rows, columns));
}

void TerminalFrontEnd::WaitForInput(std::optional<uint64_t> timeoutNs) {
    const WaitResult result = inputWait_.Wait(timeoutNs, waitMask_);
    inputMayHaveArrived_ = result != WaitResult::TimedOut;
    // A terminal that has gone away reads as endless end of input, and one we
    // cannot wait on any more would turn every wait into a spin.
    if (result == WaitResult::Gone) OnEndOfInput();
}

// The terminal has gone away (closed without a hang-up signal reaching us, or
// with that signal ignored): nothing can reach the program any more.
void TerminalFrontEnd::OnEndOfInput() {
    PassEndingSignalToStartedPrograms(SIGHUP);
    Restore();
    EndAsSignalWould(SIGHUP);
}

void TerminalFrontEnd::Suspend() {
    def_prog_mode();
    ShowNormalCursor();
    endwin();
    suspended_ = true;
    // The started program gets the signal mask of our start.
    sigprocmask(SIG_SETMASK, &waitMask_, nullptr);
}

void TerminalFrontEnd::Resume() {
    BlockWindowSizeChanges(nullptr);
    suspended_ = false;
    continued = 0;  // a stop while the started program ran: taken back here anyway
    TakeTerminalBack();
}

void TerminalFrontEnd::TakeTerminalBack() {
    reset_prog_mode();
    clearok(curscr, TRUE);
    inputMayHaveArrived_ = true;
    OnResize();
}

void TerminalFrontEnd::Restore() {
    if (!started_ || restored_.exchange(true)) return;
    ShowNormalCursor();
    endwin();
    std::fflush(stdout);
    WriteAll(LastScreen());
}

// Never waits long for the terminal: nobody may read it (a stalled
// connection), and the process must end all the same. While a started
// program has the terminal, its screen stays: ours is not on it.
void TerminalFrontEnd::RestoreInSignalHandler() {
    if (!started_ || restored_.exchange(true)) return;
    if (!suspended_) {
        const timespec deadline = DeadlineIn(kSignalRestoreMs);
        WriteUntil(STDOUT_FILENO, {leaving_, leavingLength_}, deadline);
        WriteUntil(STDOUT_FILENO, LastScreen(), deadline);
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &shellModes_);
}

// Async-signal-safe: it reads emulated memory and formats into buffers of its
// own, without allocating.
std::string_view TerminalFrontEnd::LastScreen() {
    if (!machineOn_ || tooSmall_) return {};
    CaptureDisplay(lastScreen_);
    OutputBuffer out({reprint_, sizeof reprint_});
    AppendReprint(out, lastScreen_, palette_);
    return out.View();
}

void TerminalFrontEnd::Exit(int code) {
    Restore();
    std::exit(code);
}

}  // namespace
}  // namespace terminal

void Run(const Program& program, int argc, char* argv[]) {
    TakeCommandLine(argc, argv, program.about);
    static terminal::TerminalFrontEnd frontEnd;
    frontEnd.Start();
    frontEnd.PowerOnMachine();
    program.run();
    frontEnd.Exit(0);
}

}  // namespace pc
