/*
 * Compares the display at each idle with a stored copy to tell movement from standstill, and
 * spaces busy frames by the monotonic time since the last one presented.
 */
#include "platform/present_pacing.h"

#include "platform/pc/tick_clock.h"

namespace pc {

bool PresentPacing::MovedSinceLastIdle(const Display& shown) {
    if (shown == seenAtIdle_) return false;
    seenAtIdle_ = shown;
    return true;
}

bool PresentPacing::BusyFrameDue() const { return MonotonicNs() - lastPresentNs_ >= kPresentIntervalNs; }

void PresentPacing::Presented() { lastPresentNs_ = MonotonicNs(); }

bool PresentPacing::TakeBusyFrame() {
    if (!BusyFrameDue()) return false;
    Presented();
    return true;
}

}  // namespace pc
