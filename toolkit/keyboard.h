// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Keys as KeyCodes: empty for no key, one character for an ordinary key, or a
// zero character followed by the scan code for an extended key.
#include <string>

namespace kalmo {

using KeyCode = std::string;

bool KeyWaiting();
// The next key, or the empty KeyCode at once when none waits.
KeyCode PollKey();
// Polls until a key comes.
KeyCode WaitKey();
// Discards every key typed ahead.
void FlushKeys();

// KeyCodes of the keys the game names.
namespace key_code {
inline const KeyCode Enter = "\r";
inline const KeyCode Esc = "\x1b";
inline KeyCode Extended(unsigned char scanCode) {
    return KeyCode{'\0', static_cast<char>(scanCode)};
}
inline const KeyCode Up = Extended(72), Down = Extended(80), Left = Extended(75),
                     Right = Extended(77), Home = Extended(71), End = Extended(79),
                     PgUp = Extended(73), PgDn = Extended(81), Ins = Extended(82),
                     Del = Extended(83), F1 = Extended(59), F2 = Extended(60), F3 = Extended(61),
                     F4 = Extended(62), F5 = Extended(63), F6 = Extended(64), F7 = Extended(65),
                     F8 = Extended(66), F9 = Extended(67), F10 = Extended(68);
}  // namespace key_code

}  // namespace kalmo
