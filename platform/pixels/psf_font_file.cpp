// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a font file; apart from the parser, so that a build without zlib
// (the browser's, which gets the font already unpacked) still has the parser.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/pixels/psf_font.h"

namespace pc::pixels {
namespace {

// A font of 256 glyphs needs a few kilobytes; what follows them (the Unicode
// table) is not needed, and a damaged file cannot make us read without end.
constexpr size_t kReadLimit = 64 * 1024;

}  // namespace

std::optional<Font> LoadPsfFont(const std::string& path, std::string& whyNot) {
    // Opened without waiting, so that a FIFO there cannot hold up the start.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        whyNot = std::strerror(errno);
        return std::nullopt;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        whyNot = "not a regular file";
        return std::nullopt;
    }
    // zlib reads gzip-compressed and plain files alike.
    gzFile file = gzdopen(fd, "rb");
    if (file == nullptr) {
        close(fd);
        whyNot = std::strerror(ENOMEM);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(kReadLimit);
    const int read = gzread(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    int zStatus = Z_OK;
    const char* message = gzerror(file, &zStatus);
    const std::string error = zStatus != Z_OK ? message : "";
    gzclose(file);
    if (read < 0 || (zStatus != Z_OK && zStatus != Z_BUF_ERROR)) {
        whyNot = "cannot decompress: " + error;
        return std::nullopt;
    }
    // A gzip stream cut short still yields what came before the cut; the
    // font's own sizes then tell whether that is enough.
    bytes.resize(static_cast<size_t>(read));
    return ParsePsfFont(bytes, whyNot);
}

}  // namespace pc::pixels
