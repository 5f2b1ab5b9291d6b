// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/test_pads.h"

namespace pc::window {

void StartTestPads() {}

}  // namespace pc::window
