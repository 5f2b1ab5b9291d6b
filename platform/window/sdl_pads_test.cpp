// SPDX-License-Identifier: GPL-2.0-or-later
// SDL's own virtual joysticks stand in for the pads: no hardware needed.
#include "platform/window/sdl_pads.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc::window {
namespace {

using gamepad::PadControl;
using gamepad::PadLayout;

// `true` marks a grey key, so this is the arrow key and not the keypad's 4.
constexpr KeyPosition kLeftArrow{0x4B, true}, kA{0x1E}, kW{0x11}, kEsc{0x01};

PadLayout Layout(KeyPosition left, KeyPosition rotate) {
    PadLayout layout{};
    layout[static_cast<size_t>(PadControl::Left)] = left;
    layout[static_cast<size_t>(PadControl::South)] = rotate;
    layout[static_cast<size_t>(PadControl::East)] = kEsc;
    return layout;
}

// The two layouts share only Esc, so a left or rotate key shows whose layout was used: the arrows
// are player 1's, A and W player 2's.
const PadLayout kLayouts[] = {Layout(kLeftArrow, {0x48, true}), Layout(kA, kW)};

// Only for positions that give a keystroke without modifiers, as the result is dereferenced
// unchecked.
Keystroke Key(KeyPosition position) { return *KeystrokeForPosition(position, {}); }

class SdlPadsTest : public testing::Test {
protected:
    // Events only: SdlPads::Start brings up the controller support itself.
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override {
        // These are the test's own handles, opened besides those SdlPads holds.
        for (SDL_Joystick* handle : handles_) SDL_JoystickClose(handle);
        SDL_Quit();
    }

    // A pad plugged in, as a game controller or as a plain joystick.
    SDL_Joystick* Plug(bool controller) {
        // Two axes, four buttons and one hat. With four buttons, the shoulders of a plain
        // joystick, indexes 4 and 5, do not exist and must read as not pressed.
        const int index = SDL_JoystickAttachVirtual(
            controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1);
        EXPECT_GE(index, 0) << SDL_GetError();
        // Called directly, since a virtual pad makes no node in /dev/input for the watch to see.
        pads_.DevicesChanged();  // as the device watch says it
        SDL_Joystick* handle = SDL_JoystickOpen(index);
        EXPECT_NE(handle, nullptr) << SDL_GetError();
        handles_.push_back(handle);
        return handle;
    }
    void Unplug(SDL_Joystick* handle) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(handle);
        // Detaching takes a device index, which can shift as pads come and go, so it is looked up
        // from the lasting instance id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }
    std::vector<Keystroke> Pump(uint64_t nowNs = 0) {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) pads_.Handle(event, keyboard_, nowNs);
        // Copied before the drop, so that each call returns just the keys that came since the last
        // one.
        std::vector<Keystroke> keys(held_.Keys().begin(), held_.Keys().end());
        held_.Drop();
        return keys;
    }

    SdlPads pads_;
    HeldKeys held_;
    // Built from held_, which must therefore be declared before it.
    WindowKeyboard keyboard_{held_};
    std::vector<SDL_Joystick*> handles_;
};

TEST_F(SdlPadsTest, EachPadPressesItsPlayersKeysAndOneUnpluggedHoldsNone) {
    pads_.Start(kLayouts, {});
    // Both rounds use the same SdlPads, so the second also fills slots that the first has emptied.
    for (const bool controller : {true, false}) {
        SCOPED_TRACE(controller ? "game controllers" : "plain joysticks");
        SDL_Joystick* first = Plug(controller);
        SDL_Joystick* second = Plug(controller);
        Pump();
        EXPECT_EQ(pads_.Connected(), 2u);

        SDL_JoystickSetVirtualAxis(first, 0, -32768);  // the stick to the left
        EXPECT_EQ(Pump(), std::vector<Keystroke>{Key(kLeftArrow)});
        SDL_JoystickSetVirtualButton(second, 0, 1);  // A: player 2 rotates
        EXPECT_EQ(Pump(), std::vector<Keystroke>{Key(kW)});
        EXPECT_TRUE(keyboard_.NanosecondsToRepeat(0));  // held, it repeats

        // Unplugged while held: the key goes up, nothing repeats.
        Unplug(second);
        Pump();
        EXPECT_EQ(pads_.Connected(), 1u);
        // The first pad still holds its stick to the left, but the repeat must not go back to that
        // key.
        EXPECT_FALSE(keyboard_.NanosecondsToRepeat(0));
        // A new pad takes the number that came free: player 2 again.
        SDL_Joystick* third = Plug(controller);
        Pump();
        SDL_JoystickSetVirtualAxis(third, 0, -32768);
        // A rather than the left arrow or nothing: the new pad sits in slot 1, not in a third one.
        EXPECT_EQ(Pump(), std::vector<Keystroke>{Key(kA)});
        SDL_JoystickSetVirtualAxis(first, 0, 0);
        SDL_JoystickSetVirtualAxis(third, 0, 0);
        Pump();
        Unplug(first);
        Unplug(third);
        Pump();
        EXPECT_EQ(pads_.Connected(), 0u);
    }
}

TEST_F(SdlPadsTest, TheOptionsFileCanGiveAPadAnotherPlayersKeys) {
    // Layouts count from 1 here, so the first pad plays kLayouts[1] and its button A gives W, not
    // the up arrow.
    pads_.Start(kLayouts, {2});
    SDL_Joystick* first = Plug(true);
    Pump();
    SDL_JoystickSetVirtualButton(first, 0, 1);
    EXPECT_EQ(Pump(), std::vector<Keystroke>{Key(kW)});
    // Letting go of A adds no keystroke, so the next Pump shows Esc alone.
    SDL_JoystickSetVirtualButton(first, 0, 0);
    SDL_JoystickSetVirtualButton(first, 1, 1);  // B
    EXPECT_EQ(Pump(), std::vector<Keystroke>{Key(kEsc)});
}

}  // namespace
}  // namespace pc::window
