// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/folder_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace pc::web {

// Lists a folder and reads or writes its files whole; a folder that cannot be opened gives an
// empty list, just as one with no files does.
std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) return names;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(directory);
    return names;
}

FolderFiles ReadFolderFiles(const std::string& folder) {
    FolderFiles files;
    for (const std::string& name : FolderNames(folder)) {
        const std::string path = folder + "/" + name;
        struct stat status {};
        // Subfolders are left out, and so are names that have vanished since the listing.
        if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (auto bytes = ReadWholeFile(path)) files[name] = std::move(*bytes);
    }
    return files;
}

std::optional<FileBytes> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // Nothing means that the file could not be opened; an empty file gives an empty vector.
    if (!file) return std::nullopt;
    return FileBytes(std::istreambuf_iterator<char>(file), {});
}

bool WriteWholeFile(const std::string& path, const FileBytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // The stream buffers, so a failed write may show only at the flush; a failed open is still
    // remembered here and gives false too.
    return static_cast<bool>(file.flush());
}

}  // namespace pc::web
