// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/keyboard.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"

namespace kalmo {

namespace {

TEST(Keyboard, PollKeyReturnsKeysInTypingOrderThenNothing) {
    pc::headless::Machine machine;
    machine.Type("a").Press(pc::keys::Up).Press(pc::keys::Enter).Wait(5);
    EXPECT_EQ(PollKey(), "a");
    EXPECT_EQ(PollKey(), key_code::Up);
    EXPECT_EQ(PollKey(), key_code::Enter);
    EXPECT_EQ(PollKey(), "");
}

TEST(Keyboard, ShiftedLettersAndControlKeysAreTheirOwnCharacters) {
    pc::headless::Machine machine;
    machine.Type("A").Press(pc::CtrlKey('u')).Press(pc::FunctionKey(10));
    EXPECT_EQ(WaitKey(), "A");
    EXPECT_EQ(WaitKey(), "\x15");
    EXPECT_EQ(WaitKey(), key_code::Extended(68));
}

TEST(Keyboard, WaitKeyLetsTimePassUntilAKeyComes) {
    pc::headless::Machine machine;
    const uint32_t start = machine.Now();
    machine.Wait(30).Type("x");
    EXPECT_EQ(WaitKey(), "x");
    EXPECT_EQ(machine.Now() - start, 30u);
}

TEST(Keyboard, FlushKeysDiscardsWhatWasTypedAhead) {
    // 20 keys are more than the BIOS buffer holds: the rest wait in the front
    // end, and the flush drops them too. The key typed later survives.
    for (const std::string& typed : {std::string("abc"), std::string(20, 'r')}) {
        pc::headless::Machine machine;
        machine.Type(typed).Wait(3).Type("x");
        EXPECT_TRUE(KeyWaiting());
        FlushKeys();
        EXPECT_EQ(WaitKey(), "x") << typed;
    }
}

}  // namespace

}  // namespace kalmo
