// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/stored_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/web/browser.h"
#include "platform/web/folder_files.h"

namespace pc::web {
namespace {

// Where the stored files are read to before they meet the working folder's.
constexpr char kReadFolder[] = "/stored";

// The pointer leads into `files`, so it must not outlive the map or the entry.
const FileBytes* Find(const FolderFiles& files, const std::string& name) {
    const auto found = files.find(name);
    return found == files.end() ? nullptr : &found->second;
}

// An absent file stays distinct from an empty one: nullopt against a value of no bytes.
std::optional<FileBytes> Maybe(const FileBytes* bytes) {
    return bytes == nullptr ? std::nullopt : std::optional<FileBytes>(*bytes);
}

// The spelling under which `files` hold the DOS name, or empty.
std::string NameFor(const FolderFiles& files, std::string_view dosName) {
    for (const auto& [name, bytes] : files) {
        if (SameDosName(name, dosName)) return name;
    }
    return {};
}

}  // namespace

// The order counts: stored files come in before the defaults, so that a default fills only a name
// still free.
void StoredFolder::Open(const std::string& folder, const std::string& defaults) {
    folder_ = "/" + folder;
    // The result is not looked at, as the folder may exist already; chdir tells whether it can be
    // used. Relative names below rely on that chdir.
    mkdir(folder_.c_str(), 0777);
    if (chdir(folder_.c_str()) != 0) std::perror(folder_.c_str());
    available_ = browser::OpenStorage(folder_);
    if (const auto stored = available_ ? ReadStored() : std::nullopt) {
        for (const auto& [name, bytes] : *stored) WriteWholeFile(name, bytes);
        // Set before the defaults are seeded, so that the WriteBack at the end sees the seeded
        // files as changes and stores them.
        known_ = *stored;
    } else {
        available_ = false;
        NotKept();
    }
    // The page's own files for what the folder lacks (a player's own kalmo.dat is kept).
    const std::vector<std::string> names = FolderNames(defaults);
    for (const std::string& name : FilesToSeed(names, FolderNames("."))) {
        if (const auto bytes = ReadWholeFile(defaults + "/" + name)) WriteWholeFile(name, *bytes);
    }
    WriteBack();
}

// Works out this tab's changes against known_, then merges them under the lock with what the
// storage holds now. Without the lock or a readable storage nothing is written and known_ stays,
// so the next call finds the same changes again.
void StoredFolder::WriteBack() {
    if (!available_) return;
    const FolderFiles now = ReadFolderFiles(".");
    const FolderChanges changes = ChangesSince(known_, now);
    if (changes.empty()) return;
    const bool locked = TakeLock();
    // What this tab changed goes onto the files as the other tabs left them.
    const auto stored = locked ? ReadStored() : std::nullopt;
    bool kept = stored.has_value();
    if (kept) {
        for (const std::string& name : changes.written) {
            // The three sides are the file as last known here, as it is in the folder, and as
            // stored now; the first and last may be absent.
            const FileBytes merged =
                MergeWrites(Maybe(Find(known_, name)), now.at(name), Maybe(Find(*stored, name)));
            if (merged != now.at(name)) WriteWholeFile(name, merged);
            // Store stands left of && so that one failed file does not keep the later ones from
            // being stored.
            kept = Store(name, merged) && kept;
        }
        for (const std::string& name : changes.removed) {
            const bool removed = browser::RemoveStoredFile(folder_ + "/" + name);
            // A file that could not be removed stays in known_, so the next write-back counts it
            // as removed again.
            if (removed) known_.erase(name);
            kept = removed && kept;
        }
    }
    if (locked) ReleaseLock();
    if (!kept) NotKept();
}

void StoredFolder::Refresh(std::string_view dosName) {
    if (!available_) return;
    const FolderFiles now = ReadFolderFiles(".");
    const std::string name = NameFor(now, dosName);
    // A file that known_ lacks compares as nullopt and so counts as changed: a new file not yet
    // stored is left alone. A name the folder lacks goes on to the storage.
    if (!name.empty() && Maybe(Find(known_, name)) != now.at(name)) return;
    if (const auto stored = ReadStored()) TakeStored(*stored, dosName);
}

// The lock taken here is held until EndUpdate. A failed attempt is noted as false, which makes
// EndUpdate refuse what was written.
void StoredFolder::BeginUpdate(std::string_view dosName) {
    const bool locked = available_ && TakeLock();
    updates_[std::string(dosName)] = locked;
    if (!locked) return;
    // The file as the last tab to update it left it.
    if (const auto stored = ReadStored()) TakeStored(*stored, dosName);
}

bool StoredFolder::EndUpdate(std::string_view dosName, bool written) {
    const auto update = updates_.find(dosName);
    const bool locked = update != updates_.end() && update->second;
    if (update != updates_.end()) updates_.erase(update);
    // An update that wrote nothing has nothing to lose and counts as kept, even without the lock.
    bool kept = !written;
    if (written && locked) {
        const FolderFiles now = ReadFolderFiles(".");
        const std::string name = NameFor(now, dosName);
        // No merge is needed: the lock has been held since BeginUpdate read the stored file.
        kept = !name.empty() && Store(name, now.at(name));
    }
    // A save that fails leaves the file as it was, here as on a disk.
    if (!kept) RestoreKnown(dosName);
    // Released only after Store, so that the next tab to get the lock reads the new bytes.
    if (locked) ReleaseLock();
    if (!kept) NotKept();
    return kept;
}

bool StoredFolder::TakeLock() {
    // Holds are counted, so a WriteBack during an update, or a second update, shares the one
    // browser lock; only the last release gives it back.
    if (lockHolds_ == 0 && !browser::TakeSharedLock("files of " + folder_)) return false;
    ++lockHolds_;
    return true;
}

void StoredFolder::ReleaseLock() {
    if (lockHolds_ > 0 && --lockHolds_ == 0) browser::ReleaseSharedLock("files of " + folder_);
}

std::optional<FolderFiles> StoredFolder::ReadStored() const {
    if (!browser::ReadStoredFiles(folder_, kReadFolder)) return std::nullopt;
    return ReadFolderFiles(kReadFolder);
}

void StoredFolder::TakeStored(const FolderFiles& stored, std::string_view dosName) {
    if (const std::string name = NameFor(stored, dosName); !name.empty()) {
        WriteWholeFile(name, stored.at(name));
        known_[name] = stored.at(name);
    } else if (const std::string gone = NameFor(known_, dosName); !gone.empty()) {
        unlink(gone.c_str());  // another tab removed it
        known_.erase(gone);
    }
}

void StoredFolder::RestoreKnown(std::string_view dosName) {
    if (const std::string name = NameFor(known_, dosName); !name.empty()) {
        WriteWholeFile(name, known_.at(name));
    } else if (const std::string made = NameFor(ReadFolderFiles("."), dosName); !made.empty()) {
        unlink(made.c_str());
    }
}

bool StoredFolder::Store(const std::string& name, const FileBytes& bytes) {
    // known_ changes only once the storage has accepted the file; otherwise an unsaved change
    // would pass for a stored one.
    if (!browser::StoreFile(folder_ + "/" + name)) return false;
    known_[name] = bytes;
    return true;
}

void StoredFolder::NotKept() {
    if (noticeShown_) return;
    noticeShown_ = true;
    browser::ShowStorageNotice();
}

}  // namespace pc::web
