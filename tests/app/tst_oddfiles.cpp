// SPDX-License-Identifier: GPL-3.0-or-later
// A DbData that is not the player's own plain file: a FIFO, a link to a device, a socket,
// a symbolic link that leads nowhere or into another user's file, a user's file that root
// saves over, and a read-only file, which root leaves alone too. The game starts at once
// with whatever it may use, and its close leaves every such thing as it found it, down to
// the kind, owner and mode; only the player's own file, plain or behind a link, receives
// the new record, and a user's file written by root stays the user's.

#include "support/GameFixture.h"
#include "support/OddFiles.h"
#include "support/RecordBytes.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

enum class Odd {
    Fifo,
    DeviceLink,
    Socket,
    DanglingLink,
    ForeignLink,
    OwnLink,
    UsersFile,
    ReadOnly
};

// Someone else: the owner of the files a test gives to another user.
constexpr unsigned OtherUser = 65534;

// A record that an earlier run could have left: another background, another place.
QByteArray OldRecord() {
    return DefaultsRecord().Colour(At::BackColor, 10, 20, 30).Placement(150, 100, 640, 420);
}

// One entry of the file system as lstat sees it, and the bytes of a regular file: whatever
// a save or a deletion could change.
struct Entry {
    QString what = QStringLiteral("nothing");
    QByteArray bytes;

    bool operator==(const Entry&) const = default;
};

bool IsRoot() {
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

Entry Look(const QString& path) {
    Entry entry;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return entry;
    QString kind;
    if (S_ISREG(st.st_mode))
        kind = QStringLiteral("file");
    else if (S_ISLNK(st.st_mode))
        kind = QStringLiteral("link to ") + QFile::symLinkTarget(path);
    else if (S_ISFIFO(st.st_mode))
        kind = QStringLiteral("FIFO");
    else if (S_ISSOCK(st.st_mode))
        kind = QStringLiteral("socket");
    else if (S_ISCHR(st.st_mode))
        kind = QStringLiteral("character device");
    else if (S_ISDIR(st.st_mode))
        kind = QStringLiteral("directory");
    else
        kind = QStringLiteral("something else");
    entry.what = QStringLiteral("%1, mode %2, owner %3:%4")
                     .arg(kind)
                     .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'))
                     .arg(st.st_uid)
                     .arg(st.st_gid);
    if (S_ISREG(st.st_mode)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) entry.bytes = file.readAll();
    }
#else
    Q_UNUSED(path);
#endif
    return entry;
}

QString Describe(const Entry& entry) {
    return entry.bytes.isEmpty() ? entry.what
                                 : entry.what + QStringLiteral(", bytes ") + entry.bytes.toHex();
}

bool GiveToOtherUser(const QString& path) {
#ifdef Q_OS_UNIX
    return ::chown(QFile::encodeName(path).constData(), OtherUser, OtherUser) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

QStringList Listing(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                               QDir::NoDotAndDotDot);
}

} // namespace

class OddFilesTest : public QObject {
    Q_OBJECT
private slots:
    void startsAndLeavesItAlone_data() {
        QTest::addColumn<Odd>("odd");
        QTest::addColumn<bool>("used");   // the old record is loaded, and the close saves
        QTest::addColumn<bool>("warned"); // one line on standard error says why it is not
        QTest::newRow("FIFO") << Odd::Fifo << false << false;
        QTest::newRow("link to a device") << Odd::DeviceLink << false << false;
        QTest::newRow("socket") << Odd::Socket << false << false;
        QTest::newRow("link to no file") << Odd::DanglingLink << false << true;
        QTest::newRow("link to another user's file") << Odd::ForeignLink << false << true;
        // A superuser follows no link at all, not even one of their own.
        QTest::newRow("link to the player's own file") << Odd::OwnLink << !IsRoot() << IsRoot();
        QTest::newRow("root over a user's file") << Odd::UsersFile << true << false;
        QTest::newRow("read-only, even for root") << Odd::ReadOnly << false << false;
    }

