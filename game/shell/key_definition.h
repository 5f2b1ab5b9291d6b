// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every player's four keys: their display names and the window in which a
// player binds them.
#include <cstdint>

#include "game/engine/match_state.h"
#include "support/text.h"
#include "toolkit/keyboard.h"

namespace kalmo {

constexpr uint8_t kActionCount = 4;  // 1 left, 2 right, 3 rotate, 4 drop

// The player's key slot for an action 1..4.
KeyCode& ActionKey(PlayerState& player, uint8_t action);

// The keys that have a name of their own.
struct NamedKey {
    KeyCode key;
    const char* name;  // exactly 5 characters
};
extern const NamedKey kNamedKeys[24];

// Exactly 5 characters: the key's own name, or its first two characters
// padded with blanks (five blanks for no key).
Text KeyName(const KeyCode& key);

// Binds the next keys pressed to player 1..4's actions in order, until Esc;
// changes the keys in memory only.
void DefineKeys(uint8_t player);

}  // namespace kalmo
