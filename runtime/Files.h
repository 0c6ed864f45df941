// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few file and directory calls the game makes; relative names are resolved against
// the current directory.

#include <QString>

namespace runtime {

QString GetCurrentDir();
bool SetCurrentDir(const QString& dir);
bool FileExists(const QString& name); // an existing file; a directory does not count
// Deletes a file; like the desktop this was first made for, it refuses a file that may
// not be written to, so a protected settings file stays as it is.
bool DeleteFile(const QString& name);

} // namespace runtime
