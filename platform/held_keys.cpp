// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/held_keys.h"

#include "platform/pc/bios_keyboard.h"

namespace pc {

void HeldKeys::HandToBios() {
    // A key leaves the queue only after its push succeeded, so a full buffer loses none.
    while (!keys_.empty() && BiosPushKey(keys_.front().scanCode, keys_.front().character))
        keys_.pop_front();
}

}  // namespace pc
