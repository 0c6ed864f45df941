// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The profile: what the game keeps from one run to the next beyond the 568 bytes of DbData
// (the records, the colour symbols), in an INI file of the user's configuration folder,
// ~/.config/pestryshki/profile.ini on Linux. DbData stays as it is; the profile follows the
// user, not the start directory.
//
// The file is read once, when the profile is made, and written whole, through a temporary
// file and a rename, whenever a value changes. A file that is there but cannot be read as
// a profile of this game (damaged, unreadable, of another program or format, not a regular
// file) gives no values, is said once on standard error, and is left as it is until a value
// changes; a value that cannot be written stays for the rest of the run, which is said once.

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

class Profile {
public:
    // Reads the profile at fileName; a missing file is an empty profile.
    explicit Profile(QString fileName);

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
    void Write();
    void Say(const QString& what) const;

    QString fileName_;
    QMap<QString, QVariant> values_;
    bool unread_ = false;
    bool writable_ = true; // false for a file that is no regular file
    bool saved_ = true;
    bool toldUnsaved_ = false;
};
