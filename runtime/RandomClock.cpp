// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/RandomClock.h"

#include "runtime/Seams.h"

#include <QElapsedTimer>
#include <QTime>
#include <chrono>
#include <random>

namespace {
// Random numbers and times come from a hook in Seams() where one is set, else from this shared
// engine, which repeats its sequence each run until seeded, or the system's clocks.
std::mt19937 engine;
} // namespace

namespace runtime {

void Randomize() {
    if (Seams().Random) return;
    engine.seed(
        std::uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void RandSeed(std::uint32_t seed) { engine.seed(seed); }

int Random(int range) {
    if (range <= 0) return 0;
    if (Seams().Random) return Seams().Random(range);
    // Both bounds are inclusive: a range of 6 gives 0 to 5.
    return std::uniform_int_distribution<int>(0, range - 1)(engine);
}

double Time() {
    if (Seams().Clock) return Seams().Clock();
    // A fraction of the day, below 1: noon is 43200000 / 86400000 = 0.5.
    return QTime::currentTime().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime Now() { return Seams().Now ? Seams().Now() : QDateTime::currentDateTime(); }

std::int64_t Ticks() {
    if (Seams().Ticks) return Seams().Ticks();
    // Started by the first call that gets here, so milliseconds count from then.
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

} // namespace runtime
