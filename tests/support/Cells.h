// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cells of the rules as Qt Test data, and how one reads in a failed comparison.

#include "rules/Rules.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(Cell)

inline char* toString(const Cell& cell) {
    return QTest::toString(QStringLiteral("%1,%2").arg(cell.Row).arg(cell.Col));
}
