// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a tab writes back of its working folder into the browser's storage
// that the page's tabs share, and what a page adds to the folder or hands
// out. Kept free of emscripten so that the rules can be checked natively.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pc::web {

// A folder's files by name, each with its bytes.
using FileBytes = std::vector<uint8_t>;
using FolderFiles = std::map<std::string, FileBytes>;

// What a tab has changed in its folder since `before` (what it last read
// from or wrote to the storage): files written or made, files deleted.
struct FolderChanges {
    std::vector<std::string> written;
    std::vector<std::string> removed;
    bool empty() const { return written.empty() && removed.empty(); }
};
FolderChanges ChangesSince(const FolderFiles& before, const FolderFiles& now);

// The file as the storage is to keep it when a tab wrote `mine` over
// `before` and the storage holds `stored`, which another tab may have
// written meanwhile: the bytes this tab changed go onto the stored file, as
// writes into one file on a shared disk do, and where the stored file is
// shorter this tab's bytes make up the rest. A file this tab made new, or
// gave another length, is its own.
FileBytes MergeWrites(const std::optional<FileBytes>& before, const FileBytes& mine,
                      const std::optional<FileBytes>& stored);

// The files of a page's default set that the working folder lacks, matched
// by DOS name without regard to case (a player's own kalmo.dat is kept).
std::vector<std::string> FilesToSeed(std::span<const std::string> defaults,
                                     std::span<const std::string> present);

// What a file looked like at some moment, to see whether a program wrote it.
struct FileStamp {
    bool exists = false;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// A file that the page hands out as a download is offered each time a
// program has written it anew.
inline bool WrittenSince(const FileStamp& before, const FileStamp& now) {
    return now.exists && !(now == before);
}

}  // namespace pc::web
