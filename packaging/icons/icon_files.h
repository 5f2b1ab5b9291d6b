// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The icon files of one program, in the layout of an icon theme:
// DIR/<size>x<size>/apps/NAME.png for each size.
#include <filesystem>
#include <span>
#include <string>

#include "packaging/icons/icon_image.h"
#include "packaging/icons/icon_screens.h"
#include "platform/pixels/psf_font.h"

namespace icons {

// The icon of `screen` at `size`; throws when it is larger than the square.
IconImage IconOf(const IconScreen& screen, const pc::pixels::Font& font, int size);

// Throws when a file cannot be written or a size is larger than the square.
void WriteIcons(const IconScreen& screen, const pc::pixels::Font& font,
                const std::filesystem::path& dir, const std::string& name,
                std::span<const int> sizes);

}  // namespace icons
