// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/file_sync.h"

#include <algorithm>

#include "platform/dos/dos_names.h"

namespace pc::web {

// Compares two snapshots of a folder, merges one tab's bytes with the stored ones and picks the
// default files to add, all on values in memory without touching a file.
FolderChanges ChangesSince(const FolderFiles& before, const FolderFiles& now) {
    FolderChanges changes;
    for (const auto& [name, bytes] : now) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != bytes) changes.written.push_back(name);
    }
    for (const auto& [name, bytes] : before) {
        if (!now.contains(name)) changes.removed.push_back(name);
    }
    return changes;
}

FileBytes MergeWrites(const std::optional<FileBytes>& before, const FileBytes& mine,
                      const std::optional<FileBytes>& stored) {
    // Offsets can be compared only against a base of the same length; otherwise, or when the
    // stored copy is gone, this tab's file is kept whole.
    if (!before || !stored || before->size() != mine.size()) return mine;
    FileBytes merged = *stored;
    if (merged.size() < mine.size())
        merged.insert(merged.end(), mine.begin() + merged.size(), mine.end());
    // With before {0, 0, 0, 0}, mine {0, 7, 0, 3} and stored {4, 4}, the fill above gives {4, 4,
    // 0, 3} and this loop {4, 7, 0, 3}.
    for (size_t at = 0; at < mine.size(); ++at) {
        if (mine[at] != (*before)[at]) merged[at] = mine[at];
    }
    return merged;
}

std::vector<std::string> FilesToSeed(std::span<const std::string> defaults,
                                     std::span<const std::string> present) {
    std::vector<std::string> missing;
    for (const std::string& name : defaults) {
        const bool found =
            std::any_of(present.begin(), present.end(),
                        [&name](const std::string& p) { return SameDosName(p, name); });
        if (!found) missing.push_back(name);
    }
    return missing;
}

}  // namespace pc::web
