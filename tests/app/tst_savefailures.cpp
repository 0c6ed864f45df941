// SPDX-License-Identifier: GPL-3.0-or-later
// Saving that fails part way through the record: a disk that fills up before the first
// byte, in the middle of the record, or one byte short of its end, and a write that gives
// up after so many bytes. The record of the run before stays on disk byte for byte,
// nothing is left beside it, and the next start in the same directory gets that record.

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

enum class Cut { None, FileSizeLimit, Writer };

} // namespace

class SaveFailuresTest : public QObject {
    Q_OBJECT
private slots:
    void cutShort_data() {
        QTest::addColumn<Cut>("cut");
        QTest::addColumn<int>("room"); // bytes that reach the file before the write fails
        QTest::newRow("nothing in the way") << Cut::None << 568;
        for (const auto& [cut, name] :
             {std::pair{Cut::FileSizeLimit, "disk full"}, std::pair{Cut::Writer, "write fails"}}) {
            QTest::addRow("%s before the first byte", name) << cut << 0;
            QTest::addRow("%s after 300 bytes", name) << cut << 300;
            QTest::addRow("%s one byte short of the record", name) << cut << 567;
        }
    }

    void cutShort() {
        QFETCH(Cut, cut);
        QFETCH(int, room);
#ifndef Q_OS_LINUX
        if (cut == Cut::FileSizeLimit) QSKIP("needs the file size limit of Linux");
#endif
        GameFixture first(OldRecord());
        first.FinishStartup();
        first->N3Click(nullptr); // the large board: a record that differs from the old one
        const QByteArray expected = SettingsToBytes(first->Settings);
        QVERIFY(expected != OldRecord());
        {
#ifdef Q_OS_LINUX
            std::optional<FileSizeLimit> limit;
            if (cut == Cut::FileSizeLimit) {
                limit.emplace(rlim_t(room));
                QVERIFY(limit->set());
            }
#endif
            const SavedHooks writerForThisClose;
            if (cut == Cut::Writer)
                // So many bytes go out, then the device gives up.
                runtime::Seams().RecordWriter = [room](QIODevice& file,
                                                       const QByteArray& bytes) -> qint64 {
                    file.write(bytes.left(room));
                    return -1;
                };
            first.Close();
        }
        QVERIFY(first.errors().empty());
        QVERIFY(first.messages().empty());
        const QByteArray onDisk = first.ReadFile(SettingsFileName);
        QCOMPARE(onDisk, cut == Cut::None ? expected : OldRecord());
        // No temporary file is left beside it.
        QCOMPARE(
            QDir(first.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{SettingsFileName});

        // The next start in the same directory.
        bool entered = false;
        GameFixture next(std::nullopt, 1, true,
                         [&](GameFixture&) { entered = QDir::setCurrent(first.path()); });
        QVERIFY(entered);
        QCOMPARE(WithoutBoard(SettingsToBytes(next->Settings)),
                 WithoutBoard(cut == Cut::None ? expected : OldRecord()));
    }
};

QTEST_MAIN(SaveFailuresTest)
#include "tst_savefailures.moc"
