// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/dos_read_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

namespace pc {
namespace {

// Large enough for the score table in two host reads; a program's larger
// reads go to the host at once.
constexpr size_t kBufferSize = 16384;

struct Buffer {
    std::array<uint8_t, kBufferSize> bytes;
    size_t at = 0;   // the next byte the program reads
    size_t end = 0;  // after the last byte read from the host
};

// Made at a handle's first read.
std::map<uint16_t, std::unique_ptr<Buffer>> buffers;

// Bytes from the host into `bytes`; -1 with `error` set when the read failed.
ssize_t HostRead(int descriptor, uint8_t* bytes, size_t count, int& error) {
    while (true) {
        const ssize_t got = read(descriptor, bytes, count);
        if (got >= 0) return got;
        if (errno != EINTR) {
            error = errno;
            return -1;
        }
    }
}

}  // namespace

bool ReadAhead(uint16_t handle, int descriptor, uint8_t* bytes, uint16_t count, uint16_t& done,
               int& error) {
    done = 0;
    auto& made = buffers[handle];
    if (!made) made = std::make_unique<Buffer>();
    Buffer& buffer = *made;
    while (done < count) {
        if (buffer.at == buffer.end) {
            buffer.at = buffer.end = 0;
            const size_t wanted = count - done;
            // A read as large as the buffer gains nothing from it.
            const bool direct = wanted >= kBufferSize;
            const ssize_t got = direct
                                    ? HostRead(descriptor, bytes + done, wanted, error)
                                    : HostRead(descriptor, buffer.bytes.data(), kBufferSize, error);
            // Bytes that came count; the fault shows on the next read.
            if (got < 0) return done > 0;
            if (got == 0) break;
            if (direct) {
                done = static_cast<uint16_t>(done + got);
                continue;
            }
            buffer.end = static_cast<size_t>(got);
        }
        const size_t take = std::min<size_t>(count - done, buffer.end - buffer.at);
        std::memcpy(bytes + done, buffer.bytes.data() + buffer.at, take);
        buffer.at += take;
        done = static_cast<uint16_t>(done + take);
    }
    return true;
}

size_t DropReadAhead(uint16_t handle) {
    const auto found = buffers.find(handle);
    if (found == buffers.end()) return 0;
    Buffer& buffer = *found->second;
    const size_t unread = buffer.end - buffer.at;
    buffer.at = buffer.end = 0;
    return unread;
}

void ForgetReadAhead(uint16_t handle) { buffers.erase(handle); }

}  // namespace pc
