// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the component layer tells screen readers beyond what Qt tells them of its widgets:
// events handed on to the platform's accessibility, and lines to be spoken.

#include <QAccessible>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QWidget;

namespace vcl {

// Hands an event of an accessible object to the platform's accessibility, as
// QAccessible::updateAccessibility does, and to a test's listener if there is one
// (runtime::Seams().AccessibilityListener): the offscreen platform of the tests has no
// accessibility to hand it to.
void TellAccessibility(QAccessibleEvent& event);

} // namespace vcl

class TAnnouncerLine;

// Lines for a screen reader to speak, drawn nowhere. Each line is a notification that comes
// up in a status bar of the window, which screen readers speak as it comes, and without
// naming its role first when it lies in a status bar. Neither the bar nor its lines are
// widgets or among the children of any accessible object: nothing of them is painted,
// reached by Tab or walked in the tree; screen readers meet them as the source of their
// events only.
//
// A screen reader reads the text of a line when it gets to the event, which may be after
// the next line has come: so each line has an object of its own, reused only eight lines
// later.
class TAnnouncer : public QObject {
public:
    explicit TAnnouncer(QWidget* window);

    void Say(const QString& line);
    // Says the line once the window is active: now, or when it is active again after a
    // dialog, so that what a screen reader tells of the window coming back (its title, the
    // focus) comes first and does not cut the line short. A later line waiting replaces it.
    void SayWhenActive(const QString& line);

    QWidget* Window() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QString waiting_; // the line for SayWhenActive, until the window is active
    std::array<TAnnouncerLine*, 8> lines_{};
    std::size_t next_ = 0;
};
