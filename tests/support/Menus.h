// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a player reads in a menu or on the menu bar.

#include <QAction>
#include <QList>
#include <QStringList>

// The captions of a menu's actions in their order, "-" for a separator; an item of the bar
// that shows nothing reads "".
inline QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions)
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}
