// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reads of an open file go through a buffer of its handle: the programs read
// their records a few bytes at a time, and a host read for each would cost
// far more than the bytes. While the buffer holds bytes that the program has
// not read yet, the host position stands after them.
#include <cstddef>
#include <cstdint>

namespace pc {

// Reads as DOS function 3Fh does, from the file behind `handle`
// (`descriptor`); the host's error number comes back in `error`.
// False when the host read failed before any byte came.
bool ReadAhead(uint16_t handle, int descriptor, uint8_t* bytes, uint16_t count, uint16_t& done,
               int& error);

// Drops the bytes buffered for `handle` and tells how many the program had
// not read yet: the host position stands that far ahead of the program's.
// Whatever else moves or writes the file comes after this.
size_t DropReadAhead(uint16_t handle);

// The handle is going away: its buffer goes with it.
void ForgetReadAhead(uint16_t handle);

}  // namespace pc
