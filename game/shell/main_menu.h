// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace kalmo {

// The body of kalmo: start-up, the title wait, the main menu and shutdown.

// Ends the process with exit code 0.
[[noreturn]] void RunMainMenu();

}  // namespace kalmo
