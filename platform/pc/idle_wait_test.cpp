// SPDX-License-Identifier: GPL-2.0-or-later
// What the keyboard and timer services tell the front end a program waits
// for when it finds no key: a front end blocks without a timeout on a wait for
// a key alone, so a wrong answer here would freeze a program that watches the
// clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/bios_keyboard.h"
#include "platform/pc/bios_timer.h"
#include "platform/pc/machine.h"

namespace {

// Idles move the clock one tick on and are recorded; a key arrives at the
// idle numbered `keyAtIdle`.
class RecordingFrontEnd final : public pc::FrontEnd {
public:
    std::vector<pc::Wait> waits;
    size_t keyAtIdle = 1000;

    uint32_t Ticks() override { return ticks_; }
    pc::HostDate Today() override { return {2004, 3, 7, 0}; }
    void PumpInput() override {
        if (waits.size() == keyAtIdle && !keyGiven_) keyGiven_ = pc::BiosPushKey(0x1E, 'a');
    }
    void DropHeldKeys() override {}
    void Idle(pc::Wait why) override {
        waits.push_back(why);
        ++ticks_;
    }
    void Present() override {}
    void Beep() override {}
    void Suspend() override {}
    void Resume() override {}
    [[noreturn]] void Exit(int) override { std::abort(); }

private:
    uint32_t ticks_ = 100;
    bool keyGiven_ = false;
};

using pc::Wait;

void PollsAlone() {
    while (!pc::BiosPeekKey()) {
    }
}

void ReadsTheClockBetweenPolls() {
    do pc::ReadTickCount();
    while (!pc::BiosPeekKey());
}

void LooksAtTheClockOnceThenPolls() {
    pc::ReadTickCount();
    PollsAlone();
}

void LooksAtTheClockThenReads() {
    pc::ReadTickCount();
    pc::BiosReadKey();
}

void DelaysOnTheClock() {
    const uint32_t start = pc::ReadTickCount();
    while (pc::ReadTickCount() < start + 2) {
    }
}

// A round between its gravity steps: its next poll finds the tick it waited
// for, or the key that ended the wait, and does not idle again.
void WaitsThreeTicksThenPolls() {
    pc::BiosWaitForTickOrKey(pc::ReadTickCount() + 3);
    pc::BiosPeekKey();
}

struct WaitCase {
    const char* program;
    void (*run)();
    size_t keyAtIdle;
    std::vector<Wait> expected;
};

TEST(IdleWait, EachWayOfWaitingTellsWhatCanEndIt) {
    const WaitCase cases[] = {
        {"a menu polls the keys alone", PollsAlone, 2, {Wait::ForKey, Wait::ForKey}},
        {"a round loop reads the clock between its polls",
         ReadsTheClockBetweenPolls,
         2,
         {Wait::ForKeyOrTick, Wait::ForKeyOrTick}},
        {"after one look at the clock, polls alone wait for a key",
         LooksAtTheClockOnceThenPolls,
         2,
         {Wait::ForKeyOrTick, Wait::ForKey}},
        {"a blocking read waits for a key even after a look at the clock",
         LooksAtTheClockThenReads,
         1,
         {Wait::ForKey}},
        {"a delay loop watches the clock alone",
         DelaysOnTheClock,
         1000,
         {Wait::ForKeyOrTick, Wait::ForKeyOrTick}},
        {"a wait for a tick ends at that tick",
         WaitsThreeTicksThenPolls,
         1000,
         {Wait::ForKeyOrTick, Wait::ForKeyOrTick, Wait::ForKeyOrTick}},
        {"a wait for a tick ends with a key", WaitsThreeTicksThenPolls, 1, {Wait::ForKeyOrTick}},
    };
    for (const WaitCase& c : cases) {
        RecordingFrontEnd frontEnd;
        frontEnd.keyAtIdle = c.keyAtIdle;
        pc::PowerOn(frontEnd, pc::Adapter::Colour);
        pc::NoteKeyboardPoll();  // nothing left over from the case before
        c.run();
        EXPECT_EQ(frontEnd.waits, c.expected) << c.program;
    }
}

}  // namespace
