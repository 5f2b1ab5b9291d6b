// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/random.h"

#include <random>

#include "platform/pc/bios_timer.h"

namespace kalmo {

namespace {
// Every Random call draws from this one shared engine, which repeats the same sequence until
// Randomize seeds it.
std::mt19937 generator;
}  // namespace

void Randomize() { generator.seed(pc::ReadTickCount()); }

int Random(int range) { return std::uniform_int_distribution<int>(0, range - 1)(generator); }

}  // namespace kalmo
