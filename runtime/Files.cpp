// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace runtime {

QString GetCurrentDir() { return QDir::currentPath(); }

bool SetCurrentDir(const QString& dir) { return !dir.isEmpty() && QDir::setCurrent(dir); }

bool FileExists(const QString& name) {
    const QFileInfo info(name);
    return !name.isEmpty() && info.exists() && !info.isDir();
}

bool DeleteFile(const QString& name) {
    if (!FileExists(name)) return false;
    QFile probe(name);
    if (!probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
    probe.close();
    return QFile::remove(name);
}

} // namespace runtime
