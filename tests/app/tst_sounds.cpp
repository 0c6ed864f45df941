// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds of the game's steps in the window: which sound each step asks for, heard by an
// ear of the test's own in place of the speakers; none, and nothing made to play them, with
// the switch off; and the switch's row "Звуки" of the options window, kept in the profile.
//
// The deals are made with draws of 0: on the small board tile (r, c) pairs with (r + 2, c).

#include "support/Board.h"
#include "support/GameFixture.h"
#include "support/Script.h"

#include "app/Sounds.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString NameOf(Sound sound) {
    switch (sound) {
    case Sound::TurnUp: return QStringLiteral("up");
    case Sound::Pair: return QStringLiteral("pair");
    case Sound::TurnBack: return QStringLiteral("back");
    case Sound::Win: return QStringLiteral("win");
    case Sound::RecordWin: return QStringLiteral("record");
    }
    return QStringLiteral("?");
}

class Ear final : public SoundOutput {
public:
    explicit Ear(QStringList& heard) : heard_(heard) {}
    void Play(Sound sound) override { heard_ << NameOf(sound); }

private:
    QStringList& heard_;
};

QByteArray ProfileWith(const QByteArray& lines) {
    return QByteArray("[General]\nformat=1\n") + lines;
}

// The whole small board from memory, each pair found at its first try; the first press
// given apart, so that the demonstration can make it.
QString WholeBoard(const QString& firstPress) {
    QString script;
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 6; ++col)
            script += QStringLiteral("%1 T1 P%2%3 T1 T3 ")
                          .arg(row == 1 && col == 1 ? firstPress
                                                    : QStringLiteral("P%1%2").arg(row).arg(col))
                          .arg(row + 2)
                          .arg(col);
    return script;
}

QStringList Times(int n, const QStringList& sounds) {
    QStringList all;
    for (int k = 0; k < n; ++k) all << sounds;
    return all;
}

// The computer's pick, which must be due.
script::OwnSteps ComputerStep(TForm1& form) {
    return {{QStringLiteral("C"), [&form](const QString&) {
                 QVERIFY2(form.ComputerTimer->Enabled(), "C: not the computer's turn");
                 form.ComputerTimer->Trigger();
             }}};
}

} // namespace

class SoundsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { runtime::Seams() = {}; }

    void requests_data() {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("heard");
        const QByteArray on = "[sounds]\non=true\n";
        QTest::newRow("a tile turned") << on << "P11" << QStringList{"up"};
        QTest::newRow("a pair, at its check")
            << on << "P11 T1 P31 T1" << QStringList{"up", "up", "pair"};
        QTest::newRow("a miss: the open tile turned back at the check")
            << on << "P11 T1 P12 T1" << QStringList{"up", "up", "back"};
        QTest::newRow("presses that turn nothing: the open tile, one during the check")
            << on << "P11 T1 P11 P12 P13 T1" << QStringList{"up", "up", "back"};
        QTest::newRow("the first board cleared: a record")
            << on << WholeBoard("P11") << Times(12, {"up", "up", "pair"}) + QStringList{"record"};
        QTest::newRow("the demonstration's pick, and a board it picked on: no record")
            << on << WholeBoard("D11") << Times(12, {"up", "up", "pair"}) + QStringList{"win"};
        QTest::newRow("the computer's turn")
            << on + "[players]\nmode=computer\n"
            << "P11 T1 P12 T1 C T1" << QStringList{"up", "up", "back", "up", "back"};
        QTest::newRow("switched off") << QByteArray("[sounds]\non=false\n")
                                      << "P11 T1 P31 T1 T3 P12 T1 P13 T1" << QStringList{};
    }

    // Each step asks for its sound as it happens: the turn's at the press, the pair's and the
    // turn back's at the check, the win's as the last pair goes, by whoever plays.
    void requests() {
        QFETCH(QByteArray, profile);
        QFETCH(QString, script);
        QFETCH(QStringList, heard);
        GameFixture game;
        QStringList sounds;
        game->SoundOut = std::make_unique<Ear>(sounds);
        game.WriteProfile(ProfileWith(profile));
        NewGameInOrder(game);
        game->Little1->Click(); // the Game menu takes up the players
        game->N1->Click();
        script::Play(game.form(), script, ComputerStep(game.form()));
        QCOMPARE(sounds, heard);
    }

    // Off, nothing is made to play sounds, a whole board long. On, nothing is made at
    // start-up, which leaves the profile alone, nor during the first press, which is not held
    // up: the speakers come right after it.
    void speakersOnlyWhenOn() {
        {
            GameFixture game;
            NewGameInOrder(game);
            script::Play(game.form(), WholeBoard("P11") + "T4 P11 T1 P12 T1 Loop");
            QVERIFY(!game->SoundOut);
        }
        GameFixture game(std::nullopt, 1, true, [](GameFixture& fixture) {
            fixture.WriteProfile(ProfileWith("[sounds]\non=true\n"));
        });
        NewGameInOrder(game);
        QCoreApplication::processEvents();
        QVERIFY(!game->SoundOut);
        script::Play(game.form(), QStringLiteral("P11"));
        QVERIFY(!game->SoundOut);
        QTRY_VERIFY(game->SoundOut);
    }

    void optionsRow_data() {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("click");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<bool>("after");
        QTest::newRow("off, turned on, OK") << false << true << "OK" << true;
        QTest::newRow("off, turned on, Отмена") << false << true << "Cancel" << false;
        QTest::newRow("on, turned off, OK") << true << true << "OK" << false;
        QTest::newRow("on, OK") << true << false << "OK" << true;
    }

    // The row "Звуки" is a check box under the group "Игроки", showing the switch; OK keeps
    // what it shows, and the game in play goes on; turned on, the speakers are made at once.
    void optionsRow() {
        QFETCH(bool, before);
        QFETCH(bool, click);
        QFETCH(QString, leave);
        QFETCH(bool, after);
        GameFixture game;
        QStringList sounds;
        if (before) {
            game->SoundOut = std::make_unique<Ear>(sounds);
            game.WriteProfile(ProfileWith("[sounds]\non=true\n"));
        }
        NewGameInOrder(game);
        script::Play(game.form(), QStringLiteral("P11 T1"));
        const auto act = [&](QDialog& window) {
            window.show();
            auto* layout = qobject_cast<QVBoxLayout*>(window.layout());
            int group = -1, box = -1;
            QCheckBox* sounds = nullptr;
            for (int n = 0; n < layout->count(); ++n) {
                QWidget* widget = layout->itemAt(n)->widget();
                if (auto* players = qobject_cast<QGroupBox*>(widget);
                    players && players->title() == QStringLiteral("Игроки"))
                    group = n;
                if (auto* check = qobject_cast<QCheckBox*>(widget);
                    check && check->text() == QStringLiteral("Звуки")) {
                    sounds = check;
                    box = n;
                }
            }
            QVERIFY2(sounds, "no check box \"Звуки\"");
            QVERIFY2(box > group && group >= 0, "\"Звуки\" is not under \"Игроки\"");
            QCOMPARE(sounds->isChecked(), before);
            if (click) sounds->click();
            for (QPushButton* button : window.findChildren<QPushButton*>())
                if (button->text() == (leave == QLatin1String("OK") ? QStringLiteral("OK")
                                                                    : QStringLiteral("Отмена")))
                    button->click();
        };
        runtime::Seams().OptionsLoop = [&act](QDialog& window) {
            act(window);
            return window.result();
        };
        game->OptionsItem->Click();
        const Profile profile(game.filePath(GameFixture::ProfileName));
        QCOMPARE(profile.Switch(QStringLiteral("sounds/on"), false), after);
        QCOMPARE(game->Play.FirstRow(), 1); // the tile turned is still open
        QCOMPARE(bool(game->SoundOut), after || before);
    }
};

QTEST_MAIN(SoundsTest)
#include "tst_sounds.moc"
