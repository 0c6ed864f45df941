// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

#include "runtime/Files.h"
#include "runtime/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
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

namespace {

// A settings file behind a symbolic link that leads to no file, or to a file of another
// user, is neither read nor written. The player is told once a run, for each such name,
// on standard error: the game has no other place to say it without getting in the way.
void SayLinkRefused(const QString& fileName) {
    static QStringList said;
    const QFileInfo info(fileName);
    const QString path = info.absoluteFilePath();
    if (said.contains(path)) return;
    said << path;
    const QString target = info.symLinkTarget();
    const QString line =
        QFileInfo::exists(target)
            ? QStringLiteral("pestryshki: the settings file %1 is a link to another user's "
                             "file, %2; the settings are neither read from it nor saved to it")
            : QStringLiteral("pestryshki: the settings file %1 is a link to %2, which does not "
                             "exist; the settings are not saved");
    std::fprintf(stderr, "%s\n",
                 line.arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(target))
                     .toUtf8()
                     .constData());
    std::fflush(stderr);
}

} // namespace

std::optional<TSettings> ReadSettingsFile(const QString& fileName) {
    QFile file(fileName);
    const runtime::TDataFileState state = runtime::OpenDataFile(file);
    if (state == runtime::TDataFileState::ForeignLink) SayLinkRefused(fileName);
    if (state != runtime::TDataFileState::Usable) return std::nullopt;
    const QByteArray bytes = file.read(SettingsRecordSize);
    file.close();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return SettingsFromBytes(bytes);
}

// The record goes into a temporary file beside the old one, which it replaces only once
// all of it is written and on the disk: a full disk, a size limit or an end of the process
// in the middle of saving leaves the previous record whole. The replacement keeps the old
// file's owner, group and mode and, for a symbolic link to the player's own file, writes
// the file it points to. Where the directory takes no new file, the file itself is written
// in place. Anything else of that name is left as it is: a file that may not be written,
// a FIFO, a device, a socket, a directory, and a link to no file or to another user's.
bool WriteSettingsFile(const QString& fileName, const TSettings& record) {
    // QSaveFile goes by the permission bits alone, which a superuser passes, follows any
    // link, and renames over whatever is not a directory.
    const runtime::TDataFileState state = runtime::DataFileState(fileName);
    if (state == runtime::TDataFileState::ForeignLink) SayLinkRefused(fileName);
    if (state != runtime::TDataFileState::Usable && state != runtime::TDataFileState::Missing)
        return false;
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a write that falls short says so at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray bytes = SettingsToBytes(record);
    const auto& writer = runtime::Seams().RecordWriter;
    const qint64 written = writer ? writer(file, bytes) : file.write(bytes);
    if (written != bytes.size()) return false; // the temporary file is removed with `file`
    if (state == runtime::TDataFileState::Usable) runtime::KeepOwnerAndMode(file, fileName);
    return file.commit();
}
