// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/frame_record.h"

namespace pc::window {

// Frames are not recorded here: opening yields nothing and frames are dropped.
std::optional<std::string> OpenFrameRecord() { return std::nullopt; }
void RecordFrame(const ShownFrame&) {}

}  // namespace pc::window
