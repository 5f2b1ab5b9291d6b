// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/headless/headless.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/pc/bios_keyboard.h"
#include "platform/pc/cp437.h"
#include "platform/pc/display.h"

namespace pc::headless {

// Both clocks start at the same tick, so keys scripted before the first Wait are due at once.
Machine::Machine(Options options)
    : options_(options),
      scriptTime_(options.startTick),
      now_(options.startTick),
      ownsWorkDir_(options.workDir.empty()) {
    previousDir_ = std::filesystem::current_path();
    if (ownsWorkDir_) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pc-headless-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why the pattern is a writable string;
        // afterwards it holds the real folder name.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        workDir_ = pattern;
    } else {
        // Made absolute before the directory changes, or a relative WorkDir() would later be
        // resolved from inside the folder itself.
        workDir_ = std::filesystem::absolute(options.workDir);
    }
    // The current directory belongs to the whole process, so machines alive at the same time share
    // the one set last.
    std::filesystem::current_path(workDir_);
    PowerOn(*this, options_.adapter);
}

Machine::~Machine() {
    std::error_code ignored;
    // Leave the folder before it is removed. The error_code overloads report failures through
    // `ignored`, where the others would throw out of the destructor.
    std::filesystem::current_path(previousDir_, ignored);
    if (!ownsWorkDir_) return;
    // A test may have taken write permission away; give it back to clean up.
    for (auto it = std::filesystem::recursive_directory_iterator(workDir_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Done before the iterator moves on, because it opens a folder only when it steps into it.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    // The walk yields just the entries below the folder, so the folder itself needs its own turn.
    std::filesystem::permissions(workDir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(workDir_, ignored);
}

Machine& Machine::Type(std::string_view cp437Text) {
    for (char c : cp437Text) Press(KeystrokeForChar(static_cast<uint8_t>(c)));
    return *this;
}

Machine& Machine::Press(Keystroke key, int times) {
    // Each repeat gets the same due time, since only Wait moves the script time.
    for (int i = 0; i < times; ++i) script_.push_back({key, scriptTime_});
    return *this;
}

Machine& Machine::Wait(uint32_t ticks) {
    scriptTime_ += ticks;
    return *this;
}

RunResult Machine::Run(void (*program)()) {
    try {
        // Exit and PumpOrStop leave the program by throwing, so its stack unwinds to here.
        program();
    } catch (const ProgramExited& exited) {
        return {true, exited.code};
    } catch (const ScriptEnded&) {
        return {false, 0};
    }
    return {false, 0};
}

void Machine::PumpInput() {
    // Looking at the front is enough, as keys are queued in order of their due time. A key that
    // finds the buffer full stays in the script.
    while (!script_.empty() && script_.front().due <= now_ && !BiosKeyBufferFull()) {
        BiosPushKey(script_.front().key.scanCode, script_.front().key.character);
        script_.pop_front();
        idleWithoutProgress_ = 0;
    }
}

void Machine::DropHeldKeys() {
    while (!script_.empty() && script_.front().due <= now_) script_.pop_front();
}

void Machine::PumpOrStop() {
    // Keys reach the BIOS buffer when due, as the keyboard interrupt puts
    // them there, also while the program waits on the clock alone.
    ++idles_;
    PumpInput();
    // An empty script is not enough: a Wait after the last key must run out too. With a start at
    // 1000 and only Wait(5) scripted, the run stops at 1005.
    if (script_.empty() && now_ >= scriptTime_) throw ScriptEnded{};
    // PumpInput resets the count with each key it delivers. With a limit of 3, the fourth idle in
    // a row without a delivery stops the run.
    if (++idleWithoutProgress_ > options_.idleLimit) throw ScriptEnded{};
}

void Machine::Idle(pc::Wait) {
    PumpOrStop();
    const bool keyDue = !script_.empty() && script_.front().due <= now_;
    // A due key that could not be delivered (full buffer) waits for the
    // program; time goes on meanwhile.
    if (!keyDue || BiosKeyBufferFull()) ++now_;
}

void Machine::IdleUntil(uint32_t tick) {
    PumpOrStop();
    const uint32_t next = script_.empty() ? scriptTime_ : script_.front().due;
    // At least one tick passes, even when a key already due is stuck behind a full buffer. From
    // 1000 with tick 1010, a key due at 1004 gives 1004, and one stuck since 990 gives 1001.
    now_ = std::max(now_ + 1, std::min(tick, next));
}

void Machine::Exit(int code) { throw ProgramExited{code}; }

// Read back through what the machine shows, as a front end does: the active
// page of the current mode.
namespace {
Display Shown() {
    Display display;
    CaptureDisplay(display);
    return display;
}
size_t CellOffset(int column, int row) {
    // A cell is two bytes, character then attribute, and positions count from 1: column 1 of row 2
    // lies at 160. Nothing checks the range.
    return static_cast<size_t>(((row - 1) * kScreenColumns + column - 1) * 2);
}
}  // namespace

uint8_t Machine::CharAt(int column, int row) const {
    return Shown().cells[CellOffset(column, row)];
}

uint8_t Machine::AttrAt(int column, int row) const {
    return Shown().cells[CellOffset(column, row) + 1];
}

std::string Machine::Row(int row) const {
    // Kept in a local because `start` points into it for the whole loop.
    const Display display = Shown();
    const auto* start = reinterpret_cast<const char*>(display.cells + CellOffset(1, row));
    std::string text;
    for (int column = 0; column < kScreenColumns; ++column) text += start[2 * column];
    return text;
}

std::string Machine::RowUtf8(int row) const { return Cp437ToUtf8(Row(row)); }

std::string Machine::ScreenUtf8() const {
    std::string screen;
    for (int row = 1; row <= kScreenRows; ++row) screen += RowUtf8(row) + "\n";
    return screen;
}

CursorState Machine::Cursor() const {
    const Display display = Shown();
    return {static_cast<uint8_t>(display.cursorRow), static_cast<uint8_t>(display.cursorColumn),
            display.cursorStart, display.cursorEnd};
}

bool Machine::CursorHidden() const { return Shown().cursorHidden; }

}  // namespace pc::headless
