// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a front end does when the program finds no key: whether to draw, and
// how long to wait. Pure, so that every front end decides alike and a table
// can pin each case; the front end only carries the decision out.
#include <cstdint>
#include <optional>

#include "platform/front_end.h"

namespace pc {

// Frames of a program that runs on go out at most this often.
constexpr uint64_t kBusyFrameIntervalNs = 16'000'000;

// Times are nanoseconds on the front end's clock.
struct IdleInputs {
    // The screen changed since the last idle: the program may be animating (a
    // piece that falls a row every pass) and must not be kept waiting.
    bool screenMoved = false;
    // A busy program's frame is due.
    bool busyFrameDue = false;
    // A key waits that the program has not read (in the BIOS buffer, or held
    // for it because the buffer is full).
    bool keyWaiting = false;
    Wait why = Wait::ForKey;
    uint64_t nowNs = 0;
    // When the tick count reaches what a program that watches the clock
    // waits for: the next tick.
    uint64_t tickDueNs = 0;
    // When the screen's blink phase changes next; nothing when nothing on it
    // blinks or the front end's library blinks it.
    std::optional<uint64_t> blinkDueNs;
    // When a held key repeats next.
    std::optional<uint64_t> repeatDueNs;
    // When a beep has played out.
    std::optional<uint64_t> beepEndNs;
};

struct IdleWait {
    enum class Kind { NotAtAll, Until, Forever };
    Kind kind = Kind::Forever;
    uint64_t untilNs = 0;  // with Until; always later than now
    bool operator==(const IdleWait&) const = default;
};

struct IdlePlan {
    bool draw = false;  // a look at the display goes out as a frame
    IdleWait wait;
    bool operator==(const IdlePlan&) const = default;
};

IdlePlan DecideIdle(const IdleInputs& inputs);

// The time `nanoseconds` after `nowNs`; nothing for nothing.
inline std::optional<uint64_t> DueAfter(uint64_t nowNs, std::optional<uint64_t> nanoseconds) {
    if (!nanoseconds) return std::nullopt;
    return nowNs + *nanoseconds;
}

// A wait in whole milliseconds, rounded up: a timer that fired before the
// change was due would only wake the program to sleep again.
uint64_t WholeMillisecondsUp(uint64_t nanoseconds);

}  // namespace pc
