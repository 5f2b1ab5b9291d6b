// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/options_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace pc::window {
namespace {

// Far more than the file ever holds; a larger one is no options file.
constexpr size_t kLargestFile = 16 * 1024;

void Say(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what.c_str());
}

// The file's text; nothing, with the reason, for what is not a file to read
// (`missing` when there is none).
std::optional<std::string> ReadText(const std::string& path, std::string& whyNot, bool& missing) {
    // Opened without waiting, so that a FIFO there cannot hold up the start.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOENT also covers a missing folder on the way. Any other failure to open makes the
        // caller mark the file as damaged.
        missing = errno == ENOENT;
        whyNot = std::strerror(errno);
        return std::nullopt;
    }
    struct stat status {};
    // One byte above the limit, so that a read of 16385 bytes shows the file is too large without
    // asking for its size.
    std::string text(kLargestFile + 1, '\0');
    ssize_t got = -1;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        got = read(fd, text.data(), text.size());
        whyNot = got < 0 ? std::strerror(errno) : "larger than an options file";
    } else {
        whyNot = "not a regular file";
    }
    close(fd);
    // `got` is still -1 for what is not a regular file, so that case ends here too.
    if (got < 0 || static_cast<size_t>(got) > kLargestFile) return std::nullopt;
    text.resize(static_cast<size_t>(got));
    return text;
}

}  // namespace

OptionsFile ReadOptionsFile(std::string_view name) {
    OptionsFile file;
    file.path = OptionsFilePath(name, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!file.path) return file;
    std::string whyNot;
    bool missing = false;
    const auto text = ReadText(*file.path, whyNot, missing);
    // No file is not damage: the defaults stand, and WriteOptionsFile may create it later.
    if (missing) return file;
    const auto remembered = text ? DecodeOptionsFile(*text, whyNot) : std::nullopt;
    if (remembered) {
        file.remembered = *remembered;
        return file;
    }
    // This flag makes WriteOptionsFile return at once, which keeps the player's text from being
    // replaced.
    file.damaged = true;
    Say("ignoring " + *file.path + " (" + whyNot + "), and leaving it as it is");
    return file;
}

void WriteOptionsFile(const OptionsFile& file, std::string_view name,
                      const RememberedWindow& remembered) {
    if (!file.path || file.damaged) return;
    // Unchanged options cost no write, but a file that is not there is written even with the
    // defaults.
    if (remembered == file.remembered && std::filesystem::exists(*file.path)) return;
    const std::filesystem::path path = *file.path;
    std::error_code error;
    // The error is not looked at, since a folder that could not be made shows up as mkstemp's
    // failure.
    std::filesystem::create_directories(path.parent_path(), error);
    // In the same folder, because rename replaces a file in one step only within one file system.
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        Say("cannot write " + path.string() + ": " + std::strerror(errno));
        return;
    }
    const std::string text = EncodeOptionsFile(name, remembered);
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Kept now, because close may overwrite errno before the message is made.
    const int writeError = errno;
    // Left to right: the descriptor is closed even after a failed write, and rename is reached
    // only with the whole text written.
    if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
        Say("cannot write " + path.string() + ": " + std::strerror(written ? errno : writeError));
        unlink(temporary.c_str());
    }
}

}  // namespace pc::window
