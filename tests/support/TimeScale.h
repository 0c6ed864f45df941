// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one factor that stretches every deadline of the tests on a slow or busy machine:
// PESTRYSHKI_TEST_TIME_SCALE, a whole number, 1 unless set; the end-to-end scripts read it
// too. A deadline bounds how long a wait for an event may last; a test that passes waits
// only until the event comes.

#include <QtGlobal>

inline int TimeScale() {
    static const int scale = qMax(1, qEnvironmentVariableIntValue("PESTRYSHKI_TEST_TIME_SCALE"));
    return scale;
}

// A deadline of MS milliseconds, stretched by the time scale.
inline int Scaled(int ms) { return ms * TimeScale(); }

// Qt Test's own deadline for a wait, 5 s, stretched by the time scale.
inline int DefaultWaitMs() { return Scaled(5000); }
