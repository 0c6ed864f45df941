// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Files.h"

#include "runtime/Seams.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#else
#include <QSaveFile>
#endif

namespace runtime {

QString GetCurrentDir() { return QDir::currentPath(); }

bool SetCurrentDir(const QString& dir) { return !dir.isEmpty() && QDir::setCurrent(dir); }

bool FileExists(const QString& name) { return !name.isEmpty() && QFileInfo(name).isFile(); }

bool RunBySuperuser() {
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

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

// The descriptor of an open file or folder, closed with it.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Where a data file's name leads: the folder that holds the last entry of it, open, the
// entry's name in that folder, and what the entry is. Usable here only says that a regular
// file stands there that may be taken; whether it can be opened is found by opening it.
struct Place {
    TDataFileState State = TDataFileState::Missing;
    Descriptor Folder; // -1 for a folder that is not there
    QByteArray Name;
    struct stat Entry {}; // the regular file, when State is Usable
};

// More links than this in a row are taken for a loop, as the system takes them.
constexpr int MaxLinks = 40;

std::pair<QByteArray, QByteArray> FolderAndName(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return {QByteArrayLiteral("."), path};
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

// Follows the name, link by link, to what stands at the end. The links are read, never
// opened; the whole chain is judged once its end is known, so that a link to a device is
// no file rather than a refused link.
Place Locate(const QString& name) {
    Place place;
    QByteArray path = QFile::encodeName(name);
    const uid_t me = ::geteuid();
    bool linked = false;
    bool ownLinks = me != 0; // a superuser follows no link at all
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        const auto [folder, entry] = FolderAndName(path);
        if (entry.isEmpty() || entry == "." || entry == "..") {
            place.State = TDataFileState::NotAFile;
            return place;
        }
        place.Folder = Descriptor(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        place.Name = entry;
        struct stat st {};
        if (place.Folder.get() < 0 ||
            ::fstatat(place.Folder.get(), entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                place.State = linked ? TDataFileState::ForeignLink : TDataFileState::Missing;
            else
                place.State = TDataFileState::ReadOnly; // a folder that may not be looked into
            return place;
        }
        if (S_ISLNK(st.st_mode)) {
            ownLinks = ownLinks && st.st_uid == me;
            QByteArray target(PATH_MAX, '\0');
            const ssize_t length = ::readlinkat(place.Folder.get(), entry.constData(),
                                                target.data(), size_t(target.size()));
            if (length <= 0 || length >= target.size()) break;
            target.truncate(length);
            path = target.startsWith('/') ? target : folder + '/' + target;
            linked = true;
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            place.State = TDataFileState::NotAFile;
            return place;
        }
        if (linked && (!ownLinks || st.st_uid != me)) break;
        place.State = TDataFileState::Usable;
        place.Entry = st;
        return place;
    }
    place.State = TDataFileState::ForeignLink;
    return place;
}

// Opens the regular file a Place found, with the flags: by its name in the folder that was
// looked at, never through a link, never waiting, and only while it is the very file found.
// The descriptor, or -1 with errno set (EINVAL for a file that is no longer that one).
int OpenFound(const Place& place, int flags) {
    const int fd = ::openat(place.Folder.get(), place.Name.constData(),
                            flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !SameFile(st, place.Entry)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

TDataFileState StateOfRefusedOpen(int error) {
    switch (error) {
    case ENOENT: return TDataFileState::Missing;
    case EINVAL: return TDataFileState::NotAFile;
    case ELOOP: return TDataFileState::ForeignLink; // it became a link meanwhile
    default: return TDataFileState::ReadOnly;
    }
}

bool WithinSizeLimit(qint64 size) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           rlim_t(size) <= limit.rlim_cur;
}

bool WriteAll(int fd, const char* bytes, qint64 size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, bytes, size_t(size));
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        size -= done;
    }
    return true;
}

bool WriteBytes(int fd, const QByteArray& bytes, const ReplaceOptions& options) {
    if (!options.Writer) return WriteAll(fd, bytes.constData(), bytes.size());
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return false;
    return options.Writer(file, bytes) == bytes.size();
}

// Gives a new file the owner, group and mode of the one it replaces, as far as this process
// may: a superuser saving over a user's file leaves it the user's.
void KeepOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return;
    if (old.st_uid != now.st_uid || old.st_gid != now.st_gid) {
        // Only a superuser may give a file away; anyone may give it a group of their own.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)!::fchown(fd, uid_t(-1), old.st_gid);
    }
    // After the owner, which may clear the set-id bits.
    (void)!::fchmod(fd, old.st_mode & 07777);
}

// A new file beside the old one, in the folder looked at: never an existing entry, never
// through a link.
Descriptor MakeNew(const Place& place, mode_t mode, QByteArray& name) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = '.' + place.Name + '.' +
               QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".new";
        const int fd = ::openat(place.Folder.get(), name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return Descriptor(fd);
    }
    return Descriptor();
}

// The old file itself takes the new bytes, for a folder that takes no new file. What they
// cover is read first and put back should they not all reach the disk; a file longer than
// the new bytes is cut to them only once they are there.
bool RewriteInPlace(int fd, const struct stat& st, const QByteArray& bytes,
                    const ReplaceOptions& options) {
    QByteArray old(qsizetype(std::min<qint64>(st.st_size, bytes.size())), '\0');
    for (qsizetype got = 0; got < old.size();) {
        const ssize_t n = ::pread(fd, old.data() + got, size_t(old.size() - got), off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += n;
    }
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    if (!WriteBytes(fd, bytes, options) || ::fsync(fd) != 0) {
        if (::lseek(fd, 0, SEEK_SET) == 0) (void)WriteAll(fd, old.constData(), old.size());
        (void)!::ftruncate(fd, st.st_size); // what longer new bytes added goes again
        (void)::fsync(fd);
        return false;
    }
    if (st.st_size > bytes.size())
        return ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
    return true;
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
    const Place place = Locate(file.fileName());
    if (place.State != TDataFileState::Usable) return place.State;
    if ((place.Entry.st_mode & S_IWUSR) == 0) return TDataFileState::ReadOnly;
    const int fd = OpenFound(place, O_RDWR);
    if (fd < 0) return StateOfRefusedOpen(errno);
    return Adopt(file, fd, QIODevice::ReadWrite) ? TDataFileState::Usable
                                                 : TDataFileState::ReadOnly;
}

std::optional<QByteArray> ReadDataFile(const QString& name, qint64 maxBytes, TDataFileState& state,
                                       bool& tooLarge) {
    tooLarge = false;
    const Place place = Locate(name);
    state = place.State;
    if (state != TDataFileState::Usable) return std::nullopt;
    const Descriptor fd(OpenFound(place, O_RDONLY));
    if (fd.get() < 0) {
        state = StateOfRefusedOpen(errno);
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            state = TDataFileState::ReadOnly;
            return std::nullopt;
        }
        if (n == 0) return bytes;
        if (bytes.size() + n > maxBytes) {
            tooLarge = true;
            return std::nullopt;
        }
        bytes.append(buffer, n);
    }
}

QByteArray DataFileStamp(const QString& name) {
    struct stat st {};
    if (::stat(QFile::encodeName(name).constData(), &st) != 0) return {};
    QByteArray stamp;
    for (const qint64 part :
         {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
          qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec)})
        stamp += QByteArray::number(part) + ' ';
    return stamp;
}

