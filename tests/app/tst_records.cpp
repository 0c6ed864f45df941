// SPDX-License-Identifier: GPL-3.0-or-later
// The records of each board kind on the real window: which boards set them, the item
// "Рекорд!" that tells of one set and when it goes, the records window, and the profile
// they are kept in, damaged or not writable.
//
// The deals are made with draws of 0 (see DealInOrder): on the small board tile (r, c) pairs
// with tile (r + 2, c). The demonstration's picks are scripted.

#include "rules/BoardKinds.h"
#include "rules/Rules.h"
#include "support/Board.h"
#include "support/Heard.h"
#include "support/Menus.h"
#include "support/OddFiles.h"
#include "support/Script.h"
#include "support/TimeOfDay.h"
#include "support/TimeScale.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

namespace {

const QString& ProfileName = GameFixture::ProfileName;

// The small board's records that the games below are measured against: 30 s and 30 presses,
// both set on 20 December; and a switch that is no record.
const QByteArray Standing = "[General]\nformat=1\nsymbols=true\n"
                            "[records]\nsmall\\best-ms=30000\nsmall\\best-ms-date=2026-12-20\n"
                            "small\\fewest-presses=30\nsmall\\fewest-presses-date=2026-12-20\n";

// Lays a profile in the game's folder before the window is made.
std::function<void(GameFixture&)> WithProfile(const QByteArray& profile) {
    return [profile](GameFixture& game) { game.WriteProfile(profile); };
}

// Finishes the start-up and deals a small board in order.
void DealSmall(GameFixture& game) {
    game.FinishStartup();
    DealInOrder();
    game->ActSmall->Execute();
}

// Plays a script of the steps of support/Script.h, the presses of the player (P23) and the
// picks of the demonstration (D23) each checked to be counted, and two of this test's own:
//   Stop  the player stops the demonstration with a click on the board
//   @20   the clock reads 10:00:20 from now on
void Play(GameFixture& game, const QString& steps) {
    const auto counted = [&game](const QString& step) {
        const int before = game->Play.ClickCount();
        script::Step(game.form(), step);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(game->Play.Running() &&
                     (game->Play.ClickCount() == before + 1 || game->Play.ClickCount() == 1),
                 qPrintable(step + QStringLiteral(" was not counted")));
    };
    script::Play(
        game.form(), steps,
        {{QStringLiteral("P*"), counted},
         {QStringLiteral("D*"), counted},
         {QStringLiteral("Stop"),
          [&game](const QString&) {
              QTest::mouseClick(game->Panel1, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
              QVERIFY(!game->Timer5->Enabled());
          }},
         {QStringLiteral("@*"),
          [&game](const QString& step) { game.SetTimeMs(Ms(10, 0, step.mid(1).toInt())); }}});
}

// Who plays a board, pair by pair.
enum class Hands {
    Player,     // the player alone
    Demo,       // the demonstration alone
    DemoHelped, // the player, but the demonstration finds one pair in the middle
    TakenOver,  // the demonstration finds the first pair, the player stops it and goes on
    DemoIdle,   // the demonstration was started and stopped before its first pick
    DemoBefore, // the demonstration cleared the board before; the player plays this one
};

// A step on a cell: "P23", "D23".
QString At(char hand, int row, int col) {
    return QLatin1Char(hand) + QString::number(row) + QString::number(col);
}

// A small board cleared pair by pair in the order of the deal, in 20 or 40 seconds, with 24
// presses or with 10 more wasted while the first check is due.
QString GameOf(Hands hands, bool fast, bool fewPresses) {
    QStringList steps;
    if (hands == Hands::DemoBefore) {
        for (int pair = 0; pair < 12; ++pair) {
            const int row = 1 + pair / 6;
            const int col = 1 + pair % 6;
            steps << At('D', row, col) << "T1" << At('D', row + 2, col) << "T1"
                  << "T3";
        }
        steps << "T4";
    }
    steps << "@0";
    if (hands == Hands::DemoIdle) steps << "D";
    for (int pair = 0; pair < 12; ++pair) {
        const int row = 1 + pair / 6;
        const int col = 1 + pair % 6;
        const bool demo = hands == Hands::Demo || (hands == Hands::DemoHelped && pair == 5) ||
                          (hands == Hands::TakenOver && pair == 0);
        const char hand = demo ? 'D' : 'P';
        steps << At(hand, row, col);
        if (pair == 0 && !fewPresses) {
            // Counted, and nothing else. The demonstration never picks the cell it drew
            // last, so it takes turns between two.
            for (int n = 0; n < 10; ++n) steps << (demo ? At('D', 1, 2 + n % 2) : At('P', 1, 1));
        }
        steps << "T1";
        if (pair == 11) steps << (fast ? "@20" : "@40");
        steps << At(hand, row + 2, col) << "T1"
              << "T3";
        if (hands == Hands::TakenOver && pair == 0) steps << "Stop";
    }
    return steps.join(QLatin1Char(' '));
}

// The items of the menu bar as a screen reader reads them, shown or not.
QStringList BarNames(TForm1& form) {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form.menuBar());
    QStringList names;
    for (int n = 0; n < bar->childCount(); ++n) names << bar->child(n)->text(QAccessible::Name);
    return names;
}

QString NameOf(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

// The records as the profile's file holds them now, read afresh: "30000 2026-12-20, 30
// 2026-12-20" for the small board.
QString Kept(GameFixture& game, const char* kind = "small") {
    const Profile profile(game.filePath(ProfileName));
    const auto value = [&](const char* name) {
        const QString key =
            QStringLiteral("records/%1/%2").arg(QLatin1String(kind), QLatin1String(name));
        const auto number = profile.Integer(key);
        const auto day = profile.Date(key + QStringLiteral("-date"));
        return (number ? QString::number(*number) : QStringLiteral("-")) + QLatin1Char(' ') +
               (day ? day->toString(Qt::ISODate) : QStringLiteral("-"));
    };
    return value("best-ms") + QStringLiteral(", ") + value("fewest-presses");
}

// What the records window shows, read in its own loop: "Малая: a | b; Большая: c | d".
struct WindowSeen {
    QString title;
    QString cells;
    bool resettable = false;
};

WindowSeen ReadWindow(QDialog& window) {
    WindowSeen seen;
    seen.title = window.windowTitle();
    auto* table = window.findChild<QTableWidget*>();
    if (!table) return seen;
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < table->columnCount(); ++col)
            cells << (table->item(row, col) ? table->item(row, col)->text() : QStringLiteral("?"));
        rows << table->verticalHeaderItem(row)->text() + QStringLiteral(": ") +
                    cells.join(QStringLiteral(" | "));
    }
    seen.cells = rows.join(QStringLiteral("; "));
    for (auto* button : window.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Сбросить")) seen.resettable = button->isEnabled();
    return seen;
}

// The cells the records window is expected to show: the rows given ("Малая: 00:40,
// 24.12.2026 | 34, 24.12.2026"), and dashes in the row of every board kind they leave out,
// in the order of the kinds; a row given for no kind is kept at the end, so that it shows.
QString Shown(const QStringList& given = {}) {
    QStringList rows;
    QStringList left = given;
    for (const BoardKind& kind : BoardKinds) {
        const QString head = KindCaption(kind) + QStringLiteral(": ");
        const auto row = std::find_if(left.begin(), left.end(),
                                      [&head](const QString& r) { return r.startsWith(head); });
        if (row == left.end()) {
            rows << head + QStringLiteral("— | —");
        } else {
            rows << *row;
            left.erase(row);
        }
    }
    return (rows + left).join(QStringLiteral("; "));
}

// Opens the records window from the Game menu and tells what it showed.
WindowSeen OpenRecords(GameFixture& game) {
    WindowSeen seen;
    int runs = 0;
    runtime::Seams().RecordsLoop = [&](QDialog& window) {
        ++runs;
        seen = ReadWindow(window);
        return int(QDialog::Rejected);
    };
    game->Little1->Click();
    game->Records1->Click();
    runtime::Seams().RecordsLoop = {};
    if (runs != 1) seen.title = QStringLiteral("(the window ran %1 times)").arg(runs);
    return seen;
}

// Shows a window and gives it the keyboard, as the window manager does with a new window.
void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, DefaultWaitMs()));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &window, DefaultWaitMs());
}

