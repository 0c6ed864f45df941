// SPDX-License-Identifier: GPL-3.0-or-later
// Saving that fails part way through the record: a disk that fills up before the first
// byte, in the middle of the record, or one byte short of its end. The settings file is
// then never left cut short, and the next start in the same directory gets the defaults,
// never part of a record.

#include "support/GameFixture.h"
#include "support/RecordBytes.h"

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

#ifdef Q_OS_LINUX
// While it lives, no file of this process may grow beyond a number of bytes: a write past
// it fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN); // else the write ends the process
        const rlimit limit{bytes, old_.rlim_max};
        set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    bool set() const { return set_; }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
    bool set_ = false;
};
#endif

// A record far from the defaults, as a previous run would have left it.
QByteArray OldRecord() {
    return DefaultsRecord()
        .Colour(At::BackColor, 10, 20, 30)
        .I32(At::Spacing, 9)
        .Placement(150, 100, 640, 420)
        .Colour(At::DownColor, 200, 100, 50)
        .Bytes();
}

// The board fields are set again by every start.
QByteArray WithoutBoard(QByteArray record) { return record.mid(At::Pad03); }

} // namespace

class SaveFailuresTest : public QObject {
    Q_OBJECT
private slots:
    void diskFillsUp_data() {
        QTest::addColumn<int>("room"); // bytes the disk takes; -1: as many as it is given
        QTest::newRow("room for the whole record") << -1;
        QTest::newRow("full before the first byte") << 0;
        QTest::newRow("full after 300 bytes") << 300;
        QTest::newRow("full one byte short of the record") << 567;
    }

    void diskFillsUp() {
#ifdef Q_OS_LINUX
        QFETCH(int, room);
        GameFixture first(OldRecord());
        first.FinishStartup();
        first->N3Click(nullptr); // the large board: a record that differs from the old one
        const QByteArray expected = SettingsToBytes(first->Settings);
        {
            std::optional<FileSizeLimit> limit;
            if (room >= 0) {
                limit.emplace(rlim_t(room));
                QVERIFY(limit->set());
            }
            first.Close();
        }
        QVERIFY(first.errors().empty());
        const QByteArray onDisk = first.ReadFile(SettingsFileName);
        if (room < 0) {
            QCOMPARE(onDisk, expected);
        } else {
            // Better no file than a record cut short.
            QVERIFY2(!first.Exists(SettingsFileName),
                     qPrintable(QStringLiteral("%1 bytes left behind").arg(onDisk.size())));
        }

        // The next start in the same directory.
        bool entered = false;
        GameFixture next(std::nullopt, 1, true,
                         [&](GameFixture&) { entered = QDir::setCurrent(first.path()); });
        QVERIFY(entered);
        QCOMPARE(WithoutBoard(SettingsToBytes(next->Settings)),
                 WithoutBoard(room < 0 ? expected : DefaultsRecord().Bytes()));
#else
        QSKIP("needs the file size limit of Linux");
#endif
    }
};

QTEST_MAIN(SaveFailuresTest)
#include "tst_savefailures.moc"
