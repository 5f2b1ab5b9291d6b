// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the window does with each frame it presents besides showing it. The
// programs that are installed do nothing with it; the builds that the tests
// run write it to the file PC_WINDOW_DUMP names, so that they can read the
// screen and compare screenshots. The executable picks one at link time
// (pc_window or pc_window_recording), so no installed program has the hook
// (nor the tests' virtual pads, test_pads.h).
#include <optional>
#include <string>

#include "platform/window/shown_frame.h"

namespace pc::window {

// At start, before the window opens; the reason it cannot record, if any.
std::optional<std::string> OpenFrameRecord();
void RecordFrame(const ShownFrame& frame);

}  // namespace pc::window
