// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/gamepad/pad_keys.h"

#include <gtest/gtest.h>

namespace pc::gamepad {
namespace {

constexpr KeyPosition kA{0x1E}, kD{0x20}, kW{0x11}, kS{0x1F};

// Player 2's keys: left, right, rotate on A, drop on B and down.
PadLayout Player2() {
    PadLayout layout{};
    layout[static_cast<size_t>(PadControl::Left)] = kA;
    layout[static_cast<size_t>(PadControl::Right)] = kD;
    layout[static_cast<size_t>(PadControl::South)] = kW;
    layout[static_cast<size_t>(PadControl::East)] = kS;
    layout[static_cast<size_t>(PadControl::Down)] = kS;
    return layout;
}

HeldControls Held(std::initializer_list<PadControl> controls) {
    HeldControls held;
    for (const PadControl control : controls) held.set(static_cast<size_t>(control));
    return held;
}

TEST(PadKeys, SticksPastTheirDeadZoneAndButtonsHoldControls) {
    const struct {
        PadReading reading;
        HeldControls held;
    } cases[] = {
        {{}, {}},
        {{.stickX = -9000, .stickY = 9000}, {}},  // resting off-centre
        {{.stickX = -20000}, Held({PadControl::Left})},
        {{.stickX = 32767, .stickY = -32768}, Held({PadControl::Right, PadControl::Up})},
        {{.down = true, .south = true}, Held({PadControl::Down, PadControl::South})},
        {{.east = true, .leftShoulder = true, .rightShoulder = true},
         Held({PadControl::East, PadControl::LeftShoulder, PadControl::RightShoulder})},
    };
    for (const auto& c : cases) EXPECT_EQ(HeldIn(c.reading), c.held) << c.held;
}

TEST(PadKeys, ChangesPressAndReleaseThePlayersKeysOnce) {
    const PadLayout layout = Player2();
    EXPECT_EQ(KeyChanges(layout, {}, Held({PadControl::Left})),
              (std::vector<PadKeyChange>{{kA, true}}));
    EXPECT_EQ(KeyChanges(layout, Held({PadControl::Left}), Held({PadControl::Right})),
              (std::vector<PadKeyChange>{{kA, false}, {kD, true}}));
    // Drop on B and on down: one key, up only when both are let go.
    EXPECT_EQ(KeyChanges(layout, {}, Held({PadControl::East, PadControl::Down})),
              (std::vector<PadKeyChange>{{kS, true}}));
    EXPECT_TRUE(
        KeyChanges(layout, Held({PadControl::East, PadControl::Down}), Held({PadControl::Down}))
            .empty());
    EXPECT_EQ(KeyChanges(layout, Held({PadControl::Down}), {}),
              (std::vector<PadKeyChange>{{kS, false}}));
    // A control the layout leaves free presses nothing.
    EXPECT_TRUE(KeyChanges(layout, {}, Held({PadControl::Up, PadControl::LeftShoulder})).empty());
    // A pad that goes away lets go of all it held.
    EXPECT_EQ(KeyChanges(layout, Held({PadControl::Left, PadControl::South}), {}),
              (std::vector<PadKeyChange>{{kA, false}, {kW, false}}));
}

TEST(PadKeys, EachPadPlaysItsOwnPlayerUnlessChosenOtherwise) {
    const std::optional<int> none[4] = {};
    const std::optional<int> chosen[4] = {3, std::nullopt, 9, 0};
    const struct {
        size_t pad;
        std::span<const std::optional<int>> chosen;
        size_t layouts;
        size_t expected;
    } cases[] = {
        {0, none, 4, 0},   {3, none, 4, 3},   {4, none, 4, 0},  // a fifth pad plays player 1
        {2, none, 1, 0},                                        // catview: one layout for all
        {0, chosen, 4, 2}, {1, chosen, 4, 1}, {2, chosen, 4, 2},
        {3, chosen, 4, 3},  // out of range: the pad's own
        {0, none, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayoutOfPad(c.pad, c.chosen, c.layouts), c.expected) << c.pad;
}

}  // namespace
}  // namespace pc::gamepad
