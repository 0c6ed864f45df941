// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/RandomClock.h"

#include <QTime>
#include <chrono>
#include <random>

namespace {
// Draws random numbers and tells the time of day from state shared by the whole file: one
// generator and two optional replacements, each asked before the built-in source. The generator
// begins with a fixed default seed, so its draws repeat from run to run until it is seeded.
std::mt19937 engine;
std::function<int(int)> randomSource;
std::function<double()> clockSource;
} // namespace

namespace vcl {

void Randomize() {
    if (randomSource) return;
    engine.seed(
        std::uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void RandSeed(std::uint32_t seed) { engine.seed(seed); }

int Random(int range) {
    // Tested first, so a replacement never receives a range below 1.
    if (range <= 0) return 0;
    if (randomSource) return randomSource(range);
    return std::uniform_int_distribution<int>(0, range - 1)(engine);
}

void SetRandomSource(std::function<int(int)> source) { randomSource = std::move(source); }

const std::function<int(int)>& ReplacedRandom() { return randomSource; }

double Time() {
    if (clockSource) return clockSource();
    // A day has 86400000 milliseconds, so noon, 43200000, gives 0.5.
    return QTime::currentTime().msecsSinceStartOfDay() / 86400000.0;
}

void SetClock(std::function<double()> clock) { clockSource = std::move(clock); }

const std::function<double()>& ReplacedClock() { return clockSource; }

} // namespace vcl
