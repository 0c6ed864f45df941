// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file DbData through one run: what Settings holds after start-up, and what
// lies on disk after start-up and after the window is closed, for every kind of file the
// game may find.

#include "support/Bytes.h"
#include "support/GameFixture.h"
#include "support/RecordBytes.h"

#include <QProcess>
#include <QScopeGuard>
#include <QtEndian>
#include <cstring>

namespace {

enum class Prepare { NoFile, Bytes, Directory, Unwritable };
enum class Disk { Absent, AsBefore, Directory, Bytes };
enum class Keep { Permissions, Link, LockedDirectory };

// A record the loader accepts, far from the defaults, with every padding byte and the
// unused tails of both short strings non-zero.
RecordBytes SampleRecord() {
    return RecordBytes()
        .U8(At::SmallBoard, 1)
        .U8(At::Cols, 0x11)
        .U8(At::Rows, 0x22)
        .U8(At::Pad03, 0xA3)
        .Colour(At::BackColor, 10, 20, 30)
        .I32(At::Spacing, 7)
        .Placement(120, 90, 640, 420)
        .U8(At::Maximized, 0)
        .Fill(At::Pad1D, 3, 0xB1)
        .Frame(At::DownFrame, 1, 3, 4, 1, 2)
        .Fill(At::Pad25, 3, 0xC5)
        .Colour(At::DownColor, 200, 100, 50)
        .Frame(At::UpFrame, 0, 2, 3, 2, 3)
        .Fill(At::Pad31, 3, 0xD7)
        .Colour(At::UpColor, 1, 2, 3)
        .Fill(At::MusicDir, 256, 0x5A)
        .ShortString(At::MusicDir, "/home/player/music")
        .Fill(At::MusicFile, 256, 0xE9)
        .ShortString(At::MusicFile, "/home/player/music/song.mp3");
}

// The sample as the game holds it once the small board is set up.
RecordBytes SampleOnSmallBoard() { return SampleRecord().U8(At::Cols, 6).U8(At::Rows, 4); }

// Face-down bevel width 1 and values no settings page offers: a gap of 40, a window far
// outside the screen, the large board with rows and columns that do not match it, kinds
// of bevel and a border line the samples never had.
RecordBytes UnusualRecord() {
    return SampleRecord()
        .U8(At::SmallBoard, 0)
        .U8(At::Cols, 3)
        .U8(At::Rows, 9)
        .I32(At::Spacing, 40)
        .Placement(130, 250, 700, 500)
        .Frame(At::DownFrame, 1, 9, 1, 3, 1);
}

// Seed 7: the small-board byte, the face-down bevel width and Maximized are all non-zero,
// so the loader takes the garbage as it is and the window opens maximized.
constexpr std::uint32_t GarbageSeed = 7;

#if defined(Q_OS_LINUX) && defined(Q_PROCESSOR_X86_64)
// A tiny Linux x86-64 program that waits for ever. Its first 568 bytes read as a record
// the loader would take: its program headers lie at 0x10000, which puts a face-down bevel
// width of 1 at 0x022; its entry point lies above 4 GiB, which puts a 1 into Maximized;
// the identification padding, which the system ignores, carries a gap of 3.
QByteArray WaitingProgram() {
    constexpr quint64 loadAddress = 0x100000000;
    constexpr int headersAt = 0x10000;
    constexpr int codeAt = headersAt + 56;
    const char code[] = {'\xB8', '\x22', 0, 0, 0, '\x0F', '\x05', '\xEB', '\xF7'}; // pause, again
    QByteArray program(codeAt + int(sizeof code), '\0');
    char* p = program.data();
    const char ident[] = {'\x7F', 'E', 'L', 'F', 2, 1, 1, 0};
    std::memcpy(p, ident, sizeof ident);
    qToLittleEndian<qint32>(3, p + 0x08);
    qToLittleEndian<qint32>(50, p + 0x0C);
    qToLittleEndian<quint16>(2, p + 0x10);    // an executable
    qToLittleEndian<quint16>(0x3E, p + 0x12); // for x86-64
    qToLittleEndian<quint32>(1, p + 0x14);
    qToLittleEndian<quint64>(loadAddress + codeAt, p + 0x18);
    qToLittleEndian<quint64>(headersAt, p + 0x20);
    qToLittleEndian<quint16>(64, p + 0x34);
    qToLittleEndian<quint16>(56, p + 0x36);
    qToLittleEndian<quint16>(1, p + 0x38);
    // One loadable segment: the whole file, readable and executable.
    char* header = p + headersAt;
    qToLittleEndian<quint32>(1, header);
    qToLittleEndian<quint32>(5, header + 4);
    qToLittleEndian<quint64>(0, header + 8);
    qToLittleEndian<quint64>(loadAddress, header + 16);
    qToLittleEndian<quint64>(loadAddress, header + 24);
    qToLittleEndian<quint64>(quint64(program.size()), header + 32);
    qToLittleEndian<quint64>(quint64(program.size()), header + 40);
    qToLittleEndian<quint64>(0x1000, header + 48);
    std::memcpy(p + codeAt, code, sizeof code);
    return program;
}
#endif

bool OpensForWriting(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

// Makes DbData a file that this process cannot open for writing, holding a record the
// loader would take if it could. A read-only file does it, unless the process runs as
// root, which ignores permissions; a program that is running does it for root too, since
// no one may write to it. Returns why it could not be done, or nothing.
QString MakeUnwritable(GameFixture& game, std::unique_ptr<QProcess>& running) {
    const QString path = game.filePath(SettingsFileName);
    game.WriteFile(SettingsFileName, SampleRecord());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!OpensForWriting(path)) return {};
    QFile::remove(path);
#if defined(Q_OS_LINUX) && defined(Q_PROCESSOR_X86_64)
    game.WriteFile(SettingsFileName, WaitingProgram());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    running = std::make_unique<QProcess>();
    running->start(path, {});
    if (!running->waitForStarted())
        return QStringLiteral("the waiting program did not start: ") + running->errorString();
    if (!OpensForWriting(path)) return {};
    return QStringLiteral("a running program can be opened for writing here");
#else
    Q_UNUSED(running);
    return QStringLiteral("running as root, and no running program to stand in for a "
                          "read-only file on this platform");
#endif
}

void CheckDisk(GameFixture& game, Disk expected, const QByteArray& bytes,
               const QByteArray& before) {
    const QString path = game.filePath(SettingsFileName);
    switch (expected) {
    case Disk::Absent: QVERIFY2(!QFileInfo::exists(path), "DbData should be gone"); break;
    case Disk::AsBefore:
        QVERIFY(QFileInfo(path).isFile());
        COMPARE_BYTES(game.ReadFile(SettingsFileName), before);
        break;
    case Disk::Directory:
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QDir(path).isEmpty());
        break;
    case Disk::Bytes:
        QVERIFY(QFileInfo(path).isFile());
        COMPARE_BYTES(game.ReadFile(SettingsFileName), bytes);
        break;
    }
}

} // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT
private slots:
    void oneRun_data() {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("settings"); // Settings once start-up is done
        QTest::addColumn<Disk>("afterStart");
        QTest::addColumn<Disk>("afterClose");
        QTest::addColumn<QByteArray>("saved"); // DbData after the close, for Disk::Bytes

        const QByteArray defaults = DefaultsRecord();
        const QByteArray sample = SampleRecord();
        const QByteArray garbage = Garbage(GarbageSeed, 700);
        QVERIFY(garbage[At::SmallBoard] != 0 && garbage[At::DownBevelWidth] != 0 &&
                garbage[At::Maximized] != 0);
        QByteArray garbageBevelZero = Garbage(GarbageSeed + 1, 568);
        garbageBevelZero[At::DownBevelWidth] = 0;

        QTest::newRow("no file") << Prepare::NoFile << QByteArray() << defaults << Disk::Absent
                                 << Disk::Bytes << defaults;
        QTest::newRow("567 bytes") << Prepare::Bytes << sample.left(567) << defaults << Disk::Absent
                                   << Disk::Bytes << defaults;
        QTest::newRow("568 zero bytes") << Prepare::Bytes << QByteArray(568, '\0') << defaults
                                        << Disk::Absent << Disk::Bytes << defaults;
        QTest::newRow("600 bytes")
            << Prepare::Bytes << sample + QByteArray(32, '\xEE') << SampleOnSmallBoard().Bytes()
            << Disk::AsBefore << Disk::Bytes << SampleOnSmallBoard().Bytes();
        const QByteArray unusualOnLargeBoard = UnusualRecord().U8(At::Cols, 8).U8(At::Rows, 6);
        QTest::newRow("bevel width 1, unusual values")
            << Prepare::Bytes << UnusualRecord().Bytes() << unusualOnLargeBoard << Disk::AsBefore
            << Disk::Bytes << unusualOnLargeBoard;
        QTest::newRow("read-only file") << Prepare::Unwritable << QByteArray() << defaults
                                        << Disk::AsBefore << Disk::AsBefore << QByteArray();
        QTest::newRow("directory named DbData")
            << Prepare::Directory << QByteArray() << defaults << Disk::Directory << Disk::Directory
            << QByteArray();
        // Garbage that passes the one check is taken as it is; maximized, the window keeps
        // the placement fields at close and stores Maximized as 1.
        const QByteArray garbageOnSmallBoard =
            RecordBytes(garbage.left(568)).U8(At::SmallBoard, 1).U8(At::Cols, 6).U8(At::Rows, 4);
        QTest::newRow("garbage") << Prepare::Bytes << garbage << garbageOnSmallBoard
                                 << Disk::AsBefore << Disk::Bytes
                                 << RecordBytes(garbageOnSmallBoard).U8(At::Maximized, 1).Bytes();
        QTest::newRow("garbage, face-down bevel width 0")
            << Prepare::Bytes << garbageBevelZero << defaults << Disk::Absent << Disk::Bytes
            << defaults;
    }

    void oneRun() {
        QFETCH(Prepare, prepare);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, settings);
        QFETCH(Disk, afterStart);
        QFETCH(Disk, afterClose);
        QFETCH(QByteArray, saved);

        std::unique_ptr<QProcess> running;
        const auto stopRunning = qScopeGuard([&] {
            if (!running) return;
            running->kill();
            running->waitForFinished();
        });
        QString notMade;
        QByteArray before;
        GameFixture game(std::nullopt, 1, true, [&](GameFixture& g) {
            switch (prepare) {
            case Prepare::NoFile: break;
            case Prepare::Bytes: g.WriteFile(SettingsFileName, file); break;
            case Prepare::Directory: QDir(g.path()).mkdir(SettingsFileName); break;
            case Prepare::Unwritable: notMade = MakeUnwritable(g, running); break;
            }
            before = g.ReadFile(SettingsFileName);
        });
        if (!notMade.isEmpty()) QSKIP(qPrintable(notMade));

        COMPARE_BYTES(SettingsToBytes(game->Settings), settings);
        CheckDisk(game, afterStart, QByteArray(), before);
        if (QTest::currentTestFailed()) return;

        // Applying the page once more 220 ms later changes nothing in the record.
        game.FinishStartup();
        COMPARE_BYTES(SettingsToBytes(game->Settings), settings);
        QCOMPARE(game->WindowState() == TWindowState::wsMaximized, settings[At::Maximized] != 0);

        game.Close();
        CheckDisk(game, afterClose, saved, before);
        QVERIFY(game.errors().empty());
        QVERIFY(game.messages().empty());
    }

    // Closing returns to the start directory, wherever the music commands have gone.
    void closingWritesIntoTheStartDirectory() {
        QTemporaryDir elsewhere;
        GameFixture game;
        game.FinishStartup();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        game.Close();
        COMPARE_BYTES(game.ReadFile(SettingsFileName), DefaultsRecord());
        QVERIFY(!QFileInfo::exists(QDir(elsewhere.path()).filePath(SettingsFileName)));
        QCOMPARE(QDir::currentPath(), QDir(game.path()).canonicalPath());
    }

    // With the start directory gone nothing is written, neither there nor in the
    // directory that is current.
    void closingWithTheStartDirectoryGone() {
        QTemporaryDir elsewhere;
        QTemporaryDir parent;
        const QString start = parent.filePath(QStringLiteral("start"));
        QVERIFY(QDir().mkdir(start));
        {
            bool entered = false;
            GameFixture game(std::nullopt, 1, true,
                             [&](GameFixture&) { entered = QDir::setCurrent(start); });
            QVERIFY(entered);
            QCOMPARE(game->StartDir, QDir(start).canonicalPath());
            game.FinishStartup();
            QVERIFY(QDir::setCurrent(elsewhere.path()));
            QVERIFY(QDir(start).removeRecursively());
            game.Close();
            QVERIFY(game.errors().empty());
        }
        QVERIFY(!QFileInfo::exists(start));
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }

    void savingKeepsWhatTheFileIs_data() {
        QTest::addColumn<Keep>("keep");
        QTest::newRow("permissions") << Keep::Permissions;
        QTest::newRow("symbolic link to a file elsewhere") << Keep::Link;
        QTest::newRow("directory that takes no new file") << Keep::LockedDirectory;
    }

    // The new record replaces the old one as a file of the same kind: with the old file's
    // permissions, behind the same symbolic link, and in place where the directory may
    // take no file of its own.
    void savingKeepsWhatTheFileIs() {
        QFETCH(Keep, keep);
        QTemporaryDir elsewhere;
        const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("settings"));
        const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QString start;
        GameFixture game(std::nullopt, 1, true, [&](GameFixture& g) {
            start = g.path();
            const QString path = g.filePath(SettingsFileName);
            switch (keep) {
            case Keep::Permissions:
                g.WriteFile(SettingsFileName, SampleRecord());
                QVERIFY(QFile::setPermissions(path, perms));
                break;
            case Keep::Link: {
                QFile file(target);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(SampleRecord());
                file.close();
                QVERIFY(QFile::link(target, path));
                break;
            }
            case Keep::LockedDirectory:
                g.WriteFile(SettingsFileName, SampleRecord());
                QVERIFY(QFile::setPermissions(start, QFile::ReadOwner | QFile::ExeOwner));
                break;
            }
        });
        const auto unlock = qScopeGuard([&] {
            QFile::setPermissions(start, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (keep == Keep::LockedDirectory && QFileInfo(start).isWritable())
            QSKIP("this user may write into any directory");
        if (keep == Keep::Link && runtime::RunBySuperuser())
            QSKIP("a superuser follows no link (tst_fileowners follows one as a user)");
        COMPARE_BYTES(SettingsToBytes(game->Settings), SampleOnSmallBoard());
        game.FinishStartup();
        game->N3Click(nullptr); // a record that differs from the stored one
        game.Close();
        const QByteArray saved = SettingsToBytes(game->Settings);
        const QString path = game.filePath(SettingsFileName);
        switch (keep) {
        case Keep::Permissions:
            COMPARE_BYTES(game.ReadFile(SettingsFileName), saved);
            QCOMPARE(QFile::permissions(path) &
                         ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                     perms);
            break;
        case Keep::Link: {
            QVERIFY(QFileInfo(path).isSymLink());
            QCOMPARE(QFileInfo(path).symLinkTarget(), QFileInfo(target).absoluteFilePath());
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            COMPARE_BYTES(file.readAll(), saved);
            break;
        }
        case Keep::LockedDirectory:
            COMPARE_BYTES(game.ReadFile(SettingsFileName), saved);
            QCOMPARE(QDir(start).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList{SettingsFileName});
            break;
        }
        QVERIFY(game.errors().empty());
    }
};

QTEST_MAIN(SettingsFileTest)
#include "tst_settingsfile.moc"
