// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/bios_keyboard.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/pc/bios_timer.h"
#include "platform/pc/keystroke.h"

namespace {

// Runs the keyboard and timer services against a scripted machine and checks what a program would
// get. Keystrokes enter either straight through BiosPushKey or from the machine's script of Press,
// Type and Wait, and come out through the peek, the older read and the extended read. Each test
// builds its own machine, the table test one per case. The last test leaves the keyboard alone and
// watches the clock instead.
TEST(BiosKeyboard, TheBufferHoldsFifteenKeystrokesInOrder) {
    pc::headless::Machine machine;
    for (uint8_t i = 0; i < 15; ++i)
        EXPECT_TRUE(pc::BiosPushKey(0x1E, static_cast<uint8_t>('a' + i)));
    // The buffer now holds 'a' to 'o'; the sixteenth keystroke is refused, and the reads below
    // must not meet it.
    EXPECT_FALSE(pc::BiosPushKey(0x1E, 'z'));
    for (uint8_t i = 0; i < 15; ++i) EXPECT_EQ(pc::BiosReadKey() & 0xFF, 'a' + i);
}

TEST(BiosKeyboard, PeekLeavesTheKeyAndReadsGiveScanAndCharacter) {
    pc::headless::Machine machine;
    machine.Press(pc::keys::Up).Press(pc::AltKey('x'));
    EXPECT_EQ(pc::BiosPeekKey(), 0x4800);
    EXPECT_EQ(pc::BiosReadKey(), 0x4800);
    // The peek took nothing and the read took one key, so Alt+X is next.
    EXPECT_EQ(pc::BiosReadKeyExtended(), 0x2D00);
}

// The older read (00h, kalmo's) and the extended one (10h, catview's) of one
// keystroke as the enhanced keyboard stores it; nothing where 00h drops it.
TEST(BiosKeyboard, TheOlderReadDropsWhatTheExtendedReadDelivers) {
    constexpr pc::Modifiers kNone{}, kCtrl{.ctrl = true}, kAlt{.alt = true};
    const struct {
        pc::KeyPosition key;
        pc::Modifiers modifiers;
        std::optional<uint16_t> older;
        uint16_t extended;
    } cases[] = {
        // clang-format off
        {{0x1E}, kNone, 0x1E61, 0x1E61},        {{0x3B}, kNone, 0x3B00, 0x3B00},
        {{0x57}, kNone, std::nullopt, 0x8500},  {{0x58}, kAlt, std::nullopt, 0x8C00},
        {{0x48, true}, kNone, 0x4800, 0x48E0},  {{0x4B, true}, kCtrl, 0x7300, 0x73E0},
        {{0x49, true}, kCtrl, 0x8400, 0x84E0},  {{0x48, true}, kCtrl, std::nullopt, 0x8DE0},
        {{0x53, true}, kAlt, std::nullopt, 0xA300}, {{0x1C, true}, kNone, 0x1C0D, 0xE00D},
        {{0x1C, true}, kCtrl, 0x1C0A, 0xE00A},  {{0x35, true}, kNone, 0x352F, 0xE02F},
        {{0x48}, kNone, 0x4800, 0x4800},        {{0x4C}, kNone, std::nullopt, 0x4C00},
        {{0x0E}, kAlt, std::nullopt, 0x0E00},   {{0x01}, kAlt, std::nullopt, 0x0100},
        {{0x1A}, kAlt, std::nullopt, 0x1A00},   {{0x0F}, kCtrl, std::nullopt, 0x9400},
        {{0x39}, kAlt, 0x3920, 0x3920},         {{0x03}, kCtrl, 0x0300, 0x0300},
        {{0x0C}, kAlt, 0x8200, 0x8200},         {{0x0E}, kCtrl, 0x0E7F, 0x0E7F},
        // clang-format on
    };
    const pc::Keystroke next = pc::KeystrokeForChar('z');
    for (const auto& c : cases) {
        const pc::Keystroke key = *pc::KeystrokeForPosition(c.key, c.modifiers);
        const auto where = ::testing::Message() << std::hex << "scan " << int{c.key.scanCode}
                                                << (c.key.grey ? " grey" : "") << " ctrl "
                                                << c.modifiers.ctrl << " alt " << c.modifiers.alt;
        pc::headless::Machine machine;
        // The key goes in twice, once for each kind of read, with 'z' (2C7Ah) between as a marker.
        // For F11 the older read skips 8500h and gives 'z' at once; the extended read then finds
        // the second 8500h.
        machine.Press(key).Press(next).Press(key);
        EXPECT_EQ(pc::BiosReadKey(), c.older.value_or(0x2C7A)) << where;
        // A dropped key has already cost the 'z' in the read above, so it is read here only when
        // the key itself came through.
        if (c.older) {
            EXPECT_EQ(pc::BiosReadKey(), 0x2C7A) << where;
        }
        EXPECT_EQ(pc::BiosReadKeyExtended(), c.extended) << where;
    }
}

TEST(BiosKeyboard, KeystrokesTheOlderReadDropsAreNotReportedWaiting) {
    pc::headless::Machine machine;
    machine.Press(pc::FunctionKey(11)).Press(*pc::KeystrokeForPosition({0x0E}, {.alt = true}));
    machine.Wait(5).Press(*pc::KeystrokeForPosition({0x48, true}, {}));
    EXPECT_EQ(pc::BiosPeekKey(), std::nullopt);
    std::optional<uint16_t> waiting;
    while (!waiting) waiting = pc::BiosPeekKey();
    EXPECT_EQ(waiting, 0x4800);
    // The peek showed 4800h, as 00h would, but the buffer still holds the keystroke as stored; the
    // two dropped ones are gone from in front of it.
    EXPECT_EQ(pc::BiosReadKeyExtended(), 0x48E0);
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
    // No key is left to come, so the wait could not end; the machine throws instead of blocking.
    EXPECT_THROW(pc::BiosReadKey(), pc::headless::ScriptEnded);
}

TEST(BiosTimer, AProgramWatchingTheClockLetsVirtualTimePass) {
    pc::headless::Machine machine({.startTick = 500});
    machine.Wait(100);
    const uint32_t start = pc::ReadTickCount();
    EXPECT_EQ(start, 500u);
    // No key is polled here, so ReadTickCount idles after 64 unchanged reads in a row, and that
    // idle moves the clock on; without it the loop would not end.
    while (pc::ReadTickCount() < start + 20) {
    }
    // The loop must leave at exactly 500 + 20: the idles may not jump ahead to the end of the
    // scripted wait of 100.
    EXPECT_EQ(machine.Now(), 520u);
    EXPECT_EQ(pc::PeekWord(0x40, 0x6C), 520);
}

}  // namespace
