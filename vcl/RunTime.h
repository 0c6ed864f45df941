// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run time the game stands on: its random generator, the time of day, the long time
// text, rounding, failures, and the few file and directory calls it makes. The
// generator and the clock can be replaced, so that a test decides every draw and every
// instant.

#include <QLocale>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

// A failure that a guard may catch.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

namespace vcl {

// Seeds the generator from the clock (not when a test has replaced the generator).
void Randomize();
// A whole number drawn uniformly from 0 to range - 1; 0 when range is not positive.
int Random(int range);
// Replaces the generator; an empty function brings the built-in one back.
void SetRandomSource(std::function<int(int range)> source);
// Seeds the built-in generator with a fixed value.
void RandSeed(std::uint32_t seed);

// The local time of day as a fraction of a day, 0 <= t < 1, to the millisecond.
double Time();
// Replaces the clock; an empty function brings the system clock back.
void SetClock(std::function<double()> clock);

// The nearest whole number, halves to even.
std::int64_t Round(double value);

// The locale's long time format without any time-zone field: hours, minutes, seconds,
// separators and an AM/PM marker where the locale has one.
QString LongTimeFormat(const QLocale& locale);
// A time of day in milliseconds (0 .. 86399999) as the long time text; seconds are whole,
// the milliseconds dropped.
QString LongTimeText(int msOfDay, const QLocale& locale);
// The locale used for the player's texts; tests replace it.
QLocale UserLocale();
void SetUserLocale(std::optional<QLocale> locale);

// Files and directories, relative names resolved against the current directory.
QString GetCurrentDir();
bool SetCurrentDir(const QString& dir);
bool FileExists(const QString& name); // an existing file; a directory does not count
// Deletes a file; like the desktop this was first made for, it refuses a file that may
// not be written to, so a protected settings file stays as it is.
bool DeleteFile(const QString& name);

} // namespace vcl
