// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few file and directory calls the game makes; relative names are resolved against
// the current directory.
//
// A name may stand for something other than a plain file: a FIFO or a device, which block
// whoever opens or reads them, a socket, a directory, or a symbolic link to any of these,
// to nothing, or to a file of someone else. The calls below open nothing but regular
// files, and never wait while they find out what a name stands for.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <optional>

namespace runtime {

QString GetCurrentDir();
bool SetCurrentDir(const QString& dir);
// An existing regular file, a symbolic link followed; a directory, a FIFO, a device or a
// socket does not count.
bool FileExists(const QString& name);
// Opens an existing regular file, a symbolic link followed, in the mode; whatever else the
// name stands for is not opened, and false returned.
bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode);

// The program runs with a superuser's rights, who may write any file.
bool RunBySuperuser();

// What a file that a program keeps its data in may be used for.
//
// A symbolic link is followed, through a chain of links to the file at its end, only when
// every link of it and that file belong to the user running the program, and never for a
// superuser: in a folder someone else may write, a link is theirs to aim at any file the
// program could write. Whatever the answer, the file's name is looked up once, and what is
// then read or written is what was looked at.
enum class TDataFileState {
    Missing,  // nothing of that name: a new file may be made
    Usable,   // a regular file that may be read and written
    ReadOnly, // a regular file whose owner may not write it, or that the system does not
              // open for writing; no one writes or deletes it, not even a superuser
    NotAFile, // a directory, a FIFO, a device, a socket, or a link to one of them
    // A symbolic link that leads to no file, to a file of another user than the one running
    // the program, that someone else made, or that a superuser would have to follow: neither
    // written through nor deleted.
    ForeignLink,
};

// Opens the named file for reading and writing when it is Usable, and says what it is.
TDataFileState OpenDataFile(QFile& file);
// What the named file is, found by opening it as OpenDataFile does and closing it again.
TDataFileState DataFileState(const QString& name);
// Deletes a data file; like the desktop this was first made for, it refuses one that may
// not be written, so a protected settings file stays as it is; and it deletes nothing but
// a Usable file.
bool DeleteFile(const QString& name);

// The bytes of a data file that may be read (a link taken as OpenDataFile takes it), or
// nothing, with what the name stands for in `state` (Usable for a file that could be read,
// ReadOnly for one that could not) and in `tooLarge` whether it is a regular file of more
// than maxBytes, which is not read.
std::optional<QByteArray> ReadDataFile(const QString& name, qint64 maxBytes, TDataFileState& state,
                                       bool& tooLarge);

// What differs between two looks at a file: its identity, size and time of change. Equal
// stamps: nothing wrote the file in between, as far as the system tells.
QByteArray DataFileStamp(const QString& name);

struct ReplaceOptions {
    // A superuser makes a new file in a folder of another user (DbData in a folder a user
    // started the game in as root); without it, a folder that is not the superuser's gets
    // no new file of theirs.
    bool RootMayCreate = true;
    // The file that is replaced is first kept under its name with this ending, beside it.
    QString KeepOldAs;
    // How the bytes go into the open new file: the number written, or -1.
    std::function<qint64(QIODevice& file, const QByteArray& bytes)> Writer;
};

// Makes `bytes` the whole of the named file, which must be Missing or Usable. They go into
// a new file beside it, made in the very folder that was looked at, on the disk before it
// takes the old file's name, its owner, group and mode; a folder that takes no new file has
// the old file rewritten in place, and there the old bytes come back should the new ones
// not all go in. False on any failure, the old file then whole, or, when a write in place
// cannot be undone, as much of it as the system lets be restored. A write that would pass
// the process's limit on file sizes is not begun.
bool ReplaceDataFile(const QString& name, const QByteArray& bytes,
                     const ReplaceOptions& options = {});

// Makes a folder for data files and those above it that are missing, as QDir::mkpath
// does; a superuser makes none inside a folder of another user.
bool MakeDataFolder(const QString& dir);

} // namespace runtime
