// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/ports.h"

namespace pc {
namespace {

// Mode 7 as the BIOS sets it: high resolution, video enabled, blinking on.
constexpr uint8_t kMonoModeDefault = 0x29;
uint8_t monoModeControl = kMonoModeDefault;

}  // namespace

uint8_t PortIn(uint16_t port) { return port == kMonoModeControlPort ? monoModeControl : 0xFF; }

void PortOut(uint16_t port, uint8_t value) {
    if (port == kMonoModeControlPort) monoModeControl = value;
}

void ResetPorts() { monoModeControl = kMonoModeDefault; }

}  // namespace pc
