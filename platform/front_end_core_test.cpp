// SPDX-License-Identifier: GPL-2.0-or-later
// The core under a library that does nothing but record: keys that come while
// the program waits reach the BIOS buffer, a delay sleeps to its ticks with a
// key waiting, and the keyboard flush drops what the buffer had no room for.
#include "platform/front_end_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/pc/bios_keyboard.h"
#include "platform/pc/bios_timer.h"
#include "platform/pc/machine.h"

namespace {

using pc::Keystroke;

class RecordingLibrary final : public pc::FrontEndCore {
public:
    // Come in at the next look for input.
    std::vector<Keystroke> arriving;
    std::vector<std::optional<uint64_t>> waits;

    void Beep() override {}
    [[noreturn]] void Exit(int) override { std::abort(); }

private:
    void TakeInput(bool) override {
        for (const Keystroke key : arriving) Held().Hold(key);
        arriving.clear();
    }
    void Show(const pc::Display&, pc::pixels::BlinkPhase, const pc::Display*) override {}
    void WaitForInput(std::optional<uint64_t> timeoutNs) override {
        waits.push_back(timeoutNs);
        if (timeoutNs) std::this_thread::sleep_for(std::chrono::nanoseconds(*timeoutNs));
    }
};

Keystroke Letter(char c) { return pc::KeystrokeForChar(static_cast<uint8_t>(c)); }

TEST(FrontEndCore, AKeyTypedIntoADelayReachesTheBiosBufferAndTheDelaySleepsToItsTicks) {
    RecordingLibrary library;
    pc::PowerOn(library, pc::Adapter::Colour);
    library.arriving = {Letter('r')};
    const uint32_t start = pc::ReadTickCount();
    while (pc::ReadTickCount() < start + 2) {
    }
    EXPECT_FALSE(pc::BiosKeyBufferEmpty());
    // Only the first idle, with the screen fresh from power-on, runs on.
    EXPECT_LE(std::count(library.waits.begin(), library.waits.end(), uint64_t{0}), 1);
    EXPECT_EQ(std::count(library.waits.begin(), library.waits.end(), std::nullopt), 0);
}

TEST(FrontEndCore, KeysBeyondTheBufferWaitInOrderAndTheFlushDropsThem) {
    RecordingLibrary library;
    pc::PowerOn(library, pc::Adapter::Colour);
    for (char c = 'a'; c <= 't'; ++c) library.arriving.push_back(Letter(c));
    library.PumpInput();
    EXPECT_EQ(pc::BiosReadKey() & 0xFF, 'a');
    library.PumpInput();
    for (char c = 'b'; c <= 'p'; ++c) EXPECT_EQ(pc::BiosReadKey() & 0xFF, c);
    pc::DosFlushKeyboardAndCheck();
    library.arriving = {Letter('z')};
    EXPECT_EQ(pc::BiosReadKey() & 0xFF, 'z');
}

}  // namespace
