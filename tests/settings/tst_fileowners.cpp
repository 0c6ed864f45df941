// SPDX-License-Identifier: GPL-3.0-or-later
// DbData and the profile in folders that other users share or own, each case run as the
// player it is about: this program, as root, lays the files out and gives them their owners,
// then runs itself once more as that player (through setpriv) to read the file and save a new
// value, and looks at every file afterwards. A link is taken only when it and its file are
// the player's, and never by root; a link swapped in between the look and the write is not
// written through; a size limit that a save would pass leaves the old record whole; root
// keeps a user's file the user's and makes none in their folders.

#include "runtime/Seams.h"
#include "settings/Profile.h"
#include "settings/Settings.h"
#include "support/Bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Root = 0;
constexpr uid_t Player = 65534;
constexpr uid_t Stranger = 65533;

// What the run as the player is told to do, and how it answers.
const char* const ChildFile = "PESTRYSHKI_OWNERS_FILE";
const char* const ChildKind = "PESTRYSHKI_OWNERS_KIND"; // "settings" or "profile"
const char* const ChildSwapTo = "PESTRYSHKI_OWNERS_SWAP_TO";
const char* const ChildSizeLimit = "PESTRYSHKI_OWNERS_FSIZE";

QByteArray OldRecord() {
    QByteArray bytes = Garbage(11, 568);
    bytes[0x22] = 2; // a face-down bevel: a record that counts
    return bytes;
}
QByteArray NewRecord() {
    QByteArray bytes = Garbage(12, 568);
    bytes[0x22] = 3;
    return bytes;
}
const QByteArray OldProfile = "[General]\nformat=1\nsymbols=true\n";

// The run as the player: reads the file, saves a new value, says what came of both.
int Child() {
    const QString file = qEnvironmentVariable(ChildFile);
    const QString swapTo = qEnvironmentVariable(ChildSwapTo);
    if (!swapTo.isEmpty())
        // Someone puts a link where the file was, after it was looked at.
        runtime::Seams().BeforeReplace = [swapTo](const QString& name) {
            QFile::remove(name);
            (void)QFile::link(swapTo, name);
            (void)!::lchown(QFile::encodeName(name).constData(), Player, Player);
        };
    if (const int limit = qEnvironmentVariableIntValue(ChildSizeLimit); limit > 0) {
        const rlimit size{rlim_t(limit), rlim_t(limit)};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0) return 3;
    }
    bool read = false;
    bool written = false;
    if (qEnvironmentVariable(ChildKind) == QLatin1String("settings")) {
        const auto record = ReadSettingsFile(file);
        read = record && SettingsToBytes(*record) == OldRecord();
        written = WriteSettingsFile(file, *SettingsFromBytes(NewRecord()));
    } else {
        Profile profile(file);
        read = profile.Switch(QStringLiteral("symbols"), false);
        profile.SetValue(QStringLiteral("symbols"), false);
        written = profile.Saved();
    }
    std::printf("read=%d written=%d\n", int(read), int(written));
    return 0;
}

enum class Lay {
    RootOverUsersLink,  // root, in a user's folder whose file is the user's link to root's file
    StrangersLink,      // in a shared folder, a link another user made to the player's file
    OwnLink,            // the player's link to the player's own file
    ChainOfOwnLinks,    // the player's link to the player's link to the player's file
    SwappedLink,        // root, a user's file, turned into a link to root's file meanwhile
    RootOverUsersFile,  // root, over a user's file of mode 0600
    RootIntoUsersHome,  // root, a user's home without the game's folder
    RootIntoUsersFolder // root, the game's folder of a user, without the file
};

// One entry as lstat sees it, with a regular file's bytes or a link's target.
QString Look(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("nothing");
    QString what =
        QStringLiteral("mode %1 owner %2:%3 ").arg(st.st_mode, 0, 8).arg(st.st_uid).arg(st.st_gid);
    if (S_ISLNK(st.st_mode)) what += QStringLiteral("link to ") + QFile::symLinkTarget(path);
    if (S_ISREG(st.st_mode)) what += QString::fromLatin1(ReadAll(path).toHex());
    return what;
}

