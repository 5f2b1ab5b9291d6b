// SPDX-License-Identifier: GPL-2.0-or-later
// The way from an entry to its file is walked one name at a time, each from
// a descriptor and none by path, so that what was looked at is what is used.
// A link is judged by a descriptor of the link itself: its owner and its
// target come from that one link, and no other can be put in its place in
// between. Each folder is held by the descriptor the next name is looked up
// in. The file is opened without following a link: one put in place of the
// file after the look makes the open fail, and the name is looked at again,
// so that the new link is judged too.
#include "platform/dos/dos_file_links.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <string_view>
#include <utility>

namespace pc {
namespace {

// As many links as the kernel follows in one path; looks again at a name
// that changed under the look count too, so that nobody can keep us going.
constexpr int kMaxSteps = 40;

struct Folder {
    int descriptor = -1;
    uid_t owner = 0;
    std::string path;  // how it was reached, ending in '/'; empty for the working directory

    // Takes `taken`, a folder whose status is `status`, in place of the one held.
    void Take(int taken, const struct stat& status, std::string reached) {
        if (descriptor >= 0) close(descriptor);
        descriptor = taken;
        owner = status.st_uid;
        path = std::move(reached);
    }
    bool Open(const char* name, std::string reached) {
        const int opened = open(name, O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat status {};
        if (opened < 0) return false;
        if (fstat(opened, &status) != 0) {
            close(opened);
            return false;
        }
        Take(opened, status, std::move(reached));
        return true;
    }
};

// The names of a link's target, in order. A target that ends in '/' or "."
// names a folder, so "." stands for its end.
std::deque<std::string> Names(std::string_view target) {
    std::deque<std::string> names;
    std::string_view name;
    for (size_t start = 0; start <= target.size(); start += name.size() + 1) {
        name = target.substr(start, target.find('/', start) - start);
        if (!name.empty() && name != ".") names.emplace_back(name);
    }
    if (name.empty() || name == ".") names.emplace_back(".");
    return names;
}

// The target of the link `entry` (whose status is `status`, standing in
// `folder`) where the link may be followed; else, or when it cannot be
// read, the errno why not.
int ReadLink(int entry, const struct stat& status, const Folder& folder, std::string& target) {
    if (status.st_uid != geteuid() && status.st_uid != folder.owner) return EACCES;
    char text[PATH_MAX];
    const ssize_t length = readlinkat(entry, "", text, sizeof text);
    if (length < 0) return errno;
    if (length == 0) return ENOENT;
    if (length == static_cast<ssize_t>(sizeof text)) return ENAMETOOLONG;
    target.assign(text, static_cast<size_t>(length));
    return 0;
}

// -1 with `error` in errno, the descriptor closed.
int Fail(int error, int descriptor = -1) {
    if (descriptor >= 0) close(descriptor);
    errno = error;
    return -1;
}

// The open file of a regular file that was just looked at: one that is no
// regular file any more was put in its place meanwhile and is not used.
int MakeReady(int file, int flags) {
    struct stat status {};
    if (fstat(file, &status) != 0) return Fail(errno, file);
    if (!S_ISREG(status.st_mode)) return Fail(EACCES, file);
    const int statusFlags = fcntl(file, F_GETFL);
    if (statusFlags < 0 || fcntl(file, F_SETFL, statusFlags & ~O_NONBLOCK) != 0)
        return Fail(errno, file);
    if ((flags & O_TRUNC) != 0 && ftruncate(file, 0) != 0) return Fail(errno, file);
    return file;
}

}  // namespace

int OpenWithoutForeignLinks(const std::string& hostName, int flags, mode_t mode, FilePlace* place) {
    Folder folder;
    if (!folder.Open(".", "")) return -1;
    std::deque<std::string> names{hostName};
    bool throughLink = false;
    int steps = 0;
    std::string name;
    int file = -1;
    while (file < 0) {
        name = names.front();
        names.pop_front();
        const bool last = names.empty();
        const int entry = openat(folder.descriptor, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (entry < 0) {
            if (errno != ENOENT || (flags & O_CREAT) == 0 || throughLink || !last)
                return Fail(errno, folder.descriptor);
            file = openat(folder.descriptor, name.c_str(),
                          (flags & ~O_TRUNC) | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            // Made by someone else meanwhile: that one is looked at.
            if (file < 0 && (errno != EEXIST || ++steps > kMaxSteps))
                return Fail(errno, folder.descriptor);
            if (file < 0) names.push_front(name);
            continue;
        }
        struct stat status {};
        if (fstat(entry, &status) != 0) {
            const int error = errno;
            close(entry);
            return Fail(error, folder.descriptor);
        }
        if (S_ISLNK(status.st_mode)) {
            std::string target;
            const int error = ++steps > kMaxSteps ? ELOOP : ReadLink(entry, status, folder, target);
            close(entry);
            if (error != 0) return Fail(error, folder.descriptor);
            if (target.front() == '/' && !folder.Open("/", "/"))
                return Fail(errno, folder.descriptor);
            const std::deque<std::string> more = Names(target);
            names.insert(names.begin(), more.begin(), more.end());
            throughLink = true;
            continue;
        }
        if (!last) {
            if (!S_ISDIR(status.st_mode)) {
                close(entry);
                return Fail(ENOTDIR, folder.descriptor);
            }
            folder.Take(entry, status, folder.path + name + "/");
            continue;
        }
        close(entry);
        if (!S_ISREG(status.st_mode))
            return Fail(S_ISDIR(status.st_mode) ? EISDIR : EACCES, folder.descriptor);
        // Not blocking and not taking a terminal, should a pipe or a device
        // have been put in the file's place meanwhile.
        do {
            file = openat(
                folder.descriptor, name.c_str(),
                (flags & ~(O_CREAT | O_TRUNC)) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        } while (file < 0 && errno == EINTR);
        if (file >= 0) {
            file = MakeReady(file, flags);
            if (file < 0) return Fail(errno, folder.descriptor);
            continue;
        }
        // A link or nothing where the file was a moment ago: looked at again.
        if ((errno != ELOOP && errno != ENOENT) || ++steps > kMaxSteps)
            return Fail(errno, folder.descriptor);
        names.push_front(name);
    }
    if (place == nullptr) {
        close(folder.descriptor);
        return file;
    }
    place->folder = folder.descriptor;
    place->name = name;
    place->path = folder.path + name;
    place->throughLink = throughLink;
    return file;
}

}  // namespace pc
