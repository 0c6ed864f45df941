// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a player reads in a menu or on the menu bar.

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>

// The captions of a menu's actions in their order, "-" for a separator; an item of the bar
// that shows nothing reads "".
inline QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions)
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

// A click on an item of the bar, where it is drawn, as a player opens its menu.
inline void ClickOnTheBar(QMenuBar* bar, QAction* item) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
}

// A click on an item of an open menu, where it is drawn.
inline void ClickInTheMenu(QMenu* menu, QAction* item) {
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}
