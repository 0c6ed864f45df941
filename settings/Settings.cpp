// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

#include "runtime/Seams.h"

#include <QFile>
#include <QSaveFile>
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

// The record goes into a temporary file beside the old one, which it replaces only once
// all of it is written and on the disk: a full disk, a size limit or an end of the process
// in the middle of saving leaves the previous record whole. The replacement keeps the old
// file's permissions and, for a symbolic link, writes the file it points to; an existing
// file that may not be written is left alone. Where the directory takes no new file, the
// file itself is written in place.
bool WriteSettingsFile(const QString& fileName, const TSettings& record) {
    // QSaveFile goes by the permission bits alone, which a superuser passes, and would then
    // rename over a file that may not be written for another reason (a program running
    // from it, say). Whatever keeps the file from being opened for writing keeps it whole.
    if (QFile probe(fileName);
        probe.exists() && !probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a write that falls short says so at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray bytes = SettingsToBytes(record);
    const auto& writer = runtime::Seams().RecordWriter;
    const qint64 written = writer ? writer(file, bytes) : file.write(bytes);
    if (written != bytes.size()) return false; // the temporary file is removed with `file`
    return file.commit();
}
