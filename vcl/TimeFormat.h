// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's long time format, and what the game takes from it.

#include <QLocale>
#include <QString>
#include <optional>

namespace vcl {

// The locale's long time format without any time-zone field: hours, minutes, seconds,
// separators and an AM/PM marker where the locale has one.
QString LongTimeFormat(const QLocale& locale);
// The one sign that the locale's long time format writes between its minutes and its
// seconds: ":" in ru_RU and en_US, "." in da_DK. Empty where it writes more than one
// character there, or a letter, a digit or a blank, or has no minutes followed by seconds.
QString MinutesSecondsSeparator(const QLocale& locale);
// The locale used for the player's texts, the system's unless a test has replaced it.
QLocale UserLocale();
void SetUserLocale(std::optional<QLocale> locale);
const std::optional<QLocale>& ReplacedUserLocale();

} // namespace vcl
