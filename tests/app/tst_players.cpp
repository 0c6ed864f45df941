// SPDX-License-Identifier: GPL-3.0-or-later
// Two players taking turns, and one against the computer, in the window: the options window
// that chooses them, the players' items of the menu bar, a whole board played by two, the
// computer's turn, and what a screen reader hears of it all.
//
// The deals are made with draws of 0: on the small board tile (r, c) pairs with (r + 2, c).

#include "support/Board.h"
#include "support/GameFixture.h"
#include "support/Heard.h"
#include "support/Menus.h"
#include "support/RecordBytes.h"
#include "support/Script.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The profile's choice of players, as the options window keeps it.
QByteArray ProfileOf(const char* mode, const char* strength = "medium") {
    return QByteArray("[General]\nformat=1\n[players]\nmode=") + mode + "\nstrength=" + strength +
           "\n";
}

// The bar after its five menus: the players' items, the scoreboard and what follows it.
QStringList AfterTheMenus(TForm1& form) { return Captions(form.menuBar()->actions()).mid(5); }

// The items of the bar that do not show on it: those past its right edge, all of them once
// it has had to put any behind its "»".
QStringList BehindTheBar(TForm1& form) {
    QMenuBar* bar = form.menuBar();
    const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QStringList behind;
    for (QAction* action : bar->actions())
        if (action->isVisible() && !action->text().isEmpty() &&
            ((more && more->isVisible()) || bar->actionGeometry(action).right() >= bar->width()))
            behind << action->text();
    return behind;
}

QString NameOf(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

QStringList PlayerNames(TForm1& form) {
    return {NameOf(form.PlayerItems[0]->Action()), NameOf(form.PlayerItems[1]->Action())};
}

// "Новая" from the Game menu, whose opening takes up the choice of players in the profile;
// the deal made in order.
void StartWith(GameFixture& game) {
    DealInOrder();
    game.FinishStartup();
    game->Little1->Click();
    game->N1->Click();
}

// The steps of script::Play and two of these tests':
//   C     the computer's pick, which must be due
//   Q23   a press of the player on (2, 3) that the computer's turn ignores: nothing counts
//         and nothing turns
script::OwnSteps TurnSteps(TForm1& form) {
    return {{QStringLiteral("C"),
             [&form](const QString&) {
                 QVERIFY2(form.ComputerTimer->Enabled(), "C: not the computer's turn");
                 const int before = form.Play.ClickCount();
                 form.ComputerTimer->Trigger();
                 QCOMPARE(form.Play.ClickCount(), before + 1);
                 QVERIFY(form.Timer1->Enabled());
             }},
            {QStringLiteral("Q*"), [&form](const QString& step) {
                 tcl* tile = script::TileOf(form, step);
                 const int before = form.Play.ClickCount();
                 const Phase phase = form.Play.Stage();
                 PressTile(tile);
                 QCOMPARE(form.Play.ClickCount(), before);
                 QVERIFY(IsFaceDown(form, tile));
                 QCOMPARE(form.Play.Stage(), phase);
             }}};
}

// The player finds `first` pairs of the deal in order, misses once, and the other player
// finds the rest: the script of a whole small board.
QString BoardOfTwo(int first) {
    QStringList cells;
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 6; ++col) cells << QStringLiteral("%1%2").arg(row).arg(col);
    const auto find = [&cells](qsizetype n) {
        const QString cell = cells[n];
        return QStringLiteral("P%1 T1 P%2%3 T1 T3 ")
            .arg(cell)
            .arg(cell[0].digitValue() + 2)
            .arg(cell[1]);
    };
    QString script;
    for (int n = 0; n < first; ++n) script += find(n);
    script += QStringLiteral("P%1 T1 P%2 T1 ").arg(cells[first], cells[first + 1]);
    for (qsizetype n = first; n < cells.size(); ++n) script += find(n);
    return script;
}

} // namespace

