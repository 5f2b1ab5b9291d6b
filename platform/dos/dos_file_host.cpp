// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/dos_file_host.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_read_ahead.h"

namespace pc {
namespace {

// DOS gives a program 20 handles, the first five taken by the standard devices.
constexpr uint16_t kHandleCount = 20;
constexpr uint16_t kFirstFileHandle = 5;
// Indexed by DOS handle, with -1 for a free slot. The fill is needed because zeroed slots would
// read as host descriptor 0. The five device slots stay at -1.
std::array<int, kHandleCount> hostDescriptors = [] {
    std::array<int, kHandleCount> descriptors{};
    descriptors.fill(-1);
    return descriptors;
}();

// The lowest free handle, or 0 when all are taken.
uint16_t FreeHandle() {
    // Handles 5 to 19 are for files, which leaves 0 free to mean that none is left.
    for (uint16_t h = kFirstFileHandle; h < kHandleCount; ++h) {
        if (hostDescriptors[h] < 0) return h;
    }
    return 0;
}

}  // namespace

bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length of 4 counts the null character in; without it the set would end before it, and a
    // name holding one would be cut short as a C string.
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::vector<std::string> DirectoryNames() {
    std::vector<std::string> names;
    DIR* directory = opendir(".");
    if (directory == nullptr) return names;
    while (const dirent* entry = readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(directory);
    // readdir promises no order, and ExistingHostName takes the first match: with "A.DAT" and
    // "a.dat" present, "a.Dat" gives "A.DAT".
    std::sort(names.begin(), names.end());
    return names;
}

std::string ExistingHostName(std::string_view dosName) {
    struct stat status {};
    const std::string exact(dosName);
    // lstat looks at the entry itself, so a link counts as existing even when its target is
    // missing.
    if (lstat(exact.c_str(), &status) == 0) return exact;
    for (const std::string& name : DirectoryNames()) {
        if (SameDosName(name, dosName)) return name;
    }
    return {};
}

uint16_t ErrorFromErrno(int error, uint16_t otherwise) {
    switch (error) {
        case ENOENT:
            return dos_error::kFileNotFound;
        case ENOTDIR:
            return dos_error::kPathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
        case ETXTBSY:
        case EEXIST:
            return dos_error::kAccessDenied;
        case EMFILE:
        case ENFILE:
            return dos_error::kTooManyOpenFiles;
        case EBADF:
            return dos_error::kInvalidHandle;
        default:
            return otherwise;
    }
}

// EFBIG belongs here because a write past the file-size limit fails with it once PrepareForWrites
// has SIGXFSZ ignored.
bool IsDiskFull(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT; }

int HostDescriptor(uint16_t handle) {
    return handle >= kFirstFileHandle && handle < kHandleCount ? hostDescriptors[handle] : -1;
}

bool HasFreeHandle() { return FreeHandle() != 0; }

void PrepareForWrites() {
    // A static local is set up once, so later calls leave the signal alone.
    static const bool sizeSignalIgnored = [] { return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR; }();
    (void)sizeSignalIgnored;
}

bool AttachHandle(int descriptor, uint16_t& handle) {
    PrepareForWrites();
    const uint16_t free = FreeHandle();
    if (free == 0) return false;
    hostDescriptors[free] = descriptor;
    handle = free;
    return true;
}

int DetachHandle(uint16_t handle) {
    const int descriptor = HostDescriptor(handle);
    if (descriptor >= 0) hostDescriptors[handle] = -1;
    // The next AttachHandle may give out the same number, and bytes read ahead for the old file
    // must not turn up in the new one.
    ForgetReadAhead(handle);
    return descriptor;
}

}  // namespace pc
