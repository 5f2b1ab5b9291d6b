#pragma once
// The narrow interface through which the PC stand-in talks to whatever shows
// the machine to a person (the terminal) or to a test (headless). Nothing but
// platform/ calls it.
#include <cstdint>

namespace pc {

struct HostDate {
    uint16_t year;
    uint8_t month;
    uint8_t day;
    uint8_t weekday;  // 0 = Sunday, as DOS reports it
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
    // The program polls and nothing is waiting: show the screen if it changed and
    // block until input arrives or the tick count is due to change.
    virtual void Idle() = 0;
    // The program is busy; a chance to show the screen (rate-limited by the front end).
    virtual void Present() = 0;
    virtual void Beep() = 0;
    // Hand the terminal to a started program and take it back afterwards.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    // The process ends: leave the last screen visible and the terminal as it was.
    [[noreturn]] virtual void Exit(int code) = 0;
};

}  // namespace pc
