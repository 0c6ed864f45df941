// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A timer with an interval and an enabled flag, delivered through the event loop.
// Switching it on when it is on already changes nothing; changing the interval of a
// running timer starts its period again. A test may Trigger it: the handler runs at once,
// exactly as if the period had passed.

#include <QObject>
#include <QTimer>
#include <functional>

class TTimer : public QObject {
public:
    TTimer(QObject* owner, int interval);

    int Interval() const { return interval_; }
    void SetInterval(int interval);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Runs the handler as the timer would, if it is switched on; tells whether it ran.
    bool Trigger();

    std::function<void()> OnTimer;
    // Runs whenever the timer is switched on or off; not when it is told what it is already.
    std::function<void(bool on)> OnSwitch;

private:
    void Fire();

    QTimer timer_;
    int interval_;
    bool enabled_ = false;
};
