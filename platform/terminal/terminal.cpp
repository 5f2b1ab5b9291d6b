// SPDX-License-Identifier: GPL-2.0-or-later
// The only file that talks to the terminal library: the terminal
// description, the modes, start, input, suspend and resume, every way out.
#include <sys/ioctl.h>
#include <term.h>
// term.h names every capability as a macro; only these two clash here.
#undef columns
#undef lines
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/host_process.h"
#include "platform/front_end_core.h"
#include "platform/pc/display.h"
#include "platform/pc/machine.h"
#include "platform/run.h"
#include "platform/terminal/bounded_write.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/ending_signals.h"
#include "platform/terminal/input_wait.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_mapping.h"
#include "platform/terminal/screen_reprint.h"
#include "platform/terminal/screen_writer.h"

namespace pc {
namespace terminal {
namespace {

// How long the rest of a key sequence may take after its Esc.
constexpr uint64_t kEscapeDelayNs = 25'000'000;
// How long a signal's restore waits for a terminal that takes no more output.
constexpr long kSignalRestoreMs = 200;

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
// was loaded at the start (it stays loaded until the process ends).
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

// The keys as this terminal sends them: its description's, then the table's,
// which count where both give a sequence.
std::vector<KeySequence> KeySequencesOfTerminal() {
    std::vector<KeySequence> sequences;
    const auto ours = KeySequences();
    sequences.reserve(DescribedKeys().size() + ours.size());
    for (const DescribedKey& described : DescribedKeys()) {
        const char* sequence = Capability(described.capability);
        // Single bytes (Backspace's ^H or ^?) are typed characters anyway.
        if (sequence != nullptr && sequence[0] == '\x1b' && sequence[1] != '\0')
            sequences.push_back({sequence, described.key});
    }
    sequences.insert(sequences.end(), ours.begin(), ours.end());
    return sequences;
}

// The modes a program that reads every key as it comes needs: no line
// editing, echo, signals from keys, flow control or newline translation,
// all 8 bits, and a read that returns at once with what there is.
termios ProgramModes(termios modes) {
    modes.c_iflag &=
        ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ISTRIP | ICRNL | INLCR | IGNCR);
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
    modes.c_cflag = (modes.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
    modes.c_cc[VMIN] = 0;
    modes.c_cc[VTIME] = 0;
    return modes;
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
    // The same inside a signal handler: the sequences to send were prepared
    // at the start, and the modes the terminal had then are set again.
    void RestoreInSignalHandler();
    // Gives the terminal back to the shell before the process stops, from
    // the stop signal's handler; taken back when it continues.
    void LeaveInSignalHandler();

    void Beep() override { WriteAll(bell_); }
    void Suspend() override;
    void Resume() override;
    [[noreturn]] void Exit(int code) override;

private:
    void ChoosePalette();
    void PrepareSequences();
    void TakeInput(bool beforeFlush) override;
    // Turns whatever the terminal has sent into held keystrokes.
    void ReadInput();
    void ReadSize();
    bool TooSmall() const { return rows_ < kScreenRows || columns_ < kScreenColumns; }
    // The notice while the terminal is too small, else the screen drawn whole.
    void OnResize();
    // Sends the cells that differ from `before`; all of them without it.
    void Show(const Display& display, pixels::BlinkPhase phase, const Display* before) override;
    // Lets a window size change through meanwhile.
    void WaitForInput(std::optional<uint64_t> timeoutNs) override;
    [[noreturn]] void OnEndOfInput();
    // Sets the program's modes, the alternate screen and the keypad's
    // application mode.
    void EnterProgramModes();
    // Back from there to the shell's modes and its normal screen.
    void LeaveProgramModes();
    // Sets the modes and draws the whole screen again, after a started
    // program or a stop had the terminal.
    void TakeTerminalBack();
    // The last screen as the terminal that has left the program is to show it.
    std::string_view LastScreen();

    bool started_ = false;
    bool machineOn_ = false;
    std::atomic<bool> restored_{false};
    // A started program has the terminal.
    std::atomic<bool> suspended_{false};
    Palette palette_ = Palette::Monochrome;
    std::optional<ScreenWriter> writer_;
    std::optional<KeyDecoder> decoder_;
    std::vector<Keystroke> decoded_;
    int rows_ = 0;
    int columns_ = 0;
    // False while the last wait ended with nothing from the terminal: until
    // the program waits again, there is nothing to read.
    bool inputMayHaveArrived_ = true;
    // The signal mask while waiting: that of the start, without SIGWINCH.
    sigset_t waitMask_{};
    InputWait inputWait_;
    termios shellModes_{};
    termios programModes_{};
    std::string entering_;
    std::string bell_;
    char leaving_[256];
    size_t leavingLength_ = 0;
    Display lastScreen_{};
    char reprint_[kReprintCapacity];
};

TerminalFrontEnd* active = nullptr;
// Continued after a stop (kill -STOP, a debugger, the stop signal): whoever
// had the terminal meanwhile may have set its modes and written over it.
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t resized = 0;

void OnContinued(int) { continued = 1; }
void OnResized(int) { resized = 1; }

void Catch(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

// The stop signal (kill -TSTP, a job control tool): the shell gets its
// terminal back as it had it, the process stops, and the terminal is taken
// back once it continues. Where nobody could continue it (a process group
// without a shell's job control), the kernel drops the stop and the
// terminal is taken back at once.
void OnStopRequested(int) {
    const int savedErrno = errno;
    if (active != nullptr) active->LeaveInSignalHandler();
    RaiseWithDefaultAction(SIGTSTP);
    Catch(SIGTSTP, OnStopRequested, SA_RESTART);
    continued = 1;
    errno = savedErrno;
}

// A window size change is taken only while we wait: one that comes while the
// program runs cannot slip past the wait that follows and be seen only at
// the next key.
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

void TerminalFrontEnd::Start() {
    // Without a terminal on both sides there is nothing to show the machine
    // on and nothing to read keys from (a file or /dev/null reads as endless
    // end of input); say so before the program touches any file.
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
        RefuseTerminal(" as standard input and output");
    if (!inputWait_.Open(STDIN_FILENO)) RefuseTerminal(" whose input can be waited for");
    tcgetattr(STDIN_FILENO, &shellModes_);
    programModes_ = ProgramModes(shellModes_);
    // Reading the description sets no mode, so that a background job is
    // refused before it would be stopped for setting them. A terminal
    // without cursor addressing (TERM=dumb) would show nothing but a blank
    // screen.
    int found = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &found) != 0) RefuseTerminalType("is unknown");
    if (Capability("cup") == nullptr) RefuseTerminalType("cannot place the cursor");
    started_ = true;
    active = this;
    Catch(SIGCONT, OnContinued, SA_RESTART);
    Catch(SIGWINCH, OnResized, 0);
    Catch(SIGTSTP, OnStopRequested, SA_RESTART);
    BlockWindowSizeChanges(&waitMask_);
    sigdelset(&waitMask_, SIGWINCH);
    PrepareSequences();
    CatchEndingSignals(pc::terminal::RestoreInSignalHandler);
    std::atexit(RestoreAtExit);
    ChoosePalette();
    writer_.emplace(CodesFromDescription(), palette_);
    decoder_.emplace(KeySequencesOfTerminal());
    EnterProgramModes();
    ReadSize();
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

void TerminalFrontEnd::PrepareSequences() {
    // The alternate screen, and the keypad sending its own sequences.
    entering_ = PlainCapability("smcup") + PlainCapability("smkx");
    bell_ = PlainCapability("bel");
    if (bell_.empty()) bell_ = PlainCapability("flash");
    // Back from there: normal attributes and cursor, the keypad's normal
    // mode, the normal screen.
    OutputBuffer out({leaving_, sizeof leaving_});
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) out.Append(PlainCapability(name));
    leavingLength_ = out.View().size();
}

void TerminalFrontEnd::EnterProgramModes() {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes_);
    WriteAll(entering_);
}

void TerminalFrontEnd::LeaveProgramModes() {
    WriteAll({leaving_, leavingLength_});
    tcsetattr(STDIN_FILENO, TCSADRAIN, &shellModes_);
}

void TerminalFrontEnd::ReadSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        columns_ = size.ws_col;
        return;
    }
    // A terminal that does not say: its description's size.
    rows_ = tigetnum("lines") > 0 ? tigetnum("lines") : kScreenRows;
    columns_ = tigetnum("cols") > 0 ? tigetnum("cols") : kScreenColumns;
}

