// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Signals whose default action ends the process: the terminal is restored
// first, and the process then ends as the signal would have ended it.

namespace pc::terminal {

// Catches every such signal that is not ignored already (a signal the parent
// had ignored stays ignored). `restore` runs inside the handler, so it must do
// only async-signal-safe work.
void CatchEndingSignals(void (*restore)());

// Raises `signal` with its default action, unblocked; async-signal-safe.
// Returns where that action lets the process go on (a stop, once continued).
void RaiseWithDefaultAction(int signal);

// Ends the process as `signal` does by default, whatever its handling was.
[[noreturn]] void EndAsSignalWould(int signal);

}  // namespace pc::terminal
