// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/TimeFormat.h"

#include <QTime>
#include <vector>

namespace {
std::optional<QLocale> userLocale;
} // namespace

namespace vcl {

namespace {
// What may join a time-zone field to the rest of the format: blanks, brackets and commas.
bool JoinsTimeZone(QChar c) {
    const QChar::Category category = c.category();
    return c.isSpace() || category == QChar::Punctuation_Open ||
           category == QChar::Punctuation_Close || c == QLatin1Char(',') ||
           c == QChar(0x060C) /* Arabic comma */ || c == QChar(0x3001) /* ideographic comma */ ||
           c == QChar(0xFF0C) /* full-width comma */;
}
} // namespace

QString LongTimeFormat(const QLocale& locale) {
    // Drops every time-zone field ("t" outside quotes) together with the blanks, brackets
    // and commas that tie it to its neighbours, so that "H:mm:ss (t)" and "h:mm:ss AP, t"
    // leave no dangling "()" or ","; quoted literal text is kept as it stands.
    QString format = locale.timeFormat(QLocale::LongFormat);
    std::vector<bool> quoted(std::size_t(format.size()), false);
    bool inQuote = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == QLatin1Char('\'')) {
            inQuote = !inQuote;
            quoted[std::size_t(i)] = true;
        } else {
            quoted[std::size_t(i)] = inQuote;
        }
    }
    auto unquoted = [&](qsizetype i) { return !quoted[std::size_t(i)]; };
    for (qsizetype i = format.size() - 1; i >= 0; --i) {
        if (!unquoted(i) || format[i] != QLatin1Char('t')) continue;
        qsizetype begin = i;
        qsizetype end = i + 1;
        while (begin > 0 && unquoted(begin - 1) && format[begin - 1] == QLatin1Char('t')) --begin;
        while (begin > 0 && unquoted(begin - 1) && JoinsTimeZone(format[begin - 1])) --begin;
        while (end < format.size() && unquoted(end) && JoinsTimeZone(format[end])) ++end;
        // Between two fields one blank stays, so that they do not run together.
        QString keep;
        if (begin > 0 && end < format.size())
            for (qsizetype j = begin; j < end; ++j)
                if (format[j].isSpace()) {
                    keep = format[j];
                    break;
                }
        format.replace(begin, end - begin, keep);
        quoted.erase(quoted.begin() + begin, quoted.begin() + end);
        quoted.insert(quoted.begin() + begin, std::size_t(keep.size()), false);
        i = begin;
    }
    return format;
}

QString LongTimeText(int msOfDay, const QLocale& locale) {
    const QTime time = QTime::fromMSecsSinceStartOfDay(msOfDay);
    return locale.toString(time, LongTimeFormat(locale));
}

QLocale UserLocale() { return userLocale ? *userLocale : QLocale::system(); }

void SetUserLocale(std::optional<QLocale> locale) { userLocale = std::move(locale); }

const std::optional<QLocale>& ReplacedUserLocale() { return userLocale; }

} // namespace vcl
