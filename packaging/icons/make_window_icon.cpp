// SPDX-License-Identifier: GPL-2.0-or-later
// make_window_icon: a window program's icon as C++ source, so that the window
// shows the icon its desktop entry shows.
//   make_window_icon kalmo|catview FONT SIZE OUT.cpp
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "packaging/icons/icon_files.h"
#include "packaging/icons/icon_screens.h"

// Runs the chosen program's screen, renders its icon at one size and writes the pixels out as a
// C++ source file defining WindowIcon(). Bad usage ends with 2, and a font, size, rendering or
// writing failure ends with 1 and a message.
int main(int argc, char** argv) {
    // With a wrong argument count the name matches neither program, so the one check below covers
    // both mistakes and argv is not read past its end.
    const std::string program = argc == 5 ? argv[1] : "";
    if (program != "kalmo" && program != "catview") {
        std::fprintf(stderr, "usage: make_window_icon kalmo|catview FONT SIZE OUT.cpp\n");
        return 2;
    }
    std::string whyNot;
    const auto font = pc::pixels::LoadPsfFont(argv[2], whyNot);
    if (!font) {
        std::fprintf(stderr, "make_window_icon: %s: %s\n", argv[2], whyNot.c_str());
        return 1;
    }
    try {
        const icons::IconScreen screen =
            program == "kalmo" ? icons::KalmoIconScreen() : icons::CatviewIconScreen();
        const icons::IconImage icon = icons::IconOf(screen, *font, std::stoi(argv[3]));
        std::string source =
            "// Made by make_window_icon from the program's screen.\n"
            "#include \"platform/window/window_icon.h\"\n\n"
            "namespace pc::window {\nnamespace {\n\nconstexpr uint32_t kPixels[] = {";
        for (size_t i = 0; i < icon.pixels.size(); ++i) {
            // The longest entry is a line break, four spaces, ten characters of number and a
            // comma: 16 characters and the terminating null.
            char hex[24];
            std::snprintf(hex, sizeof hex, "%s0x%08X,", i % 8 == 0 ? "\n    " : " ",
                          static_cast<unsigned>(icon.pixels[i]));
            source += hex;
        }
        source += "\n};\n\n}  // namespace\n\nWindowIconImage WindowIcon() { return {" +
                  std::to_string(icon.size) + ", kPixels}; }\n\n}  // namespace pc::window\n";
        std::ofstream out(argv[4], std::ios::binary);
        // Flushing here brings out errors of data still in the buffer, which the destructor would
        // swallow.
        if (!(out << source).flush())
            throw std::runtime_error(std::string("cannot write ") + argv[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_window_icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
