// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the terminal, window and browser front ends do alike: the clock, the
// keys held for the BIOS buffer, the record of what the screen shows, and the
// idle (one look at the display, the decision, the wait). A front end adds
// only what talks to its library.
#include <cstdint>
#include <optional>

#include "platform/front_end.h"
#include "platform/held_keys.h"
#include "platform/idle_decision.h"
#include "platform/pc/display.h"
#include "platform/pc/tick_clock.h"
#include "platform/pixels/pixel_renderer.h"

namespace pc {

class FrontEndCore : public FrontEnd {
public:
    uint32_t Ticks() final { return clock_.Ticks(); }
    HostDate Today() final { return HostToday(); }
    void PumpInput() final;
    void DropHeldKeys() final;
    void Idle(Wait why) final;
    void IdleUntil(uint32_t tick) final;
    void Present() final;
    // Only a front end that lends its display to a started program has
    // anything to hand over.
    void Suspend() override {}
    void Resume() override {}

protected:
    // Without `blink` the front end's library blinks the screen.
    explicit FrontEndCore(std::optional<pixels::ScreenBlink> blink = std::nullopt)
        : blink_(blink) {}

    // Since the front end started: the time of the blink clock.
    uint64_t NowNs() const { return MonotonicNs() - startNs_; }
    HeldKeys& Held() { return held_; }
    // The PC's clock, which a front end may stop while nobody sees the machine.
    TickClock& Clock() { return clock_; }
    // Shows the machine's display where it differs from what the screen shows.
    void ShowDisplay();
    // The screen lost its contents: shows the machine's display again, whole.
    void ShowAgain();
    // Something else was shown over it: the next frame is drawn whole.
    void ForgetShown() { shownValid_ = false; }

    // --- What talks to the library.
    // Moves what input has come into Held(); never blocks. `beforeFlush`: the
    // keyboard flush follows, which must also drop what nobody has read yet.
    virtual void TakeInput(bool beforeFlush) = 0;
    // Puts `display` on the screen in blink phase `phase`; `before` is what
    // the screen shows now (none: unknown, so all of it is drawn).
    virtual void Show(const Display& display, pixels::BlinkPhase phase, const Display* before) = 0;
    // Waits until input comes, at most `timeoutNs` (none: no limit, 0: a
    // look). May return early.
    virtual void WaitForInput(std::optional<uint64_t> timeoutNs) = 0;
    // A frame went out while the program runs on.
    virtual void ShownWhileBusy() {}
    // What the program, finding no key, waits for at this idle.
    virtual void ProgramWaits(Wait /*why*/) {}
    // Sets the deadlines of the front end's own (a key's repeat, a beep's
    // end) on the clock of inputs.nowNs.
    virtual void AddDeadlines(IdleInputs& /*inputs*/) {}

private:
    // Idle as `why` allows, and for a program that watches the clock until
    // `deadline` rather than the next tick.
    void IdleFor(Wait why, std::optional<uint32_t> deadline);
    bool BusyFrameDue(uint64_t nowNs) const;
    // A look at current_ as a frame: what changed goes on the screen.
    void Frame(uint64_t nowNs);
    void Draw(uint64_t nowNs);

    TickClock clock_;
    uint64_t startNs_ = MonotonicNs();
    std::optional<pixels::ScreenBlink> blink_;
    HeldKeys held_;
    Display current_{};
    Display seenAtIdle_{};
    std::optional<uint64_t> lastFrameNs_;
    Display shown_{};
    pixels::BlinkPhase shownPhase_{};
    bool shownValid_ = false;
};

}  // namespace pc
