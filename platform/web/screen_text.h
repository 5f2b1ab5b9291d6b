// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The characters of the shown screen as text, for the page's copy that screen
// readers read: a line a row, blanks at the ends of rows left out.
#include <string>

#include "platform/pc/display.h"

namespace pc::web {

std::string ScreenText(const Display& display);

}  // namespace pc::web
