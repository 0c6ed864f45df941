// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/RunTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {
std::mt19937 engine;
std::function<int(int)> randomSource;
std::function<double()> clockSource;
std::optional<QLocale> userLocale;
} // namespace

namespace vcl {

void Randomize() {
    if (randomSource) return;
    engine.seed(
        std::uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void RandSeed(std::uint32_t seed) { engine.seed(seed); }

int Random(int range) {
    if (range <= 0) return 0;
    if (randomSource) return randomSource(range);
    return std::uniform_int_distribution<int>(0, range - 1)(engine);
}

void SetRandomSource(std::function<int(int)> source) { randomSource = std::move(source); }

double Time() {
    if (clockSource) return clockSource();
    return QTime::currentTime().msecsSinceStartOfDay() / 86400000.0;
}

void SetClock(std::function<double()> clock) { clockSource = std::move(clock); }

std::int64_t Round(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    auto whole = std::int64_t(floor);
    if (diff > 0.5 || (diff == 0.5 && (whole % 2 != 0))) ++whole;
    return whole;
}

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

QString GetCurrentDir() { return QDir::currentPath(); }

bool SetCurrentDir(const QString& dir) { return !dir.isEmpty() && QDir::setCurrent(dir); }

bool FileExists(const QString& name) {
    const QFileInfo info(name);
    return !name.isEmpty() && info.exists() && !info.isDir();
}

bool DeleteFile(const QString& name) {
    if (!FileExists(name)) return false;
    QFile probe(name);
    if (!probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
    probe.close();
    return QFile::remove(name);
}

} // namespace vcl
