#pragma once
// When a front end shows the display. A program whose screen changed since it
// last idled may be animating (a piece that falls a row every pass): it runs
// on at full speed, and its frames go out at most every 16 ms. A program that
// idles with a screen that stands still is shown at once.
#include <cstdint>

#include "platform/pc/display.h"

namespace pc {

constexpr uint64_t kPresentIntervalNs = 16'000'000;

class PresentPacing {
public:
    // At an idle, with `shown` on the display: true when it changed since the
    // last idle, so the program is busy and must not be kept waiting.
    bool MovedSinceLastIdle(const Display& shown);
    // While the program is busy: whether a frame is due.
    bool BusyFrameDue() const;
    // A frame went out.
    void Presented();
    // A frame is due and counts as shown from now on.
    bool TakeBusyFrame();

private:
    Display seenAtIdle_{};
    uint64_t lastPresentNs_ = 0;
};

}  // namespace pc
