// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Actions: shared work that code executes by name. No control is bound to one.

#include <QObject>
#include <QString>
#include <functional>

class TAction : public QObject {
public:
    TAction(QObject* owner, const QString& name) : QObject(owner) { setObjectName(name); }
    void Execute() {
        if (OnExecute) OnExecute();
    }
    std::function<void()> OnExecute;
};
