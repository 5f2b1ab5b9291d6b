// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shell/key_definition.h"

#include "toolkit/video.h"
#include "toolkit/windows.h"

namespace kalmo {

namespace {

// Lets a player bind four keys in a small window and turns stored keys into names of fixed width.
// DefineKeys redraws the action lines before each wait and stores the pressed key through the
// reference from ActionKey, so the next redraw already shows it. The lines get their key text from
// KeyName, which searches kNamedKeys.
constexpr uint8_t kWindowAttr = 0x70;
constexpr uint8_t kCurrentAttr = 0x07;  // the action whose key comes next

// Labels are padded to 17 characters so the colons line up; with ": " and a 5-character name a
// line fills columns 28 to 51, inside the box. Actions count from 1, so entry 0 stays empty.
const Text kActionLabels[kActionCount + 1] = {
    "", "move to the left ", "move to the right", "rotate           ", "drop             ",
};

void DrawActionLines(PlayerState& player, uint8_t current) {
    for (uint8_t action = 1; action <= kActionCount; ++action) {
        const uint8_t attr = action == current ? kCurrentAttr : kWindowAttr;
        WriteText(28, static_cast<uint8_t>(10 + action), attr,
                  kActionLabels[action] + ": " + KeyName(ActionKey(player, action)));
    }
}

}  // namespace

const NamedKey kNamedKeys[24] = {
    {key_code::Enter, "enter"},
    {key_code::Up, "up   "},
    {key_code::Down, "down "},
    {key_code::Left, "left "},
    {key_code::Right, "right"},
    {key_code::Home, "home "},
    {key_code::End, "end  "},
    {key_code::Ins, "ins  "},
    {key_code::Del, "del  "},
    {key_code::PgUp, "pg up"},
    {key_code::PgDn, "pg dn"},
    {"\t", "tab  "},
    {"\b", "bkspc"},
    {" ", "space"},
    {key_code::F1, "f1   "},
    {key_code::F2, "f2   "},
    {key_code::F3, "f3   "},
    {key_code::F4, "f4   "},
    {key_code::F5, "f5   "},
    {key_code::F6, "f6   "},
    {key_code::F7, "f7   "},
    {key_code::F8, "f8   "},
    {key_code::F9, "f9   "},
    {key_code::F10, "f10  "},
};

// The reference points into the player, so assigning to it binds the key. Any action other than 1
// to 3 lands on the drop key.
KeyCode& ActionKey(PlayerState& player, uint8_t action) {
    switch (action) {
        case 1:
            return player.keyLeft;
        case 2:
            return player.keyRight;
        case 3:
            return player.keyRotate;
        default:
            return player.keyDrop;
    }
}

Text KeyName(const KeyCode& key) {
    // The view keeps the zero character that starts an extended key, where a C string would end at
    // once.
    const std::string_view code = std::string_view(key).substr(0, 2);
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == code) return named.name;
    }
    return LeftAlign(code, ' ', 5);
}

void DefineKeys(uint8_t player) {
    PlayerState& state = players[player];
    OpenWindow(26, 10, 52, 15, 2, 1, kWindowAttr);
    for (uint8_t action = 1; action <= kActionCount; ++action) {
        DrawActionLines(state, action);
        const KeyCode key = WaitKey();
        // Leaving before the assignment means Esc itself cannot be bound, while keys stored
        // earlier in the loop stay.
        if (key == key_code::Esc) break;
        ActionKey(state, action) = key;
    }
    CloseWindow();
}

}  // namespace kalmo
