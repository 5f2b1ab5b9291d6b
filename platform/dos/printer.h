// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The standard printer device behind DOS handle 4 and the printer-output
// function: the host's print spooler `lp`, started on first use and fed
// through a pipe for the rest of the job.
#include <cstdint>

namespace pc {

// Sends `count` bytes to the printer; false when the spooler cannot be
// started or stops taking data (the DOS call then fails).
bool PrinterWrite(const void* data, uint16_t count);

}  // namespace pc
