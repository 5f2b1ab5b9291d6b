// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace kalmo {

// The program's pseudo-random generator.

// Seeds the generator from the clock.
void Randomize();
// A uniformly drawn number 0..range-1.
int Random(int range);

}  // namespace kalmo
