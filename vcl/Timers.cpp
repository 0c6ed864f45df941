// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/Timers.h"

#include "vcl/Forms.h"

TTimer::TTimer(QObject* owner, int interval) : QObject(owner), interval_(interval) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Fire(); });
}

void TTimer::SetInterval(int interval) {
    interval_ = interval;
    // A stopped timer only keeps the new interval, for the next SetEnabled(true) to start with.
    if (enabled_) timer_.start(interval_);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled_)
        timer_.start(interval_);
    else
        timer_.stop();
    // Told last, so that the handler already finds the flag and the timer switched.
    if (OnSwitch) OnSwitch(enabled_);
}

bool TTimer::Trigger() {
    if (!enabled_) return false;
    // The running period is not restarted: unless the handler changes it, the next timeout comes
    // when it was due.
    Fire();
    return true;
}

void TTimer::Fire() {
    if (OnTimer) vcl::Guarded(OnTimer);
}
