// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/sdl_pads.h"

#include "platform/window/input_device_watch.h"

namespace pc::window {
namespace {

// Turns SDL's pad events into keys going down and up on a WindowKeyboard. Start comes first, since
// Handle ignores events while there are no layouts. Handle finds the slot of the pad an event
// names; Update then reads that pad anew, compares it with the controls it held before and passes
// on only the differences, through the layout for that slot. Device events and the device watch
// both lead to Add, which skips pads already open. A slot's index is the pad's number, so slots
// are emptied and refilled but never moved.
gamepad::PadReading ReadController(SDL_GameController* pad) {
    const auto button = [pad](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(pad, b) != 0;
    };
    gamepad::PadReading reading;
    reading.stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    reading.stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    reading.left = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    reading.right = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    reading.up = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    reading.down = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    reading.south = button(SDL_CONTROLLER_BUTTON_A);
    reading.east = button(SDL_CONTROLLER_BUTTON_B);
    reading.leftShoulder = button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    reading.rightShoulder = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    return reading;
}

// A joystick SDL has no mapping for: the first two axes, the first hat, and
// buttons 1 and 2 as A and B, 5 and 6 as the shoulders, as most number them.
gamepad::PadReading ReadJoystick(SDL_Joystick* pad) {
    const auto button = [pad](int b) {
        // The count is checked first, so a joystick with few buttons reads as not pressing the
        // others.
        return b < SDL_JoystickNumButtons(pad) && SDL_JoystickGetButton(pad, b) != 0;
    };
    gamepad::PadReading reading;
    if (SDL_JoystickNumAxes(pad) >= 2) {
        reading.stickX = SDL_JoystickGetAxis(pad, 0);
        reading.stickY = SDL_JoystickGetAxis(pad, 1);
    }
    // The hat is a set of bits, so a diagonal holds two directions: left and up together set both
    // flags below.
    const Uint8 hat = SDL_JoystickNumHats(pad) > 0 ? SDL_JoystickGetHat(pad, 0) : SDL_HAT_CENTERED;
    reading.left = (hat & SDL_HAT_LEFT) != 0;
    reading.right = (hat & SDL_HAT_RIGHT) != 0;
    reading.up = (hat & SDL_HAT_UP) != 0;
    reading.down = (hat & SDL_HAT_DOWN) != 0;
    // Indexes count from 0, so 0 and 1 are buttons 1 and 2, and 4 and 5 are the shoulders.
    reading.south = button(0);
    reading.east = button(1);
    reading.leftShoulder = button(4);
    reading.rightShoulder = button(5);
    return reading;
}

}  // namespace

SdlPads::~SdlPads() {
    for (const auto& pad : slots_) {
        // A pad that left leaves an empty slot behind.
        if (!pad) continue;
        if (pad->controller != nullptr) SDL_GameControllerClose(pad->controller);
        if (pad->joystick != nullptr) SDL_JoystickClose(pad->joystick);
    }
}

void SdlPads::Start(std::span<const gamepad::PadLayout> layouts, const ChosenPads& chosen) {
    // A span does not own its elements: the caller's layouts must outlive this object.
    layouts_ = layouts;
    chosen_ = chosen;
    if (layouts.empty() || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    devicesChanged_ = SDL_RegisterEvents(1);
    // SDL_RegisterEvents gives -1 when no event number is left. Without the watch, the pads found
    // just below still play.
    if (devicesChanged_ != static_cast<uint32_t>(-1)) WatchInputDevices(devicesChanged_);
    DevicesChanged();
}

void SdlPads::DevicesChanged() {
    // Makes SDL look for devices now, which it does not do by itself while the hint in
    // WatchOnlyWithPads is "0".
    SDL_JoystickUpdate();
    for (int index = 0; index < SDL_NumJoysticks(); ++index) Add(index);
    WatchOnlyWithPads();
}

void SdlPads::WatchOnlyWithPads() {
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, Connected() > 0 ? "1" : "0");
}

size_t SdlPads::Connected() const {
    size_t count = 0;
    // Counts the filled slots, as the vector's size includes the gaps.
    for (const auto& pad : slots_) count += pad.has_value();
    return count;
}

std::optional<size_t> SdlPads::SlotOf(SDL_JoystickID id) const {
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
        if (slots_[slot] && slots_[slot]->id == id) return slot;
    }
    return std::nullopt;
}

