// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Tells the window when input devices come and go (/dev/input), so that it
// can look for pads then instead of SDL's looking every three seconds, which
// would wake a program that waits for a key. A thread of its own sleeps in
// the kernel until something changes there and then posts `eventType`.
#include <cstdint>

namespace pc::window {

// False where the folder cannot be watched; pads then count only from the start.
bool WatchInputDevices(uint32_t eventType);

}  // namespace pc::window
