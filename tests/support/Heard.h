// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is told while a test runs: the lines the window's announcer brings
// up, the objects it is told have the focus, and those told to have a new name. The offscreen
// platform has no accessibility to hand these to; the listener hears them where the game hands them
// on.

#include "support/Hooks.h"
#include "vcl/Accessible.h"

#include <QAccessible>
#include <QStringList>
#include <vector>

class Heard {
public:
    Heard() {
        runtime::Seams().AccessibilityListener = [this](QObject* source, int type) {
            QAccessibleInterface* object = QAccessible::queryAccessibleInterface(source);
            if (!object) return;
            if (type == QAccessible::ObjectShow && object->role() == QAccessible::Notification)
                lines_ << object->text(QAccessible::Name);
            if (type == QAccessible::Focus) focus_.push_back(source);
            if (type == QAccessible::NameChanged) renamed_.push_back(source);
        };
    }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

    // The lines said, in order.
    const QStringList& Lines() const { return lines_; }
    // The objects told to have the focus, in order.
    const std::vector<QObject*>& Focus() const { return focus_; }
    // The objects told to have a new name, in order.
    const std::vector<QObject*>& Renamed() const { return renamed_; }
    // Forgets what was heard so far.
    void Clear() {
        lines_.clear();
        focus_.clear();
        renamed_.clear();
    }

private:
    SavedHooks hooks_; // the listener goes with the Heard
    QStringList lines_;
    std::vector<QObject*> focus_;
    std::vector<QObject*> renamed_;
};
