// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game takes from the player's time and date formats.

#include <QDate>
#include <QLocale>
#include <QString>

namespace runtime {

// The one sign that the locale's long time format writes between its minutes and its
// seconds: ":" in ru_RU and en_US, "." in da_DK. Empty where it writes more than one
// character there, or a letter, a digit or a blank, or has no minutes followed by seconds.
QString MinutesSecondsSeparator(const QLocale& locale);
// A day in the locale's short format, with the year in four digits ("03.01.2027" in ru_RU).
// A locale whose short format puts the month's number before the day's and the year last
// ("1/3/27" in en_US), which a reader from elsewhere takes for the 1st of March, has the
// month named instead, as its long format without the weekday names it ("Jan 3, 2027").
QString DateText(QDate date, const QLocale& locale);
// The locale used for the player's texts, the system's unless a test has replaced it.
QLocale UserLocale();

} // namespace runtime
