// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/idle_decision.h"

namespace pc {
namespace {

void TakeEarlier(std::optional<uint64_t>& until, std::optional<uint64_t> candidate) {
    if (candidate && (!until || *candidate < *until)) until = candidate;
}

}  // namespace

IdlePlan DecideIdle(const IdleInputs& inputs) {
    // A busy program runs on; its frames are paced.
    if (inputs.screenMoved) return {inputs.busyFrameDue, {IdleWait::Kind::NotAtAll}};
    // The screen stands still: show it, then sleep until something can change
    // it or what the program does. A key that waits does not shorten the
    // sleep of a program that watches the clock: a delay reads no keys, and
    // it would spin until it ends.
    if (inputs.keyWaiting && inputs.why == Wait::ForKey) return {true, {IdleWait::Kind::NotAtAll}};
    std::optional<uint64_t> until;
    if (inputs.why == Wait::ForKeyOrTick) until = inputs.tickDueNs;
    TakeEarlier(until, inputs.blinkDueNs);
    TakeEarlier(until, inputs.repeatDueNs);
    TakeEarlier(until, inputs.beepEndNs);
    if (!until) return {true, {IdleWait::Kind::Forever}};
    if (*until <= inputs.nowNs) return {true, {IdleWait::Kind::NotAtAll}};
    return {true, {IdleWait::Kind::Until, *until}};
}

uint64_t WholeMillisecondsUp(uint64_t nanoseconds) { return (nanoseconds + 999'999) / 1'000'000; }

}  // namespace pc
