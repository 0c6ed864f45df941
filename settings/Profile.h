// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The profile: what the game keeps from one run to the next beyond the 568 bytes of DbData
// (the records, the colour symbols), in an INI file of the user's configuration folder,
// ~/.config/pestryshki/profile.ini on Linux. DbData stays as it is; the profile follows the
// user, not the start directory.
//
// The file is read when the profile is made, and again whenever another run of the game has
// written it since; before each write it is read once more and this run's changes are laid
// over what it holds, so that two windows of the game never wipe each other's values. It is
// written through the checked replacement of runtime::ReplaceDataFile: the owner and mode
// stay, a link is taken only as there, and a superuser makes no file or folder in another
// user's folder. Stray forms of a key (`a//b`, `b/`) are read as the key itself, and keys
// with no name dropped.
//
// A file that is there but cannot be read as a profile of this game (damaged, of another
// program or format, larger than MaxBytes) gives no values, is said once on standard
// error, and is left as it is until a value changes; then it is kept beside the new one as
// profile.ini.bak. What cannot be read at all (no regular file, a refused link, a file that
// may not be read) is left alone for good. A value that cannot be written stays for the
// rest of the run, which is said once.

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

class Profile {
public:
    // Reads the profile at fileName; a missing file is an empty profile.
    explicit Profile(QString fileName);

    // A larger file is no profile of this game.
    static constexpr qint64 MaxBytes = 1024 * 1024;

    // Where the user's profile lies (or the file a test names instead).
    static QString StandardFileName();

    QString FileName() const { return fileName_; }
    // The file was there but gave nothing: see above.
    bool Unread() const { return unread_; }
    // Every change so far reached the file.
    bool Saved() const { return saved_; }

    // The value kept under key ("group/name"), or nothing.
    std::optional<QVariant> Value(const QString& key) const;
    // A whole number kept under key, or nothing for one unset or not a whole number.
    std::optional<qint64> Integer(const QString& key) const;
    // A date kept under key as yyyy-MM-dd, or nothing.
    std::optional<QDate> Date(const QString& key) const;
    // A switch kept under key as true or false, or fallback.
    bool Switch(const QString& key, bool fallback) const;

    // Each change is written at once.
    void SetValue(const QString& key, const QVariant& value);
    void SetDate(const QString& key, QDate date);
    // Several changes in one write, so that values that belong together reach the file
    // together: a date is kept as SetDate keeps it; an empty QVariant, or an invalid date,
    // removes its key.
    void SetValues(const QList<std::pair<QString, QVariant>>& changes);
    // Removes every key of a group ("records/small") or one key.
    void Remove(const QString& key);

private:
    using Values = QMap<QString, QVariant>;

    // Takes in what another run wrote since the file was last read.
    void Refresh() const;
    // What the file holds with this run's changes that have not reached it laid over.
    Values Merged(const Values& file) const;
    void Write();
    void Say(const QString& what) const;

    QString fileName_;
    mutable Values values_;
    // This run's changes not yet in the file: a value, or nothing for a key removed; and the
    // groups removed.
    QMap<QString, std::optional<QVariant>> pending_;
    QStringList removedGroups_;
    mutable QByteArray stamp_; // of the file as last read or written
    bool unread_ = false;
    bool writable_ = true; // false for what is not read at all
    bool saved_ = true;
    bool toldUnsaved_ = false;
    bool toldKept_ = false;
};
