// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whole files and folders of the page's own file system, as the browser
// front end reads and writes them.
#include <optional>
#include <string>
#include <vector>

#include "platform/web/file_sync.h"

namespace pc::web {

// The names in `folder`, without "." and "..".
std::vector<std::string> FolderNames(const std::string& folder);
// The regular files in `folder` with their bytes.
FolderFiles ReadFolderFiles(const std::string& folder);
std::optional<FileBytes> ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, const FileBytes& bytes);

}  // namespace pc::web
