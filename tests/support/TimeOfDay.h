// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Times of day as the tests write them, and time texts as they compare them.

#include <QChar>
#include <QString>
#include <QtGlobal>

// Hours, minutes, seconds and milliseconds as milliseconds of the day.
constexpr qint64 Ms(int h, int m, int s, int ms = 0) {
    return ((qint64(h) * 60 + m) * 60 + s) * 1000 + ms;
}

// The AM/PM marker of a 12-hour text may be joined by a plain or a narrow no-break space,
// depending on the locale data of the Qt in use.
inline QString PlainSpaces(QString text) {
    text.replace(QChar(0x202F), QLatin1Char(' '));
    text.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    return text;
}