    void startsAndLeavesItAlone() {
        QFETCH(Odd, odd);
        QFETCH(bool, used);
        QFETCH(bool, warned);
#ifndef Q_OS_UNIX
        QSKIP("FIFOs, sockets, owners and modes are those of Unix");
#endif
        if ((odd == Odd::ForeignLink || odd == Odd::UsersFile) && !IsRoot())
            QSKIP("only root can give a file to another user");

        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("settings"));
        std::optional<TestFifo> fifo;
        std::optional<TestSocketFile> socket;
        QString notMade;
        QString path;   // DbData
        QString holder; // what holds the record: DbData or the file it leads to
        Entry before, targetBefore;
        const auto prepare = [&](GameFixture& g) {
            path = g.filePath(SettingsFileName);
            holder = path;
            const auto writeTarget = [&] {
                QFile file(target);
                if (!file.open(QIODevice::WriteOnly) || file.write(OldRecord()) != 568)
                    notMade = QStringLiteral("cannot write ") + target;
                holder = target;
            };
            switch (odd) {
            case Odd::Fifo:
                // Zeros for whoever reads it late: a record of no use.
                fifo.emplace(path, QByteArray(568, '\0'));
                if (!fifo->made()) notMade = QStringLiteral("no FIFO");
                break;
            case Odd::DeviceLink:
                if (!QFile::link(QStringLiteral("/dev/null"), path)) notMade = "no link";
                break;
            case Odd::Socket:
                socket.emplace(path);
                if (!socket->made()) notMade = QStringLiteral("no socket");
                break;
            case Odd::DanglingLink:
                if (!QFile::link(target, path)) notMade = "no link";
                break;
            case Odd::ForeignLink:
                writeTarget();
                if (!GiveToOtherUser(target) || !QFile::link(target, path)) notMade = "no link";
                break;
            case Odd::OwnLink:
                writeTarget();
                if (!QFile::link(target, path)) notMade = "no link";
                break;
            case Odd::UsersFile:
                g.WriteFile(SettingsFileName, OldRecord());
                QFile::setPermissions(path,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
                if (!GiveToOtherUser(path)) notMade = QStringLiteral("cannot chown");
                break;
            case Odd::ReadOnly:
                g.WriteFile(SettingsFileName, OldRecord());
                QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
                break;
            }
            before = Look(path);
            targetBefore = Look(target);
        };

        StderrCapture said;
        QVERIFY(said.made());
        QElapsedTimer clock;
        clock.start();
        GameFixture game(std::nullopt, 1, true, prepare);
        game.FinishStartup();
        const qint64 startedIn = clock.elapsed();
        if (!notMade.isEmpty()) QSKIP(qPrintable(notMade));
        QVERIFY2(startedIn < 1000, qPrintable(QStringLiteral("started in %1 ms").arg(startedIn)));
        const QByteArray expected = used ? OldRecord() : DefaultsRecord().Bytes();
        QCOMPARE(SettingsToBytes(game->Settings).toHex(), expected.toHex());
        // Nothing was deleted or changed by the start.
        QCOMPARE(Describe(Look(path)), Describe(before));
        QCOMPARE(Describe(Look(target)), Describe(targetBefore));

        game->N3Click(nullptr); // a record that differs from the stored one
        game.Close();
        if (fifo) fifo->Stop();
        QVERIFY(game.errors().empty());
        QVERIFY(game.messages().empty());

        Entry after = before, targetAfter = targetBefore;
        if (used) (holder == path ? after : targetAfter).bytes = SettingsToBytes(game->Settings);
        QCOMPARE(Describe(Look(path)), Describe(after));
        QCOMPARE(Describe(Look(target)), Describe(targetAfter));
        // Nothing left beside either.
        QCOMPARE(Listing(game.path()), QStringList{SettingsFileName});
        QCOMPARE(Listing(elsewhere.path()),
                 targetBefore.what == "nothing" ? QStringList{} : QStringList{"settings"});
        if (fifo) QCOMPARE(fifo->served(), 0);

        const QStringList lines = said.Text().split('\n').filter(SettingsFileName);
        QCOMPARE(lines.size(), warned ? 1 : 0);
        if (warned) QVERIFY2(lines[0].contains(target), qPrintable(lines[0]));
    }
};

QTEST_MAIN(OddFilesTest)
#include "tst_oddfiles.moc"
