// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The beep through SDL audio. SDL's audio is running only while a tone plays:
// an open device's thread, even paused, and the device-watching thread wake
// the process many times a second. Without an audio device the beep is silent.
#include <SDL_audio.h>

#include <cstdint>
#include <optional>

namespace pc::window {

class SdlBeep {
public:
    void Beep(uint64_t nowNs);
    // Closes the device once the tone has played.
    void Finish(uint64_t nowNs);
    // Until the tone has played and the device can close; nothing while none plays.
    std::optional<uint64_t> NanosecondsToFinish(uint64_t nowNs) const;
    void Close();

private:
    bool Open();

    bool unavailable_ = false;
    SDL_AudioDeviceID device_ = 0;
    uint64_t endNs_ = 0;
};

}  // namespace pc::window
