// SPDX-License-Identifier: GPL-2.0-or-later
// make_icons: the icons of a window program, drawn from its own screen in the
// font the window shows.
//   make_icons kalmo|catview FONT DIR NAME SIZE...
// writes DIR/<SIZE>x<SIZE>/apps/NAME.png for each SIZE, from 1 up to the side of
// the square of the screen that the icon shows.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "packaging/icons/icon_files.h"
#include "packaging/icons/icon_screens.h"

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: make_icons kalmo|catview FONT DIR NAME SIZE...\n");
        return 2;
    }
    const std::string program = argv[1];
    if (program != "kalmo" && program != "catview") {
        std::fprintf(stderr, "make_icons: no screen of %s\n", argv[1]);
        return 2;
    }
    std::string whyNot;
    const auto font = pc::pixels::LoadPsfFont(argv[2], whyNot);
    if (!font) {
        std::fprintf(stderr, "make_icons: %s: %s\n", argv[2], whyNot.c_str());
        return 1;
    }
    try {
        std::vector<int> sizes;
        for (int i = 5; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
        const icons::IconScreen screen =
            program == "kalmo" ? icons::KalmoIconScreen() : icons::CatviewIconScreen();
        icons::WriteIcons(screen, *font, argv[3], argv[4], sizes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