void SdlPads::Add(int deviceIndex) {
    // A controller is announced both as a controller and as a joystick, and the device watch posts
    // several times for one change; the instance id shows that the pad is open already.
    if (SlotOf(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    Pad pad{-1, nullptr, nullptr, {}};
    if (SDL_IsGameController(deviceIndex)) {
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        if (pad.controller != nullptr)
            pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.controller));
    } else {
        pad.joystick = SDL_JoystickOpen(deviceIndex);
        if (pad.joystick != nullptr) pad.id = SDL_JoystickInstanceID(pad.joystick);
    }
    // The id is still -1 when SDL could not open the pad.
    if (pad.id < 0) return;
    // The first gap wins: when the pad in slot 0 of two has gone, the next one gets slot 0 and its
    // layout, while slot 1 stays as it was.
    for (auto& slot : slots_) {
        if (!slot) {
            slot = pad;
            return;
        }
    }
    slots_.push_back(pad);
}

void SdlPads::Remove(SDL_JoystickID id, WindowKeyboard& keyboard, uint64_t nowNs) {
    const auto slot = SlotOf(id);
    if (!slot) return;
    // Before the slot is emptied, because Update needs the pad's held controls to let go of its
    // keys.
    Update(*slot, keyboard, nowNs, true);
    Pad& pad = *slots_[*slot];
    if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
    if (pad.joystick != nullptr) SDL_JoystickClose(pad.joystick);
    // Emptied rather than erased, which would move the later pads down to other players' layouts.
    slots_[*slot].reset();
    WatchOnlyWithPads();
}

void SdlPads::Update(size_t slot, WindowKeyboard& keyboard, uint64_t nowNs, bool gone) {
    Pad& pad = *slots_[slot];
    // A pad that is gone is not read: it counts as holding nothing, so what it held comes out
    // below as keys going up.
    const gamepad::HeldControls held =
        gone ? gamepad::HeldControls{}
             : gamepad::HeldIn(pad.controller != nullptr ? ReadController(pad.controller)
                                                         : ReadJoystick(pad.joystick));
    const gamepad::PadLayout& layout =
        layouts_[gamepad::LayoutOfPad(slot, chosen_, layouts_.size())];
    for (const gamepad::PadKeyChange& change : gamepad::KeyChanges(layout, pad.held, held)) {
        if (change.down) {
            keyboard.PadKeyDown(change.position, nowNs);
        } else {
            keyboard.KeyUp(change.position);
        }
    }
    // Only after KeyChanges has compared the old state with the new.
    pad.held = held;
}

void SdlPads::Handle(const SDL_Event& event, WindowKeyboard& keyboard, uint64_t nowNs) {
    if (layouts_.empty()) return;
    // Not a case below, because the number is known only at run time.
    if (event.type == devicesChanged_) {
        DevicesChanged();
        return;
    }
    SDL_JoystickID id = -1;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_JOYDEVICEADDED:
            // For an added device `which` is the device index; for a removed one it is the
            // instance id, which is what Remove takes.
            Add(event.jdevice.which);
            WatchOnlyWithPads();
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEREMOVED:
            Remove(event.jdevice.which, keyboard, nowNs);
            return;
        case SDL_CONTROLLERAXISMOTION:
            id = event.caxis.which;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            id = event.cbutton.which;
            break;
        case SDL_JOYAXISMOTION:
            id = event.jaxis.which;
            break;
        case SDL_JOYHATMOTION:
            id = event.jhat.which;
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            id = event.jbutton.which;
            break;
        default:
            return;
    }
    // The pad's whole state decides, so that a controller's joystick events
    // that come besides its own change nothing twice.
    if (const auto slot = SlotOf(id)) Update(*slot, keyboard, nowNs);
}

}  // namespace pc::window
