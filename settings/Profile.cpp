// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Profile.h"

#include "runtime/Files.h"
#include "runtime/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>

namespace {

// Which profile a file holds: one without it, or with another, is not this game's.
const QString FormatKey = QStringLiteral("format");
constexpr int FormatVersion = 1;
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString KeptEnding = QStringLiteral(".bak");

// QSettings works on a copy of the process's own: the profile itself is read and written
// only through the checks of runtime's data files.
const QString CopyTemplate = QStringLiteral("/pestryshki-profile-XXXXXX.ini");

enum class Found {
    Nothing,     // no file, or an empty one
    Profile,     // a profile of this game
    NotAProfile, // a file that is not one, or too large to be one
    Closed,      // no regular file, a refused link, or a file that may not be read
};

struct FileContents {
    Found What = Found::Nothing;
    QMap<QString, QVariant> Values;
    bool TooLarge = false;
    runtime::TDataFileState State = runtime::TDataFileState::Missing;
};

// A key as QSettings::value() takes it: no empty names between, before or after slashes.
QString NormalKey(const QString& key) {
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// What the bytes hold, parsed by QSettings from a copy; Closed when no copy can be made,
// nothing then being known of the file.
void Parse(const QByteArray& bytes, FileContents& contents) {
    contents.What = Found::Closed;
    QTemporaryFile copy(QDir::tempPath() + CopyTemplate);
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush()) return;
    copy.close();
    QSettings file(copy.fileName(), QSettings::IniFormat);
    // QSettings parses at its first read, and knows only then whether it could.
    const QString format = file.value(FormatKey).toString();
    contents.What = file.status() == QSettings::NoError && format == QString::number(FormatVersion)
                        ? Found::Profile
                        : Found::NotAProfile;
    if (contents.What != Found::Profile) return;
    for (const QString& written : file.allKeys()) {
        const QString key = NormalKey(written);
        if (key.isEmpty() || key == FormatKey || contents.Values.contains(key)) continue;
        // The key's own value: QSettings reads that of a stray form of it nowhere.
        if (const QVariant value = file.value(key); value.isValid())
            contents.Values.insert(key, value);
    }
}

FileContents ReadProfile(const QString& fileName) {
    FileContents contents;
    const auto bytes =
        runtime::ReadDataFile(fileName, Profile::MaxBytes, contents.State, contents.TooLarge);
    if (contents.TooLarge)
        contents.What = Found::NotAProfile;
    else if (!bytes)
        contents.What =
            contents.State == runtime::TDataFileState::Missing ? Found::Nothing : Found::Closed;
    else if (!bytes->isEmpty())
        Parse(*bytes, contents);
    return contents;
}

std::optional<QByteArray> Serialised(const QMap<QString, QVariant>& values) {
    QTemporaryFile copy(QDir::tempPath() + CopyTemplate);
    if (!copy.open()) return std::nullopt;
    copy.close();
    {
        QSettings file(copy.fileName(), QSettings::IniFormat);
        file.setValue(FormatKey, FormatVersion);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            file.setValue(it.key(), it.value());
        file.sync();
        if (file.status() != QSettings::NoError) return std::nullopt;
    }
    QFile written(copy.fileName());
    if (!written.open(QIODevice::ReadOnly)) return std::nullopt;
    return written.readAll();
}

} // namespace

QString Profile::StandardFileName() {
    if (const QString& file = runtime::Seams().ProfileFile; !file.isEmpty()) return file;
    // The folder named after the game itself, not after the program that runs it (a test,
    // a benchmark): QStandardPaths::AppConfigLocation of a program called pestryshki.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/pestryshki/profile.ini");
}

Profile::Profile(QString fileName) : fileName_(std::move(fileName)) {
    const FileContents contents = ReadProfile(fileName_);
    stamp_ = runtime::DataFileStamp(fileName_);
    switch (contents.What) {
    case Found::Nothing: return; // a first run: nothing kept yet
    case Found::Profile: values_ = contents.Values; return;
    case Found::NotAProfile:
        unread_ = true;
        toldKept_ = true; // said now, once
        Say(QStringLiteral("%1; it stays as it is until something in it changes, and is then "
                           "kept as %2")
                .arg(contents.TooLarge
                         ? QStringLiteral("is larger than %1 bytes, too large for this game's "
                                          "profile")
                               .arg(MaxBytes)
                         : QStringLiteral("cannot be read as this game's profile"),
                     QFileInfo(fileName_).fileName() + KeptEnding));
        return;
    case Found::Closed:
        // QSettings would block on a FIFO, and replace a device or a socket by a file.
        unread_ = true;
        writable_ = false;
        toldUnsaved_ = true; // said now, once
        Say(contents.State == runtime::TDataFileState::ForeignLink
                ? QStringLiteral("is a link that is not followed (one to no file, one another "
                                 "user made or that leads to another user's file, or any link "
                                 "for the superuser); nothing is read from it or written to it")
            : contents.State == runtime::TDataFileState::NotAFile
                ? QStringLiteral("is not a regular file; nothing is read from it or written to it")
                : QStringLiteral("cannot be read; nothing is written to it"));
        return;
    }
}

