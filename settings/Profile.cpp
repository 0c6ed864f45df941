// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Profile.h"

#include "runtime/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Which profile a file holds: one without it, or with another, is not this game's.
const QString FormatKey = QStringLiteral("format");
constexpr int FormatVersion = 1;
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

QString Profile::StandardFileName() {
    if (const QString& file = runtime::Seams().ProfileFile; !file.isEmpty()) return file;
    // The folder named after the game itself, not after the program that runs it (a test,
    // a benchmark): QStandardPaths::AppConfigLocation of a program called pestryshki.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/pestryshki/profile.ini");
}

Profile::Profile(QString fileName) : fileName_(std::move(fileName)) {
    const QFileInfo info(fileName_);
    if (!info.exists() && !info.isSymLink()) return; // a first run: nothing kept yet
    // QSettings would block on a FIFO, and replace a device or a socket by a file.
    if (!info.isFile()) {
        unread_ = true;
        writable_ = false;
        toldUnsaved_ = true; // said now, once
        Say(QStringLiteral("is not a regular file; nothing is read from it or written to it"));
        return;
    }
    if (info.size() == 0) return;
    QSettings file(fileName_, QSettings::IniFormat);
    if (file.status() != QSettings::NoError ||
        file.value(FormatKey).toString() != QString::number(FormatVersion)) {
        unread_ = true;
        Say(QStringLiteral("cannot be read as this game's profile; it stays as it is until "
                           "something in it changes"));
        return;
    }
    for (const QString& key : file.allKeys())
        if (key != FormatKey) values_.insert(key, file.value(key));
}

void Profile::Say(const QString& what) const {
    std::fprintf(stderr, "pestryshki: the profile %s %s\n",
                 qUtf8Printable(QDir::toNativeSeparators(fileName_)), qUtf8Printable(what));
    std::fflush(stderr);
}

std::optional<QVariant> Profile::Value(const QString& key) const {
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

void Profile::SetValue(const QString& key, const QVariant& value) {
    values_.insert(key, value);
    Write();
}

void Profile::SetDate(const QString& key, QDate date) { SetValue(key, date.toString(DateFormat)); }

void Profile::SetValues(const QList<std::pair<QString, QVariant>>& changes) {
    for (const auto& [key, value] : changes) {
        if (!value.isValid() || (value.typeId() == QMetaType::QDate && !value.toDate().isValid()))
            values_.remove(key);
        else if (value.typeId() == QMetaType::QDate)
            values_.insert(key, value.toDate().toString(DateFormat));
        else
            values_.insert(key, value);
    }
    Write();
}

void Profile::Remove(const QString& key) {
    const QString group = key + QLatin1Char('/');
    for (auto it = values_.begin(); it != values_.end();)
        it = it.key() == key || it.key().startsWith(group) ? values_.erase(it) : std::next(it);
    Write();
}

// The whole profile, as this run holds it, replaces the file: a file that could not be read
// is replaced too, now that there is something to keep. It is written beside the file and
// renamed over it, so that the file is always either the old profile or the new one whole;
// writing the file in place, QSettings would merge in what it could parse of a damaged one.
void Profile::Write() {
    bool written = false;
    if (writable_) {
        const QFileInfo info(fileName_);
        const QString target = info.isSymLink() ? info.symLinkTarget() : fileName_;
        const QString temporary = target + QStringLiteral(".new");
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(temporary);
        {
            QSettings file(temporary, QSettings::IniFormat);
            file.clear(); // QSettings may still hold what it wrote there the time before
            file.setValue(FormatKey, FormatVersion);
            for (auto it = values_.cbegin(); it != values_.cend(); ++it)
                file.setValue(it.key(), it.value());
            file.sync();
            written = file.status() == QSettings::NoError;
        }
        std::error_code failed;
        if (written)
            std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
                                    std::filesystem::path(target.toStdU16String()), failed);
        written = written && !failed;
        if (!written) QFile::remove(temporary);
    }
    saved_ = saved_ && written;
    if (!written && !toldUnsaved_) {
        toldUnsaved_ = true;
        Say(QStringLiteral("cannot be written; what changed is kept until the game ends"));
    }
}
