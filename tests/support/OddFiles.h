// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files that are not what their names promise, for the tests of what the game does with
// them: a FIFO, a socket, and what this process writes to its standard error meanwhile.
// Unix only; elsewhere each says it could not be made, and the test skips.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <atomic>
#include <chrono>
#include <thread>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// A FIFO at a path. Code that opens it for reading, or reads it, waits for a writer that
// never comes; so that such code fails the test instead of hanging it for good, a helper
// thread looks for a reader from lateMs on and, whenever one waits, feeds it `bytes` and
// lets go. Whoever is served so has been served late.
class TestFifo {
public:
    explicit TestFifo(const QString& path, QByteArray bytes = {}, int lateMs = 1500)
        : path_(QFile::encodeName(path)), bytes_(std::move(bytes)) {
#ifdef Q_OS_UNIX
        made_ = ::mkfifo(path_.constData(), 0644) == 0;
        if (!made_) return;
        feeder_ = std::thread([this, lateMs] {
            const auto start = std::chrono::steady_clock::now();
            while (!stop_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(lateMs))
                    continue;
                // Opens only when someone has the other end open: never waits itself.
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd < 0) continue;
                ++served_;
                if (!bytes_.isEmpty())
                    (void)!::write(fd, bytes_.constData(), size_t(bytes_.size()));
                ::close(fd);
            }
        });
#endif
    }
    ~TestFifo() { Stop(); }
    TestFifo(const TestFifo&) = delete;
    TestFifo& operator=(const TestFifo&) = delete;

    bool made() const { return made_; }
    // How often a reader had to be let go.
    int served() const { return served_; }
    void Stop() {
        stop_ = true;
        if (feeder_.joinable()) feeder_.join();
    }

private:
    QByteArray path_;
    QByteArray bytes_;
    bool made_ = false;
    std::atomic<bool> stop_ = false;
    std::atomic<int> served_ = 0;
    std::thread feeder_;
};

// A Unix-domain socket bound at a path, which leaves a socket file there while it lives.
class TestSocketFile {
public:
    explicit TestSocketFile(const QString& path) {
#ifdef Q_OS_UNIX
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        if (size_t(name.size()) >= sizeof address.sun_path) return;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        made_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
#else
        Q_UNUSED(path);
#endif
    }
    ~TestSocketFile() {
#ifdef Q_OS_UNIX
        if (fd_ >= 0) ::close(fd_);
#endif
    }
    TestSocketFile(const TestSocketFile&) = delete;
    TestSocketFile& operator=(const TestSocketFile&) = delete;
    bool made() const { return made_; }

private:
    int fd_ = -1;
    bool made_ = false;
};

// While it lives, what this process writes to its standard error goes into a file, and
// Text() reads what has come so far.
class StderrCapture {
public:
    StderrCapture() {
#ifdef Q_OS_UNIX
        if (!file_.open()) return;
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        made_ = saved_ >= 0 && ::dup2(file_.handle(), STDERR_FILENO) >= 0;
#endif
    }
    ~StderrCapture() {
#ifdef Q_OS_UNIX
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
#endif
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    bool made() const { return made_; }
    // The lines written so far, without the empty ones.
    QStringList Lines() { return Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QString Text() {
        std::fflush(stderr);
        QFile read(file_.fileName());
        return read.open(QIODevice::ReadOnly) ? QString::fromUtf8(read.readAll()) : QString();
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
    bool made_ = false;
};