// Every entry under a folder, by its name there.
QMap<QString, QString> LookAll(const QString& root) {
    QMap<QString, QString> all;
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all.insert(QDir(root).relativeFilePath(path), Look(path));
    }
    return all;
}

bool Own(const QString& path, uid_t owner) {
    return ::lchown(QFile::encodeName(path).constData(), owner, owner) == 0;
}

} // namespace

Q_DECLARE_METATYPE(Lay)

class FileOwnersTest : public QObject {
    Q_OBJECT
private slots:
    void eachAsItsPlayer_data() {
        QTest::addColumn<Lay>("lay");
        QTest::addColumn<bool>("profile");           // else DbData
        QTest::addColumn<QByteArray>("answer");      // of the run as the player
        const QByteArray taken = "read=1 written=1"; // into `changed`
        const QByteArray refused = "read=0 written=0";
        QTest::addColumn<QString>("changed");
        for (const bool profile : {false, true}) {
            const char* what = profile ? "profile" : "DbData";
            const QString file = profile ? QStringLiteral("profile.ini") : SettingsFileName;
            QTest::addRow("%s: root over a user's link to root's file", what)
                << Lay::RootOverUsersLink << profile << refused << QString();
            QTest::addRow("%s: another user's link in a shared folder", what)
                << Lay::StrangersLink << profile << refused << QString();
            QTest::addRow("%s: the player's own link", what)
                << Lay::OwnLink << profile << taken << QStringLiteral("mine/real");
            QTest::addRow("%s: a chain of the player's links", what)
                << Lay::ChainOfOwnLinks << profile << taken << QStringLiteral("mine/real");
            QTest::addRow("%s: a link swapped in before the write", what)
                << Lay::SwappedLink << profile << QByteArray("read=1 written=0") << QString();
            QTest::addRow("%s: root over a user's file", what)
                << Lay::RootOverUsersFile << profile << taken << QStringLiteral("home/") + file;
        }
        QTest::newRow("profile: root in a user's home without the game's folder")
            << Lay::RootIntoUsersHome << true << refused << QString();
        QTest::newRow("profile: root in the user's folder without the profile")
            << Lay::RootIntoUsersFolder << true << refused << QString();
    }

