// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the player chose for the window: the command-line options of both
// window programs, and the window's own choices (full screen, size, aspect)
// that it remembers between runs in one small file of lines `key=value`
// under $XDG_CONFIG_HOME. Knows no window library.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "platform/pixels/picture_layout.h"

namespace pc::window {

// The layout each of the first pads plays (1-based; see pad_keys.h), where
// the player chose one.
constexpr size_t kChosenPads = 4;
using ChosenPads = std::array<std::optional<int>, kChosenPads>;

// What the window remembers; the pads' layouts it only reads.
struct RememberedWindow {
    bool fullScreen = false;
    std::optional<pixels::PictureSize> size;  // in a window, not full screen
    pixels::Aspect aspect = pixels::Aspect::FourThree;
    ChosenPads pads{};
    bool operator==(const RememberedWindow&) const = default;
};

// What the command line says; what it leaves open the file decides.
struct WindowChoices {
    std::optional<bool> fullScreen;
    std::optional<int> scale;
    std::optional<pixels::Aspect> aspect;
    bool monochrome = false;
    std::optional<std::string> font;
};

constexpr int kLargestScale = 16;

// --fullscreen, --window, --scale N, --aspect 4:3|square, --mono, --font FILE.
std::vector<FrontEndOption> WindowCommandLineOptions(WindowChoices& choices);

// The file's path for the program `name` ("kalmo"): under $XDG_CONFIG_HOME
// when that is an absolute path, else under ~/.config; nothing without either.
std::optional<std::string> OptionsFilePath(std::string_view name, const char* xdgConfigHome,
                                           const char* home);

std::string EncodeOptionsFile(std::string_view name, const RememberedWindow& remembered);
// Nothing when `text` is damaged; `whyNot` then says where.
std::optional<RememberedWindow> DecodeOptionsFile(std::string_view text, std::string& whyNot);

}  // namespace pc::window
