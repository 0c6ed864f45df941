// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

#include "runtime/Files.h"
#include "runtime/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A settings file behind a symbolic link that is not followed is neither read nor written.
// The player is told once a run, for each such name, on standard error: the game has no
// other place to say it without getting in the way.
void SayLinkRefused(const QString& fileName) {
    static QStringList said;
    const QFileInfo info(fileName);
    const QString path = info.absoluteFilePath();
    if (said.contains(path)) return;
    said << path;
    const QString target = info.symLinkTarget();
    const QString line =
        !QFileInfo::exists(target)
            ? QStringLiteral("pestryshki: the settings file %1 is a link to %2, which does not "
                             "exist; the settings are not saved")
        : runtime::RunBySuperuser()
            ? QStringLiteral("pestryshki: the settings file %1 is a link to %2, which the "
                             "superuser does not follow; the settings are neither read from it "
                             "nor saved to it")
            : QStringLiteral("pestryshki: the settings file %1 is a link to %2 that another "
                             "user made or that leads to another user's file; the settings are "
                             "neither read from it nor saved to it");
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

// The record replaces the old one only once all of it is written and on the disk (see
// runtime::ReplaceDataFile): a full disk, a size limit or an end of the process in the
// middle of saving leaves the previous record whole. Anything of that name that is not the
// player's own file, plain or behind the player's own link, is left as it is.
bool WriteSettingsFile(const QString& fileName, const TSettings& record) {
    if (runtime::DataFileState(fileName) == runtime::TDataFileState::ForeignLink)
        SayLinkRefused(fileName);
    runtime::ReplaceOptions options;
    options.Writer = runtime::Seams().RecordWriter;
    return runtime::ReplaceDataFile(fileName, SettingsToBytes(record), options);
}
