// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/gamepad/pad_keys.h"

#include <algorithm>

namespace pc::gamepad {
namespace {

// A stick counts from a third of its way, so that one resting off-centre
// presses nothing.
constexpr int kDeadZone = 32767 / 3;

void Set(HeldControls& held, PadControl control, bool on) {
    // Never clears a bit, so the d-pad and the stick can both feed one direction without undoing
    // each other.
    if (on) held.set(static_cast<size_t>(control));
}

bool SamePosition(KeyPosition a, KeyPosition b) {
    return a.scanCode == b.scanCode && a.grey == b.grey;
}

std::vector<KeyPosition> KeysOf(const PadLayout& layout, HeldControls held) {
    std::vector<KeyPosition> keys;
    for (size_t control = 0; control < kPadControls; ++control) {
        if (!held.test(control) || !layout[control]) continue;
        const KeyPosition key = *layout[control];
        // Two held controls with the same key yield one entry, so a key is never reported twice in
        // one change.
        if (std::none_of(keys.begin(), keys.end(),
                         [&](KeyPosition k) { return SamePosition(k, key); }))
            keys.push_back(key);
    }
    return keys;
}

bool Contains(const std::vector<KeyPosition>& keys, KeyPosition key) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](KeyPosition k) { return SamePosition(k, key); });
}

}  // namespace

HeldControls HeldIn(const PadReading& reading) {
    HeldControls held;
    // The dead zone is 10922, and the comparison is strict: a stick at -10922 presses nothing, one
    // at -10923 presses Left.
    Set(held, PadControl::Left, reading.left || reading.stickX < -kDeadZone);
    Set(held, PadControl::Right, reading.right || reading.stickX > kDeadZone);
    Set(held, PadControl::Up, reading.up || reading.stickY < -kDeadZone);
    Set(held, PadControl::Down, reading.down || reading.stickY > kDeadZone);
    Set(held, PadControl::South, reading.south);
    Set(held, PadControl::East, reading.east);
    Set(held, PadControl::LeftShoulder, reading.leftShoulder);
    Set(held, PadControl::RightShoulder, reading.rightShoulder);
    return held;
}

// Compares keys rather than controls. If Up and South share a key and South is let go while Up
// stays held, the key is in both lists and no change results.
std::vector<PadKeyChange> KeyChanges(const PadLayout& layout, HeldControls before,
                                     HeldControls now) {
    const std::vector<KeyPosition> was = KeysOf(layout, before);
    const std::vector<KeyPosition> is = KeysOf(layout, now);
    std::vector<PadKeyChange> changes;
    for (const KeyPosition key : was) {
        if (!Contains(is, key)) changes.push_back({key, false});
    }
    for (const KeyPosition key : is) {
        if (!Contains(was, key)) changes.push_back({key, true});
    }
    return changes;
}

// Example with two layouts: pad 2 without a choice gets 2 % 2 = 0, with choice 2 it gets index 1,
// and a choice of 3 is out of range and ignored.
size_t LayoutOfPad(size_t pad, std::span<const std::optional<int>> chosen, size_t layouts) {
    // Keeps the remainder below from dividing by zero; the 0 returned is then no valid index.
    if (layouts == 0) return 0;
    // A choice of 0 has to be refused here, since it would pass the upper bound and wrap round
    // when 1 is subtracted.
    if (pad < chosen.size() && chosen[pad] && *chosen[pad] >= 1 &&
        static_cast<size_t>(*chosen[pad]) <= layouts) {
        return static_cast<size_t>(*chosen[pad]) - 1;
    }
    return pad % layouts;
}

}  // namespace pc::gamepad
