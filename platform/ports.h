#pragma once
// The one I/O port the programs touch: the monochrome adapter's mode control
// register at 3B8h (bit 5 enables blinking). Other ports read as FFh and
// ignore writes, like an empty bus.
#include <cstdint>

namespace pc {

uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);
void ResetPorts();

}  // namespace pc
