#pragma once
// The icon files of one program, in the layout of an icon theme:
// DIR/<size>x<size>/apps/NAME.png for each size.
#include <filesystem>
#include <span>
#include <string>

#include "packaging/icons/icon_screens.h"
#include "platform/pixels/psf_font.h"

namespace icons {

// Throws std::runtime_error when a file cannot be written.
void WriteIcons(const IconScreen& screen, const pc::pixels::Font& font,
                const std::filesystem::path& dir, const std::string& name,
                std::span<const int> sizes);

std::filesystem::path IconPath(const std::filesystem::path& dir, const std::string& name, int size);

}  // namespace icons