void TerminalFrontEnd::ReadInput() {
    char bytes[256];
    // The last wait said there is input: a read that finds none then means
    // the terminal has hung up.
    bool promised = false;
    while (true) {
        const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
        if (count < 0 && errno == EINTR) continue;
        if (count > 0) {
            decoder_->Take({bytes, static_cast<size_t>(count)}, decoded_);
            promised = false;
            if (static_cast<size_t>(count) == sizeof bytes) continue;
        }
        // An Esc, or a sequence not yet whole: what follows it within the
        // escape delay belongs to it.
        if (!decoder_->Waiting() || promised ||
            inputWait_.Wait(kEscapeDelayNs, waitMask_) != WaitResult::Woken)
            break;
        promised = true;
    }
    decoder_->Flush(decoded_);
    for (const Keystroke& key : decoded_) Held().Hold(key);
    decoded_.clear();
}

void TerminalFrontEnd::TakeInput(bool beforeFlush) {
    if (continued != 0) {
        continued = 0;
        TakeTerminalBack();
    }
    if (resized != 0) {
        resized = 0;
        OnResize();
    }
    if (beforeFlush || inputMayHaveArrived_) ReadInput();
}

void TerminalFrontEnd::OnResize() {
    ReadSize();
    if (TooSmall()) {
        const std::string message = "Please enlarge the terminal to 80 x 25 (now " +
                                    std::to_string(columns_) + " x " + std::to_string(rows_) + ")";
        WriteAll(writer_->Notice(message));
    } else if (machineOn_) {
        ShowAgain();
    } else {
        WriteAll(writer_->Notice(""));
    }
}

// The terminal blinks by itself: `phase` is always the shown one.
void TerminalFrontEnd::Show(const Display& display, pixels::BlinkPhase, const Display* before) {
    if (TooSmall()) return;
    WriteAll(writer_->Update(display, before, rows_, columns_));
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
    LeaveProgramModes();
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
    EnterProgramModes();
    inputMayHaveArrived_ = true;
    OnResize();
}

void TerminalFrontEnd::Restore() {
    if (!started_ || restored_.exchange(true)) return;
    // A started program has the terminal in the shell's modes already.
    if (suspended_) return;
    LeaveProgramModes();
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

void TerminalFrontEnd::LeaveInSignalHandler() {
    if (!started_ || restored_ || suspended_) return;
    WriteUntil(STDOUT_FILENO, {leaving_, leavingLength_}, DeadlineIn(kSignalRestoreMs));
    tcsetattr(STDIN_FILENO, TCSANOW, &shellModes_);
}

// Async-signal-safe: it reads emulated memory and formats into buffers of its
// own, without allocating.
std::string_view TerminalFrontEnd::LastScreen() {
    if (!machineOn_ || TooSmall()) return {};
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
