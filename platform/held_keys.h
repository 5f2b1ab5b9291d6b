// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Keystrokes that have arrived from the host and wait for room in the BIOS
// buffer, as if the buffer were longer than its 15; the DOS keyboard flush
// drops them with the buffer.
#include <deque>

#include "platform/pc/keystroke.h"

namespace pc {

class HeldKeys {
public:
    void Hold(Keystroke key) { keys_.push_back(key); }
    // Hands the oldest keys to the BIOS buffer while it has room.
    void HandToBios();
    void Drop() { keys_.clear(); }
    bool Empty() const { return keys_.empty(); }
    // Oldest first.
    const std::deque<Keystroke>& Keys() const { return keys_; }

private:
    std::deque<Keystroke> keys_;
};

}  // namespace pc
