// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game takes from the player's long time format.

#include <QLocale>
#include <QString>

namespace runtime {

// The one sign that the locale's long time format writes between its minutes and its
// seconds: ":" in ru_RU and en_US, "." in da_DK. Empty where it writes more than one
// character there, or a letter, a digit or a blank, or has no minutes followed by seconds.
QString MinutesSecondsSeparator(const QLocale& locale);
// The locale used for the player's texts, the system's unless a test has replaced it.
QLocale UserLocale();

} // namespace runtime
