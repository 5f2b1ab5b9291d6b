// SPDX-License-Identifier: GPL-2.0-or-later
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/window/test_pads.h"

namespace pc::window {
namespace {

constexpr const char* kPadsVariable = "PC_WINDOW_PADS";

void Unplug(SDL_Joystick* pad) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
    SDL_JoystickClose(pad);
}

// SDL's joystick calls lock the joysticks themselves; the window's thread
// sees each change as it would a real pad's.
void Follow(std::FILE* commands) {
    std::vector<SDL_Joystick*> pads;
    char line[128];
    while (std::fgets(line, sizeof line, commands) != nullptr) {
        unsigned pad = 0;
        int which = 0, value = 0;
        if (std::strncmp(line, "plug", 4) == 0) {
            const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
            pads.push_back(index >= 0 ? SDL_JoystickOpen(index) : nullptr);
        } else if (std::sscanf(line, "button %u %d %d", &pad, &which, &value) == 3 &&
                   pad < pads.size()) {
            SDL_JoystickSetVirtualButton(pads[pad], which, static_cast<Uint8>(value));
        } else if (std::sscanf(line, "axis %u %d %d", &pad, &which, &value) == 3 &&
                   pad < pads.size()) {
            SDL_JoystickSetVirtualAxis(pads[pad], which, static_cast<Sint16>(value));
        } else if (std::sscanf(line, "unplug %u", &pad) == 1 && pad < pads.size() &&
                   pads[pad] != nullptr) {
            Unplug(pads[pad]);
            pads[pad] = nullptr;
        }
    }
}

}  // namespace

void StartTestPads() {
    const char* path = std::getenv(kPadsVariable);
    if (path == nullptr) return;
    // Read and written, so that the test's writers coming and going never
    // make it see the end.
    std::FILE* commands = std::fopen(path, "r+");
    if (commands == nullptr) return;
    std::thread(Follow, commands).detach();
}

}  // namespace pc::window
