// SPDX-License-Identifier: GPL-2.0-or-later
// DOS console services on the emulated screen: string output and buffered
// line input go through the BIOS teletype at the cursor, so they keep the
// attributes already on the screen.
#include "platform/dos/dos.h"
#include "platform/pc/bios_keyboard.h"
#include "platform/pc/bios_video.h"

namespace pc {
namespace {

constexpr uint8_t kBell = 7, kBackspace = 8, kEnter = 13, kEscape = 27;

void EraseLast() {
    BiosTeletype(kBackspace);
    BiosTeletype(' ');
    BiosTeletype(kBackspace);
}

}  // namespace

void DosWriteString(std::string_view text) {
    for (char c : text) {
        if (c == '$') return;
        BiosTeletype(static_cast<uint8_t>(c));
    }
}

// Backspace takes back the last character and Esc the whole line; keys
// without a character and other control characters are not taken.
void DosBufferedInput(uint8_t* buffer) {
    const uint8_t size = buffer[0];
    uint8_t count = 0;
    while (size > 0) {
        const uint8_t character = static_cast<uint8_t>(BiosReadKey() & 0xFF);
        if (character == kEnter) {
            buffer[2 + count] = kEnter;
            BiosTeletype(kEnter);
            break;
        }
        if (character == kBackspace || character == kEscape) {
            do {
                if (count == 0) break;
                --count;
                EraseLast();
            } while (character == kEscape);
            continue;
        }
        if (character < ' ') continue;
        if (count + 1 >= size) {  // the last place is the CR's
            BiosTeletype(kBell);
            continue;
        }
        buffer[2 + count++] = character;
        BiosTeletype(character);
    }
    buffer[1] = count;
}

}  // namespace pc
