// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's long time format and the text of a time of day in it.

#include <QLocale>
#include <QString>
#include <optional>

namespace vcl {

// The locale's long time format without any time-zone field: hours, minutes, seconds,
// separators and an AM/PM marker where the locale has one.
QString LongTimeFormat(const QLocale& locale);
// A time of day in milliseconds (0 .. 86399999) as the long time text; seconds are whole,
// the milliseconds dropped.
QString LongTimeText(int msOfDay, const QLocale& locale);
// The locale used for the player's texts, the system's unless a test has replaced it.
QLocale UserLocale();
void SetUserLocale(std::optional<QLocale> locale);
const std::optional<QLocale>& ReplacedUserLocale();

} // namespace vcl
