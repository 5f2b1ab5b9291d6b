#pragma once
// The one menu primitive of the game: a shadowed light-grey box in the middle
// of the screen over a range of the label table, answered with the arrows,
// Enter, Esc (when allowed) or an entry's hotkey.
#include <cstdint>

#include "support/text.h"

constexpr int kMenuLabelCount = 37;
// Entries 1..37 in HotkeyLabel form; entry 0 is unused.
extern Text MenuLabels[kMenuLabelCount + 1];

constexpr uint8_t kChooserEsc = 255;

// The chosen entry, or 255 when the box was left with Esc.
uint8_t ChooseOption(uint8_t first, uint8_t last, uint8_t initial, bool escAllowed);
