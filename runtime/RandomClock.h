// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The random generator and the clock. A test decides every draw and every instant through
// the seams (runtime/Seams.h).

#include <QDateTime>
#include <cstdint>

namespace runtime {

// Seeds the generator from the clock (not when a test has replaced the generator).
void Randomize();
// A whole number drawn uniformly from 0 to range - 1; 0 when range is not positive.
int Random(int range);
// Seeds the built-in generator with a fixed value.
void RandSeed(std::uint32_t seed);

// The local time of day as a fraction of a day, 0 <= t < 1, to the millisecond.
double Time();
// The local date and time.
QDateTime Now();
// Milliseconds on a clock that only goes forward, whatever the time of day does (set back,
// summer time): for how long something took.
std::int64_t Ticks();

} // namespace runtime
