// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/common/stored_screens.h"

#include "support/text.h"
#include "toolkit/video.h"

namespace kalmo {

void ShowScreen(const ScreenImage& image) {
    // One move, so a backdrop appears complete without visible drawing.
    MoveBytes(image.data(), CellAddress(1, 1), static_cast<uint16_t>(image.size()));
}

}  // namespace kalmo
