// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/keyboard.h"

#include "platform/dos/dos.h"
#include "platform/pc/bios_keyboard.h"

namespace kalmo {

// Turns BIOS key words into KeyCodes; PollKey looks before it reads and so returns at once, and
// WaitKey repeats it until a key comes.
bool KeyWaiting() { return pc::BiosPeekKey().has_value(); }

KeyCode PollKey() {
    if (!KeyWaiting()) return {};
    const uint16_t key = pc::BiosReadKey();
    // A zero low byte marks an extended key: 0x4800 becomes a zero character and scan code 72.
    const auto character = static_cast<char>(key & 0xFF);
    if (character != 0) return KeyCode(1, character);
    return key_code::Extended(static_cast<unsigned char>(key >> 8));
}

KeyCode WaitKey() {
    KeyCode key;
    while (key.empty()) key = PollKey();
    return key;
}

void FlushKeys() { pc::DosFlushKeyboardAndCheck(); }

}  // namespace kalmo
