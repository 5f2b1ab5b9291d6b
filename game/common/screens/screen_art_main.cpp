// SPDX-License-Identifier: GPL-2.0-or-later
// Build step: turns the screen art sources into the C++ definitions of the
// stored screens.  Usage: screen_art OUTPUT.cpp Name=source.art ...
// A malformed source stops the build with "file:line: message".
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/common/screens/screen_art.h"

// Reads and parses every source before it opens the output, so a bad argument or a malformed
// source leaves an existing output file untouched. The parsed images are collected in argument
// order and written in one go by ImageDefinitions. Wrong arguments end with status 2, and a file
// or parse error with 1.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp Name=source.art ...\n", argv[0]);
        return 2;
    }
    std::vector<std::pair<std::string, kalmo::screen_art::Image>> images;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        // Splits at the first equals sign, so a path may contain further ones. An empty name is
        // refused because it would become the name of the constant.
        const size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0) {
            std::fprintf(stderr, "screen_art: expected Name=source.art, got \"%s\"\n",
                         argument.c_str());
            return 2;
        }
        const std::string name = argument.substr(0, equals);
        const std::string path = argument.substr(equals + 1);
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
            return 1;
        }
        std::ostringstream source;
        source << file.rdbuf();
        const kalmo::screen_art::ParseResult parsed =
            kalmo::screen_art::ParseScreenArt(source.str());
        if (!parsed.ok) {
            std::fprintf(stderr, "%s:%d: error: %s\n", path.c_str(), parsed.errorLine,
                         parsed.error.c_str());
            return 1;
        }
        images.emplace_back(name, parsed.image);
    }
    std::ofstream output(argv[1], std::ios::binary | std::ios::trunc);
    output << kalmo::screen_art::ImageDefinitions(images);
    // Closing flushes the buffer, so a late write error shows in the stream state tested next.
    output.close();
    if (!output) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
        // Removes a partial file, which a later build could otherwise take for a finished one.
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
