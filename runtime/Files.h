// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few file and directory calls the game makes; relative names are resolved against
// the current directory.
//
// A name may stand for something other than a plain file: a FIFO or a device, which block
// whoever opens or reads them, a socket, a directory, or a symbolic link to any of these,
// to nothing, or to a file of someone else. The calls below open nothing but regular
// files, and never wait while they find out what a name stands for.

#include <QFile>
#include <QString>

namespace runtime {

QString GetCurrentDir();
bool SetCurrentDir(const QString& dir);
// An existing regular file, a symbolic link followed; a directory, a FIFO, a device or a
// socket does not count.
bool FileExists(const QString& name);
// Opens an existing regular file, a symbolic link followed, in the mode; whatever else the
// name stands for is not opened, and false returned.
bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode);

// What a file that a program keeps its data in may be used for.
enum class TDataFileState {
    Missing,  // nothing of that name: a new file may be made
    Usable,   // a regular file that may be read and written
    ReadOnly, // a regular file whose owner may not write it, or that the system does not
              // open for writing; no one writes or deletes it, not even a superuser
    NotAFile, // a directory, a FIFO, a device, a socket, or a link to one of them
    // A symbolic link that leads to no file, or to a file of another user than the one
    // running the program: neither written through nor deleted, as the kernel's
    // protected_symlinks treats links in shared folders.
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

// Gives a file that is about to replace the named one (open, not yet in its place) the
// owner, group and mode of the file the name leads to, as far as this process may: a
// superuser saving over a user's file leaves it the user's.
void KeepOwnerAndMode(QFileDevice& replacement, const QString& name);

} // namespace runtime
