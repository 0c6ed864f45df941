// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/TimeFormat.h"

#include "runtime/Seams.h"

#include <QRegularExpression>

namespace runtime {

QString MinutesSecondsSeparator(const QLocale& locale) {
    // Fields are runs of unquoted letters; text in single quotes is literal, and two
    // quotes in a row stand for one. The other fields (hours, an AM/PM marker, a time zone)
    // only end the text between two fields; in no locale of Qt's does one stand between the
    // minutes and the seconds.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString between;
    bool quoted = false;
    bool afterMinutes = false;
    bool seconds = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            if (i + 1 < format.size() && format[i + 1] == QLatin1Char('\'')) {
                if (afterMinutes) between += c;
                ++i;
            } else {
                quoted = !quoted;
            }
            continue;
        }
        if (!quoted && c.isLetter()) {
            if (afterMinutes && c == QLatin1Char('s')) {
                seconds = true;
                break;
            }
            afterMinutes = c == QLatin1Char('m');
            between.clear();
            if (afterMinutes)
                while (i + 1 < format.size() && format[i + 1] == QLatin1Char('m')) ++i;
            continue;
        }
        if (afterMinutes) between += c;
    }
    const bool one =
        seconds && between.size() == 1 && !between[0].isLetterOrNumber() && !between[0].isSpace();
    return one ? between : QString();
}

QString DateText(QDate date, const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype year = format.indexOf(QLatin1Char('y'));
    // A year in front ("yyyy/MM/dd") is read in that order everywhere.
    const bool yearFirst = year >= 0 && year < month;
    const bool numericMonth = !format.contains(QLatin1String("MMM"));
    if (numericMonth && !yearFirst && month >= 0 && day >= 0 && month < day) {
        // "dddd, MMMM d, yyyy" becomes "MMM d, yyyy".
        format = locale.dateFormat(QLocale::LongFormat);
        static const QRegularExpression weekday(QStringLiteral("d{4}[,\\s]*"));
        format.remove(weekday);
        format.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
    }
    // A two-digit year, "yy" with no third "y" beside it, widened to four.
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(shortYear, QStringLiteral("yyyy"));
    return locale.toString(date, format.trimmed());
}

QLocale UserLocale() { return Seams().Locale ? *Seams().Locale : QLocale::system(); }

} // namespace runtime
