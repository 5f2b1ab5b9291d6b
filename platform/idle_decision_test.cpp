// SPDX-License-Identifier: GPL-2.0-or-later
// Every way an idle can go, for every front end alike.
#include "platform/idle_decision.h"

#include <gtest/gtest.h>

namespace {

using pc::IdleInputs;
using pc::IdlePlan;
using pc::IdleWait;
using pc::Wait;
using Kind = IdleWait::Kind;

// Well above zero, so that a time just before now does not wrap around in the unsigned type.
constexpr uint64_t kNow = 1'000'000'000;
constexpr uint64_t kTick = kNow + 40'000'000;

// The time stays 0 here and in kForever, and the comparison of plans includes it: a decision not
// to wait must not carry a leftover deadline.
constexpr IdleWait kNoWait{Kind::NotAtAll};
constexpr IdleWait kForever{Kind::Forever};
constexpr IdleWait Until(uint64_t ns) { return {Kind::Until, ns}; }

// One row of the table; `what` is printed when the row fails.
struct IdleCase {
    const char* what;
    IdleInputs inputs;
    IdlePlan plan;
};

// A screen that stands still, no key, no deadline but the tick.
IdleInputs Standing(Wait why) {
    IdleInputs inputs;
    inputs.why = why;
    inputs.nowNs = kNow;
    // Set for a program that waits for a key alone as well, so those cases fail if the tick ever
    // shortens such a sleep.
    inputs.tickDueNs = kTick;
    return inputs;
}

// Works on its own copy, so a case spells out just what differs from the standing screen. The
// plain function pointer takes lambdas without captures.
IdleInputs With(IdleInputs inputs, void (*change)(IdleInputs&)) {
    change(inputs);
    return inputs;
}

// Each row compares the whole plan, the drawing as well as the wait, so a right wait with a wrong
// draw still fails.
TEST(IdleDecision, DrawsAndWaitsForWhatCanChangeTheScreenOrTheProgram) {
    const IdleCase cases[] = {
        {"a key alone: shown, then no reason to wake before input",
         Standing(Wait::ForKey),
         {true, kForever}},
        {"the clock too: until the next tick", Standing(Wait::ForKeyOrTick), {true, Until(kTick)}},
        {"a delay with a key typed into it: the key waits for the program, the delay "
         "sleeps to the next tick",
         With(Standing(Wait::ForKeyOrTick), [](IdleInputs& in) { in.keyWaiting = true; }),
         {true, Until(kTick)}},
        {"a key waits and the program waits for one: it finds it as it polls again",
         With(Standing(Wait::ForKey), [](IdleInputs& in) { in.keyWaiting = true; }),
         {true, kNoWait}},
        {"busy, a frame due: drawn, and the program runs on",
         With(Standing(Wait::ForKey),
              [](IdleInputs& in) { in.screenMoved = in.busyFrameDue = true; }),
         {true, kNoWait}},
        {"busy, no frame due: runs on undrawn",
         With(Standing(Wait::ForKeyOrTick), [](IdleInputs& in) { in.screenMoved = true; }),
         {false, kNoWait}},
        {"busy with a key waiting: runs on",
         With(Standing(Wait::ForKeyOrTick),
              [](IdleInputs& in) { in.screenMoved = in.keyWaiting = true; }),
         {false, kNoWait}},
        {"a busy frame due means nothing to a screen that stands still",
         With(Standing(Wait::ForKey), [](IdleInputs& in) { in.busyFrameDue = true; }),
         {true, kForever}},
        {"a blink wakes a program that waits for a key alone",
         With(Standing(Wait::ForKey), [](IdleInputs& in) { in.blinkDueNs = kNow + 5; }),
         {true, Until(kNow + 5)}},
        {"the earliest of tick, blink, repeat and beep: the blink",
         With(Standing(Wait::ForKeyOrTick),
              [](IdleInputs& in) {
                  // The three deadlines lie one nanosecond apart and all before the tick. The
                  // blink replaces the tick as the earliest, and the two later ones must then
                  // leave it alone.
                  in.blinkDueNs = kTick - 3;
                  in.repeatDueNs = kTick - 2;
                  in.beepEndNs = kTick - 1;
              }),
         {true, Until(kTick - 3)}},
        {"... the repeat",
         With(Standing(Wait::ForKey),
              [](IdleInputs& in) {
                  // Here the winner is in the middle: the repeat must replace the blink considered
                  // before it, and the beep considered after it must not replace the repeat.
                  in.blinkDueNs = kTick;
                  in.repeatDueNs = kNow + 7;
                  in.beepEndNs = kTick;
              }),
         {true, Until(kNow + 7)}},
        {"... the beep's end",
         With(Standing(Wait::ForKeyOrTick), [](IdleInputs& in) { in.beepEndNs = kNow + 9; }),
         {true, Until(kNow + 9)}},
        {"the tick is later than everything else",
         With(Standing(Wait::ForKeyOrTick), [](IdleInputs& in) { in.repeatDueNs = kTick + 1; }),
         {true, Until(kTick)}},
        {"a deadline already passed: no wait",
         With(Standing(Wait::ForKey), [](IdleInputs& in) { in.repeatDueNs = kNow; }),
         {true, kNoWait}},
        {"a tick already due: no wait",
         With(Standing(Wait::ForKeyOrTick), [](IdleInputs& in) { in.tickDueNs = kNow - 1; }),
         {true, kNoWait}},
    };
    for (const IdleCase& c : cases) EXPECT_EQ(pc::DecideIdle(c.inputs), c.plan) << c.what;
}

TEST(IdleDecision, WaitsAreWholeMillisecondsRoundedUp) {
    // No wait stays no wait: 999,999 divided by 1,000,000 is 0.
    EXPECT_EQ(pc::WholeMillisecondsUp(0), 0u);
    EXPECT_EQ(pc::WholeMillisecondsUp(1), 1u);
    // An exact millisecond must not become two: 1,999,999 divided by 1,000,000 is still 1.
    EXPECT_EQ(pc::WholeMillisecondsUp(1'000'000), 1u);
    // 54,925,401 plus 999,999 is 55,925,400, which divides down to 55.
    EXPECT_EQ(pc::WholeMillisecondsUp(54'925'401), 55u);
}

}  // namespace
