// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstdlib>

#include "platform/dos/dos.h"
#include "platform/pc/bios_keyboard.h"
#include "platform/pc/machine.h"

namespace pc {
namespace {
CriticalErrorHandler criticalErrorHandler = nullptr;
}  // namespace

HostDate DosGetDate() { return ActiveFrontEnd().Today(); }

// Pumping first moves keys that have arrived into the BIOS buffer, dropping then discards those it
// had no room for, and the buffer itself is emptied last, so that keys from either place are gone
// on return.
void DosFlushKeyboardAndCheck() {
    ActiveFrontEnd().PumpInput();
    ActiveFrontEnd().DropHeldKeys();
    BiosClearKeyBuffer();
}

void DosExit(uint8_t returnCode) {
    ActiveFrontEnd().Exit(returnCode);
    std::exit(returnCode);  // a front end's Exit does not come back
}

CriticalErrorHandler DosGetCriticalErrorHandler() { return criticalErrorHandler; }

void DosSetCriticalErrorHandler(CriticalErrorHandler handler) { criticalErrorHandler = handler; }

}  // namespace pc
