// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's options file on disk: read at start, written when the window
// closes. A damaged file is ignored with one line on standard error, never a
// failed start, and is left as it is for the player to mend.
#include <optional>
#include <string>
#include <string_view>

#include "platform/window/window_options.h"

namespace pc::window {

struct OptionsFile {
    std::optional<std::string> path;
    RememberedWindow remembered;
    bool damaged = false;
};

OptionsFile ReadOptionsFile(std::string_view name);
// Written whole into a new file that then takes the old one's place.
void WriteOptionsFile(const OptionsFile& file, std::string_view name,
                      const RememberedWindow& remembered);

}  // namespace pc::window