// A modal loop for a test: acts on the window, then tells how it was left.
std::function<int(QDialog&)> Loop(std::function<void(QDialog&)> act) {
    return [act](QDialog& window) {
        act(window);
        return window.result();
    };
}

QPushButton* Button(QWidget& window, const QString& text) {
    for (auto* button : window.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Hands)

class RecordsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        DropPlatformNoise();
        // Minutes and seconds with a colon, days as a Russian player writes them.
        runtime::Seams().Locale = QLocale(QLocale::Russian, QLocale::Russia);
    }
    void cleanup() { runtime::Seams().Locale.reset(); }

    // Every way a board is cleared, against a time record, a presses record, both or neither
    // that it would beat: only the player's own board sets records, and tells of them.
    void whichBoardsCount_data() {
        QTest::addColumn<Hands>("hands");
        QTest::addColumn<bool>("fast");       // 20 s against the 30 s that stands, or 40 s
        QTest::addColumn<bool>("fewPresses"); // 24 against the 30 that stand, or 34
        QTest::addColumn<bool>("counts");     // the board is the player's own

        const std::pair<const char*, Hands> ways[] = {
            {"player", Hands::Player},
            {"demonstration", Hands::Demo},
            {"demonstration helped", Hands::DemoHelped},
            {"player stopped the demonstration", Hands::TakenOver},
            {"demonstration started, no pick", Hands::DemoIdle},
            {"demonstration cleared the board before", Hands::DemoBefore},
        };
        const std::tuple<const char*, bool, bool> beats[] = {
            {"no record", false, false},
            {"time record", true, false},
            {"presses record", false, true},
            {"both", true, true},
        };
        for (const auto& [way, hands] : ways)
            for (const auto& [what, fast, few] : beats)
                QTest::addRow("%s, %s", way, what)
                    << hands << fast << few
                    << (hands == Hands::Player || hands == Hands::DemoIdle ||
                        hands == Hands::DemoBefore);
    }

    void whichBoardsCount() {
        QFETCH(Hands, hands);
        QFETCH(bool, fast);
        QFETCH(bool, fewPresses);
        QFETCH(bool, counts);
        GameFixture game(std::nullopt, 1, true, WithProfile(Standing));
        DealSmall(game);
        Heard heard;
        Play(game, GameOf(hands, fast, fewPresses));
        if (QTest::currentTestFailed()) return;

        QVERIFY(game->AllCleared());
        QCOMPARE(game->mtime->Caption(), fast ? QStringLiteral("00:20") : QStringLiteral("00:40"));
        QCOMPARE(game->mtimes->Caption(), fewPresses ? QStringLiteral("24") : QStringLiteral("34"));
        const bool time = counts && fast;
        const bool presses = counts && fewPresses;
        QCOMPARE(game->mrecord->Visible(), time || presses);
        QCOMPARE(Kept(game),
                 QStringLiteral("%1, %2").arg(
                     time ? QStringLiteral("20000 2026-12-24") : QStringLiteral("30000 2026-12-20"),
                     presses ? QStringLiteral("24 2026-12-24") : QStringLiteral("30 2026-12-20")));
        if (!time && !presses) QCOMPARE(game.ReadFile(ProfileName), Standing); // not written
        if (time || presses) {
            QStringList news;
            if (time) news << QStringLiteral("лучшее время 00:20");
            if (presses) news << QStringLiteral("меньше всего нажатий 24");
            QCOMPARE(NameOf(game->mrecord->Action()),
                     QStringLiteral("Новый рекорд: ") + news.join(QStringLiteral(", ")));
            QCOMPARE(game->mrecord->Caption(), QStringLiteral("Рекорд!"));
        }
        // The line of the board cleared last names the records it set.
        QString cleared = QStringLiteral("Все пары найдены за %1, нажатий %2")
                              .arg(game->mtime->Caption(), game->mtimes->Caption());
        if (time && presses)
            cleared += QStringLiteral(". Новый рекорд: лучшее время и меньше всего нажатий");
        else if (time)
            cleared += QStringLiteral(". Новый рекорд: лучшее время");
        else if (presses)
            cleared += QStringLiteral(". Новый рекорд: меньше всего нажатий");
        const QStringList lines = heard.Lines().filter(QStringLiteral("Все пары"));
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.last(), cleared);
        QVERIFY(game.errors().empty());
    }

    // A best time that beat one of the same whole second shows in the records window with
    // the decimals that tell the two apart, so that "Рекорд!" never stands beside the very
    // time it beat; the bar and the news keep the minutes and seconds. The count, and every
    // number of the window, are in the locale's digits, as the time is.
    void numbersOfTheRecords_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("best"); // the small board's best time before; "" none
        QTest::addColumn<QString>("bar");     // the time item and the count item
        QTest::addColumn<QString>("time");    // the window's best time, without its day
        QTest::addColumn<QString>("count");   // and its fewest presses
        QTest::newRow("the first record") << "ru_RU" << QByteArray() << "00:20 24"
                                          << "00:20"
                                          << "24";
        QTest::newRow("beaten by a second") << "ru_RU" << QByteArray("21000") << "00:20 24"
                                            << "00:20"
                                            << "24";
        QTest::newRow("beaten within its second") << "ru_RU" << QByteArray("20700") << "00:20 24"
                                                  << "00:20,0"
                                                  << "24";
        QTest::newRow("beaten within its second, en_US")
            << "en_US" << QByteArray("20999") << "00:20 24"
            << "00:20.0"
            << "24";
        QTest::newRow("the first record, ar_EG") << "ar_EG" << QByteArray() << "٠٠:٢٠ ٢٤"
                                                 << "٠٠:٢٠"
                                                 << "٢٤";
        QTest::newRow("beaten within its second, ar_EG")
            << "ar_EG" << QByteArray("20700") << "٠٠:٢٠ ٢٤"
            << "٠٠:٢٠٫٠"
            << "٢٤";
    }

    void numbersOfTheRecords() {
        QFETCH(QString, locale);
        QFETCH(QByteArray, best);
        QFETCH(QString, bar);
        QFETCH(QString, time);
        QFETCH(QString, count);
        runtime::Seams().Locale = QLocale(locale);
        const QByteArray profile = best.isEmpty()
                                       ? QByteArray("[General]\nformat=1\n")
                                       : "[General]\nformat=1\n[records]\nsmall\\best-ms=" + best +
                                             "\nsmall\\best-ms-date=2026-12-20\n";
        GameFixture game(std::nullopt, 1, true, WithProfile(profile));
        DealSmall(game);
        Play(game, GameOf(Hands::Player, true, true));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(game->mtime->Caption() + QLatin1Char(' ') + game->mtimes->Caption(), bar);
        QCOMPARE(NameOf(game->mrecord->Action()),
                 QStringLiteral("Новый рекорд: лучшее время %1, меньше всего нажатий %2")
                     .arg(game->mtime->Caption(), count));
        // The year in four digits; in en_US the month by name, "12/24/26" being no day elsewhere.
        const QString day = QMap<QString, QString>{{"ru_RU", "24.12.2026"},
                                                   {"en_US", "Dec 24, 2026"},
                                                   {"ar_EG", "٢٤\u200F/١٢\u200F/٢٠٢٦"}}
                                .value(locale);
        const QString row = KindCaption(KindNamed("small")) +
                            QStringLiteral(": %1, %2 | %3, %2").arg(time, day, count);
        QCOMPARE(OpenRecords(game).cells, Shown({row}));
        QVERIFY(game.errors().empty());
    }

    // The first board of a kind sets both records, and says so. The next window reads them,
    // and a board that then beats one says which.
    void keptForTheNextWindow() {
        QByteArray written;
        {
            GameFixture game;
            DealSmall(game);
            Play(game, GameOf(Hands::Player, false, false));
            QVERIFY(game->mrecord->Visible());
            QCOMPARE(NameOf(game->mrecord->Action()),
                     QStringLiteral("Новый рекорд: лучшее время 00:40, меньше всего нажатий 34"));
            QCOMPARE(Kept(game), QStringLiteral("40000 2026-12-24, 34 2026-12-24"));
            QCOMPARE(Kept(game, "large"), QStringLiteral("- -, - -"));
            written = game.ReadFile(ProfileName);
        }
        GameFixture game(std::nullopt, 1, true, WithProfile(written));
        game.SetDate(QDate(2026, 12, 25));
        game.FinishStartup();
        const WindowSeen seen = OpenRecords(game);
        QCOMPARE(seen.title, QStringLiteral("Рекорды"));
        QCOMPARE(seen.cells, Shown({"Малая: 00:40, 24.12.2026 | 34, 24.12.2026"}));
        DealSmall(game); // the start-up is finished already
        Play(game, GameOf(Hands::Player, true, false));
        QVERIFY(game->mrecord->Visible());
        QCOMPARE(NameOf(game->mrecord->Action()),
                 QStringLiteral("Новый рекорд: лучшее время 00:20"));
        QCOMPARE(OpenRecords(game).cells, Shown({"Малая: 00:20, 25.12.2026 | 34, 24.12.2026"}));
    }

    // The item comes right after the scoreboard, stays with it through the pause, the next
    // deal and a new game, and goes with it at the next game's first press, whoever makes it.
    void itemComesAndGoes_data() {
        QTest::addColumn<bool>("byDemo");
        QTest::newRow("the player's first press") << false;
        QTest::newRow("the demonstration's first pick") << true;
    }

    void itemComesAndGoes() {
        QFETCH(bool, byDemo);
        GameFixture game(std::nullopt, 1, true, WithProfile(Standing));
        DealSmall(game);
        QMenuBar* bar = game->menuBar();
        QVERIFY(bar->actionGeometry(game->mrecord->Action()).isEmpty());
        const QStringList before = BarNames(game.form());
        QCOMPARE(before.size(), 7); // "Игра" to "О программе", the time and the count
        Play(game, GameOf(Hands::Player, true, true));
        QVERIFY(game->mrecord->Visible());
        const QStringList shown{"Время 00:20", "Нажатий 24",
                                "Новый рекорд: лучшее время 00:20, меньше всего нажатий 24"};
        QCOMPARE(BarNames(game.form()), before.mid(0, 5) + shown);
        const QList<QAction*> items = bar->actions();
        QCOMPARE(items.indexOf(game->mrecord->Action()), items.indexOf(game->mtimes->Action()) + 1);
        QCOMPARE(items.last(), game->mrecord->Action());
        const QRect count = bar->actionGeometry(game->mtimes->Action());
        const QRect record = bar->actionGeometry(game->mrecord->Action());
        QVERIFY2(!record.isEmpty() && record.left() >= count.right() && record.top() == count.top(),
                 qPrintable(QStringLiteral("the count at %1, the record item at %2,%3 %4x%5")
                                .arg(count.right())
                                .arg(record.left())
                                .arg(record.top())
                                .arg(record.width())
                                .arg(record.height())));

        // A click on it opens the records window; a click on the scoreboard leaves it.
        int opened = 0;
        runtime::Seams().RecordsLoop = [&](QDialog&) { return ++opened, int(QDialog::Rejected); };
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, record.center());
        QCOMPARE(opened, 1);
        game->mtime->Click();
        game->mtimes->Click();
        QVERIFY(game->Timer4->Trigger());
        QVERIFY(game->mrecord->Visible());
        game->N1->Click();
        QVERIFY(game->mrecord->Visible());

        Play(game, byDemo ? QStringLiteral("D11") : QStringLiteral("P11"));
        QVERIFY(!game->mrecord->Visible());
        QVERIFY(bar->actionGeometry(game->mrecord->Action()).isEmpty());
        QCOMPARE(BarNames(game.form()), before); // nothing of it is left for a screen reader
        QCOMPARE(opened, 1);
    }

    // While no record falls the menu bar is what it would be without the item; when one
    // falls, the item shows.
    void barAsBeforeUnlessARecordFalls_data() {
        QTest::addColumn<bool>("fewPresses");
        QTest::newRow("no record") << false;
        QTest::newRow("a record") << true;
    }

    void barAsBeforeUnlessARecordFalls() {
        QFETCH(bool, fewPresses);
        GameFixture game(std::nullopt, 1, true, WithProfile(Standing));
        DealSmall(game);
        Play(game, GameOf(Hands::Player, false, fewPresses));
        QMenuBar* bar = game->menuBar();
        QCoreApplication::processEvents();
        const QImage with = bar->grab().toImage();
        bar->removeAction(game->mrecord->Action());
        QCoreApplication::processEvents();
        const QImage without = bar->grab().toImage();
        QCOMPARE(with == without, !fewPresses);
    }

    // What a profile holds is taken only where it is a record a game could set; anything
    // else is no record, nothing breaks, and a board cleared after it keeps its values.
    void damagedProfiles_data() {
        QTest::addColumn<QByteArray>("profile"); // or "none", "empty", "folder"
        QTest::addColumn<QString>("shown");      // the window's cells before a board
        QTest::addColumn<int>("said");           // lines on standard error
        const QByteArray head = "[General]\nformat=1\n[records]\n";
        const QString none = Shown();

        QTest::newRow("no profile") << QByteArray("none") << none << 0;
        QTest::newRow("an empty file") << QByteArray("empty") << none << 0;
        QTest::newRow("a blank line") << QByteArray("\n") << none << 1;
        QTest::newRow("binary garbage") << QByteArray("\x01\x02\xff\xfe[=]\n\x7f", 10) << none << 1;
        QTest::newRow("another program's")
            << QByteArray("[records]\nsmall\\best-ms=30000\n") << none << 1;
        QTest::newRow("a later format")
            << QByteArray("[General]\nformat=2\n[records]\nsmall\\best-ms=30000\n") << none << 1;
        QTest::newRow("a time of 0 ms, a count that is fine")
            << head + "small\\best-ms=0\nsmall\\best-ms-date=2026-12-20\n"
                      "small\\fewest-presses=36\nsmall\\fewest-presses-date=2026-12-20\n"
            << Shown({"Малая: — | 36, 20.12.2026"}) << 0;
        QTest::newRow("negative values")
            << head + "small\\best-ms=-30000\nsmall\\fewest-presses=-30\n"
                      "large\\best-ms=-1\nlarge\\fewest-presses=-48\n"
            << none << 0;
        QTest::newRow("absurd values")
            << head + "small\\best-ms=86400000\nsmall\\fewest-presses=99999999999\n"
                      "large\\best-ms=99999999999999999999\nlarge\\fewest-presses=47\n"
            << none << 0;
        QTest::newRow("the fewest presses each board allows")
            << head + "small\\fewest-presses=23\nlarge\\fewest-presses=48\n"
            << Shown({"Большая: — | 48"}) << 0;
        QTest::newRow("values of the wrong kind")
            << head + "small\\best-ms=fast\nsmall\\fewest-presses=2.5\n"
                      "large\\best-ms=@Rect(1 2 3 4)\nlarge\\fewest-presses=\"40, 41\"\n"
                      "large\\best-ms-date=2026-12-20, 2026-12-21\nlarge\\fewest-presses-date=48\n"
            << none << 0;
        QTest::newRow("lists where numbers belong")
            << head + "small\\best-ms=21000, 22000\nsmall\\fewest-presses=30,31\n"
            << none << 0;
        QTest::newRow("a group where a value belongs")
            << head + "small=30000\nsmall\\best-ms\\x=1\n"
            << none << 0;
        QTest::newRow("damaged days")
            << head + "small\\best-ms=25000\nsmall\\best-ms-date=2026-02-30\n"
                      "small\\fewest-presses=28\nsmall\\fewest-presses-date=yesterday\n"
            << Shown({"Малая: 00:25 | 28"}) << 0;
        QTest::newRow("a folder where the profile lies") << QByteArray("folder") << none << 1;
    }

    void damagedProfiles() {
        QFETCH(QByteArray, profile);
        QFETCH(QString, shown);
        QFETCH(int, said);
        StderrCapture standardError;
        QVERIFY(standardError.made());
        const auto lay = [&profile](GameFixture& game) {
            if (profile == "none") return;
            if (profile == "folder")
                QVERIFY(QDir().mkpath(game.filePath(ProfileName)));
            else
                WithProfile(profile == "empty" ? QByteArray() : profile)(game);
        };
        GameFixture game(std::nullopt, 1, true, lay);
        game.FinishStartup();
        QCOMPARE(OpenRecords(game).cells, shown);
        DealSmall(game); // the start-up is finished already
        Play(game, GameOf(Hands::Player, true, true));
        // 20 s and 24 presses: the first records of a kind or better than any that count.
        QVERIFY(game->mrecord->Visible());
        QCOMPARE(NameOf(game->mrecord->Action()),
                 QStringLiteral("Новый рекорд: лучшее время 00:20, меньше всего нажатий 24"));
        QCOMPARE(OpenRecords(game).cells.section(QLatin1Char(';'), 0, 0),
                 QStringLiteral("Малая: 00:20, 24.12.2026 | 24, 24.12.2026"));
        QVERIFY(game.errors().empty());
        const QStringList lines = standardError.Lines();
        QVERIFY2(lines.size() == said, qPrintable(lines.join(QLatin1Char('\n'))));
    }

    // A profile that cannot be written keeps the records of the run: the next board is
    // measured against them and the window shows them; it is said once.
    void unwritableProfile() {
        StderrCapture standardError;
        QVERIFY(standardError.made());
        // A file where the profile's folder belongs: no folder can be made, whoever runs it.
        GameFixture game(std::nullopt, 1, true, [](GameFixture& g) {
            g.WriteFile(QStringLiteral("profile"), "not a folder");
        });
        DealSmall(game);
        Play(game, GameOf(Hands::Player, false, false));
        QVERIFY(game->mrecord->Visible()); // the first records, kept for the run
        QVERIFY(game->Timer4->Trigger());
        Play(game, GameOf(Hands::Player, true, true));
        QVERIFY(game->mrecord->Visible());
        QCOMPARE(NameOf(game->mrecord->Action()),
                 QStringLiteral("Новый рекорд: лучшее время 00:20, меньше всего нажатий 24"));
        QCOMPARE(OpenRecords(game).cells, Shown({"Малая: 00:20, 24.12.2026 | 24, 24.12.2026"}));
        QCOMPARE(game.ReadFile(QStringLiteral("profile")), QByteArray("not a folder"));
        QVERIFY(game.errors().empty());
        const QStringList lines = standardError.Lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QStringLiteral("cannot be written")), qPrintable(lines[0]));
    }

    // Start-up does not read the profile: a profile that cannot be read says so only when
    // the records are first asked for.
    void startUpLeavesTheProfile() {
        StderrCapture standardError;
        QVERIFY(standardError.made());
        GameFixture game(std::nullopt, 1, true, WithProfile(QByteArray("\x01\x02\xff", 3)));
        game.FinishStartup();
        QCoreApplication::processEvents();
        QVERIFY(game->isVisible());
        const QStringList before = standardError.Lines();
        QVERIFY2(before.isEmpty(), qPrintable(before.join(QLatin1Char('\n'))));
        StderrCapture afterwards;
        QVERIFY(afterwards.made());
        OpenRecords(game);
        QCOMPARE(afterwards.Lines().size(), 1);
    }

    // The window: a row for each board kind, the best time and the fewest presses with their
    // days, a dash for a record not set; in the look of the system; modal over the game; its
    // table is what a screen reader reads.
    void window() {
        GameFixture game(std::nullopt, 1, true,
                         WithProfile(Standing + "large\\best-ms=754321\nlarge\\best-ms-date="
                                                "2026-01-05\n"));
        game.FinishStartup();
        bool ran = false;
        runtime::Seams().RecordsLoop = Loop([&](QDialog& window) {
            ran = true;
            ShowActive(window);
            QCOMPARE(window.windowTitle(), QStringLiteral("Рекорды"));
            QVERIFY(window.isModal());
            QCOMPARE(window.parentWidget(), static_cast<QWidget*>(&game.form()));
            QCOMPARE(window.font(), QApplication::font());
            QCOMPARE(window.palette(), QApplication::palette());
            auto* table = window.findChild<QTableWidget*>();
            QVERIFY(table);
            QCOMPARE(table->font(), QApplication::font());
            QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Лучшее время"));
            QCOMPARE(table->horizontalHeaderItem(1)->text(),
                     QStringLiteral("Меньше всего нажатий"));
            QCOMPARE(ReadWindow(window).cells, Shown({"Малая: 00:30, 20.12.2026 | 30, 20.12.2026",
                                                      "Большая: 12:34, 05.01.2026 | —"}));
            // Everything shows whole: no cell is cut and nothing needs scrolling.
            for (int row = 0; row < table->rowCount(); ++row)
                for (int col = 0; col < table->columnCount(); ++col) {
                    const QString text = table->item(row, col)->text();
                    QVERIFY2(table->columnWidth(col) >=
                                 table->fontMetrics().horizontalAdvance(text),
                             qPrintable(text));
                }
            QVERIFY(table->viewport()->width() >= table->horizontalHeader()->length());
            QVERIFY(table->viewport()->height() >= table->verticalHeader()->length());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table));
            QCOMPARE(table->currentRow(), 0);
            QCOMPARE(table->currentColumn(), 0);

            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table);
            QVERIFY(iface && iface->tableInterface());
            QAccessibleTableInterface* grid = iface->tableInterface();
            QCOMPARE(grid->rowCount(), int(BoardKinds.size()));
            QCOMPARE(grid->columnCount(), 2);
            QCOMPARE(grid->columnDescription(1), QStringLiteral("Меньше всего нажатий"));
            const int large = int(KindIndex(KindNamed("large")));
            QCOMPARE(grid->rowDescription(large), QStringLiteral("Большая"));
            // Each cell is read with its board, and a record not set as a word, not the dash
            // the eye sees.
            QCOMPARE(grid->cellAt(large, 0)->text(QAccessible::Name),
                     QStringLiteral("Большая, лучшее время 12:34, 05.01.2026"));
            QCOMPARE(grid->cellAt(large, 1)->text(QAccessible::Name),
                     QStringLiteral("Большая, меньше всего нажатий нет"));
            const int small = int(KindIndex(KindNamed("small")));
            QCOMPARE(grid->cellAt(small, 1)->text(QAccessible::Name),
                     QStringLiteral("Малая, меньше всего нажатий 30, 20.12.2026"));
            window.hide();
        });
        game->Records1->Click();
        QVERIFY(ran);
        QVERIFY(game.errors().empty());
    }

    // From the keyboard alone: Tab walks the table and the two buttons, the arrows the
    // table's cells; Escape closes the window, and so does Return but on "Сбросить", which
    // Return and Space press.
    void keyboard_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focus"); // where the focus is then; empty: the window closed
        QTest::addColumn<bool>("asked");    // the question before the records are cleared
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << "" << false;
        QTest::newRow("Return") << QList<int>{Qt::Key_Return} << "" << false;
        QTest::newRow("Tab") << QList<int>{Qt::Key_Tab} << "Сбросить" << false;
        QTest::newRow("Tab Tab") << QList<int>{Qt::Key_Tab, Qt::Key_Tab} << "Закрыть" << false;
        QTest::newRow("round") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab} << "table"
                               << false;
        QTest::newRow("Shift+Tab") << QList<int>{Qt::Key_Backtab} << "Закрыть" << false;
        QTest::newRow("arrows in the table")
            << QList<int>{Qt::Key_Down, Qt::Key_Right} << "table at 1,1" << false;
        QTest::newRow("Tab Return")
            << QList<int>{Qt::Key_Tab, Qt::Key_Return} << "Сбросить" << true;
        QTest::newRow("Tab Space") << QList<int>{Qt::Key_Tab, Qt::Key_Space} << "Сбросить" << true;
        QTest::newRow("Tab Tab Return")
            << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << "" << false;
    }

    void keyboard() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, focus);
        QFETCH(bool, asked);
        GameFixture game(std::nullopt, 1, true, WithProfile(Standing));
        game.FinishStartup();
        int questions = 0;
        runtime::Seams().QuestionLoop = [&](QDialog& question) {
            ++questions;
            question.reject();
            return question.result();
        };
        QString where = QStringLiteral("(not run)");
        runtime::Seams().RecordsLoop = Loop([&](QDialog& window) {
            ShowActive(window);
            for (int key : keys) {
                QVERIFY(QApplication::focusWidget());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            }
            auto* table = window.findChild<QTableWidget*>();
            QWidget* now = QApplication::focusWidget();
            if (!window.isVisible())
                where.clear();
            else if (now == table)
                where = table->currentRow() == 0 && table->currentColumn() == 0
                            ? QStringLiteral("table")
                            : QStringLiteral("table at %1,%2")
                                  .arg(table->currentRow())
                                  .arg(table->currentColumn());
            else if (auto* button = qobject_cast<QPushButton*>(now))
                where = button->text();
            else
                where = QStringLiteral("something else");
            window.hide();
        });
        game->Records1->Click();
        QCOMPARE(where, focus);
        QCOMPARE(questions, asked ? 1 : 0);
    }

    // "Сбросить" asks first; only its own answer clears the records, and nothing else of the
    // profile. The news of a record goes with them.
    void reset_data() {
        QTest::addColumn<QString>("answer"); // a button of the question, or a key
        QTest::addColumn<bool>("cleared");
        QTest::newRow("Сбросить") << "Сбросить" << true;
        QTest::newRow("Отмена") << "Отмена" << false;
        QTest::newRow("Escape") << "Escape" << false;
        QTest::newRow("Return") << "Return" << false;
    }

    void reset() {
        QFETCH(QString, answer);
        QFETCH(bool, cleared);
        GameFixture game(std::nullopt, 1, true, WithProfile(Standing));
        DealSmall(game);
        Play(game, GameOf(Hands::Player, true, false));
        QVERIFY(game->mrecord->Visible());

        QString asked;
        runtime::Seams().QuestionLoop = Loop([&](QDialog& question) {
            auto& box = static_cast<QMessageBox&>(question);
            asked = box.text();
            QPushButton* reset = Button(box, QStringLiteral("Сбросить"));
            QPushButton* keep = Button(box, QStringLiteral("Отмена"));
            QVERIFY(reset && keep);
            QCOMPARE(box.defaultButton(), keep);
            QCOMPARE(box.escapeButton(), static_cast<QAbstractButton*>(keep));
            ShowActive(box);
            if (answer == QLatin1String("Escape"))
                QTest::keyClick(&box, Qt::Key_Escape);
            else if (answer == QLatin1String("Return"))
                QTest::keyClick(&box, Qt::Key_Return);
            else
                QTest::mouseClick(Button(box, answer), Qt::LeftButton);
            QVERIFY(!box.isVisible());
        });
        WindowSeen after;
        runtime::Seams().RecordsLoop = Loop([&](QDialog& window) {
            ShowActive(window);
            QTest::mouseClick(Button(window, QStringLiteral("Сбросить")), Qt::LeftButton);
            after = ReadWindow(window);
        });
        game->Records1->Click();
        QCOMPARE(asked, QStringLiteral("Сбросить все рекорды?"));
        if (cleared) {
            QCOMPARE(after.cells, Shown());
            QVERIFY(!after.resettable);
            QCOMPARE(Kept(game), QStringLiteral("- -, - -"));
        } else {
            QCOMPARE(after.cells, Shown({"Малая: 00:20, 24.12.2026 | 30, 20.12.2026"}));
            QVERIFY(after.resettable);
            QCOMPARE(Kept(game), QStringLiteral("20000 2026-12-24, 30 2026-12-20"));
        }
        QCOMPARE(game->mrecord->Visible(), !cleared);
        const Profile kept(game.filePath(ProfileName));
        QVERIFY(kept.Switch(QStringLiteral("symbols"), false));
    }

    // With nothing to clear, "Сбросить" cannot be pressed.
    void nothingToReset() {
        GameFixture game;
        game.FinishStartup();
        const WindowSeen seen = OpenRecords(game);
        QCOMPARE(seen.cells, Shown());
        QVERIFY(!seen.resettable);
    }

    // "Рекорды…" is chosen from the Game menu, whose opening stops the demonstration and
    // sends the settings page back as ever; the record item leaves the demonstration alone,
    // as the scoreboard does.
    void fromTheGameMenu() {
        GameFixture game(std::nullopt, 1, true, WithProfile(Standing));
        game.FinishStartup();
        game->N6->Click(); // the settings page in front
        game->Timer5->SetEnabled(true);
        int opened = 0;
        runtime::Seams().RecordsLoop = [&](QDialog&) { return ++opened, int(QDialog::Rejected); };
        ClickOnTheBar(game->menuBar(), game->Little1->Action());
        QMenu* menu = game->Little1->Submenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), DefaultWaitMs());
        ClickInTheMenu(menu, game->Records1->Action());
        QCOMPARE(opened, 1);
        QVERIFY(!game->Timer5->Enabled());
        const QList<QObject*> children = game->Client()->children();
        QVERIFY(children.indexOf(game->Panel2) < children.indexOf(game->Panel1));

        game->mrecord->SetVisible(true);
        game->Timer5->SetEnabled(true);
        game->mrecord->Action()->trigger();
        QCOMPARE(opened, 2);
        QVERIFY(game->Timer5->Enabled());
    }
};

QTEST_MAIN(RecordsTest)
#include "tst_records.moc"