bool ReplaceDataFile(const QString& name, const QByteArray& bytes, const ReplaceOptions& options) {
    const Place place = Locate(name);
    const bool found = place.State == TDataFileState::Usable;
    if ((!found && place.State != TDataFileState::Missing) || place.Folder.get() < 0) return false;
    Descriptor old;
    if (found) {
        // QSaveFile would go by the permission bits alone, which a superuser passes.
        if ((place.Entry.st_mode & S_IWUSR) == 0) return false;
        old = Descriptor(OpenFound(place, O_RDWR));
        if (old.get() < 0) return false;
    } else if (::geteuid() == 0 && !options.RootMayCreate) {
        struct stat folder {};
        if (::fstat(place.Folder.get(), &folder) != 0 || folder.st_uid != 0) return false;
    }
    // Else the write would end the process by SIGXFSZ part way, or fall short.
    if (!WithinSizeLimit(bytes.size())) return false;
    if (const auto& pause = Seams().BeforeReplace) pause(name);

    const int folder = place.Folder.get();
    QByteArray temporary;
    Descriptor fresh = MakeNew(place, found ? 0600 : 0666, temporary);
    if (fresh.get() < 0) {
        if (found && (errno == EACCES || errno == EPERM) && options.KeepOldAs.isEmpty())
            return RewriteInPlace(old.get(), place.Entry, bytes, options);
        return false;
    }
    const auto discard = [&] {
        ::unlinkat(folder, temporary.constData(), 0);
        return false;
    };
    if (!WriteBytes(fresh.get(), bytes, options)) return discard();
    if (found) KeepOwnerAndMode(fresh.get(), place.Entry);
    if (::fsync(fresh.get()) != 0 || ::close(fresh.release()) != 0) return discard();
    // The name must still stand for what was looked at: the file found, or, where there was
    // none, nothing or a plain file another run of the game saved meanwhile.
    struct stat now {};
    if (::fstatat(folder, place.Name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0) {
        if (found ? !SameFile(now, place.Entry) : !S_ISREG(now.st_mode)) return discard();
    } else if (found || errno != ENOENT) {
        return discard();
    }
    if (found && !options.KeepOldAs.isEmpty()) {
        const QByteArray aside = place.Name + QFile::encodeName(options.KeepOldAs);
        if (::renameat(folder, place.Name.constData(), folder, aside.constData()) != 0)
            return discard();
        if (::renameat(folder, temporary.constData(), folder, place.Name.constData()) != 0) {
            (void)::renameat(folder, aside.constData(), folder, place.Name.constData());
            return discard();
        }
    } else if (::renameat(folder, temporary.constData(), folder, place.Name.constData()) != 0) {
        return discard();
    }
    (void)::fsync(folder); // the new name on the disk too; either name holds a whole file
    return true;
}

bool MakeDataFolder(const QString& dir) {
    if (::geteuid() == 0) {
        // The nearest folder that is there decides: a user's home gets no folder of root's.
        QString existing = QDir::cleanPath(QDir(dir).absolutePath());
        while (!QFileInfo(existing).isDir() && existing != QFileInfo(existing).path())
            existing = QFileInfo(existing).path();
        struct stat st {};
        if (existing != QDir::cleanPath(QDir(dir).absolutePath()) &&
            (::stat(QFile::encodeName(existing).constData(), &st) != 0 || st.st_uid != 0))
            return false;
    }
    return QDir().mkpath(dir);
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

std::optional<QByteArray> ReadDataFile(const QString& name, qint64 maxBytes, TDataFileState& state,
                                       bool& tooLarge) {
    tooLarge = false;
    const QFileInfo info(name);
    if (!info.exists()) {
        state = info.isSymLink() ? TDataFileState::ForeignLink : TDataFileState::Missing;
        return std::nullopt;
    }
    if (!info.isFile()) {
        state = TDataFileState::NotAFile;
        return std::nullopt;
    }
    QFile file(name);
    state = file.open(QIODevice::ReadOnly) ? TDataFileState::Usable : TDataFileState::ReadOnly;
    if (state != TDataFileState::Usable) return std::nullopt;
    const QByteArray bytes = file.read(maxBytes + 1);
    tooLarge = bytes.size() > maxBytes;
    if (tooLarge || file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

QByteArray DataFileStamp(const QString& name) {
    const QFileInfo info(name);
    if (!info.exists()) return {};
    return QByteArray::number(info.size()) + ' ' +
           QByteArray::number(info.lastModified().toMSecsSinceEpoch());
}

bool ReplaceDataFile(const QString& name, const QByteArray& bytes, const ReplaceOptions& options) {
    const TDataFileState state = DataFileState(name);
    if (state != TDataFileState::Usable && state != TDataFileState::Missing) return false;
    if (const auto& pause = Seams().BeforeReplace) pause(name);
    QSaveFile file(name);
    file.setDirectWriteFallback(options.KeepOldAs.isEmpty());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const qint64 written = options.Writer ? options.Writer(file, bytes) : file.write(bytes);
    if (written != bytes.size()) return false;
    if (state == TDataFileState::Usable) {
        file.setPermissions(QFileInfo(name).permissions());
        if (!options.KeepOldAs.isEmpty()) {
            const QString aside = name + options.KeepOldAs;
            QFile::remove(aside);
            if (!QFile::rename(name, aside)) return false;
        }
    }
    return file.commit();
}

bool MakeDataFolder(const QString& dir) { return QDir().mkpath(dir); }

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
