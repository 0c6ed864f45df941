// SPDX-License-Identifier: GPL-3.0-or-later
// The profile beside DbData: what it keeps survives a new run; a file that is not a profile
// of this game gives nothing, is said once and stays as it is until something changes; a
// profile that cannot be written keeps the run's values and says so once.

#include "settings/Profile.h"
#include "support/Bytes.h"
#include "support/Hooks.h"
#include "support/OddFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QFile::Permissions Private =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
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
        StderrCapture said;
        QVERIFY(said.made());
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
        QVERIFY(ReadAll(File()).contains("format=1"));
    }

    // Values that belong together go in one change: dates as dates, an empty value or a date
    // that is none removes its key, and the rest stays.
    void setsSeveralAtOnce() {
        {
            Profile profile(File());
            profile.SetValue(QStringLiteral("records/small/best-ms-date"), "2026-01-01");
            profile.SetValue(QStringLiteral("records/small/fewest-presses-date"), "2026-01-02");
            profile.SetValue(QStringLiteral("symbols"), true);
            profile.SetValues({{QStringLiteral("records/small/best-ms"), qint64(20500)},
                               {QStringLiteral("records/small/best-ms-date"), QDate(2026, 12, 24)},
                               {QStringLiteral("records/small/fewest-presses"), 30},
                               {QStringLiteral("records/small/fewest-presses-date"), QDate()},
                               {QStringLiteral("symbols"), QVariant()}});
            QVERIFY(profile.Saved());
        }
        const Profile again(File());
        QCOMPARE(again.Integer(QStringLiteral("records/small/best-ms")), qint64(20500));
        QCOMPARE(again.Date(QStringLiteral("records/small/best-ms-date")), QDate(2026, 12, 24));
        QCOMPARE(again.Integer(QStringLiteral("records/small/fewest-presses")), qint64(30));
        QCOMPARE(again.Value(QStringLiteral("records/small/fewest-presses-date")), std::nullopt);
        QCOMPARE(again.Value(QStringLiteral("symbols")), std::nullopt);
        QVERIFY(ReadAll(File()).contains("best-ms-date=2026-12-24"));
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
        WriteAll(File(), "[General]\nformat=1\nvalue=" + text + "\n");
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
        QTest::newRow("a broken group after the format") << "broken after" << true;
        QTest::newRow("larger than a profile can be") << "huge" << true;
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
        std::optional<TestSocketFile> socket;
        std::optional<TestFifo> fifo;
        if (kind == "garbage") WriteAll(file, QByteArray("\x01\x02\xff\xfe[=]\n\x7f", 10));
        if (kind == "broken") WriteAll(file, "[records\nsmall\\best-ms=5\n");
        if (kind == "foreign") WriteAll(file, "[General]\ngeometry=@ByteArray(abc)\nrecent=a,b\n");
        if (kind == "later") WriteAll(file, "[General]\nformat=2\n[records]\nsmall\\best-ms=5\n");
        if (kind == "broken after")
            WriteAll(file, "[General]\nformat=1\n[records\nsmall\\best-ms=5\n");
        if (kind == "huge") {
            // A profile of this game in all but its size.
            QByteArray huge = "[General]\nformat=1\n[records]\nsmall\\best-ms=5\n";
            while (huge.size() <= Profile::MaxBytes)
                huge += "[padding]\nline=" + QByteArray(70, 'x') + '\n';
            WriteAll(file, huge);
        }
        // Its mode goes with it, to the kept file and to the new one.
        if (QFileInfo(file).isFile()) QVERIFY(QFile::setPermissions(file, Private));
        if (kind == "fifo") QVERIFY(fifo.emplace(file).made());
        if (kind == "folder") QVERIFY(QDir().mkpath(file));
        if (kind == "dangling") QVERIFY(QFile::link(Folder() + QStringLiteral("/gone"), file));
        if (kind == "device") QVERIFY(QFile::link(QStringLiteral("/dev/null"), file));
        if (kind == "socket") QVERIFY(socket.emplace(file).made());
        const QByteArray before = QFileInfo(file).isFile() ? ReadAll(file) : QByteArray();

        StderrCapture said;
        QVERIFY(said.made());
        {
            Profile profile(file); // a FIFO would block here if it were opened
            QVERIFY(profile.Unread());
            QCOMPARE(profile.Value(QStringLiteral("records/small/best-ms")), std::nullopt);
            QCOMPARE(profile.Value(QStringLiteral("format")), std::nullopt);
            if (QFileInfo(file).isFile()) QCOMPARE(ReadAll(file), before); // left as it was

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
            // What could not be read is kept beside the new profile, byte for byte.
            COMPARE_BYTES(ReadAll(file + QStringLiteral(".bak")), before);
            QCOMPARE(QFile::permissions(file + QStringLiteral(".bak")), Private);
            QCOMPARE(QFile::permissions(file), Private);
            QVERIFY2(lines[0].contains(QStringLiteral("profile.ini.bak")), qPrintable(lines[0]));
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
            QVERIFY(!QFileInfo::exists(file + QStringLiteral(".bak")));
        }
        if (fifo) QCOMPARE(fifo->served(), 0); // nobody waited on it
    }

    void strayKeys_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("before"); // what the key holds as read
        QTest::addColumn<QVariant>("set");
        const QByteArray head = "[General]\nformat=1\n";
        const QString fewest = QStringLiteral("records/small/fewest-presses");
        QTest::newRow("fewest-presses/= under [records/small]")
            << head + "[records/small]\nfewest-presses/=\n"
            << fewest << QVariant() << QVariant(24);
        QTest::newRow("beside the real key")
            << head + "[records]\nsmall\\fewest-presses=30\n[records/small]\nfewest-presses/=\n"
            << fewest << QVariant(30) << QVariant(24);
        QTest::newRow("symbols/=") << head + "symbols/=\n"
                                   << QStringLiteral("symbols") << QVariant() << QVariant(true);
    }

    // A key written with slashes of no meaning stands for the key itself, whose value it
    // cannot hold (QSettings reads such a value nowhere): it is dropped, and what the run then
    // sets under the key reaches the next run.
    void strayKeys() {
        QFETCH(QByteArray, text);
        QFETCH(QString, key);
        QFETCH(QVariant, before);
        QFETCH(QVariant, set);
        WriteAll(File(), text);
        {
            Profile profile(File());
            QVERIFY(!profile.Unread());
            QCOMPARE(profile.Integer(key),
                     before.isValid() ? std::optional<qint64>(before.toLongLong()) : std::nullopt);
            profile.SetValue(key, set);
            QVERIFY(profile.Saved());
        }
        const QByteArray written = ReadAll(File());
        QVERIFY2(!written.contains("Invalid") && !written.contains("/="), written.constData());
        const Profile again(File());
        QCOMPARE(again.Value(key).value_or(QVariant()).toString(), set.toString());
    }

    // Two runs of the game with one profile, each made before the other wrote: each change
    // is laid over what the other wrote, which the other run then reads too.
    void twoRunsInTurn() {
        Profile first(File());
        Profile second(File());
        first.SetValues({{QStringLiteral("records/small/best-ms"), qint64(20000)},
                         {QStringLiteral("records/small/best-ms-date"), QDate(2026, 12, 24)}});
        QCOMPARE(second.Integer(QStringLiteral("records/small/best-ms")), qint64(20000));
        second.SetValue(QStringLiteral("symbols"), true);
        second.SetValue(QStringLiteral("records/large/fewest-presses"), 40);
        first.SetValue(QStringLiteral("records/large/best-ms"), 61000);
        QVERIFY(first.Switch(QStringLiteral("symbols"), false));
        second.Remove(QStringLiteral("records/large"));
        QVERIFY(first.Saved() && second.Saved());
        const Profile third(File());
        QCOMPARE(third.Integer(QStringLiteral("records/small/best-ms")), qint64(20000));
        QCOMPARE(third.Date(QStringLiteral("records/small/best-ms-date")), QDate(2026, 12, 24));
        QVERIFY(third.Switch(QStringLiteral("symbols"), false));
        QCOMPARE(third.Value(QStringLiteral("records/large/best-ms")), std::nullopt);
        QCOMPARE(third.Value(QStringLiteral("records/large/fewest-presses")), std::nullopt);
    }

    void keepsItsMode_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("0600") << 0600;
        QTest::newRow("0640") << 0640;
        QTest::newRow("0664") << 0664;
    }

    // A profile that is written keeps the mode it had.
    void keepsItsMode() {
        QFETCH(int, mode);
        WriteAll(File(), "[General]\nformat=1\nsymbols=true\n");
        const QByteArray path = QFile::encodeName(File());
        QCOMPARE(chmod(path.constData(), mode_t(mode)), 0);
        Profile profile(File());
        profile.SetValue(QStringLiteral("symbols"), false);
        QVERIFY(profile.Saved());
        struct stat st {};
        QCOMPARE(stat(path.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), mode);
        QVERIFY(ReadAll(File()).contains("symbols=false"));
    }

    // A profile that cannot be written keeps what changed for the run and says so once.
    void cannotBeWritten() {
        // A file where its folder should be: no folder can be made, whoever runs the test.
        WriteAll(Folder() + QStringLiteral("/blocked"), "a file");
        const QString file = Folder() + QStringLiteral("/blocked/pestryshki/profile.ini");
        StderrCapture said;
        QVERIFY(said.made());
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
    // which stays; a superuser follows no link, and leaves it and its file as they are.
    void aLinkIsWrittenThrough() {
        const QString real = Folder() + QStringLiteral("/dotfiles/profile.ini");
        QVERIFY(QDir().mkpath(QFileInfo(real).path()));
        const QByteArray before = "[General]\nformat=1\nsymbols=true\n";
        WriteAll(real, before);
        QVERIFY(QFile::link(real, File()));
        const bool root = geteuid() == 0;
        StderrCapture said;
        QVERIFY(said.made());
        Profile profile(File());
        QCOMPARE(profile.Switch(QStringLiteral("symbols"), false), !root);
        profile.SetValue(QStringLiteral("symbols"), false);
        QCOMPARE(profile.Saved(), !root);
        QVERIFY(QFileInfo(File()).isSymLink());
        if (root)
            QCOMPARE(ReadAll(real), before);
        else
            QVERIFY(ReadAll(real).contains("symbols=false"));
        QCOMPARE(said.Lines().size(), root ? 1 : 0);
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
