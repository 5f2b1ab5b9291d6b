// SPDX-License-Identifier: GPL-2.0-or-later
// DOS file services on the host file system. Programs name files in the
// working directory with plain DOS names; the host spelling of an existing
// file is found without regard to case, as DOS matched names.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_file_host.h"
#include "platform/dos/dos_file_links.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_read_ahead.h"
#include "platform/dos/printer.h"
#include "platform/pc/machine.h"

namespace pc {
namespace {

// Only regular files are files to a DOS program; a directory or a device
// node under the name is refused as DOS refused a directory.
uint16_t CheckRegularFile(const std::string& hostName) {
    struct stat status {};
    if (stat(hostName.c_str(), &status) != 0)
        return ErrorFromErrno(errno, dos_error::kFileNotFound);
    return S_ISREG(status.st_mode) ? 0 : dos_error::kAccessDenied;
}

// The handle is found first: a create that fails for want of one must not
// have made or cut the file already. Only a regular file is opened, and a
// link only where it may be followed.
uint16_t OpenHost(const std::string& hostName, int flags, mode_t mode, uint16_t& handle) {
    if (!HasFreeHandle()) return dos_error::kTooManyOpenFiles;
    const int descriptor = OpenWithoutForeignLinks(hostName, flags, mode);
    if (descriptor < 0) return ErrorFromErrno(errno, dos_error::kGeneralFailure);
    AttachHandle(descriptor, handle);
    return 0;
}

// DOS search patterns: '?' takes one character, '*' any run; "*.*" takes
// every name, also one without an extension.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*") return true;
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        for (size_t skip = 0; skip <= name.size(); ++skip) {
            if (MatchesPattern(name.substr(skip), pattern.substr(1))) return true;
        }
        return false;
    }
    if (name.empty()) return false;
    if (pattern.front() != '?' && FoldDosCase(pattern.front()) != FoldDosCase(name.front()))
        return false;
    return MatchesPattern(name.substr(1), pattern.substr(1));
}

// The host spelling of the regular file that a plain DOS name names.
uint16_t FindExistingFile(std::string_view name, std::string& hostName) {
    if (!IsPlainName(name)) return dos_error::kPathNotFound;
    hostName = ExistingHostName(name);
    if (hostName.empty()) return dos_error::kFileNotFound;
    return CheckRegularFile(hostName);
}

constexpr uint8_t kReadOnly = 0x01, kHidden = 0x02, kSystem = 0x04, kDirectory = 0x10,
                  kArchive = 0x20;

}  // namespace

uint16_t DosOpen(std::string_view name, OpenMode mode, uint16_t& handle) {
    NotifyFileOpens(name);
    if (!IsPlainName(name)) return dos_error::kPathNotFound;
    const std::string hostName = ExistingHostName(name);
    if (hostName.empty()) return dos_error::kFileNotFound;
    const int flags = mode == OpenMode::Read    ? O_RDONLY
                      : mode == OpenMode::Write ? O_WRONLY
                                                : O_RDWR;
    return OpenHost(hostName, flags, 0, handle);
}

uint16_t DosCreate(std::string_view name, uint8_t attributes, uint16_t& handle) {
    if (!IsPlainName(name)) return dos_error::kPathNotFound;
    std::string hostName = ExistingHostName(name);
    if (hostName.empty()) hostName = name;
    const mode_t mode = (attributes & kReadOnly) != 0 ? 0444 : 0666;
    return OpenHost(hostName, O_RDWR | O_CREAT | O_TRUNC, mode, handle);
}

uint16_t DosRead(uint16_t handle, void* buffer, uint16_t count, uint16_t& done) {
    done = 0;
    const int descriptor = HostDescriptor(handle);
    if (descriptor < 0) return dos_error::kInvalidHandle;
    int error = 0;
    if (!ReadAhead(handle, descriptor, static_cast<uint8_t*>(buffer), count, done, error))
        return ErrorFromErrno(error, dos_error::kReadFault);
    return 0;
}

