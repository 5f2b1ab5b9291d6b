// SPDX-License-Identifier: GPL-2.0-or-later
// Locked updates of a file that other programs, and other users, may update
// too. The update works on a copy beside the file and renames it over the
// file at the end, so a program killed at any moment leaves the old file or
// the new one, never a torn one. The copy takes the file's owner and mode,
// and a symbolic link is followed to the file it names, where its owner is
// the player or the owner of its folder. Where a copy cannot stand in for
// the file (a folder the program may not write to, a file with further hard
// links or an access list, an owner or mode the copy cannot take), the
// update writes into the file itself.
//
// An exclusive lock on the file is held from the start of the update to its
// end; a program that got the lock on a file that another one has replaced
// meanwhile starts again on the new file. Copies of a file are made under
// its lock only, so one that the lock holder finds was left by a program
// that was killed (or by one that is making the file new and will find
// that it exists).
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/dos/dos_file_host.h"
#include "platform/dos/dos_file_links.h"
#include "platform/pc/machine.h"

namespace pc {
namespace {

struct Update {
    std::string name;    // as the program named it
    int file = -1;       // the file, locked; -1 while a new file is made
    int folder = -1;     // the folder the file was found in; -1 while a new file is made
    std::string target;  // the host path the update ends at
    std::string copy;    // the copy the handle writes; empty when in place
};
std::map<uint16_t, Update> updates;

constexpr size_t kUniqueLength = 6;
constexpr std::string_view kUniqueLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Copies of `target` are named ".NAME.xxxxxx" beside it.
std::string CopyPrefix(const std::string& target) {
    return FolderOf(target) + "/." + BaseOf(target) + ".";
}

bool IsCopyName(std::string_view name, std::string_view base) {
    if (name.size() != base.size() + 2 + kUniqueLength || name[0] != '.') return false;
    if (name.substr(1, base.size()) != base || name[base.size() + 1] != '.') return false;
    return name.substr(base.size() + 2).find_first_not_of(kUniqueLetters) == std::string_view::npos;
}

// Made with O_EXCL under a random name, so no other program or user can
// hold it or have it made for us in advance; -1 with errno set on failure.
int CreateCopy(const std::string& target, mode_t mode, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::array<uint8_t, kUniqueLength> random{};
        if (getentropy(random.data(), random.size()) != 0) return -1;
        path = CopyPrefix(target);
        for (uint8_t r : random) path += kUniqueLetters[r % kUniqueLetters.size()];
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void RemoveLeftCopies(const std::string& target) {
    const std::string folder = FolderOf(target), base = BaseOf(target);
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) return;
    while (const dirent* entry = readdir(directory)) {
        if (!IsCopyName(entry->d_name, base)) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat status {};
        if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) unlink(path.c_str());
    }
    closedir(directory);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

uint16_t WriteAll(int fd, const char* bytes, size_t count, off_t at) {
    while (count > 0) {
        const ssize_t put = pwrite(fd, bytes, count, at);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return ErrorFromErrno(errno, dos_error::kWriteFault);
        bytes += put;
        count -= static_cast<size_t>(put);
        at += put;
    }
    return 0;
}

// Every byte of `from` into `to`, which gets its length.
uint16_t CopyContent(int from, int to) {
    std::array<char, 65536> buffer;
    off_t at = 0;
    while (true) {
        const ssize_t got = pread(from, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return ErrorFromErrno(errno, dos_error::kReadFault);
        if (got == 0) break;
        if (const uint16_t error = WriteAll(to, buffer.data(), static_cast<size_t>(got), at))
            return error;
        at += got;
    }
    return ftruncate(to, at) == 0 ? 0 : ErrorFromErrno(errno, dos_error::kWriteFault);
}

bool HasAccessList(int file) {
#ifdef __linux__
    return fgetxattr(file, "system.posix_acl_access", nullptr, 0) >= 0;
#else
    (void)file;
    return false;  // a host without extended attributes (the browser's)
#endif
}

// The copy must be the file to everyone who looks: same owner, group and
// mode (an ordinary user may give it only his own groups, and an access
// list would be lost).
bool TakeOwnerAndMode(int copy, int file, const struct stat& status) {
    if (HasAccessList(file)) return false;
    struct stat made {};
    if (fstat(copy, &made) != 0) return false;
    if ((made.st_uid != status.st_uid || made.st_gid != status.st_gid) &&
        fchown(copy, status.st_uid, status.st_gid) != 0)
        return false;
    // After the owner: a change of owner clears the set-id bits.
    if (fchmod(copy, status.st_mode & 07777) != 0 || fstat(copy, &made) != 0) return false;
    return made.st_uid == status.st_uid && made.st_gid == status.st_gid &&
           (made.st_mode & 07777) == (status.st_mode & 07777);
}

void DropCopy(Update& update, int copy) {
    unlink(update.copy.c_str());
    close(copy);
    update.copy.clear();
}

// The descriptor the update writes: a filled copy that stands in for the
// locked file, or the file itself when no copy can. A copy that was made
// but could not be filled (a full disk) fails the update: in place, the
// same fault would tear the file.
uint16_t ChooseWork(Update& update, const struct stat& status, int& work) {
    work = update.file;
    if (status.st_nlink > 1) return 0;
    const int copy = CreateCopy(update.target, 0600, update.copy);
    if (copy < 0) {
        update.copy.clear();
        return 0;
    }
    if (!TakeOwnerAndMode(copy, update.file, status)) {
        DropCopy(update, copy);
        return 0;
    }
    if (const uint16_t error = CopyContent(update.file, copy)) {
        DropCopy(update, copy);
        return error;
    }
    work = copy;
    return 0;
}

// Opens and locks the file that `hostName` names now, following a link only
// where it may be followed. One that another update replaced between the
// open and the lock is not the file any more: the new one is taken instead.
// A file system without locks still gets its updates, unguarded. A file
// that a link led to is named through the folder it was found in, held open
// (its entry in /proc/self/fd, where the host has one), so that nobody can
// move another folder into its place on the way to it before the update ends.
uint16_t LockCurrentFile(const std::string& hostName, Update& update, struct stat& status) {
    while (true) {
        FilePlace place;
        const int fd = OpenWithoutForeignLinks(hostName, O_RDWR, 0, &place);
        if (fd < 0) return ErrorFromErrno(errno, dos_error::kAccessDenied);
        while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat named {};
        if (fstat(fd, &status) == 0 &&
            fstatat(place.folder, place.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(named, status)) {
            const std::string heldFolder = "/proc/self/fd/" + std::to_string(place.folder);
            const bool held = place.throughLink && access(heldFolder.c_str(), F_OK) == 0;
            update.target = held ? heldFolder + "/" + place.name : place.path;
            update.folder = place.folder;
            update.file = fd;
            return 0;
        }
        close(fd);
        close(place.folder);
    }
}

void SyncFolder(const std::string& path) {
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

bool RenameWithoutReplacing(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0;
#else
    // A host without it (the browser's) runs one program in a folder, so
    // nothing can come between the look and the rename.
    struct stat there {};
    if (lstat(to, &there) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from, to) == 0;
#endif
}

// A new file gets its name only if no other program has made one since.
uint16_t PublishNewFile(Update& update) {
    const char* copy = update.copy.c_str();
    const char* target = update.target.c_str();
    const bool linked = link(copy, target) == 0;
    // Without hard links (FAT, for one): a rename that replaces nothing.
    const bool renamed = !linked && errno != EEXIST && RenameWithoutReplacing(copy, target);
    if (!linked && !renamed) {
        const int error = errno;
        // Also when the update of the file made meanwhile took our copy for
        // a left one.
        struct stat there {};
        return lstat(target, &there) == 0 ? dos_error::kFileExists
                                          : ErrorFromErrno(error, dos_error::kAccessDenied);
    }
    if (renamed) update.copy.clear();  // a linked copy's own name goes at the end
    SyncFolder(update.target);
    return 0;
}

// The copy takes the file's place; a file that the host will not let go
// of by name (one mounted on its own) gets the copy's bytes in place.
uint16_t ReplaceFile(Update& update, int copy) {
    if (rename(update.copy.c_str(), update.target.c_str()) == 0) {
        update.copy.clear();
        SyncFolder(update.target);
        return 0;
    }
    if (const uint16_t error = CopyContent(copy, update.file)) return error;
    return fsync(update.file) == 0 ? 0 : dos_error::kWriteFault;
}

uint16_t BeginHostUpdate(std::string_view name, uint16_t& handle) {
    PrepareForWrites();
    if (!IsPlainName(name)) return dos_error::kPathNotFound;
    if (!HasFreeHandle()) return dos_error::kTooManyOpenFiles;
    Update update;
    update.name = std::string(name);
    int work = -1;
    const std::string hostName = ExistingHostName(name);
    if (hostName.empty()) {
        // A new file is made whole under a name of its own first.
        update.target = std::string(name);
        work = CreateCopy(update.target, 0666, update.copy);
        if (work < 0) return ErrorFromErrno(errno, dos_error::kAccessDenied);
    } else {
        struct stat status {};
        if (const uint16_t error = LockCurrentFile(hostName, update, status)) return error;
        RemoveLeftCopies(update.target);
        if (const uint16_t error = ChooseWork(update, status, work)) {
            close(update.file);
            close(update.folder);
            return error;
        }
    }
    AttachHandle(work, handle);  // a handle was free, and none was taken since
    updates[handle] = std::move(update);
    return 0;
}

}  // namespace

// The front end's part comes around the host's: a front end that keeps the
// files elsewhere too has the file up to date before it is looked at.
uint16_t DosBeginUpdate(std::string_view name, uint16_t& handle) {
    NotifyFileUpdateBegins(name);
    const uint16_t error = BeginHostUpdate(name, handle);
    if (error != 0) NotifyFileUpdateEnds(name, false);
    return error;
}

uint16_t DosEndUpdate(uint16_t handle, bool keep) {
    const auto found = updates.find(handle);
    if (found == updates.end()) return dos_error::kInvalidHandle;
    Update update = std::move(found->second);
    updates.erase(found);
    const int work = DetachHandle(handle);
    uint16_t error = keep && fsync(work) != 0 ? dos_error::kWriteFault : 0;
    if (keep && error == 0 && !update.copy.empty())
        error = update.file < 0 ? PublishNewFile(update) : ReplaceFile(update, work);
    if (!update.copy.empty()) unlink(update.copy.c_str());
    close(work);
    if (update.file >= 0 && update.file != work) close(update.file);
    if (update.folder >= 0) close(update.folder);
    const bool written = keep && error == 0;
    if (!NotifyFileUpdateEnds(update.name, written) && written) error = dos_error::kWriteFault;
    NotifyFilesChanged();
    return error;
}

}  // namespace pc
