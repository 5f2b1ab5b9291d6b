// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/font_search.h"

#include <algorithm>
#include <filesystem>

namespace pc::window {
namespace {

// Debian's console-data, then kbd's folders as Arch, Fedora and SUSE lay them out.
constexpr std::string_view kFolders[] = {
    "/usr/share/consolefonts",
    "/usr/share/kbd/consolefonts",
    "/usr/lib/kbd/consolefonts",
    "/lib/kbd/consolefonts",
};
constexpr std::string_view kNames[] = {"default8x16.psf.gz", "default8x16.psfu.gz"};

}  // namespace

std::vector<std::string> FontCandidates(const std::optional<std::string>& named,
                                        std::string_view builtIn) {
    // A named font ends the list here, so a bad name is reported rather than covered by another
    // font.
    if (named) return {*named};
    std::vector<std::string> candidates{std::string(builtIn)};
    std::vector<std::string_view> names(std::begin(kNames), std::end(kNames));
    const std::string builtInName = std::filesystem::path(builtIn).filename().string();
    // The built-in font's own file name goes first in each folder. `names` holds views, so
    // builtInName must outlive the loops.
    if (!builtInName.empty()) names.insert(names.begin(), builtInName);
    for (const std::string_view folder : kFolders) {
        for (const std::string_view name : names) {
            const std::string path = std::string(folder) + "/" + std::string(name);
            // The built-in path, or its file name, may match a usual one; each path is listed
            // once, at its first place.
            if (std::find(candidates.begin(), candidates.end(), path) == candidates.end())
                candidates.push_back(path);
        }
    }
    return candidates;
}

// Stops at the first font that loads, so `tried` then holds just the paths refused before it. If
// none loads, `font` is empty and `tried` has them all.
FoundFont FindFont(const std::vector<std::string>& candidates) {
    FoundFont found;
    for (const std::string& path : candidates) {
        std::string whyNot;
        found.font = pixels::LoadPsfFont(path, whyNot);
        if (found.font) return found;
        found.tried.push_back(path + ": " + whyNot);
    }
    return found;
}

}  // namespace pc::window
