// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The narrow interface through which the PC stand-in talks to whatever shows
// the machine to a person (a terminal, a window, a browser page) or to a test
// (headless). Nothing but platform/ calls it.
#include <cstdint>
#include <string_view>

namespace pc {

struct HostDate {
    uint16_t year;
    uint8_t month;
    uint8_t day;
    uint8_t weekday;  // 0 = Sunday, as DOS reports it
};

// What a program that found no key is waiting for.
enum class Wait {
    // It polls the keyboard and has not read the tick count since its last
    // poll: nothing but a key can change what it does.
    ForKey,
    // It watches the clock as well (or reads nothing but the clock).
    ForKeyOrTick,
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Timer ticks (about 18.2 per second) since some fixed point; monotonic.
    virtual uint32_t Ticks() = 0;
    // Today's date as the DOS date service reports it.
    virtual HostDate Today() = 0;
    // Move whatever input has arrived into the BIOS keyboard buffer; never blocks.
    virtual void PumpInput() = 0;
    // The DOS keyboard flush: drop every key that has arrived but is not in the
    // BIOS buffer yet (keys beyond its 15 that a front end keeps for it). Every
    // front end says what that means for it, so that none forgets its own.
    virtual void DropHeldKeys() = 0;
    // The program polls and nothing is waiting: show the display if it changed
    // and wait as `why` allows (for input, or at most until the tick count is
    // due to change). May return early; the program simply polls again.
    virtual void Idle(Wait why) = 0;
    // The same for a program that has said it has nothing to do before the
    // tick count reaches `tick`: it waits for input or that tick. One that
    // cannot sleep so long waits for the next tick; the program asks again.
    virtual void IdleUntil(uint32_t /*tick*/) { Idle(Wait::ForKeyOrTick); }
    // The program is busy; a chance to show the display (rate-limited by the front end).
    virtual void Present() = 0;
    virtual void Beep() = 0;
    // A file was closed, updated or deleted: what the program has
    // written is meant to last from here on (a front end that keeps files
    // elsewhere than on a disk writes them back now).
    virtual void FilesChanged() {}
    // A program opens the working folder's file `dosName` (DosOpen): a front
    // end that keeps the files where other copies of the program change them
    // too brings it up to date first, as a disk they shared would show it.
    virtual void FileOpens(std::string_view dosName) { (void)dosName; }
    // A locked update of the working folder's file `dosName` begins
    // (DosBeginUpdate) and ends. A front end that keeps the files where other
    // copies of the program change them too takes the lock that they share
    // when it begins and brings the file up to date, so that the update reads
    // it as they left it; at the end it keeps what was written (`written`),
    // then lets go of the lock. False when that could not be kept.
    virtual void FileUpdateBegins(std::string_view dosName) { (void)dosName; }
    virtual bool FileUpdateEnds(std::string_view dosName, bool written) {
        (void)dosName;
        (void)written;
        return true;
    }
    // Whether a started program can reach the person through this front end;
    // one that cannot (a window lends no terminal) has told them so, and the
    // program is not started.
    virtual bool CanHandOver() { return true; }
    // Hand the display and keyboard to a started program and take them back afterwards.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    // The process ends: leave the last screen visible and the display as it was.
    [[noreturn]] virtual void Exit(int code) = 0;
};

}  // namespace pc