class PlayersTest : public QObject {
    Q_OBJECT
private slots:
    void optionsWindow_data() {
        QTest::addColumn<QString>("choose"); // the choice made: "", "two", "computer strong"
        QTest::addColumn<QString>("leave");  // OK, Cancel or Escape
        QTest::addColumn<QString>("kept");   // the profile's mode and strength afterwards
        QTest::addColumn<bool>("dealt");     // a new game dealt
        QTest::newRow("OK, nothing changed") << ""
                                             << "OK"
                                             << "" << false;
        QTest::newRow("OK, two players") << "two"
                                         << "OK"
                                         << "two medium" << true;
        QTest::newRow("OK, the strong computer") << "computer strong"
                                                 << "OK"
                                                 << "computer strong" << true;
        QTest::newRow("Отмена") << "two"
                                << "Cancel"
                                << "" << false;
        QTest::newRow("Escape") << "computer weak"
                                << "Escape"
                                << "" << false;
    }

    // "Параметры…" opens a modal window in the system's look over the game: the group
    // "Игроки" with one player chosen, the computer's strength beside its choice, medium and
    // to be chosen only with the computer; OK keeps the choice and deals a new game when it
    // changed, "Отмена" and Escape keep nothing.
    void optionsWindow() {
        QFETCH(QString, choose);
        QFETCH(QString, leave);
        QFETCH(QString, kept);
        QFETCH(bool, dealt);
        GameFixture game;
        StartWith(game);
        script::Play(game.form(), QStringLiteral("P11 T1"));
        bool ran = false;
        const auto act = [&](QDialog& window) {
            ran = true;
            window.show();
            QCOMPARE(window.windowTitle(), QStringLiteral("Параметры"));
            QVERIFY(window.isModal());
            QCOMPARE(window.parentWidget(), static_cast<QWidget*>(&game.form()));
            QCOMPARE(window.font(), QApplication::font());
            QCOMPARE(window.palette(), QApplication::palette());
            auto* group = window.findChild<QGroupBox*>();
            QVERIFY(group);
            QCOMPARE(group->title(), QStringLiteral("Игроки"));
            const QList<QRadioButton*> modes = group->findChildren<QRadioButton*>();
            QStringList captions;
            for (const QRadioButton* mode : modes) captions << mode->text();
            QCOMPARE(captions, (QStringList{"Один игрок", "Двое по очереди", "Против компьютера"}));
            QVERIFY(modes[0]->isChecked());
            auto* strength = group->findChild<QComboBox*>();
            QStringList levels;
            for (int n = 0; n < strength->count(); ++n) levels << strength->itemText(n);
            QCOMPARE(levels, (QStringList{"Слабый", "Средний", "Сильный"}));
            QCOMPARE(strength->currentText(), QStringLiteral("Средний"));
            QVERIFY(!strength->isEnabled());
            QStringList buttons;
            QPushButton* ok = nullptr;
            for (QPushButton* button : window.findChildren<QPushButton*>()) {
                buttons << button->text();
                if (button->isDefault()) ok = button;
            }
            QCOMPARE(buttons, (QStringList{"OK", "Отмена"}));
            QVERIFY(ok && ok->text() == QLatin1String("OK"));

            const QStringList what = choose.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!what.isEmpty()) modes[what[0] == QLatin1String("two") ? 1 : 2]->setChecked(true);
            QCOMPARE(strength->isEnabled(), what.value(0) == QLatin1String("computer"));
            if (what.size() > 1)
                strength->setCurrentIndex(what[1] == QLatin1String("weak") ? 0 : 2);
            if (leave == QLatin1String("OK")) ok->click();
            if (leave == QLatin1String("Cancel")) window.findChildren<QPushButton*>()[1]->click();
            if (leave == QLatin1String("Escape")) QTest::keyClick(&window, Qt::Key_Escape);
            QVERIFY(!window.isVisible());
        };
        runtime::Seams().OptionsLoop = [&act](QDialog& window) {
            act(window);
            return window.result();
        };
        game->Little1->Click(); // the Game menu opened, as before its item
        game->OptionsItem->Click();
        QVERIFY(ran);
        const Profile profile(game.filePath(GameFixture::ProfileName));
        const QString mode =
            profile.Value(QStringLiteral("players/mode")).value_or(QVariant()).toString();
        const QString level =
            profile.Value(QStringLiteral("players/strength")).value_or(QVariant()).toString();
        QCOMPARE(kept.isEmpty() ? QString() : mode + QLatin1Char(' ') + level, kept);
        QCOMPARE(game->Play.FirstRow(), dealt ? 0 : 1);
        QCOMPARE(game->Play.Players(), kept.isEmpty() ? 1 : 2);
        QCOMPARE(AfterTheMenus(game.form()).size(), kept.isEmpty() ? 2 : 4);
    }

    void barOfTwo_data() {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("bar");   // after the five menus
        QTest::addColumn<QStringList>("names"); // of the players' items, for a screen reader
        const QStringList none;
        QTest::newRow("one player: the bar as ever")
            << QByteArray("one") << "P11 T1 P12 T1" << QStringList{"", ""} << none;
        QTest::newRow("two, dealt")
            << QByteArray("two") << "" << QStringList{"▶ Игрок 1: 0", "Игрок 2: 0", "", ""}
            << QStringList{"Игрок 1, пар 0, ходит", "Игрок 2, пар 0"};
        QTest::newRow("two, a pair keeps the turn")
            << QByteArray("two") << "P11 T1 P31 T1 T3"
            << QStringList{"▶ Игрок 1: 1", "Игрок 2: 0", "", ""}
            << QStringList{"Игрок 1, пар 1, ходит", "Игрок 2, пар 0"};
        QTest::newRow("two, a miss passes it")
            << QByteArray("two") << "P11 T1 P31 T1 T3 P12 T1 P13 T1"
            << QStringList{"Игрок 1: 1", "▶ Игрок 2: 0", "", ""}
            << QStringList{"Игрок 1, пар 1", "Игрок 2, пар 0, ходит"};
        QTest::newRow("against the computer, its turn")
            << QByteArray("computer") << "P11 T1 P12 T1"
            << QStringList{"Игрок 1: 0", "▶ Компьютер: 0", "", ""}
            << QStringList{"Игрок 1, пар 0", "Компьютер, пар 0, ходит"};
    }

    // The players' items come after the five menus and before the scoreboard, the one whose
    // turn it is marked; for one player none of them is there.
    void barOfTwo() {
        QFETCH(QByteArray, mode);
        QFETCH(QString, script);
        QFETCH(QStringList, bar);
        QFETCH(QStringList, names);
        GameFixture game(std::nullopt, 1, true,
                         [&mode](GameFixture& g) { g.WriteProfile(ProfileOf(mode.constData())); });
        StartWith(game);
        script::Play(game.form(), script);
        QCOMPARE(AfterTheMenus(game.form()), bar);
        if (!names.isEmpty()) QCOMPARE(PlayerNames(game.form()), names);
        QCOMPARE(game->menuBar()->actions().indexOf(game->mtime->Action()), 5 + names.size());
    }

    // Start-up reads nothing of the choice: the first game is dealt for one player and the
    // bar is as ever; the first press, or the Game menu opened, takes the choice up on a deal
    // that nothing has touched, and player 1 begins.
    void choiceTakenUpWhenPlayBegins_data() {
        QTest::addColumn<QString>("begin");
        QTest::newRow("the first press") << "P11";
        QTest::newRow("the Game menu") << "Menu Close";
    }

    void choiceTakenUpWhenPlayBegins() {
        QFETCH(QString, begin);
        GameFixture game(std::nullopt, 1, true,
                         [](GameFixture& g) { g.WriteProfile(ProfileOf("two")); });
        game.FinishStartup();
        QCoreApplication::processEvents();
        QCOMPARE(AfterTheMenus(game.form()), (QStringList{"", ""}));
        QCOMPARE(game->Play.Players(), 1);
        script::Play(game.form(), begin);
        QCOMPARE(game->Play.Players(), 2);
        QCOMPARE(AfterTheMenus(game.form()), (QStringList{"▶ Игрок 1: 0", "Игрок 2: 0", "", ""}));
    }

    void wholeBoardOfTwo_data() {
        QTest::addColumn<int>("first"); // pairs player 1 finds before the miss
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("line");
        QTest::newRow("player 1 wins") << 7 << "Победил игрок 1"
                                       << "Победил игрок 1, 7 пар против 5";
        QTest::newRow("a draw") << 6 << "Ничья"
                                << "Ничья, 6 пар против 6";
        QTest::newRow("player 2 wins") << 3 << "Победил игрок 2"
                                       << "Победил игрок 2, 9 пар против 3";
    }

    // A whole small board by two: each pair found is heard with its finder's count, the miss
    // with the turn's passing; the cleared board shows the whole game's time and presses and
    // the outcome after them, sets no record, and the counts and the outcome stay through the
    // next deal until its first press.
    void wholeBoardOfTwo() {
        QFETCH(int, first);
        QFETCH(QString, outcome);
        QFETCH(QString, line);
        GameFixture game(std::nullopt, 1, true,
                         [](GameFixture& g) { g.WriteProfile(ProfileOf("two")); });
        StartWith(game);
        Heard heard;
        game.SetTimeMs(10 * 3600000);
        script::Play(game.form(), QStringLiteral("P11"));
        game.SetTimeMs(10 * 3600000 + 45000);
        script::Play(game.form(), BoardOfTwo(first).mid(4)); // from its first check
        QCOMPARE(game->Play.Stage(), Phase::Cleared);
        // Player 2 found the last pair and keeps the turn.
        const QStringList after = {QStringLiteral("Игрок 1: %1").arg(first),
                                   QStringLiteral("▶ Игрок 2: %1").arg(12 - first), "00:45", "26",
                                   outcome};
        QCOMPARE(AfterTheMenus(game.form()), after);
        QVERIFY(!game->mrecord->Visible());
        QVERIFY(heard.Lines().contains(QStringLiteral("Ход игрока 2")));
        QVERIFY(heard.Lines().contains(
                    QStringLiteral("Пара найдена, у игрока 1 пар 1, осталось 11")) == (first > 0));
        QVERIFY(heard.Lines().contains(
            QStringLiteral("Пара найдена, у игрока 2 пар %1, осталось 1").arg(11 - first)));
        QCOMPARE(heard.Lines().back(),
                 QStringLiteral("Все пары найдены за 00:45, нажатий 26. ") + line);
        // Records are one player's alone.
        const Profile profile(game.filePath(GameFixture::ProfileName));
        QVERIFY(!profile.Value(QStringLiteral("records/small/best-ms")));

        script::Play(game.form(), QStringLiteral("T4"));
        QCOMPARE(AfterTheMenus(game.form()).mid(0, 2),
                 (QStringList{QStringLiteral("▶ Игрок 1: %1").arg(first),
                              QStringLiteral("Игрок 2: %1").arg(12 - first)}));
        QCOMPARE(AfterTheMenus(game.form()).back(), outcome);
        script::Play(game.form(), QStringLiteral("P11"));
        QCOMPARE(AfterTheMenus(game.form()), (QStringList{"▶ Игрок 1: 0", "Игрок 2: 0", "", ""}));
    }

    void barOfTwoFits_data() {
        QTest::addColumn<int>("first");
        QTest::newRow("player 2 wins") << 3;
        QTest::newRow("a draw") << 6;
    }

    // The window's designed width holds the bar of one player; that of two, with the outcome
    // after the scoreboard, is wider. While two play the window is wide enough for all of
    // it; back to one player it has its width again, and closing keeps the player's width,
    // not the one the players' bar asked for.
    void barOfTwoFits() {
        QFETCH(int, first);
        GameFixture game(std::nullopt, 1, true,
                         [](GameFixture& g) { g.WriteProfile(ProfileOf("two")); });
        TForm1& form = game.form();
        QCOMPARE(form.Width(), 512);
        StartWith(game);
        const int widened = form.Width();
        script::Play(form, QStringLiteral("P11") + BoardOfTwo(first).mid(3));
        QCOMPARE(form.Play.Stage(), Phase::Cleared);
        QCoreApplication::processEvents();
        QVERIFY(form.moutcome->Visible());
        QCOMPARE(BehindTheBar(form), QStringList());
        QCOMPARE(form.Width(), widened); // made wide enough at the deal, not at the win
        QVERIFY(form.Width() > 512);

        form.KeepPlayersChoice({});
        form.N1->Click();
        QCOMPARE(form.Width(), 512);
        form.KeepPlayersChoice({PlayMode::Two});
        form.N1->Click();
        QCOMPARE(form.Width(), widened);
        game.Close();
        QCOMPARE(RecordBytes(game.ReadFile(SettingsFileName)).ReadI32(At::WinWidth), 512);
    }

    // The computer's turn: every 500 ms a pick through the same steps as a press, which the
    // player's presses meanwhile do not reach; it takes the pairs it has seen and keeps the
    // turn with them, and what it turns is heard.
    void computersTurn() {
        GameFixture game(std::nullopt, 1, true,
                         [](GameFixture& g) { g.WriteProfile(ProfileOf("computer", "strong")); });
        StartWith(game);
        TForm1& form = game.form();
        QCOMPARE(form.ComputerTimer->Interval(), 500);
        QVERIFY(!form.ComputerTimer->Enabled());
        Heard heard;
        // It keeps every tile it sees (draws of 0); with none known twice it turns the first
        // tile it does not know, (1, 3), then (1, 4), and misses.
        script::Play(form, QStringLiteral("P11 T1 P12 T1"), TurnSteps(form));
        QVERIFY(form.ComputerTimer->Enabled());
        QVERIFY(!form.Timer5->Enabled());
        QCOMPARE(heard.Lines().mid(heard.Lines().size() - 2),
                 (QStringList{CardName(form.CardOf(form.Tiles[1][2])), "Ход компьютера"}));
        script::Play(form, QStringLiteral("C Q25 T1 Q25 C T1"), TurnSteps(form));
        QCOMPARE(form.Play.Player(), 0);
        QVERIFY(!form.ComputerTimer->Enabled());
        QCOMPARE(heard.Lines().back(), QStringLiteral("Ход игрока 1"));
        QVERIFY(heard.Lines().contains(CardName(form.CardOf(form.Tiles[1][3]))));
        // The player misses with the twins of (1, 2) and (1, 4): it takes both pairs.
        script::Play(form, QStringLiteral("P32 T1 P34 T1 C T1 C T1 T3 C T1 C T1 T3"),
                     TurnSteps(form));
        QCOMPARE(form.Play.PairsOf(1), 2);
        QCOMPARE(form.Play.Player(), 1);
        QVERIFY(form.ComputerTimer->Enabled());
        QCOMPARE(AfterTheMenus(form).mid(0, 2), (QStringList{"Игрок 1: 0", "▶ Компьютер: 2"}));
        QVERIFY(heard.Lines().contains(
            QStringLiteral("Пара найдена, у компьютера пар 2, осталось 10")));
        // It waits while the board is out of sight, and plays on when it is back.
        form.N6->Click();
        const int picked = form.Play.ClickCount();
        form.ComputerTimer->Trigger();
        QCOMPARE(form.Play.ClickCount(), picked);
        form.N10->Click();
        form.ComputerTimer->Trigger();
        QCOMPARE(form.Play.ClickCount(), picked);
        form.Little1->Click();
        script::Play(form, QStringLiteral("C T1"), TurnSteps(form));
        // The demonstration leaves the computer's turn to the computer.
        form.N15->Click();
        const int clicks = form.Play.ClickCount();
        form.Timer5->Trigger();
        QCOMPARE(form.Play.ClickCount(), clicks);
        // A new deal gives the turn back to the player, and the computer stops.
        script::Play(form, QStringLiteral("N"));
        QVERIFY(!form.ComputerTimer->Enabled());
        QCOMPARE(form.Play.Player(), 0);
    }
};

QTEST_MAIN(PlayersTest)
#include "tst_players.moc"