uint16_t DosWrite(uint16_t handle, const void* buffer, uint16_t count, uint16_t& done) {
    done = 0;
    if (handle == kStdPrn) {
        if (!PrinterWrite(buffer, count)) return dos_error::kWriteFault;
        done = count;
        return 0;
    }
    const int descriptor = HostDescriptor(handle);
    if (descriptor < 0) return dos_error::kInvalidHandle;
    // The bytes go where the program stands, not where the read-ahead does.
    if (const size_t unread = DropReadAhead(handle);
        unread > 0 && lseek(descriptor, -static_cast<off_t>(unread), SEEK_CUR) < 0) {
        return ErrorFromErrno(errno, dos_error::kWriteFault);
    }
    if (count == 0) {
        // A write of nothing sets the file's length to the position.
        const off_t position = lseek(descriptor, 0, SEEK_CUR);
        if (position < 0 || ftruncate(descriptor, position) != 0) {
            return ErrorFromErrno(errno, dos_error::kWriteFault);
        }
        return 0;
    }
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    while (done < count) {
        const ssize_t put = write(descriptor, bytes + done, count - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            // A full disk is no error to DOS: the caller sees fewer bytes done.
            if (done > 0 || IsDiskFull(errno)) return 0;
            return ErrorFromErrno(errno, dos_error::kWriteFault);
        }
        done = static_cast<uint16_t>(done + put);
    }
    return 0;
}

uint16_t DosSeek(uint16_t handle, uint8_t origin, int32_t offset, uint32_t& position) {
    const int descriptor = HostDescriptor(handle);
    if (descriptor < 0) return dos_error::kInvalidHandle;
    if (origin > 2) return dos_error::kInvalidFunction;
    const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    // A move from the current position starts where the program stands.
    const auto unread = static_cast<off_t>(DropReadAhead(handle));
    const off_t result = lseek(descriptor, whence == SEEK_CUR ? offset - unread : offset, whence);
    if (result < 0) {
        // A refused move leaves the program where it stood.
        if (unread > 0) lseek(descriptor, -unread, SEEK_CUR);
        return dos_error::kInvalidFunction;
    }
    position = static_cast<uint32_t>(std::min<off_t>(result, UINT32_MAX));
    return 0;
}

uint16_t DosClose(uint16_t handle) {
    const int descriptor = DetachHandle(handle);
    if (descriptor < 0) return dos_error::kInvalidHandle;
    // The descriptor is gone whatever close reports; a failure still means
    // data may not have reached the disk.
    const bool closed = close(descriptor) == 0 || errno == EINTR;
    NotifyFilesChanged();
    return closed ? 0 : dos_error::kWriteFault;
}

uint16_t DosDelete(std::string_view name) {
    std::string hostName;
    if (const uint16_t error = FindExistingFile(name, hostName)) return error;
    if (unlink(hostName.c_str()) != 0) return ErrorFromErrno(errno, dos_error::kAccessDenied);
    NotifyFilesChanged();
    return 0;
}

uint16_t DosFindFirst(std::string_view pattern, uint8_t attributes, FindResult& found) {
    if (!IsPlainName(pattern)) return dos_error::kPathNotFound;
    for (const std::string& name : DirectoryNames()) {
        if (!MatchesPattern(name, pattern)) continue;
        struct stat status {};
        if (stat(name.c_str(), &status) != 0) continue;
        uint8_t entryAttributes = 0;
        if (S_ISDIR(status.st_mode)) {
            entryAttributes = kDirectory;
        } else if (S_ISREG(status.st_mode)) {
            entryAttributes = kArchive;
            if ((status.st_mode & S_IWUSR) == 0) entryAttributes |= kReadOnly;
        } else {
            continue;  // devices, pipes and sockets are no DOS files
        }
        // Host dot-files play the part of hidden files.
        if (name.front() == '.') entryAttributes |= kHidden;
        const uint8_t special = entryAttributes & (kHidden | kSystem | kDirectory);
        if ((special & ~attributes) != 0) continue;
        found.attributes = entryAttributes;
        found.size = static_cast<uint32_t>(std::min<off_t>(status.st_size, UINT32_MAX));
        found.name = name;
        return 0;
    }
    return dos_error::kNoMoreFiles;
}

}  // namespace pc
