// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Files.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace runtime {

QString GetCurrentDir() { return QDir::currentPath(); }

bool SetCurrentDir(const QString& dir) { return !dir.isEmpty() && QDir::setCurrent(dir); }

bool FileExists(const QString& name) { return !name.isEmpty() && QFileInfo(name).isFile(); }

#ifdef Q_OS_UNIX

namespace {

// Opens path with the flags when it is a regular file, and then only: what stat says is
// something else is never opened, and the opening does not wait, should the name have
// become a FIFO or a device in the meantime. The descriptor, or -1 with errno set (EINVAL
// for what is not a regular file); `st` describes what was opened.
int OpenRegular(const QByteArray& path, int flags, struct stat& st) {
    if (::stat(path.constData(), &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int fd = ::open(path.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    // Waiting or not makes no difference to a regular file; reads and writes go as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool Adopt(QFile& file, int fd, QIODevice::OpenMode mode) {
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    return false;
}

} // namespace

bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode) {
    const int access = mode.testFlag(QIODevice::ReadWrite)   ? O_RDWR
                       : mode.testFlag(QIODevice::WriteOnly) ? O_WRONLY
                                                             : O_RDONLY;
    struct stat st {};
    const int fd = OpenRegular(QFile::encodeName(file.fileName()), access, st);
    return fd >= 0 && Adopt(file, fd, mode);
}

TDataFileState OpenDataFile(QFile& file) {
    const QByteArray path = QFile::encodeName(file.fileName());
    struct stat link {};
    if (::lstat(path.constData(), &link) != 0) return TDataFileState::Missing;
    const bool isLink = S_ISLNK(link.st_mode);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return isLink ? TDataFileState::ForeignLink : TDataFileState::Missing;
    if (!S_ISREG(st.st_mode)) return TDataFileState::NotAFile;
    if (isLink && st.st_uid != ::geteuid()) return TDataFileState::ForeignLink;
    if ((st.st_mode & S_IWUSR) == 0) return TDataFileState::ReadOnly;
    // A name that was no link a moment ago is not followed should it have become one.
    const int fd = OpenRegular(path, O_RDWR | (isLink ? 0 : O_NOFOLLOW), st);
    if (fd < 0) {
        if (errno == ENOENT) return TDataFileState::Missing;
        if (errno == EINVAL) return TDataFileState::NotAFile;
        return TDataFileState::ReadOnly;
    }
    if (isLink && st.st_uid != ::geteuid()) {
        ::close(fd);
        return TDataFileState::ForeignLink;
    }
    return Adopt(file, fd, QIODevice::ReadWrite) ? TDataFileState::Usable
                                                 : TDataFileState::ReadOnly;
}

void KeepOwnerAndMode(QFileDevice& replacement, const QString& name) {
    struct stat old {};
    struct stat now {};
    const int fd = replacement.handle();
    if (fd < 0 || ::stat(QFile::encodeName(name).constData(), &old) != 0 || ::fstat(fd, &now) != 0)
        return;
    if (old.st_uid != now.st_uid || old.st_gid != now.st_gid) {
        // Only a superuser may give a file away; anyone may give it a group of their own.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)!::fchown(fd, uid_t(-1), old.st_gid);
    }
    // After the owner, which may clear the set-id bits.
    (void)!::fchmod(fd, old.st_mode & 07777);
}

#else

// Elsewhere a name of the file system is a file, a directory or a link: what is not a
// regular file is known without opening it, and there are no owners to keep.

bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode) {
    return QFileInfo(file.fileName()).isFile() && file.open(mode | QIODevice::ExistingOnly);
}

TDataFileState OpenDataFile(QFile& file) {
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return info.isSymLink() ? TDataFileState::ForeignLink : TDataFileState::Missing;
    if (!info.isFile()) return TDataFileState::NotAFile;
    if (!info.permission(QFile::WriteOwner)) return TDataFileState::ReadOnly;
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) ? TDataFileState::Usable
                                                                     : TDataFileState::ReadOnly;
}

void KeepOwnerAndMode(QFileDevice& replacement, const QString& name) {
    replacement.setPermissions(QFileInfo(name).permissions());
}

#endif

TDataFileState DataFileState(const QString& name) {
    QFile file(name);
    return OpenDataFile(file);
}

bool DeleteFile(const QString& name) {
    if (DataFileState(name) != TDataFileState::Usable) return false;
    return QFile::remove(name);
}

} // namespace runtime
