// SPDX-License-Identifier: GPL-3.0-or-later
// The media player on the real GStreamer back end, with no sound device: what opens and
// what fails, and one end event, queued, for every play whatever ended it. Qt Multimedia
// comes with the player's module at the first open, and a module that does not load fails
// the open.

#include "support/Hooks.h"
#include "support/OddFiles.h"
#include "support/TimeScale.h"
#include "vcl/MPlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

// Built with AddressSanitizer (GCC says so with __SANITIZE_ADDRESS__, clang through
// __has_feature).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif
#else
constexpr bool UnderAddressSanitizer = false;
#endif

class MediaPlayerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // A copy of one of the test sounds in a directory of the test's own.
    QString Sound(const QString& name) {
        const QString copy = dir_.filePath(name);
        if (!QFile::exists(copy)) {
            const QString source = QFINDTESTDATA("../data/" + name);
            if (source.isEmpty() || !QFile::copy(source, copy)) return QString();
        }
        return copy;
    }

    struct Counted {
        TMediaPlayer player{nullptr};
        int ends = 0;
        Counted() {
            player.OnNotify = [this] { ++ends; };
        }
    };

    // Whether this process has mapped a shared object whose path holds the text.
    static bool Mapped(const char* name) {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
    }

    // This process's resident memory in KiB, -1 where /proc does not tell it.
    static qint64 ResidentKib() {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        return -1;
    }

    // Runs a tool that makes a test file; false when it is not there or fails.
    static bool Make(const QString& tool, const QStringList& arguments) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(tool, arguments);
        return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Runs first: nothing has been opened in this process yet.
    void multimediaComesWithTheFirstOpen() {
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("no /proc/self/maps to read the mapped libraries from");
        Counted c;
        c.player.FileName = dir_.filePath("nothing-here.wav");
        QVERIFY_THROWS_EXCEPTION(std::exception, c.player.Open());
        QVERIFY(!Mapped("libQt6Multimedia"));
        c.player.FileName = Sound("tone.wav");
        c.player.Open();
        QVERIFY(c.player.IsOpen());
        QVERIFY(Mapped("pestryshki-media"));
        QVERIFY(Mapped("libQt6Multimedia"));
    }

    void openFailsWithoutAWorkingModule_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("no library") << "garbage";
        QTest::newRow("a library, no plug-in") << "library";
        QTest::newRow("a plug-in of another kind") << "plugin";
    }
    // A player whose module is missing or does not load fails the open of a good file and
    // leaves nothing open; once its module is there, the same player plays.
    void openFailsWithoutAWorkingModule() {
        SavedHooks hooks;
        QFETCH(QString, kind);
        QString module = dir_.filePath("module-" + kind + ".so");
        if (kind == "empty") {
            QFile file(module);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == "garbage") {
            QFile::remove(module);
            QVERIFY(QFile::copy(Sound("garbage.mp3"), module));
        } else if (kind == "library") {
            const QStringList found =
                QDir(QLibraryInfo::path(QLibraryInfo::LibrariesPath))
                    .entryList({QStringLiteral("*Qt6Test.so*"), QStringLiteral("Qt6Test*.dll")});
            if (found.isEmpty()) QSKIP("Qt's test library is not where Qt says its libraries are");
            module = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + '/' + found.first();
        } else if (kind == "plugin") {
            const QDir formats(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/imageformats");
            const QStringList found = formats.entryList(QDir::Files);
            if (found.isEmpty()) QSKIP("no image format plug-in of Qt's to load");
            module = formats.filePath(found.first());
        }
        runtime::Seams().MediaModule = module;

        Counted c;
        c.player.FileName = Sound("tone.wav");
        QVERIFY_THROWS_EXCEPTION(std::exception, c.player.Open());
        QVERIFY(!c.player.IsOpen());
        QVERIFY_THROWS_EXCEPTION(std::exception, c.player.Play());
        QVERIFY_THROWS_EXCEPTION(std::exception, c.player.Stop());
        c.player.Close();
        QCOMPARE(c.ends, 0);

        runtime::Seams().MediaModule.clear();
        c.player.Open();
        QVERIFY(c.player.IsOpen());
        c.player.Play();
        QTRY_COMPARE_WITH_TIMEOUT(c.ends, 1, DefaultWaitMs());
    }

    void opensAndPlaysToTheEnd_data() {
        QTest::addColumn<QString>("sound");
        QTest::newRow("wav") << "tone.wav";
        QTest::newRow("mp3") << "tone.mp3";
    }
    // Each play runs from the start to the end once: a play at the end starts over.
    void opensAndPlaysToTheEnd() {
        QFETCH(QString, sound);
        Counted c;
        c.player.FileName = Sound(sound);
        QVERIFY(!c.player.FileName.isEmpty());
        c.player.Open();
        QVERIFY(c.player.IsOpen());
        for (int round = 1; round <= 2; ++round) {
            QElapsedTimer clock;
            clock.start();
            c.player.Play();
            QTRY_COMPARE_WITH_TIMEOUT(c.ends, round, DefaultWaitMs());
            const qint64 took = clock.elapsed();
            qInfo("%s, play %d: ended after %lld ms", qPrintable(sound), round, took);
            // The tone lasts 0.3 s; a play that did not go back to the start would end at
            // once.
            QVERIFY2(took >= 200, qPrintable(QString::number(took)));
        }
        QTest::qWait(200);
        QCOMPARE(c.ends, 2); // no end without a play
        QVERIFY(c.player.IsOpen());
    }

    void refusesWhatItCannotPlay_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("directory") << "directory";
        QTest::newRow("garbage named .mp3") << "garbage";
        QTest::newRow("empty .wav") << "empty";
        QTest::newRow("unreadable") << "unreadable";
        QTest::newRow("empty name") << "noname";
        QTest::newRow("FIFO named .wav") << "fifo";
    }
    // A file that cannot be played fails the open itself, also when a good file was open
    // before, and leaves nothing open.
    void refusesWhatItCannotPlay() {
        QFETCH(QString, kind);
        QString name;
        std::optional<TestFifo> fifo;
        if (kind == "missing") {
            name = dir_.filePath("nothing-here.mp3");
        } else if (kind == "directory") {
            name = dir_.filePath("folder.mp3");
            QVERIFY(QDir().mkpath(name));
        } else if (kind == "garbage") {
            name = Sound("garbage.mp3");
        } else if (kind == "empty") {
            name = dir_.filePath("empty.wav");
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == "unreadable") {
            name = dir_.filePath("locked.wav");
            QFile::remove(name);
            QVERIFY(QFile::copy(Sound("tone.wav"), name));
            QVERIFY(QFile::setPermissions(name, QFile::WriteOwner));
            if (QFile probe(name); probe.open(QIODevice::ReadOnly))
                QSKIP("this user reads files without read permission (root does)");
        } else if (kind == "fifo") {
            name = dir_.filePath("pipe.wav");
            QFile::remove(name);
            fifo.emplace(name);
            if (!fifo->made()) QSKIP("no FIFOs here");
        }

        Counted c;
        c.player.FileName = Sound("tone.wav");
        c.player.Open();
        c.player.Play();
        c.player.FileName = name;
        QElapsedTimer clock;
        clock.start();
        QVERIFY_THROWS_EXCEPTION(std::exception, c.player.Open());
        // Nothing to wait for: a FIFO is refused before anything opens it.
        if (fifo)
            QVERIFY2(clock.elapsed() < 1000 && fifo->served() == 0,
                     qPrintable(QStringLiteral("refused after %1 ms").arg(clock.elapsed())));
        QVERIFY(!c.player.IsOpen());
        QVERIFY_THROWS_EXCEPTION(std::exception, c.player.Play());
        QVERIFY_THROWS_EXCEPTION(std::exception, c.player.Stop());
        c.player.Close();
        // The tone's play was ended by the open and reported once; nothing plays on.
        QTest::qWait(500);
        QCOMPARE(c.ends, 1);

        // The player is still good for a file that plays.
        c.player.FileName = Sound("tone.mp3");
        c.player.Open();
        QVERIFY(c.player.IsOpen());
    }

    void withoutAFileOnlyCloseSucceeds() {
        Counted c;
        QVERIFY_THROWS_EXCEPTION(std::exception, c.player.Play());
        QVERIFY_THROWS_EXCEPTION(std::exception, c.player.Stop());
        c.player.Close();
        QVERIFY(!c.player.IsOpen());
    }

    void endsOnceWhateverEndsThePlay_data() {
        QTest::addColumn<QString>("cause");
        QTest::newRow("stop") << "stop";
        QTest::newRow("close") << "close";
        QTest::newRow("another play") << "play";
        QTest::newRow("another open") << "open";
    }
    // Cut short after 100 ms of a 0.3 s tone: one end, not from inside the call but from
    // the event loop, and none when the tone would have run out.
    void endsOnceWhateverEndsThePlay() {
        QFETCH(QString, cause);
        Counted c;
        c.player.FileName = Sound("tone.wav");
        c.player.Open();
        c.player.Play();
        QTest::qWait(100);
        QCOMPARE(c.ends, 0);
        if (cause == "stop") c.player.Stop();
        if (cause == "close") c.player.Close();
        if (cause == "play") c.player.Play();
        if (cause == "open") c.player.Open();
        QCOMPARE(c.ends, cause == "open" ? 1 : 0); // a new open hears the old ends first
        QCoreApplication::processEvents();
        QCOMPARE(c.ends, 1);
        QTest::qWait(600);
        // A second play that took the first one's place still ends by itself.
        QCOMPARE(c.ends, cause == "play" ? 2 : 1);
    }

    void stoppedPlayGoesOnWhenPlayedAgain() {
        Counted c;
        c.player.FileName = Sound("tone.wav");
        c.player.Open();
        c.player.Play();
        QTest::qWait(100);
        c.player.Stop();
        QTest::qWait(400); // longer than the rest of the tone: stopped means stopped
        QCOMPARE(c.ends, 1);
        c.player.Play();
        QTRY_COMPARE_WITH_TIMEOUT(c.ends, 2, DefaultWaitMs());
        QVERIFY(c.player.IsOpen());
    }

    // A file cut short while it plays ends at once at every play; a loop that plays it
    // again at each end must still leave the event loop time to breathe.
    void loopOverAFileCutShortKeepsItsPace() {
        const QString name = dir_.filePath("shrinking.wav");
        QFile::remove(name);
        QVERIFY(QFile::copy(Sound("tone.wav"), name));
        Counted c;
        c.player.OnNotify = [&c] {
            ++c.ends;
            c.player.Play();
        };
        c.player.FileName = name;
        c.player.Open();
        c.player.Play();
        QTest::qWait(100);
        QVERIFY(QFile::resize(name, 0));
        QTest::qWait(1000);
        qInfo("%d ends in the second after the cut", c.ends);
        QVERIFY2(c.ends >= 2 && c.ends <= 12, qPrintable(QString::number(c.ends)));
        c.player.Close();
    }

    void musicStaysSmall_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("9-minute WAV") << "wav";
        QTest::newRow("MP3 whose header understates its length") << "understated";
    }
    // However long the file, and however many channels the device has (the test runs on
    // an 8-channel sink too), the music takes a few megabytes: samples are decoded as they
    // play. The 9-minute WAV holds 95 MB of samples; the MP3 runs 12 minutes behind a
    // first frame that tells 2 seconds.
    void musicStaysSmall() {
        if (ResidentKib() < 0) QSKIP("no /proc/self/status to read the resident memory from");
        if (UnderAddressSanitizer)
            QSKIP("under AddressSanitizer freed memory stays in its quarantine, so the resident "
                  "memory is not the music's (the release build measures it)");
        QFETCH(QString, kind);
        const QString name = dir_.filePath(kind == "wav" ? "long.wav" : "understated.mp3");
        if (kind == "wav") {
            if (!Make("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", name, "synth", "540",
                              "sine", "440", "vol", "0.5"}))
                QSKIP("sox cannot make the test file (the package sox: sudo apt-get install "
                      "sox, or ./test.sh once)");
        } else {
            // A VBR header counts the frames of 2 seconds; 12 minutes of frames follow.
            const QString head = dir_.filePath("head.wav"), body = dir_.filePath("body.wav");
            if (!Make("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", head, "synth", "2",
                              "sine", "440", "vol", "0.5"}) ||
                !Make("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", body, "synth", "720",
                              "sine", "440", "vol", "0.5"}) ||
                !Make("lame", {"--quiet", "-V", "9", head, head + ".mp3"}) ||
                !Make("lame", {"--quiet", "-t", "-b", "32", body, body + ".mp3"}))
                QSKIP("sox and lame cannot make the test file (the packages sox and lame: sudo "
                      "apt-get install sox lame, or ./test.sh once)");
            QFile out(name), first(head + ".mp3"), rest(body + ".mp3");
            QVERIFY(out.open(QIODevice::WriteOnly) && first.open(QIODevice::ReadOnly) &&
                    rest.open(QIODevice::ReadOnly));
            out.write(first.readAll());
            out.write(rest.readAll());
            QFile::remove(head);
            QFile::remove(body);
        }
        const auto cleanup = qScopeGuard([&] { QFile::remove(name); });

        // The module, Qt Multimedia and the sound device come with a short tone first: what
        // is measured is the music's own.
        Counted c;
        c.player.FileName = Sound("tone.wav");
        c.player.Open();
        c.player.Play();
        QTRY_COMPARE_WITH_TIMEOUT(c.ends, 1, 5000);
        c.player.Close();
        const qint64 before = ResidentKib();

        c.player.FileName = name;
        c.player.Open();
        c.player.Play();
        qint64 most = before;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 6000) {
            QTest::qWait(100);
            most = std::max(most, ResidentKib());
        }
        QVERIFY(c.player.IsOpen());
        QCOMPARE(c.ends, 1); // still playing
        c.player.Close();
        qInfo("%s: %lld KiB resident with a short tone, %lld KiB at most while it played",
              qPrintable(kind), before, most);
        QVERIFY2(most - before < 10 * 1024,
                 qPrintable(QStringLiteral("%1 KiB more").arg(most - before)));
    }

    // A name that turns into a FIFO while the file loads is never opened again: the file
    // plays as it was checked.
    void fileSwappedForAFifoWhileItLoads() {
        const QString name = dir_.filePath("swapped.wav");
        const QString aside = dir_.filePath("swapped-aside.wav");
        QFile::remove(name);
        QVERIFY(QFile::copy(Sound("tone.wav"), name));
        const QString fifoName = dir_.filePath("fifo-to-swap");
        QFile::remove(fifoName);
        TestFifo fifo(fifoName);
        if (!fifo.made()) QSKIP("no FIFOs here");
        Counted c;
        c.player.FileName = name;
        // Runs in the event loop in which the open waits for the file to load.
        QTimer::singleShot(0, [&] {
            QFile::remove(aside);
            QVERIFY(QFile::rename(name, aside));
            QVERIFY(QFile::rename(fifoName, name));
        });
        QElapsedTimer clock;
        clock.start();
        c.player.Open();
        c.player.Play();
        QTRY_COMPARE_WITH_TIMEOUT(c.ends, 1, 5000);
        qInfo("opened and played in %lld ms", clock.elapsed());
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(fifo.served(), 0);
        c.player.Close();
        QCOMPARE(fifo.served(), 0);
        QFile::remove(name);
    }

    // The owner is gone with the player: an end owed to it must not reach it.
    void noEndAfterThePlayerIsGone() {
        int ends = 0;
        {
            TMediaPlayer player(nullptr);
            player.OnNotify = [&ends] { ++ends; };
            player.FileName = Sound("tone.wav");
            player.Open();
            player.Play();
            player.Stop();
        }
        QTest::qWait(500);
        QCOMPARE(ends, 0);
    }
};

QTEST_MAIN(MediaPlayerTest)
#include "tst_mediaplayer.moc"
