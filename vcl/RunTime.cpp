#include "vcl/RunTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <chrono>
#include <cmath>
#include <random>

namespace {
std::mt19937 engine;
std::function<int(int)> randomSource;
std::function<double()> clockSource;
std::optional<QLocale> userLocale;
} // namespace

namespace vcl {

void Randomize() {
    if (randomSource) return;
    engine.seed(std::uint32_t(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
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

QString LongTimeFormat(const QLocale& locale) {
    // Drop every time-zone field ("t" outside quotes) with the blanks that led up to it;
    // quoted literal text is kept as it stands.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) {
            while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
            continue;
        }
        kept += c;
    }
    return kept.trimmed();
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
