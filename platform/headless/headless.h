// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The test front end: a fresh machine with scripted keys, a virtual clock that
// moves on while the program idles, a temporary working directory (or a given
// one), and read-back helpers for the screen. When the script is used up and
// the program waits again, the run stops with ScriptEnded.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/front_end.h"
#include "platform/pc/bios_video.h"
#include "platform/pc/keystroke.h"
#include "platform/pc/machine.h"

namespace pc::headless {

struct ScriptEnded {};
struct ProgramExited {
    int code;
};

struct RunResult {
    bool exited;  // false: the script was used up
    int exitCode;
};

struct Options {
    Adapter adapter = Adapter::Colour;
    uint32_t startTick = 1000;
    HostDate date{2004, 3, 7, 0};
    // Idle passes without any script progress after which the run is stopped,
    // so a program that never waits for a key cannot hang a test.
    uint64_t idleLimit = 10'000'000;
    // Whether a started program could reach the person (a window front end's cannot).
    bool handsOver = true;
    // A folder to work in instead of a fresh temporary one; the machine
    // leaves it and what the program wrote there in place.
    std::filesystem::path workDir{};
};

class Machine final : public FrontEnd {
public:
    explicit Machine(Options options = {});
    ~Machine() override;
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // --- Script: keys arrive in order, each no earlier than the script time;
    // Wait moves the script time on.
    Machine& Type(std::string_view cp437Text);
    Machine& Press(Keystroke key, int times = 1);
    Machine& Wait(uint32_t ticks);

    // Runs a program until it ends or the script is used up.
    RunResult Run(void (*program)());

    // --- Read-back (columns 1..80, rows 1..25).
    uint8_t CharAt(int column, int row) const;
    uint8_t AttrAt(int column, int row) const;
    std::string Row(int row) const;      // the 80 characters, code page 437
    std::string RowUtf8(int row) const;  // the same as UTF-8 glyphs
    std::string ScreenUtf8() const;      // all rows, each ended by '\n'
    CursorState Cursor() const;
    bool CursorHidden() const;

    uint32_t Now() const { return now_; }
    // How often the program went idle: each time a front end would wake up.
    uint64_t Idles() const { return idles_; }
    int Beeps() const { return beeps_; }
    int Suspensions() const { return suspensions_; }
    const std::filesystem::path& WorkDir() const { return workDir_; }
    size_t PendingKeys() const { return script_.size(); }

    // FrontEnd
    uint32_t Ticks() override { return now_; }
    HostDate Today() override { return options_.date; }
    void PumpInput() override;
    // Due keys that found the buffer full have arrived: the flush drops them.
    void DropHeldKeys() override;
    void Idle(pc::Wait why) override;
    // The clock jumps to `tick`, or to the next key's time or the script's
    // end if either comes first.
    void IdleUntil(uint32_t tick) override;
    void Present() override {}
    void Beep() override { ++beeps_; }
    bool CanHandOver() override { return options_.handsOver; }
    void Suspend() override { ++suspensions_; }
    void Resume() override {}
    [[noreturn]] void Exit(int code) override;

private:
    // Delivers the keys that are due; stops the run when the script is used up.
    void PumpOrStop();
    struct ScriptKey {
        Keystroke key;
        uint32_t due;
    };
    Options options_;
    std::deque<ScriptKey> script_;
    uint32_t scriptTime_;
    uint32_t now_;
    uint64_t idleWithoutProgress_ = 0;
    uint64_t idles_ = 0;
    int beeps_ = 0;
    int suspensions_ = 0;
    std::filesystem::path previousDir_;
    std::filesystem::path workDir_;
    bool ownsWorkDir_;
};

}  // namespace pc::headless
