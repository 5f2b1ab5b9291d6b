// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/sdl_beep.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "platform/window/beep_tone.h"

namespace pc::window {
namespace {
// Time for the device to drain its last buffer after the tone.
constexpr uint64_t kDrainNs = 100'000'000;
}  // namespace

bool SdlBeep::Open() {
    if (unavailable_) return false;
    // ALSA without a sound card fills standard error with complaints.
    if (!std::filesystem::exists("/dev/snd"))
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        unavailable_ = true;
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kBeepSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unavailable_ = true;
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlBeep::Beep(uint64_t nowNs) {
    if (device_ == 0 && !Open()) return;
    static const std::vector<int16_t> tone = BeepTone();
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, tone.data(), static_cast<Uint32>(tone.size() * sizeof tone[0]));
    endNs_ = nowNs + uint64_t{kBeepMilliseconds} * 1'000'000 + kDrainNs;
}

void SdlBeep::Finish(uint64_t nowNs) {
    if (device_ != 0 && nowNs >= endNs_) Close();
}

std::optional<uint64_t> SdlBeep::NanosecondsToFinish(uint64_t nowNs) const {
    if (device_ == 0) return std::nullopt;
    return endNs_ > nowNs ? endNs_ - nowNs : 0;
}

void SdlBeep::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    // Its device-watching thread would go on waking the process.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

}  // namespace pc::window
