// SPDX-License-Identifier: GPL-3.0-or-later
// The profile beside DbData: what it keeps survives a new run; a file that is not a profile
// of this game gives nothing, is said once and stays as it is until something changes; a
// profile that cannot be written keeps the run's values and says so once.

#include "settings/Profile.h"
#include "support/Hooks.h"
#include "support/StandardError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray Read(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void Write(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class ProfileTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // A folder of each case's own: QSettings keeps what it read of a file for the process,
    // and may take a file written anew within the same moment at the same size for the one
    // it read before.
    QString Folder() const {
        return dir_.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('/') +
                             QString::fromUtf8(QTest::currentDataTag()));
    }
    QString File() const { return Folder() + QStringLiteral("/pestryshki/profile.ini"); }

private slots:
    void init() { QVERIFY(QDir().mkpath(Folder() + QStringLiteral("/pestryshki"))); }

    // What a run keeps, the next run reads, of each kind the game keeps.
    void keepsWhatItIsGiven() {
        StandardError said;
        {
            Profile profile(File());
            QVERIFY(!profile.Unread());
            QVERIFY(!QFileInfo::exists(File())); // nothing written before a change
            profile.SetValue(QStringLiteral("records/small/best-ms"), qint64(21345));
            profile.SetDate(QStringLiteral("records/small/best-ms-date"), QDate(2026, 12, 24));
            profile.SetValue(QStringLiteral("symbols"), true);
            profile.SetValue(QStringLiteral("records/large/best-ms"), qint64(99000));
            QVERIFY(profile.Saved());
        }
        const Profile again(File());
        QVERIFY(!again.Unread());
        QCOMPARE(again.Integer(QStringLiteral("records/small/best-ms")), qint64(21345));
        QCOMPARE(again.Date(QStringLiteral("records/small/best-ms-date")), QDate(2026, 12, 24));
        QVERIFY(again.Switch(QStringLiteral("symbols"), false));
        QCOMPARE(again.Integer(QStringLiteral("records/large/best-ms")), qint64(99000));
        QCOMPARE(again.Integer(QStringLiteral("records/large/fewest-presses")), std::nullopt);
        QVERIFY(said.Lines().isEmpty());
        // Written whole, nothing left beside it.
        QCOMPARE(QDir(QFileInfo(File()).path()).entryList(QDir::Files), QStringList{"profile.ini"});
        QVERIFY(Read(File()).contains("format=1"));
    }

    void removesAGroup() {
        Profile profile(File());
        profile.SetValue(QStringLiteral("records/small/best-ms"), 1000);
        profile.SetValue(QStringLiteral("records/small/fewest-presses"), 30);
        profile.SetValue(QStringLiteral("records/smaller"), 7);
        profile.SetValue(QStringLiteral("symbols"), true);
        profile.Remove(QStringLiteral("records/small"));
        const Profile again(File());
        QCOMPARE(again.Value(QStringLiteral("records/small/best-ms")), std::nullopt);
        QCOMPARE(again.Value(QStringLiteral("records/small/fewest-presses")), std::nullopt);
        QCOMPARE(again.Integer(QStringLiteral("records/smaller")), qint64(7));
        QVERIFY(again.Switch(QStringLiteral("symbols"), false));
    }

    // A value of the wrong kind is no value.
    void valuesOfTheWrongKind_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::optional<qint64>>("integer");
        QTest::addColumn<bool>("validDate");
        QTest::addColumn<int>("switchedOn"); // -1: the fallback
        QTest::newRow("a number") << QByteArray("42") << std::optional<qint64>(42) << false << -1;
        QTest::newRow("a negative number")
            << QByteArray("-3") << std::optional<qint64>(-3) << false << -1;
        QTest::newRow("words") << QByteArray("fast") << std::optional<qint64>() << false << -1;
        QTest::newRow("a fraction") << QByteArray("2.5") << std::optional<qint64>() << false << -1;
        QTest::newRow("too large")
            << QByteArray("99999999999999999999") << std::optional<qint64>() << false << -1;
        QTest::newRow("a date") << QByteArray("2026-12-24") << std::optional<qint64>() << true
                                << -1;
        QTest::newRow("no such date")
            << QByteArray("2026-02-30") << std::optional<qint64>() << false << -1;
        QTest::newRow("on") << QByteArray("true") << std::optional<qint64>() << false << 1;
        QTest::newRow("off") << QByteArray("false") << std::optional<qint64>() << false << 0;
        QTest::newRow("empty") << QByteArray("") << std::optional<qint64>() << false << -1;
    }

    void valuesOfTheWrongKind() {
        QFETCH(QByteArray, text);
        QFETCH(std::optional<qint64>, integer);
        QFETCH(bool, validDate);
        QFETCH(int, switchedOn);
        Write(File(), "[General]\nformat=1\nvalue=" + text + "\n");
        const Profile profile(File());
        QVERIFY(!profile.Unread());
        QCOMPARE(profile.Integer(QStringLiteral("value")), integer);
        QCOMPARE(profile.Date(QStringLiteral("value")).has_value(), validDate);
        for (const bool fallback : {false, true})
            QCOMPARE(profile.Switch(QStringLiteral("value"), fallback),
                     switchedOn < 0 ? fallback : switchedOn == 1);
    }

    // What lies where the profile belongs but cannot be read as one: nothing is taken from
    // it, one line says so, and it stays as it is until a value changes; then a profile
    // replaces it, where it is a file.
    void notAProfile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("replaced"); // by the first change
        QTest::newRow("binary garbage") << "garbage" << true;
        QTest::newRow("a broken group") << "broken" << true;
        QTest::newRow("another program's") << "foreign" << true;
        QTest::newRow("a later format") << "later" << true;
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("a socket") << "socket" << false;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a dangling link") << "dangling" << false;
        QTest::newRow("a link to a device") << "device" << false;
    }

    void notAProfile() {
        QFETCH(QString, kind);
        QFETCH(bool, replaced);
        const QString file = File();
        const QByteArray path = QFile::encodeName(file);
        int server = -1;
        if (kind == "garbage") Write(file, QByteArray("\x01\x02\xff\xfe[=]\n\x7f", 10));
        if (kind == "broken") Write(file, "[records\nsmall\\best-ms=5\n");
        if (kind == "foreign") Write(file, "[General]\ngeometry=@ByteArray(abc)\nrecent=a,b\n");
        if (kind == "later") Write(file, "[General]\nformat=2\n[records]\nsmall\\best-ms=5\n");
        if (kind == "fifo") QCOMPARE(mkfifo(path.constData(), 0600), 0);
        if (kind == "folder") QVERIFY(QDir().mkpath(file));
        if (kind == "dangling") QVERIFY(QFile::link(Folder() + QStringLiteral("/gone"), file));
        if (kind == "device") QVERIFY(QFile::link(QStringLiteral("/dev/null"), file));
        if (kind == "socket") {
            server = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(std::size_t(path.size()) < sizeof address.sun_path);
            std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
            QCOMPARE(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        }
        const QByteArray before = QFileInfo(file).isFile() ? Read(file) : QByteArray();

        StandardError said;
        {
            Profile profile(file); // a FIFO would block here if it were opened
            QVERIFY(profile.Unread());
            QCOMPARE(profile.Value(QStringLiteral("records/small/best-ms")), std::nullopt);
            QCOMPARE(profile.Value(QStringLiteral("format")), std::nullopt);
            if (QFileInfo(file).isFile()) QCOMPARE(Read(file), before); // left as it was

            profile.SetValue(QStringLiteral("symbols"), true);
            profile.SetValue(QStringLiteral("records/large/best-ms"), 5000);
            QCOMPARE(profile.Saved(), replaced);
            // Kept for the run all the same.
            QVERIFY(profile.Switch(QStringLiteral("symbols"), false));
        }
        const QStringList lines = said.Lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral("pestryshki: the profile ") + file),
                 qPrintable(lines[0]));

        if (replaced) {
            const Profile again(file);
            QVERIFY(!again.Unread());
            QVERIFY(again.Switch(QStringLiteral("symbols"), false));
            QCOMPARE(again.Integer(QStringLiteral("records/large/best-ms")), qint64(5000));
            QCOMPARE(again.Value(QStringLiteral("records/small/best-ms")), std::nullopt);
        } else {
            const QFileInfo after(file);
            QVERIFY(!after.isFile() || kind == "device");
            if (kind == "fifo") {
                struct stat st {};
                QCOMPARE(lstat(path.constData(), &st), 0);
                QVERIFY(S_ISFIFO(st.st_mode));
            }
            if (kind == "dangling" || kind == "device") QVERIFY(after.isSymLink());
            if (kind == "dangling") QVERIFY(!QFileInfo::exists(Folder() + QStringLiteral("/gone")));
        }
        if (server >= 0) close(server);
    }

    // A profile that cannot be written keeps what changed for the run and says so once.
    void cannotBeWritten() {
        // A file where its folder should be: no folder can be made, whoever runs the test.
        Write(Folder() + QStringLiteral("/blocked"), "a file");
        const QString file = Folder() + QStringLiteral("/blocked/pestryshki/profile.ini");
        StandardError said;
        Profile profile(file);
        QVERIFY(!profile.Unread());
        profile.SetValue(QStringLiteral("records/small/best-ms"), 4000);
        profile.SetValue(QStringLiteral("records/small/best-ms"), 3000);
        QVERIFY(!profile.Saved());
        QCOMPARE(profile.Integer(QStringLiteral("records/small/best-ms")), qint64(3000));
        const QStringList lines = said.Lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QStringLiteral("cannot be written")), qPrintable(lines[0]));
    }

    // A profile that is a link to the user's own file is read and written through the link,
    // which stays.
    void aLinkIsWrittenThrough() {
        const QString real = Folder() + QStringLiteral("/dotfiles/profile.ini");
        QVERIFY(QDir().mkpath(QFileInfo(real).path()));
        Write(real, "[General]\nformat=1\nsymbols=true\n");
        QVERIFY(QFile::link(real, File()));
        Profile profile(File());
        QVERIFY(profile.Switch(QStringLiteral("symbols"), false));
        profile.SetValue(QStringLiteral("symbols"), false);
        QVERIFY(profile.Saved());
        QVERIFY(QFileInfo(File()).isSymLink());
        QVERIFY(Read(real).contains("symbols=false"));
    }

    // Where a test names no file of its own, the profile lies in the user's configuration
    // folder, in a folder named after the game, whatever the program that runs it.
    void standardPlace() {
        SavedHooks hooks;
        runtime::Seams().ProfileFile.clear();
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Folder() + QStringLiteral("/config")));
        const QString file = Profile::StandardFileName();
        qputenv("XDG_CONFIG_HOME", saved);
        QCOMPARE(file, Folder() + QStringLiteral("/config/pestryshki/profile.ini"));
        runtime::Seams().ProfileFile = QStringLiteral("/elsewhere/profile.ini");
        QCOMPARE(Profile::StandardFileName(), QStringLiteral("/elsewhere/profile.ini"));
    }
};

QTEST_MAIN(ProfileTest)
#include "tst_profile.moc"
