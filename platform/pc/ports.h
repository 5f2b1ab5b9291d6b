// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one I/O port the programs touch: the monochrome adapter's mode control
// register at 3B8h (bit 5 enables blinking). Other ports read as FFh and
// ignore writes, like an empty bus.
#include <cstdint>

namespace pc {

constexpr uint16_t kMonoModeControlPort = 0x3B8;
// Bit 5 of the mode control, in the port and in the BIOS data area's copy.
constexpr uint8_t kBlinkEnableBit = 0x20;

uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);
void ResetPorts();

}  // namespace pc
