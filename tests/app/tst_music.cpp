// SPDX-License-Identifier: GPL-3.0-or-later
// Background music in the real window with the real player: the Music menu, the loop that
// restarts the music at every end, stopping it, choosing another file, a cancelled or
// unplayable choice, a player whose module does not load, and the remembered file played
// after a restart. Only the file dialog and the message box are answered by the test.

#include "support/GameFixture.h"
#include "support/OddFiles.h"
#include "support/TimeScale.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>

namespace {

const QString Choose = QStringLiteral("Выбрать музыкальный файл");
const QString Start = QStringLiteral("Начать воспроизведение");
const QString Finish = QStringLiteral("Закончить воспроизведение");
const QString CannotOpen = QStringLiteral("Не удалось открыть файл. Возможно расширение его "
                                          "имени не соответствует формату, в котором он "
                                          "сохранен.");

QString Text(const TShortString& field) { return QString::fromUtf8(field.Bytes()); }

// Copies a test sound to a new name, folders made as needed.
QString CopySound(const QString& sound, const QString& to) {
    const QString source = QFINDTESTDATA("../data/" + sound);
    if (source.isEmpty() || !QDir().mkpath(QFileInfo(to).absolutePath())) return QString();
    QFile::remove(to);
    return QFile::copy(source, to) ? to : QString();
}

// What the dialog saw when it opened.
struct DialogView {
    QString fileName;
    QString initialDir;
    int filterIndex = 0;
    QStringList filters;
    QString currentDir;
    bool playerOpen = true;
    int tag = -1;
};

// Answers the file dialog: confirms each name of the list in turn, an empty one cancels.
class DialogAnswers {
public:
    explicit DialogAnswers(TForm1& form) : form_(form) {
        runtime::Seams().OpenDialog =
            [this](const runtime::OpenQuestion& dialog) -> std::optional<runtime::OpenAnswer> {
            views.push_back({dialog.FileName, dialog.InitialDir, dialog.FilterIndex,
                             form_.OpenDialog1->NameFilters(), QDir::currentPath(),
                             form_.MediaPlayer1->IsOpen(), form_.MediaPlayer1->Tag});
            const QString name = answers.isEmpty() ? QString() : answers.takeFirst();
            if (name.isEmpty()) return std::nullopt;
            return runtime::OpenAnswer{name, 1};
        };
    }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    QStringList answers;
    std::vector<DialogView> views;

private:
    TForm1& form_;
};

// Notes when each end of a playback reaches the window.
class EndLog {
public:
    explicit EndLog(TForm1& form) {
        clock_.start();
        auto handler = form.MediaPlayer1->OnNotify;
        form.MediaPlayer1->OnNotify = [this, handler] {
            times.push_back(clock_.elapsed());
            handler();
        };
    }
    qint64 Now() const { return clock_.elapsed(); }
    int Count() const { return int(times.size()); }
    // The mean time a play took, over the ends noted after the instant from, counting
    // from it. Not the shortest gap: a busy machine hands one end over late, and the gap
    // after it comes out short, but the plays together still take their whole time.
    qint64 MeanPlayAfter(qint64 from) const {
        qint64 last = from;
        qint64 plays = 0;
        for (qint64 t : times)
            if (t > from) {
                last = t;
                ++plays;
            }
        return plays == 0 ? 0 : (last - from) / plays;
    }

    std::vector<qint64> times;

private:
    QElapsedTimer clock_;
};

// Opens the Music menu as the player would and lists the items it offers.
QStringList Offered(TForm1& form) {
    emit form.N13->Submenu()->aboutToShow();
    QStringList captions;
    for (const TMenuItem* item : form.N13->Items())
        if (item->Visible()) captions << item->Caption();
    return captions;
}

// The player refused a file as the game shows it: the message box (the count-th), captioned
// with the game's title and saying the file does not open, and no music afterwards.
void ExpectRefused(GameFixture& game, std::size_t count) {
    QCOMPARE(game.messages().size(), count);
    QCOMPARE(game.messages().back().caption, QStringLiteral("Пестрышки"));
    QCOMPARE(game.messages().back().text, CannotOpen);
    QCOMPARE(game->MediaPlayer1->Tag, 0);
    QVERIFY(!game->MediaPlayer1->IsOpen());
}

} // namespace

class MusicTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application->SetTitle(QStringLiteral("Пестрышки")); }

    void menuOffersWhatCanBeDone_data() {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QStringList>("offered");
        const QStringList silent{Choose, Start};
        QTest::newRow("silent, file exists") << false << "file" << silent;
        QTest::newRow("silent, file deleted") << false << "missing" << QStringList{Choose};
        QTest::newRow("silent, a directory") << false << "directory" << QStringList{Choose};
        QTest::newRow("silent, a FIFO") << false << "fifo" << QStringList{Choose};
        QTest::newRow("silent, first run") << false << "none" << QStringList{Choose};
        const QStringList looping{Choose, Finish};
        QTest::newRow("looping, file exists") << true << "file" << looping;
        QTest::newRow("looping, file deleted") << true << "missing" << looping;
        QTest::newRow("looping, a directory") << true << "directory" << looping;
        QTest::newRow("looping, name empty") << true << "none" << looping;
    }
    void menuOffersWhatCanBeDone() {
        QFETCH(bool, playing);
        QFETCH(QString, remembered);
        QFETCH(QStringList, offered);
        GameFixture game;
        DialogAnswers dialog(game.form());
        const QString tone = CopySound("tone.wav", game.filePath("music/tone.wav"));
        QVERIFY(!tone.isEmpty());
        if (playing) {
            dialog.answers << tone;
            game->N14->Click();
            QCOMPARE(game->MediaPlayer1->Tag, 1);
        }
        if (remembered == "file") game->Settings.MusicFile.Assign(tone.toUtf8());
        if (remembered == "missing") {
            game->Settings.MusicFile.Assign(tone.toUtf8());
            QVERIFY(QFile::remove(tone));
        }
        if (remembered == "directory")
            game->Settings.MusicFile.Assign(game.filePath("music").toUtf8());
        if (remembered == "none") game->Settings.MusicFile.Assign({});
        std::optional<TestFifo> fifo;
        if (remembered == "fifo") {
            fifo.emplace(game.filePath("music/pipe.wav"));
            if (!fifo->made()) QSKIP("no FIFOs here");
            game->Settings.MusicFile.Assign(game.filePath("music/pipe.wav").toUtf8());
        }
        QCOMPARE(Offered(game.form()), offered);
    }

    void chosenFileLoopsOnItsOwn_data() {
        QTest::addColumn<QString>("sound");
        QTest::newRow("wav") << "tone.wav";
        QTest::newRow("mp3") << "tone.mp3";
    }
    // A short file played to its end starts again from its start, over and over, with
    // no menu action in between.
    void chosenFileLoopsOnItsOwn() {
        QFETCH(QString, sound);
        GameFixture game;
        DialogAnswers dialog(game.form());
        EndLog ends(game.form());
        const QString file = CopySound(sound, game.filePath("Музыка/" + sound));
        QVERIFY(!file.isEmpty());
        dialog.answers << file;
        const qint64 chosen = ends.Now();
        game->N14->Click();
        QCOMPARE(game.messages().size(), std::size_t(0));
        QCOMPARE(game->MediaPlayer1->Tag, 1);
        QCOMPARE(Text(game->Settings.MusicFile), file);
        QCOMPARE(Text(game->Settings.MusicDir), QFileInfo(file).absolutePath());

        QTRY_VERIFY_WITH_TIMEOUT(ends.Count() >= 5, Scaled(15000));
        const qint64 took = ends.Now() - chosen;
        qInfo("%s: %d plays ended in %lld ms, %.1f a second", qPrintable(sound), ends.Count(), took,
              ends.Count() * 1000.0 / double(took));
        // Each round plays the whole 0.3 s tone: a play that did not start over from the
        // beginning would end at once.
        QVERIFY2(ends.MeanPlayAfter(chosen) >= 200,
                 qPrintable(QString::number(ends.MeanPlayAfter(chosen))));
        QVERIFY(game->MediaPlayer1->IsOpen());
        QCOMPARE(game->MediaPlayer1->Tag, 1);
        QCOMPARE(Offered(game.form()), (QStringList{Choose, Finish}));
    }

    // "Закончить воспроизведение" stops the music for good: the end that the stop itself
    // causes restarts nothing.
    void finishStopsForGood() {
        GameFixture game;
        DialogAnswers dialog(game.form());
        EndLog ends(game.form());
        dialog.answers << CopySound("tone.wav", game.filePath("tone.wav"));
        game->N14->Click();
        QTRY_VERIFY_WITH_TIMEOUT(ends.Count() >= 2, Scaled(10000));

        QCOMPARE(Offered(game.form()), (QStringList{Choose, Finish}));
        game->N22->Action()->trigger();
        const int before = ends.Count();
        QCOMPARE(game->MediaPlayer1->Tag, 0);
        QVERIFY(!game->MediaPlayer1->IsOpen());
        QTest::qWait(1000);
        QCOMPARE(ends.Count(), before + 1);
        QVERIFY(!game->MediaPlayer1->IsOpen());
        QCOMPARE(Offered(game.form()), (QStringList{Choose, Start}));
        QCOMPARE(game.errors().size(), std::size_t(0));
    }

    // Choosing another file while music plays stops the old one before the dialog opens;
    // the new file then loops alone.
    void newChoiceStopsTheOldMusicFirst() {
        GameFixture game;
        DialogAnswers dialog(game.form());
        EndLog ends(game.form());
        const QString first = CopySound("tone.wav", game.filePath("first/tone.wav"));
        const QString second = CopySound("tone.mp3", game.filePath("second/tone.mp3"));
        dialog.answers << first << second;
        game->N14->Click();
        QTRY_VERIFY_WITH_TIMEOUT(ends.Count() >= 1, Scaled(10000));
        QTest::qWait(100); // into the next round

        const qint64 chosen = ends.Now();
        game->N14->Click();
        QCOMPARE(dialog.views.size(), std::size_t(2));
        QVERIFY(!dialog.views[1].playerOpen);
        QCOMPARE(dialog.views[1].tag, 0);
        QCOMPARE(dialog.views[1].fileName, first); // the dialog offers its last choice
        QCOMPARE(game->MediaPlayer1->FileName, second);
        QCOMPARE(game->MediaPlayer1->Tag, 1);
        QCOMPARE(Text(game->Settings.MusicFile), second);
        QCOMPARE(Text(game->Settings.MusicDir), game.filePath("second"));

        // The end of the stopped music came while the new file opened; from then on the
        // ends are those of the new file, one every round.
        const int stopped = ends.Count();
        QVERIFY(!ends.times.empty() && ends.times.back() >= chosen);
        QTRY_VERIFY_WITH_TIMEOUT(ends.Count() >= stopped + 3, Scaled(10000));
        QVERIFY2(ends.MeanPlayAfter(ends.times[stopped - 1]) >= 200,
                 qPrintable(QString::number(ends.MeanPlayAfter(ends.times[stopped - 1]))));
        QCOMPARE(game.messages().size(), std::size_t(0));
    }

    // A cancelled dialog leaves silence, and the menu offers the file remembered before.
    void cancelledDialogLeavesSilence() {
        GameFixture game;
        DialogAnswers dialog(game.form());
        EndLog ends(game.form());
        const QString file = CopySound("tone.wav", game.filePath("tone.wav"));
        dialog.answers << file << QString();
        game->N14->Click();
        QTRY_VERIFY_WITH_TIMEOUT(ends.Count() >= 1, Scaled(10000));

        game->N14->Click();
        QCOMPARE(dialog.views.size(), std::size_t(2));
        QVERIFY(!dialog.views[1].playerOpen);
        QCOMPARE(game->MediaPlayer1->Tag, 0);
        QVERIFY(!game->MediaPlayer1->IsOpen());
        const int stopped = ends.Count();
        QTest::qWait(700);
        QCOMPARE(ends.Count(), stopped + 1); // the stop's own end, nothing after it
        QCOMPARE(Text(game->Settings.MusicFile), file);
        QCOMPARE(Offered(game.form()), (QStringList{Choose, Start}));
        QCOMPARE(game.messages().size(), std::size_t(0));
    }

    void unplayableChoiceKeepsTheEarlierOne_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("garbage named .mp3") << "garbage";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("typed name of no file") << "missing";
        QTest::newRow("a directory") << "directory";
        QTest::newRow("a FIFO named .mp3") << "fifo";
    }
    // A file that does not open shows the message; the file chosen before is still
    // remembered and offered.
    void unplayableChoiceKeepsTheEarlierOne() {
        QFETCH(QString, kind);
        GameFixture game;
        DialogAnswers dialog(game.form());
        const QString good = CopySound("tone.wav", game.filePath("good/tone.wav"));
        QString bad = game.filePath("bad/" + kind + ".mp3");
        QVERIFY(QDir().mkpath(game.filePath("bad")));
        if (kind == "garbage") bad = CopySound("garbage.mp3", bad);
        if (kind == "empty") game.WriteFile("bad/empty.mp3", {});
        if (kind == "directory") QVERIFY(QDir().mkpath(bad));
        std::optional<TestFifo> fifo;
        if (kind == "fifo") {
            fifo.emplace(bad);
            if (!fifo->made()) QSKIP("no FIFOs here");
        }
        dialog.answers << good << bad;
        game->N14->Click();
        QCOMPARE(game->MediaPlayer1->Tag, 1);

        QElapsedTimer clock;
        clock.start();
        game->N14->Click();
        // The window is never held: the message comes at once.
        if (fifo) QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        ExpectRefused(game, 1);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Text(game->Settings.MusicFile), good);
        QCOMPARE(Text(game->Settings.MusicDir), game.filePath("good"));
        QCOMPARE(Offered(game.form()), (QStringList{Choose, Start}));
        QCOMPARE(game.errors().size(), std::size_t(0));
    }

    // Without a module that loads, choosing a file and playing the remembered one both show
    // the message of a file that does not open, and the game goes on; the first command
    // after the module is back plays.
    void musicWithoutItsModule() {
        GameFixture game;
        DialogAnswers dialog(game.form());
        const QString file = CopySound("tone.wav", game.filePath("tone.wav"));
        QVERIFY(!file.isEmpty());
        runtime::Seams().MediaModule = game.filePath("gone/pestryshki-media.so");
        dialog.answers << file;
        game->N14->Click();
        ExpectRefused(game, 1);
        if (QTest::currentTestFailed()) return;
        QVERIFY(game->Settings.MusicFile.Bytes().isEmpty());
        QCOMPARE(Offered(game.form()), (QStringList{Choose}));

        game->Settings.MusicFile.Assign(file.toUtf8());
        QCOMPARE(Offered(game.form()), (QStringList{Choose, Start}));
        game->N20->Action()->trigger();
        ExpectRefused(game, 2);
        if (QTest::currentTestFailed()) return;

        // The game goes on: a press turns a tile face up.
        game.FinishStartup();
        tcl* tile = game->Tiles[1][1];
        PressTile(tile);
        QCOMPARE(tile->Color(), tile->HiddenColor);
        QCOMPARE(game.errors().size(), std::size_t(0));

        runtime::Seams().MediaModule.clear();
        EndLog ends(game.form());
        game->N20->Action()->trigger();
        QCOMPARE(game.messages().size(), std::size_t(2));
        QCOMPARE(game->MediaPlayer1->Tag, 1);
        QTRY_VERIFY_WITH_TIMEOUT(ends.Count() >= 1, Scaled(10000));
    }

    void dialogStartsInTheRememberedFolder_data() {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("folder there") << true;
        QTest::newRow("folder gone") << false;
    }
    // In a new run the dialog opens in the folder of the remembered file, on the first
    // filter entry, with no name; if the folder is gone, in the current directory.
    void dialogStartsInTheRememberedFolder() {
        QFETCH(bool, folderExists);
        GameFixture game;
        DialogAnswers dialog(game.form());
        const QString folder = game.filePath("Песни");
        if (folderExists) QVERIFY(QDir().mkpath(folder));
        game->Settings.MusicDir.Assign(folder.toUtf8());
        game->N14->Click();
        QCOMPARE(dialog.views.size(), std::size_t(1));
        const DialogView& view = dialog.views[0];
        const QString expected = folderExists ? folder : game.path();
        QCOMPARE(QFileInfo(view.initialDir).canonicalFilePath(),
                 QFileInfo(expected).canonicalFilePath());
        QCOMPARE(QFileInfo(view.currentDir).canonicalFilePath(),
                 QFileInfo(expected).canonicalFilePath());
        QVERIFY(view.fileName.isEmpty());
        QCOMPARE(view.filterIndex, 1);
        QCOMPARE(view.filters, (QStringList{"Музыкальные файлы   *.mp?,    *.wav  (*.mp? *.wav)",
                                            "Все файлы   *.* (*)"}));
        QCOMPARE(game.messages().size(), std::size_t(0));
        QCOMPARE(Text(game->Settings.MusicDir), folder);
    }

    // The real dialog, shown without a modal loop: the player picks "Все файлы" and a file
    // the player cannot open. The next opening comes back on "Все файлы" with that name;
    // each entry reads as its description alone.
    void dialogReopensOnTheFileTypeLastConfirmed() {
        GameFixture game;
        QFile text(game.filePath("notes.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("до ре ми\n");
        text.close();
        struct Opening {
            QStringList entries;
            int shown = -1;
            QString name;
        };
        std::vector<Opening> openings;
        runtime::Seams().OpenDialogLoop = [&](QFileDialog& dialog) {
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!types || !name) return int(QDialog::Rejected);
            Opening opening;
            for (int i = 0; i < types->count(); ++i) opening.entries << types->itemText(i);
            opening.shown = types->currentIndex();
            opening.name = name->text();
            openings.push_back(opening);
            if (openings.size() > 1) return int(QDialog::Rejected);
            dialog.show();
            QTest::keyClick(types, Qt::Key_Down); // the second entry
            name->clear();
            QTest::keyClicks(name, QStringLiteral("notes.txt"));
            auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            if (!buttons || !buttons->button(QDialogButtonBox::Open)) return int(QDialog::Rejected);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
            return dialog.result();
        };
        game->N14->Click();
        QCOMPARE(game.messages().size(), std::size_t(1));
        QCOMPARE(game.messages()[0].text, CannotOpen);
        QCOMPARE(game->OpenDialog1->FilterIndex, 2);
        game->N14->Click();

        QCOMPARE(openings.size(), std::size_t(2));
        const QStringList entries{"Музыкальные файлы *.mp?, *.wav", "Все файлы *.*"};
        QCOMPARE(openings[0].entries, entries);
        QCOMPARE(openings[0].shown, 0);
        QCOMPARE(openings[1].entries, entries);
        QCOMPARE(openings[1].shown, 1);
        QCOMPARE(openings[1].name, QStringLiteral("notes.txt"));
    }

    // The remembered file outlives the run: after a restart nothing plays until
    // "Начать воспроизведение", which plays that file without touching the settings or
    // the current directory.
    void rememberedFilePlaysAfterARestart() {
        QTemporaryDir music;
        const QString file = CopySound("tone.mp3", music.filePath("Мелодия.mp3"));
        QVERIFY(!file.isEmpty());
        QByteArray written;
        {
            GameFixture game;
            DialogAnswers dialog(game.form());
            dialog.answers << file;
            game->N14->Click();
            QCOMPARE(game->MediaPlayer1->Tag, 1);
            game.Close();
            written = game.ReadFile(SettingsFileName);
        }
        const auto record = SettingsFromBytes(written);
        QVERIFY(record);
        QCOMPARE(record->MusicFile.Bytes(), file.toUtf8());
        QCOMPARE(record->MusicDir.Bytes(), music.path().toUtf8());

        GameFixture game(written);
        EndLog ends(game.form());
        game.FinishStartup();
        QTest::qWait(500);
        QVERIFY(!game->MediaPlayer1->IsOpen());
        QCOMPARE(game->MediaPlayer1->Tag, 0);
        QCOMPARE(ends.Count(), 0);
        QCOMPARE(Offered(game.form()), (QStringList{Choose, Start}));

        const QString current = QDir::currentPath();
        const QByteArray before = SettingsToBytes(game->Settings);
        game->N20->Action()->trigger();
        QCOMPARE(game->MediaPlayer1->Tag, 1);
        QCOMPARE(game->MediaPlayer1->FileName, file);
        QVERIFY(game->MediaPlayer1->IsOpen());
        QTRY_VERIFY_WITH_TIMEOUT(ends.Count() >= 2, Scaled(10000));
        QCOMPARE(QDir::currentPath(), current);
        QCOMPARE(SettingsToBytes(game->Settings), before);
        QCOMPARE(game.messages().size(), std::size_t(0));
    }

    // Offered, then deleted before it is chosen: the open fails with the message.
    void rememberedFileGoneWhenPlayed() {
        GameFixture game;
        const QString file = CopySound("tone.wav", game.filePath("tone.wav"));
        game->Settings.MusicFile.Assign(file.toUtf8());
        QCOMPARE(Offered(game.form()), (QStringList{Choose, Start}));
        QVERIFY(QFile::remove(file));
        game->N20->Action()->trigger();
        ExpectRefused(game, 1);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Offered(game.form()), (QStringList{Choose}));
    }

    // A remembered name that has become a FIFO is not offered; played all the same (it
    // became one after the menu opened), it gives the message at once.
    void rememberedFifoIsRefusedAtOnce() {
        GameFixture game;
        const QString name = game.filePath("pipe.mp3");
        TestFifo fifo(name);
        if (!fifo.made()) QSKIP("no FIFOs here");
        game->Settings.MusicFile.Assign(name.toUtf8());
        QCOMPARE(Offered(game.form()), (QStringList{Choose}));
        QElapsedTimer clock;
        clock.start();
        game->N20->Action()->trigger();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        ExpectRefused(game, 1);
        QCOMPARE(fifo.served(), 0);
    }

    // A name longer than the 255 bytes of the settings is kept cut before the first
    // character that would not fit whole; the player gets the whole name.
    void longNamesAreCutBetweenCharacters() {
        GameFixture game;
        DialogAnswers dialog(game.form());
        // Two-byte letters lined up so that one of them would straddle byte 255.
        const QString letters(100, QChar(0x0436));
        QString folder;
        for (int pad = 0; pad < 2; ++pad) {
            folder = game.path() + '/' + QString(pad, 'a') + letters + '/' + letters;
            if ((std::uint8_t(folder.toUtf8().at(254)) & 0xC0) == 0xC0) break;
        }
        QVERIFY((std::uint8_t(folder.toUtf8().at(254)) & 0xC0) == 0xC0);
        const QString file = CopySound("tone.wav", folder + "/звук.wav");
        QVERIFY2(!file.isEmpty(), "cannot make the long path");
        dialog.answers << file;
        game->N14->Click();
        QCOMPARE(game->MediaPlayer1->Tag, 1);
        QCOMPARE(game->MediaPlayer1->FileName, file);

        for (const TShortString* field : {&game->Settings.MusicFile, &game->Settings.MusicDir}) {
            const QByteArray kept = field->Bytes();
            QCOMPARE(kept.size(), 254); // byte 254 begins a letter that does not fit
            QCOMPARE(QString::fromUtf8(kept).toUtf8(), kept);
            QVERIFY(file.toUtf8().startsWith(kept));
        }
    }
};

QTEST_MAIN(MusicTest)
#include "tst_music.moc"