void Profile::Say(const QString& what) const {
    std::fprintf(stderr, "pestryshki: the profile %s %s\n",
                 qUtf8Printable(QDir::toNativeSeparators(fileName_)), qUtf8Printable(what));
    std::fflush(stderr);
}

void Profile::Refresh() const {
    if (!writable_) return;
    const QByteArray stamp = runtime::DataFileStamp(fileName_);
    if (stamp == stamp_) return;
    stamp_ = stamp;
    const FileContents contents = ReadProfile(fileName_);
    if (contents.What == Found::Profile) values_ = Merged(contents.Values);
}

Profile::Values Profile::Merged(const Values& file) const {
    Values merged = file;
    for (const QString& group : removedGroups_) {
        const QString inside = group + QLatin1Char('/');
        for (auto it = merged.begin(); it != merged.end();)
            it =
                it.key() == group || it.key().startsWith(inside) ? merged.erase(it) : std::next(it);
    }
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        if (*it)
            merged.insert(it.key(), **it);
        else
            merged.remove(it.key());
    }
    return merged;
}

std::optional<QVariant> Profile::Value(const QString& key) const {
    Refresh();
    const auto found = values_.constFind(key);
    return found == values_.cend() ? std::nullopt : std::optional<QVariant>(*found);
}

std::optional<qint64> Profile::Integer(const QString& key) const {
    const auto value = Value(key);
    if (!value) return std::nullopt;
    bool ok = false;
    const qint64 number = value->toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<QDate> Profile::Date(const QString& key) const {
    const auto value = Value(key);
    if (!value) return std::nullopt;
    const QDate date = QDate::fromString(value->toString().trimmed(), DateFormat);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

bool Profile::Switch(const QString& key, bool fallback) const {
    const auto value = Value(key);
    if (!value) return fallback;
    const QString text = value->toString().trimmed();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return fallback;
}

void Profile::SetValue(const QString& key, const QVariant& value) { SetValues({{key, value}}); }

void Profile::SetDate(const QString& key, QDate date) { SetValue(key, date.toString(DateFormat)); }

void Profile::SetValues(const QList<std::pair<QString, QVariant>>& changes) {
    for (const auto& [key, value] : changes) {
        if (!value.isValid() || (value.typeId() == QMetaType::QDate && !value.toDate().isValid()))
            pending_.insert(key, std::nullopt);
        else if (value.typeId() == QMetaType::QDate)
            pending_.insert(key, value.toDate().toString(DateFormat));
        else
            pending_.insert(key, value);
    }
    Write();
}

void Profile::Remove(const QString& key) {
    const QString group = key + QLatin1Char('/');
    for (auto it = pending_.begin(); it != pending_.end();)
        it = it.key() == key || it.key().startsWith(group) ? pending_.erase(it) : std::next(it);
    removedGroups_.removeAll(key);
    removedGroups_ << key;
    Write();
}

// What the file holds now, with this run's changes laid over it, replaces the file whole:
// written beside it and renamed over it, so that the file is always either the old profile
// or the new one. A file that could not be read is kept beside it first.
void Profile::Write() {
    bool written = false;
    if (!writable_) values_ = Merged(values_); // kept for the run all the same
    if (writable_) {
        const FileContents contents = ReadProfile(fileName_);
        // What cannot be read now is left to what this run knew of it.
        values_ = Merged(contents.What == Found::Profile ? contents.Values : values_);
        const bool keepOld = contents.What == Found::NotAProfile;
        const auto bytes = Serialised(values_);
        if (contents.What != Found::Closed && bytes &&
            runtime::MakeDataFolder(QFileInfo(fileName_).absolutePath())) {
            runtime::ReplaceOptions options;
            options.RootMayCreate = false;
            if (keepOld) options.KeepOldAs = KeptEnding;
            written = runtime::ReplaceDataFile(fileName_, *bytes, options);
        }
        if (written) {
            pending_.clear();
            removedGroups_.clear();
            stamp_ = runtime::DataFileStamp(fileName_);
            if (keepOld && !toldKept_) {
                toldKept_ = true;
                Say(QStringLiteral("could not be read as this game's profile; it is kept as %1")
                        .arg(QFileInfo(fileName_).fileName() + KeptEnding));
            }
        }
    }
    saved_ = saved_ && written;
    if (!written && !toldUnsaved_) {
        toldUnsaved_ = true;
        Say(QStringLiteral("cannot be written; what changed is kept until the game ends"));
    }
}
