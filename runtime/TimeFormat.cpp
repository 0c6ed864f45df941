// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/TimeFormat.h"

#include "runtime/Seams.h"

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

QLocale UserLocale() { return Seams().Locale ? *Seams().Locale : QLocale::system(); }

} // namespace runtime
