// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

#include <QFile>
#include <algorithm>
#include <cstring>

QByteArray TShortString::Bytes() const { return QByteArray(Text, Length); }

void TShortString::Assign(const QByteArray& bytes) {
    const auto length = std::size_t(std::min<qsizetype>(bytes.size(), sizeof(Text)));
    std::memcpy(Text, bytes.constData(), length);
    Length = std::uint8_t(length);
}

std::optional<TSettings> SettingsFromBytes(const QByteArray& bytes) {
    if (std::size_t(bytes.size()) < SettingsRecordSize) return std::nullopt;
    TSettings record;
    std::memcpy(&record, bytes.constData(), SettingsRecordSize);
    return record;
}

QByteArray SettingsToBytes(const TSettings& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), SettingsRecordSize);
}

std::optional<TSettings> ReadSettingsFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return std::nullopt;
    const QByteArray bytes = file.read(SettingsRecordSize);
    file.close();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return SettingsFromBytes(bytes);
}

// Written in place rather than into a temporary file renamed over it: a rename would
// replace a DbData that may not be written to, and a symbolic link named DbData too,
// and it needs a writable directory. A write cut short leaves fewer than 568 bytes, which
// the loader refuses; the caller deletes such a file where it can.
bool WriteSettingsFile(const QString& fileName, const TSettings& record) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = SettingsToBytes(record);
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}
