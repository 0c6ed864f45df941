// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Times of day as the tests write them.

#include <QtGlobal>

// Hours, minutes, seconds and milliseconds as milliseconds of the day.
constexpr qint64 Ms(int h, int m, int s, int ms = 0) {
    return ((qint64(h) * 60 + m) * 60 + s) * 1000 + ms;
}

// Milliseconds of the day as the game's clock gives them: a fraction of the day.
constexpr double OfDay(qint64 ms) { return double(ms) / 86400000.0; }

// How long a clock showing from, then to, ran forward: over midnight too, never a day or more.
constexpr qint64 ForwardMs(qint64 from, qint64 to) {
    return ((to - from) % 86400000 + 86400000) % 86400000;
}
