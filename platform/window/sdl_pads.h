// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every gamepad or joystick SDL finds, hot-plugged too, plays as one player:
// its controls press the keys the program declared for its pads, with the
// keyboard's typematic repeat. A pad takes the lowest number free when it
// comes; one that goes lets go of every key it held.
#include <SDL.h>

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/gamepad/pad_keys.h"
#include "platform/window/window_keyboard.h"
#include "platform/window/window_options.h"

namespace pc::window {

class SdlPads {
public:
    SdlPads() = default;
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;
    ~SdlPads();

    // Without layouts the program has no use for pads, and SDL's pad
    // support stays off. `chosen`: the layout each pad plays, 1-based.
    void Start(std::span<const gamepad::PadLayout> layouts, const ChosenPads& chosen);
    // Takes a pad's event into `keyboard`; other events are left alone.
    void Handle(const SDL_Event& event, WindowKeyboard& keyboard, uint64_t nowNs);
    // Input devices came or went: SDL looks for pads now.
    void DevicesChanged();
    size_t Connected() const;

private:
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;  // when SDL knows its buttons
        SDL_Joystick* joystick;          // else its raw axes, hat and buttons
        gamepad::HeldControls held;
    };

    void Add(int deviceIndex);
    void Remove(SDL_JoystickID id, WindowKeyboard& keyboard, uint64_t nowNs);
    void Update(size_t slot, WindowKeyboard& keyboard, uint64_t nowNs, bool gone = false);
    std::optional<size_t> SlotOf(SDL_JoystickID id) const;
    // SDL watches its pads only while there are any: with none it would look
    // for new ones every three seconds, and with one it polls without pause.
    void WatchOnlyWithPads();

    std::span<const gamepad::PadLayout> layouts_;
    ChosenPads chosen_{};
    std::vector<std::optional<Pad>> slots_;
    uint32_t devicesChanged_ = 0;  // the event the device watch posts
};

}  // namespace pc::window
