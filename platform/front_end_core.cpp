// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/front_end_core.h"

#include "platform/pc/bios_keyboard.h"

namespace pc {

void FrontEndCore::PumpInput() {
    // Taking input comes first, so that keys arriving just now are handed on in this same call,
    // behind those already held.
    TakeInput(false);
    held_.HandToBios();
}

void FrontEndCore::DropHeldKeys() {
    TakeInput(true);
    held_.Drop();
}

void FrontEndCore::Idle(Wait why) { IdleFor(why, std::nullopt); }

void FrontEndCore::IdleUntil(uint32_t tick) { IdleFor(Wait::ForKeyOrTick, tick); }

// Gathers everything that could end the wait as times on the NowNs clock, lets DecideIdle choose,
// then draws before waiting so that the person sees the current screen during the sleep.
void FrontEndCore::IdleFor(Wait why, std::optional<uint32_t> deadline) {
    ProgramWaits(why);
    // One look at the display per idle decides and draws.
    CaptureDisplay(current_);
    const uint64_t now = NowNs();
    // Compared with the screen at the previous idle, not with the one last drawn, so a frame shown
    // by Present in between does not hide that the program changed something.
    const bool moved = !(current_ == seenAtIdle_);
    if (moved) seenAtIdle_ = current_;
    IdleInputs inputs;
    inputs.screenMoved = moved;
    inputs.busyFrameDue = BusyFrameDue(now);
    inputs.keyWaiting = !held_.Empty() || !BiosKeyBufferEmpty();
    // A stopped clock brings no tick to wait for.
    inputs.why = clock_.Paused() ? Wait::ForKey : why;
    inputs.nowNs = now;
    inputs.tickDueNs = now + clock_.NanosecondsToNextTick();
    if (deadline && !clock_.Paused())
        inputs.deadlineDueNs = now + clock_.NanosecondsToTick(*deadline);
    if (blink_) inputs.blinkDueNs = DueAfter(now, blink_->toNextChange(current_, now));
    AddDeadlines(inputs);
    const IdlePlan plan = DecideIdle(inputs);
    if (plan.draw) Frame(now);
    switch (plan.wait.kind) {
        case IdleWait::Kind::NotAtAll:
            if (plan.draw) ShownWhileBusy();
            WaitForInput(0);
            break;
        case IdleWait::Kind::Until:
            WaitForInput(plan.wait.untilNs - now);
            break;
        case IdleWait::Kind::Forever:
            WaitForInput(std::nullopt);
            break;
    }
    // Keys that came meanwhile reach the BIOS buffer also while the program
    // watches the clock alone, as the keyboard interrupt puts them there.
    PumpInput();
}

void FrontEndCore::Present() {
    const uint64_t now = NowNs();
    // Asked before the capture, so that a busy program calling this often pays for little more
    // than reading the clock.
    if (!BusyFrameDue(now)) return;
    CaptureDisplay(current_);
    Frame(now);
    ShownWhileBusy();
}

void FrontEndCore::ShowDisplay() {
    CaptureDisplay(current_);
    // Goes past Frame, so lastFrameNs_ stays as it was and the next busy frame is not put off.
    Draw(NowNs());
}

void FrontEndCore::ShowAgain() {
    ForgetShown();
    ShowDisplay();
}

bool FrontEndCore::BusyFrameDue(uint64_t nowNs) const {
    // Before the first frame there is no time to measure from, so one is due at once.
    return !lastFrameNs_ || nowNs - *lastFrameNs_ >= kBusyFrameIntervalNs;
}

void FrontEndCore::Frame(uint64_t nowNs) {
    lastFrameNs_ = nowNs;
    Draw(nowNs);
}

void FrontEndCore::Draw(uint64_t nowNs) {
    const pixels::BlinkPhase phase =
        blink_ ? blink_->phaseAt(current_, nowNs) : pixels::BlinkPhase{};
    if (shownValid_ && current_ == shown_ && phase == shownPhase_) return;
    // shown_ must still hold the old contents here, as Show is given a pointer to it; it is
    // overwritten only afterwards.
    Show(current_, phase, shownValid_ ? &shown_ : nullptr);
    shown_ = current_;
    shownPhase_ = phase;
    shownValid_ = true;
}

}  // namespace pc
