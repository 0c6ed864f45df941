// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the code under test writes to standard error while a test listens.

#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <unistd.h>

// Listens from its making until Lines() is asked for.
class StandardError {
public:
    StandardError() {
        QVERIFY(file_.open());
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardError() { Restore(); }
    QStringList Lines() {
        Restore();
        file_.seek(0);
        return QString::fromUtf8(file_.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};
