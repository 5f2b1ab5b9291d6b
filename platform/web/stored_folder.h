// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A page's working folder, kept in the browser's storage that every tab of
// the page shares, as one folder on a disk that several programs share: a
// tab writes back only the bytes it changed, onto the files as they are
// stored, and a locked update reads its file as stored and keeps it before
// another tab's update may begin. Where the storage is missing or refuses,
// the program plays on with the files it has in memory, every save that
// cannot be kept fails, and the page says so once.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/web/file_sync.h"

namespace pc::web {

class StoredFolder {
public:
    // Makes `folder` (a name under the root) the working folder, with the
    // stored files in it and the files of `defaults` that it lacks.
    void Open(const std::string& folder, const std::string& defaults);
    // What the program changed since the last write-back goes to the storage.
    void WriteBack();
    // A file that is opened is read as stored, unless this tab has changes
    // to it that the storage has not kept (FrontEnd::FileOpens).
    void Refresh(std::string_view dosName);
    // A locked update of a file (FrontEnd::FileUpdateBegins and Ends).
    void BeginUpdate(std::string_view dosName);
    bool EndUpdate(std::string_view dosName, bool written);

private:
    bool TakeLock();
    void ReleaseLock();
    std::optional<FolderFiles> ReadStored() const;
    // Makes the folder's file `dosName` what `stored` hold of it.
    void TakeStored(const FolderFiles& stored, std::string_view dosName);
    // Makes the folder's file `dosName` what the storage held when this tab
    // last read or wrote it, or removes it where that held none.
    void RestoreKnown(std::string_view dosName);
    bool Store(const std::string& name, const FileBytes& bytes);
    void NotKept();

    std::string folder_;
    bool available_ = false;
    // The files as the storage held them when this tab last read or wrote them.
    FolderFiles known_;
    int lockHolds_ = 0;
    // The updates under way, and whether each has the lock.
    std::map<std::string, bool, std::less<>> updates_;
    bool noticeShown_ = false;
};

}  // namespace pc::web