    void eachAsItsPlayer() {
        QFETCH(Lay, lay);
        QFETCH(bool, profile);
        QFETCH(QByteArray, answer);
        QFETCH(QString, changed);
        const QByteArray old = profile ? OldProfile : OldRecord();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString top = dir.path();
        QVERIFY(QFile::setPermissions(top, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther));
        // The player's home, root's files, a folder everyone may write, and one of the
        // player's where their files lie.
        const QString home = top + QStringLiteral("/home");
        const QString roots = top + QStringLiteral("/root");
        const QString shared = top + QStringLiteral("/shared");
        const QString mine = top + QStringLiteral("/mine");
        for (const QString& folder : {home, roots, shared, mine}) QVERIFY(QDir().mkpath(folder));
        QVERIFY(Own(home, Player) && Own(mine, Player));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 0777) == 0);
        const QString rootsFile = roots + QStringLiteral("/secret");
        WriteAll(rootsFile, old);
        QVERIFY(QFile::setPermissions(rootsFile, QFile::ReadOwner | QFile::WriteOwner));
        const QString real = mine + QStringLiteral("/real");
        WriteAll(real, old);
        QVERIFY(Own(real, Player));

        const QString name = profile ? QStringLiteral("profile.ini") : SettingsFileName;
        QString file = home + QLatin1Char('/') + name;
        uid_t player = Root;
        QString swapTo;
        switch (lay) {
        case Lay::RootOverUsersLink:
            QVERIFY(QFile::link(rootsFile, file) && Own(file, Player));
            break;
        case Lay::StrangersLink:
            file = shared + QLatin1Char('/') + name;
            QVERIFY(QFile::link(real, file) && Own(file, Stranger));
            player = Player;
            break;
        case Lay::OwnLink:
            QVERIFY(QFile::link(real, file) && Own(file, Player));
            player = Player;
            break;
        case Lay::ChainOfOwnLinks:
            QVERIFY(QFile::link(real, mine + QStringLiteral("/middle")) &&
                    Own(mine + QStringLiteral("/middle"), Player));
            QVERIFY(QFile::link(QStringLiteral("../mine/middle"), file) && Own(file, Player));
            player = Player;
            break;
        case Lay::SwappedLink:
            WriteAll(file, old);
            QVERIFY(Own(file, Player));
            swapTo = rootsFile;
            break;
        case Lay::RootOverUsersFile:
            WriteAll(file, old);
            QVERIFY(Own(file, Player));
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
            break;
        case Lay::RootIntoUsersHome:
            file = home + QStringLiteral("/.config/pestryshki/profile.ini");
            break;
        case Lay::RootIntoUsersFolder:
            file = home + QStringLiteral("/pestryshki/profile.ini");
            QVERIFY(QDir().mkpath(QFileInfo(file).path()) && Own(QFileInfo(file).path(), Player));
            break;
        }
        QMap<QString, QString> expected = LookAll(top);

        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildFile), file);
        env.insert(QString::fromLatin1(ChildKind), profile ? "profile" : "settings");
        env.insert(QString::fromLatin1(ChildSwapTo), swapTo);
        run.setProcessEnvironment(env);
        QStringList command{QCoreApplication::applicationFilePath()};
        if (player != Root)
            command =
                QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(player),
                            QStringLiteral("--regid=%1").arg(player),
                            QStringLiteral("--clear-groups")} +
                command;
        run.start(command.takeFirst(), command);
        QVERIFY(run.waitForFinished(20000));
        const QByteArray out = run.readAllStandardOutput();
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 run.readAllStandardError().constData());
        QCOMPARE(out.trimmed(), answer);

        // Only the file that was the player's to save took the new value; its owner and mode
        // stayed, and nothing else changed, was made, or was left behind.
        QMap<QString, QString> after = LookAll(top);
        if (!changed.isEmpty()) {
            const QString path = top + QLatin1Char('/') + changed;
            const QByteArray now = ReadAll(path);
            if (profile)
                QVERIFY2(now.contains("symbols=false"), now.constData());
            else
                QCOMPARE(now, NewRecord());
            const QByteArray oldHex = old.toHex();
            expected[changed].replace(expected[changed].indexOf(QString::fromLatin1(oldHex)),
                                      oldHex.size(), QString::fromLatin1(now.toHex()));
        }
        if (lay == Lay::SwappedLink) // the swap itself was someone else's doing
            expected[QStringLiteral("home/") + name] = after[QStringLiteral("home/") + name];
        QCOMPARE(after, expected);
    }

    // A save that a size limit would cut short: the player may write DbData but not its
    // folder, so it is written in place, and the limit lies below the record's 568 bytes.
    void sizeLimitInPlace() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString file = dir.filePath(SettingsFileName);
        WriteAll(file, OldRecord());
        QVERIFY(Own(file, Player));
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildFile), file);
        env.insert(QString::fromLatin1(ChildKind), "settings");
        env.insert(QString::fromLatin1(ChildSizeLimit), "512");
        run.setProcessEnvironment(env);
        run.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=%1").arg(Player),
                   QStringLiteral("--regid=%1").arg(Player), QStringLiteral("--clear-groups"),
                   QCoreApplication::applicationFilePath()});
        QVERIFY(run.waitForFinished(20000));
        // Not ended by the limit's signal, and it says the save failed.
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.readAllStandardOutput().trimmed(), QByteArray("read=1 written=0"));
        QCOMPARE(ReadAll(file), OldRecord());
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(ChildFile)) {
        QCoreApplication app(argc, argv);
        return Child();
    }
    if (::geteuid() != 0) {
        std::puts("SKIP: needs root, to give files to other users and to run as them");
        return 77;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
        std::puts("SKIP: no setpriv to run as another user");
        return 77;
    }
    QCoreApplication app(argc, argv);
    FileOwnersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fileowners.moc"
