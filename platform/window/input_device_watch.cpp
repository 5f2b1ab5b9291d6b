// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/input_device_watch.h"

#include <SDL.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace pc::window {
namespace {

void Post(uint32_t eventType) {
    SDL_Event event{};
    event.type = eventType;
    SDL_PushEvent(&event);
}

[[noreturn]] void Watch(int fd, uint32_t eventType) {
    alignas(inotify_event) char buffer[4096];
    while (true) {
        if (read(fd, buffer, sizeof buffer) <= 0) continue;
        // A new device node is there before udev has told SDL of it and
        // given it its permissions: a look now, and two more a little later.
        Post(eventType);
        for (const int ms : {500, 2000}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            Post(eventType);
        }
    }
}

}  // namespace

bool WatchInputDevices(uint32_t eventType) {
    const int fd = inotify_init1(IN_CLOEXEC);
    if (fd < 0) return false;
    if (inotify_add_watch(fd, "/dev/input", IN_CREATE | IN_DELETE | IN_ATTRIB) < 0) {
        close(fd);
        return false;
    }
    std::thread(Watch, fd, eventType).detach();
    return true;
}

}  // namespace pc::window
