// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/bios_timer.h"

#include "platform/pc/bios_keyboard.h"
#include "platform/pc/machine.h"

namespace pc {
namespace {

// Reads of an unchanged count in a row, with no keyboard poll between them,
// after which the program is taken to be waiting for the next tick. A main loop
// reads the clock a few times between its key polls; a delay loop reads it
// millions of times.
constexpr int kWaitingReads = 64;
int unchangedReads = 0;
uint32_t lastCount = 0;
bool clockReadSincePoll = false;
bool waitedForTick = false;

uint32_t Refresh() {
    const uint32_t count = ActiveFrontEnd().Ticks();
    PokeWord(kBiosDataSegment, bda::kTickCount, static_cast<uint16_t>(count));
    PokeWord(kBiosDataSegment, bda::kTickCount + 2, static_cast<uint16_t>(count >> 16));
    return count;
}

}  // namespace

uint32_t ReadTickCount() {
    clockReadSincePoll = true;
    uint32_t count = Refresh();
    if (count != lastCount) {
        lastCount = count;
        unchangedReads = 0;
    } else if (++unchangedReads >= kWaitingReads) {
        unchangedReads = 0;
        ActiveFrontEnd().Idle(Wait::ForKeyOrTick);
        count = Refresh();
        lastCount = count;
    }
    return count;
}

void BiosWaitForTickOrKey(uint32_t tick) {
    FrontEnd& frontEnd = ActiveFrontEnd();
    bool idled = false;
    while (true) {
        frontEnd.PumpInput();
        // Differences, so that the count may wrap.
        const auto early = static_cast<int32_t>(Refresh() - tick);
        if (!BiosKeyBufferEmpty() || early >= 0) break;
        frontEnd.IdleUntil(tick);
        idled = true;
    }
    clockReadSincePoll = true;
    waitedForTick = idled;
}

std::optional<Wait> NoteKeyboardPoll() {
    unchangedReads = 0;
    const Wait why = clockReadSincePoll ? Wait::ForKeyOrTick : Wait::ForKey;
    clockReadSincePoll = false;
    const bool waited = waitedForTick;
    waitedForTick = false;
    if (waited) return std::nullopt;
    return why;
}

}  // namespace pc
