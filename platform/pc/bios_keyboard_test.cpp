#include "platform/pc/bios_keyboard.h"

#include <gtest/gtest.h>

#include "platform/pc/bios_timer.h"
#include "platform/headless/headless.h"

namespace {

TEST(BiosKeyboard, TheBufferHoldsFifteenKeystrokesInOrder) {
    pc::headless::Machine machine;
    for (uint8_t i = 0; i < 15; ++i)
        EXPECT_TRUE(pc::BiosPushKey(0x1E, static_cast<uint8_t>('a' + i)));
    EXPECT_FALSE(pc::BiosPushKey(0x1E, 'z'));
    for (uint8_t i = 0; i < 15; ++i) EXPECT_EQ(pc::BiosReadKey() & 0xFF, 'a' + i);
}

TEST(BiosKeyboard, PeekLeavesTheKeyAndReadsGiveScanAndCharacter) {
    pc::headless::Machine machine;
    machine.Press(pc::keys::Up).Press(pc::AltKey('x'));
    EXPECT_EQ(pc::BiosPeekKey(), 0x4800);
    EXPECT_EQ(pc::BiosReadKey(), 0x4800);
    EXPECT_EQ(pc::BiosReadKeyExtended(), 0x2D00);
}

TEST(BiosKeyboard, ScriptedKeysBeyondTheBufferWaitUntilThereIsRoom) {
    pc::headless::Machine machine;
    machine.Type(std::string(20, 'k'));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(pc::BiosReadKey(), 0x256B);
}

TEST(BiosKeyboard, AnUsedUpScriptStopsAProgramThatWaits) {
    pc::headless::Machine machine;
    machine.Type("q");
    EXPECT_EQ(pc::BiosReadKey() & 0xFF, 'q');
    EXPECT_THROW(pc::BiosReadKey(), pc::headless::ScriptEnded);
}

TEST(BiosTimer, AProgramWatchingTheClockLetsVirtualTimePass) {
    pc::headless::Machine machine({.startTick = 500});
    machine.Wait(100);
    const uint32_t start = pc::ReadTickCount();
    EXPECT_EQ(start, 500u);
    while (pc::ReadTickCount() < start + 20) {
    }
    EXPECT_EQ(machine.Now(), 520u);
    EXPECT_EQ(pc::PeekWord(0x40, 0x6C), 520);
}

}  // namespace
