// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The document as text records, one per line with CR LF: to the printer
// (key D) and to the file named by the document (key T).
#include "catview/expand_line.h"

namespace catview {

// Every line as stored (runs expanded), then one form feed; a failed write
// beeps and stops at once, and a job the spooler refuses beeps at its end.
void PrintDocument();

// Creates outputName and writes every line in `mode` (plain, or raw for
// Alt+T); a failure beeps and keeps what was written.
void WriteDocument(ExpandMode mode);

}  // namespace catview
