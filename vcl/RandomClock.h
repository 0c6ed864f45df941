// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The random generator and the time of day. Both can be replaced, so that a test decides
// every draw and every instant.

#include <cstdint>
#include <functional>

namespace vcl {

// Seeds the generator from the clock (not when a test has replaced the generator).
void Randomize();
// A whole number drawn uniformly from 0 to range - 1; 0 when range is not positive.
int Random(int range);
// Replaces the generator; an empty function brings the built-in one back.
void SetRandomSource(std::function<int(int range)> source);
// The generator in place of the built-in one; empty when there is none.
const std::function<int(int range)>& ReplacedRandom();
// Seeds the built-in generator with a fixed value.
void RandSeed(std::uint32_t seed);

// The local time of day as a fraction of a day, 0 <= t < 1, to the millisecond.
double Time();
// Replaces the clock; an empty function brings the system clock back.
void SetClock(std::function<double()> clock);
// The clock in place of the system clock; empty when there is none.
const std::function<double()>& ReplacedClock();

} // namespace vcl
