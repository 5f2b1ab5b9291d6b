// SPDX-License-Identifier: GPL-2.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/window/frame_record.h"

namespace pc::window {
namespace {

int recordFd = -1;

}  // namespace

std::optional<std::string> OpenFrameRecord() {
    const char* path = std::getenv(kDumpVariable);
    if (path == nullptr) return std::nullopt;
    recordFd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (recordFd < 0) return std::string("cannot write ") + path + ": " + std::strerror(errno);
    return std::nullopt;
}

// Written over in place: a new file or a rename for every frame would make
// the process wait on the file system, which would show in what it measures.
void RecordFrame(const ShownFrame& frame) {
    if (recordFd < 0) return;
    const std::string bytes = EncodeShownFrame(frame);
    if (pwrite(recordFd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program_invocation_short_name,
                     kDumpVariable, std::strerror(errno));
        std::exit(1);
    }
}

}  // namespace pc::window
