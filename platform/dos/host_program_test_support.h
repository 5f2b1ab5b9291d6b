// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// For tests of the services that start host programs: stand-in programs
// written as shell scripts, and PATH pointing at them for a while.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace pc::testing {

inline void WriteScript(const std::filesystem::path& file, const std::string& body) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

// PATH holds only `dir` (and /bin and /usr/bin for the scripts' own tools)
// until the end of the scope.
class ScopedPath {
public:
    explicit ScopedPath(const std::filesystem::path& dir) {
        const char* old = std::getenv("PATH");
        hadPath_ = old != nullptr;
        if (hadPath_) saved_ = old;
        setenv("PATH", (dir.string() + ":/usr/bin:/bin").c_str(), 1);
    }
    ~ScopedPath() {
        if (hadPath_) {
            setenv("PATH", saved_.c_str(), 1);
        } else {
            unsetenv("PATH");
        }
    }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    bool hadPath_ = false;
    std::string saved_;
};

}  // namespace pc::testing
