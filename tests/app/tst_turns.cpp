// SPDX-License-Identifier: GPL-3.0-or-later
// Turns as a player plays them in the window: presses of every mouse button on tiles, the
// check 110 ms later, matched pairs shrinking and vanishing, the scoreboard of a cleared
// board and the next deal, as the window shows them. The rules of a turn, step by step, are
// tested on the game alone (tests/model).
//
// The timers are fired by hand, so every step of a turn can be looked at. Unless a test
// says otherwise the deal is made with draws of 0 (see DealInOrder): on the small board
// tile (r, c) pairs with tile (r + 2, c), on the large board with (r + 3, c).

#include "support/Board.h"
#include "support/Script.h"

#include <QMouseEvent>
#include <QRegularExpression>

namespace {

QSet<QString> Cells(const QString& list) {
    QSet<QString> cells;
    for (const QString& cell : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) cells.insert(cell);
    return cells;
}

QString TimersOn(GameFixture& game) {
    QString on;
    if (game->Timer1->Enabled()) on += QLatin1Char('1');
    if (game->Timer3->Enabled()) on += QLatin1Char('3');
    if (game->Timer4->Enabled()) on += QLatin1Char('4');
    return on.isEmpty() ? QStringLiteral("-") : on;
}

// Presses every pair with its first two presses: the player remembers every colour.
void PlayPerfectGame(GameFixture& game, const std::function<void()>& beforeLastMatch = {}) {
    const std::vector<tcl*> tiles = TilesInPlay(game.form());
    std::size_t left = tiles.size() / 2;
    for (tcl* tile : tiles) {
        if (!tile->Visible()) continue;
        tcl* partner = nullptr;
        for (tcl* other : tiles)
            if (other != tile && other->Visible() && other->HiddenColor == tile->HiddenColor)
                partner = other;
        QVERIFY(partner);
        PressTile(tile);
        QVERIFY(game->Timer1->Trigger());
        PressTile(partner);
        QVERIFY(game->Timer1->Trigger());
        if (--left == 0 && beforeLastMatch) beforeLastMatch();
        QVERIFY(game->Timer3->Trigger());
    }
}

} // namespace

class TurnsTest : public QObject {
    Q_OBJECT
private slots:
    void timersAsDesigned() {
        GameFixture game;
        QCOMPARE(game->Timer1->Interval(), 110);
        QCOMPARE(game->Timer3->Interval(), 55);
        QCOMPARE(game->Timer4->Interval(), 2000);
        QVERIFY(!game->Timer1->Enabled() && !game->Timer3->Enabled() && !game->Timer4->Enabled());
    }

    void turns_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<QString>("script"); // the steps of support/Script.h
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("open");   // FirstRow and FirstCol, "-" for none
        QTest::addColumn<QString>("faceUp"); // every other visible tile is face down
        QTest::addColumn<QString>("gone");   // tiles in play that are hidden
        QTest::addColumn<QString>("timers"); // which of Timer1, Timer3, Timer4 are on

        // clang-format off
        QTest::newRow("first press turns the tile")
            << false << "P11" << 1 << "-" << "11" << "" << "1";
        QTest::newRow("mismatch turns the older tile back")
            << false << "P11 T1 P12 T1" << 2 << "12" << "12" << "" << "-";
        QTest::newRow("match vanishes")
            << false << "P11 T1 P31 T1 T3" << 2 << "11" << "" << "11 31" << "-";
        QTest::newRow("presses before the check are counted, not taken")
            << false << "P11 P12 P13 R14" << 4 << "-" << "11" << "" << "1";
        QTest::newRow("presses on the open tile, then its partner")
            << false << "P11 T1 P11 R11 P31 T1 T3" << 4 << "11" << "" << "11 31" << "-";
        QTest::newRow("right and middle presses turn tiles")
            << false << "R11 T1 M12" << 2 << "11" << "11 12" << "" << "1";
        QTest::newRow("right press then middle press on its partner")
            << false << "R24 T1 M44 T1 T3" << 2 << "24" << "" << "24 44" << "-";
        QTest::newRow("double click turns the tile and counts two")
            << false << "PP11" << 2 << "-" << "11" << "" << "1";
        QTest::newRow("double click on the open tile")
            << false << "P11 T1 PP11" << 3 << "11" << "11" << "" << "-";
        QTest::newRow("large board pairs three rows down")
            << true << "P11 T1 P41 T1 T3 P68 T1 P38 T1 T3" << 4 << "68" << "" << "11 41 38 68" << "-";

        // A new game while the check or the vanishing step waits: the new board is left
        // alone when the step comes, and the game starts afresh.
        QTest::newRow("new game, then the check")
            << false << "P11 T1 P12 N T1" << 2 << "-" << "" << "" << "-";
        QTest::newRow("new game, then the vanishing step, then a pair")
            << false << "P11 T1 P31 T1 N T3 P11 T1 P31 T1 T3" << 2 << "11" << "" << "11 31" << "-";

        // Apply turns every tile in play face down, the open tile too, which is then open
        // no more: one press turns it again, and its partner does not match it unseen.
        QTest::newRow("Apply ends the open tile")
            << false << "P11 T1 Page Apply" << 1 << "-" << "" << "" << "-";
        QTest::newRow("after Apply the partner does not match unseen")
            << false << "P11 T1 Page Apply P31 T1" << 2 << "31" << "31" << "" << "-";
        // The check still to come would make the tile pressed last, face down by then,
        // the open tile: it is dropped.
        QTest::newRow("Apply before the first check, then one press turns the tile")
            << false << "P11 Page Apply P11 T1" << 2 << "11" << "11" << "" << "-";
        // A pair already matched was seen whole: it still vanishes.
        QTest::newRow("Apply before the vanishing step")
            << false << "P11 T1 P31 T1 Page Apply T3" << 2 << "11" << "" << "11 31" << "-";
        // So does the start-up's own Apply, to the tiles pressed in the moment before it.
        QTest::newRow("start-up's Apply ends the open tile")
            << false << "P11 T1 T2" << 1 << "-" << "" << "" << "-";
        QTest::newRow("after the start-up's Apply one press turns the tile again")
            << false << "P11 T1 T2 P11" << 2 << "-" << "11" << "" << "1";
        QTest::newRow("after the start-up's Apply the partner does not match unseen")
            << false << "P11 T1 T2 P31 T1" << 2 << "31" << "31" << "" << "-";
        QTest::newRow("start-up's Apply before the first check")
            << false << "P11 T2 P11 T1" << 2 << "11" << "11" << "" << "-";
        // clang-format on
    }

    void turns() {
        QFETCH(bool, large);
        QFETCH(QString, script);
        QFETCH(int, clicks);
        QFETCH(QString, open);
        QFETCH(QString, faceUp);
        QFETCH(QString, gone);
        QFETCH(QString, timers);

        GameFixture game;
        // A script without the start-up's own Apply (T2) is played once the start-up is done.
        if (!script.split(QLatin1Char(' ')).contains(QLatin1String("T2"))) game.FinishStartup();
        DealInOrder();
        if (large)
            game->ActLarge->Execute();
        else
            game->ActSmall->Execute();
        script::Play(game.form(), script);
        if (QTest::currentTestFailed()) return;

        QCOMPARE(game->Play.ClickCount(), clicks);
        const QString first =
            game->Play.FirstRow() == 0
                ? QStringLiteral("-")
                : QStringLiteral("%1%2").arg(game->Play.FirstRow()).arg(game->Play.FirstCol());
        QCOMPARE(first, open);
        QCOMPARE(bool(game->Play.FirstRow()), bool(game->Play.FirstCol()));
        QCOMPARE(TimersOn(game), timers);
        const QSet<QString> up = Cells(faceUp);
        const QSet<QString> hidden = Cells(gone);
        ForEachTile([&](int r, int c) {
            tcl* tile = game->Tiles[r][c];
            const QString name = QStringLiteral("%1%2").arg(r).arg(c);
            if (!InPlay(game.form(), r, c)) {
                QVERIFY2(!tile->Visible(), qPrintable(name));
                return;
            }
            QVERIFY2(tile->Visible() != hidden.contains(name), qPrintable(name));
            if (!tile->Visible()) return;
            if (up.contains(name))
                QVERIFY2(IsFaceUp(game.form(), tile), qPrintable(name + " is not face up"));
            else
                QVERIFY2(IsFaceDown(game.form(), tile), qPrintable(name + " is not face down"));
        });
        QVERIFY(game.errors().empty());
    }

    // The tile pressed is named last; a press that is ignored names nothing.
    void pressNamesTheTileAcceptedLast() {
        GameFixture game;
        game.FinishStartup();
        DealInOrder();
        game->ActSmall->Execute();
        script::Play(game.form(), QStringLiteral("P23 T1 P11"));
        QCOMPARE(QPoint(game->Play.SecondCol(), game->Play.SecondRow()), QPoint(1, 1));
        script::Play(game.form(), QStringLiteral("P46")); // ignored: the check is pending
        QCOMPARE(QPoint(game->Play.SecondCol(), game->Play.SecondRow()), QPoint(1, 1));
        script::Play(game.form(), QStringLiteral("T1 P11")); // the open tile itself
        QCOMPARE(QPoint(game->Play.SecondCol(), game->Play.SecondRow()), QPoint(1, 1));
        QCOMPARE(QPoint(game->Play.FirstCol(), game->Play.FirstRow()), QPoint(1, 1));
    }

    // A press stays with the tile: it raises no mouse-down event of the panel and does not
    // travel on to the window below. A double click reaches the tile as one press and one
    // double click, and both count.
    void pressesStayOnTheTile() {
        GameFixture game;
        game.FinishStartup();
        struct Counter : QObject {
            int presses = 0;
            int doubles = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                presses += event->type() == QEvent::MouseButtonPress;
                doubles += event->type() == QEvent::MouseButtonDblClick;
                return false;
            }
        } onTile, onClient;
        tcl* tile = game->Tiles[2][2];
        int mouseDownEvents = 0;
        tile->OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            ++mouseDownEvents;
        };
        tile->installEventFilter(&onTile);
        game->Client()->installEventFilter(&onClient);
        script::DoubleClickTile(tile);
        QCOMPARE(onTile.presses, 1);
        QCOMPARE(onTile.doubles, 1);
        QCOMPARE(game->Play.ClickCount(), 2);
        QCOMPARE(mouseDownEvents, 0);
        QCOMPARE(onClient.presses + onClient.doubles, 0);
    }

    void shrink_data() {
        QTest::addColumn<QRect>("a");              // the open tile before the vanishing step
        QTest::addColumn<QRect>("b");              // its partner
        QTest::addColumn<QList<QRect>>("aPasses"); // A after each pass
        QTest::addColumn<QRect>("bLast");          // B after the last pass
        QTest::newRow("57 x 40 in three passes")
            << QRect(5, 5, 57, 40) << QRect(5, 140, 57, 40)
            << QList<QRect>{{16, 13, 34, 24}, {23, 18, 20, 14}, {27, 21, 12, 8}}
            << QRect(27, 156, 12, 8);
        QTest::newRow("B's size is not looked at")
            << QRect(5, 5, 57, 40) << QRect(100, 100, 12, 8)
            << QList<QRect>{{16, 13, 34, 24}, {23, 18, 20, 14}, {27, 21, 12, 8}}
            << QRect(104, 104, 2, 2);
        QTest::newRow("a narrow tile still gets one pass")
            << QRect(10, 10, 12, 40) << QRect(0, 0, 57, 40) << QList<QRect>{{12, 18, 7, 24}}
            << QRect(11, 8, 34, 24);
        QTest::newRow("a flat tile still gets one pass")
            << QRect(10, 10, 30, 13) << QRect(0, 0, 30, 13) << QList<QRect>{{16, 13, 18, 8}}
            << QRect(6, 3, 18, 8);
        QTest::newRow("a large tile in five passes")
            << QRect(0, 0, 100, 100) << QRect(0, 0, 100, 100)
            << QList<QRect>{{20, 20, 60, 60},
                            {32, 32, 36, 36},
                            {39, 39, 22, 22},
                            {43, 43, 13, 13},
                            {46, 46, 8, 8}}
            << QRect(46, 46, 8, 8);
    }

    // All passes happen inside the one vanishing step, edges first, then the size, with A
    // before B; the tiles are hidden at the end.
    void shrink() {
        QFETCH(QRect, a);
        QFETCH(QRect, b);
        QFETCH(QList<QRect>, aPasses);
        QFETCH(QRect, bLast);
        GameFixture game;
        game.FinishStartup();
        DealInOrder();
        game->ActSmall->Execute();
        tcl* tileA = game->Tiles[1][1];
        tcl* tileB = game->Tiles[3][1];
        tileA->setGeometry(a);
        tileB->setGeometry(b);
        script::Play(game.form(), QStringLiteral("P11 T1 P31 T1"));

        // Each assignment of a pass shows as a move or resize event of the tile.
        struct Recorder : QObject {
            QString steps;
            QList<QRect> passes;
            QRect last;
            bool eventFilter(QObject* watched, QEvent* event) override {
                auto* tile = static_cast<QWidget*>(watched);
                if (event->type() != QEvent::Move && event->type() != QEvent::Resize) return false;
                const QRect now = tile->geometry();
                if (now.left() != last.left()) steps += QLatin1Char('L');
                if (now.top() != last.top()) steps += QLatin1Char('T');
                if (now.width() != last.width()) steps += QLatin1Char('W');
                if (now.height() != last.height()) {
                    steps += QLatin1Char('H');
                    passes << now; // the height is the last assignment of a pass
                }
                last = now;
                return false;
            }
        } recordA, recordB;
        recordA.last = tileA->geometry();
        recordB.last = tileB->geometry();
        tileA->installEventFilter(&recordA);
        tileB->installEventFilter(&recordB);
        // Anything posted to the event loop now would run between passes, were it entered.
        bool loopEntered = false;
        QObject context;
        QTimer::singleShot(0, &context, [&] { loopEntered = true; });

        QVERIFY(game->Timer3->Trigger());
        QCOMPARE(recordA.passes, aPasses);
        QCOMPARE(recordA.steps, QString(QStringLiteral("LTWH")).repeated(aPasses.size()));
        QCOMPARE(recordB.passes.size(), aPasses.size());
        QCOMPARE(tileA->geometry(), aPasses.last());
        QCOMPARE(tileB->geometry(), bLast);
        QVERIFY(!tileA->Visible());
        QVERIFY(!tileB->Visible());
        QVERIFY(!loopEntered);
        QCOMPARE(TimersOn(game), QStringLiteral("-"));
    }

    void perfectGame_data() {
        QTest::addColumn<QString>("kind");
        for (const BoardKind& kind : BoardKinds)
            QTest::addRow("%s", kind.Key.data()) << KindKey(kind);
    }

    // A game without a wasted press: the cleared board shows the time and the presses, the
    // game stops running, and 2000 ms later the next board is dealt. The result stays on
    // the scoreboard until the first press of the next game.
    void perfectGame() {
        QFETCH(QString, kind);
        const BoardKind& board = KindNamed(kind.toStdString());
        GameFixture game(std::nullopt, 7);
        game.FinishStartup();
        const QLocale german(QLocale::German, QLocale::Germany);
        runtime::Seams().Locale = german;
        game->BoardActions[KindIndex(board)]->Execute();
        const std::int64_t start = ((10 * 60 + 0) * 60 + 0) * 1000;
        const std::int64_t end = ((10 * 60 + 3) * 60 + 25) * 1000 + 700;
        game.SetTimeMs(start);
        PlayPerfectGame(game, [&] {
            QVERIFY(game->Play.Running());
            QCOMPARE(game->mtime->Caption(), QString());
            QCOMPARE(game->mtimes->Caption(), QString());
            game.SetTimeMs(end);
        });
        const QString time = TimeText(ForwardMs(start, end), german);
        QCOMPARE(game->mtimes->Caption(), QString::number(board.Cells())); // one a tile
        QCOMPARE(game->mtime->Caption(), time);
        QVERIFY(!game->Play.Running());
        QCOMPARE(TimersOn(game), QStringLiteral("4"));
        QVERIFY(game->AllCleared());

        QVERIFY(game->Timer4->Trigger());
        QCOMPARE(TimersOn(game), QStringLiteral("-"));
        QVERIFY(!game->AllCleared());
        ForEachTile([&](int r, int c) {
            tcl* tile = game->Tiles[r][c];
            QCOMPARE(tile->Visible(), InPlay(game.form(), r, c));
            QVERIFY(IsFaceDown(game.form(), tile));
        });
        QCOMPARE(game->Play.FirstRow(), std::uint8_t(0));
        QCOMPARE(game->mtimes->Caption(), QString::number(board.Cells()));
        QCOMPARE(game->mtime->Caption(), time);

        PressTile(game->Tiles[1][1]);
        QCOMPARE(game->mtimes->Caption(), QString());
        QCOMPARE(game->mtime->Caption(), QString());
        QCOMPARE(game->Play.ClickCount(), 1);
        QVERIFY(game->Play.Running());
    }

    void newGameEndsThePause_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Новая") << "N1";
        QTest::newRow("Малая") << "N2";
        QTest::newRow("Большая") << "N3";
        QTest::newRow("По умолчанию") << "Button9";
    }

    // A new game chosen during the pause after a cleared board ends the pause: nothing is
    // dealt over the game the player has begun. The result stays until its first press.
    void newGameEndsThePause() {
        QFETCH(QString, command);
        GameFixture game;
        game.FinishStartup();
        PlayPerfectGame(game);
        QCOMPARE(TimersOn(game), QStringLiteral("4"));
        if (command == QLatin1String("N1")) game->N1->Click();
        if (command == QLatin1String("N2")) game->N2->Click();
        if (command == QLatin1String("N3")) game->N3->Click();
        if (command == QLatin1String("Button9")) {
            game->N6->Click();
            QTest::mouseClick(game->Page->Button9, Qt::LeftButton);
        }
        QCOMPARE(TimersOn(game), QStringLiteral("-"));
        QCOMPARE(game->mtimes->Caption(), QStringLiteral("24"));
        QCOMPARE(game->Play.FirstRow(), std::uint8_t(0));
        QVERIFY(!game->Play.Running());

        PressTile(game->Tiles[2][3]);
        QVERIFY(game->Timer1->Trigger());
        QCOMPARE(QPoint(game->Play.FirstCol(), game->Play.FirstRow()), QPoint(3, 2));
        QVERIFY(IsFaceUp(game.form(), game->Tiles[2][3]));
        QVERIFY(game->Play.Running());
        QCOMPARE(TimersOn(game), QStringLiteral("-")); // nothing is left to deal over it
        QCOMPARE(game->mtimes->Caption(), QString());
    }

    // A game given up for a new one leaves no result: its first press emptied the board.
    void newGameMidwayShowsNoResult() {
        GameFixture game;
        game.FinishStartup();
        PlayPerfectGame(game);
        QVERIFY(game->Timer4->Trigger());
        QCOMPARE(game->mtimes->Caption(), QStringLiteral("24"));
        PressTile(game->Tiles[1][1]);
        QVERIFY(game->Timer1->Trigger());
        game->N1->Click();
        QCOMPARE(game->mtimes->Caption(), QString());
        QCOMPARE(game->mtime->Caption(), QString());
        QCOMPARE(game->Play.ClickCount(), 1); // kept until the next game's first press
        QVERIFY(!game->Play.Running());
    }

    // Clicks on the scoreboard items of the menu bar blank them and change nothing else.
    void scoreboardClicks() {
        GameFixture game;
        game.FinishStartup();
        PlayPerfectGame(game);
        QMenuBar* bar = game->menuBar();
        auto click = [&](TMenuItem* item) {
            const QRect where = bar->actionGeometry(item->Action());
            QVERIFY(!where.isEmpty());
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, where.center());
        };
        click(game->mtimes);
        QCOMPARE(game->mtimes->Caption(), QString());
        QVERIFY(!game->mtime->Caption().trimmed().isEmpty());
        click(game->mtime);
        QCOMPARE(game->mtime->Caption(), QStringLiteral("         "));
        QCOMPARE(game->Play.ClickCount(), 24);
        QVERIFY(!game->Play.Running());
        QCOMPARE(TimersOn(game), QStringLiteral("4"));
    }

    // A click between the tiles stops the demonstration; nothing else changes.
    void clickOnTheBoardStopsTheDemonstration() {
        GameFixture game;
        game.FinishStartup();
        PressTile(game->Tiles[1][1]);
        QVERIFY(game->Timer1->Trigger());
        game->Timer5->SetEnabled(true);
        const QPoint gap = game->Client()->mapTo(&game.form(), QPoint(2, 2));
        QTest::mouseClick(game->windowHandle(), Qt::LeftButton, Qt::NoModifier, gap);
        QVERIFY(!game->Timer5->Enabled());
        QCOMPARE(game->Play.ClickCount(), 1);
        QCOMPARE(QPoint(game->Play.FirstCol(), game->Play.FirstRow()), QPoint(1, 1));
        QVERIFY(IsFaceUp(game.form(), game->Tiles[1][1]));
        QCOMPARE(TimersOn(game), QStringLiteral("-"));

        // A press on a tile stops it too, and is played.
        game->Timer5->SetEnabled(true);
        PressTile(game->Tiles[2][2]);
        QVERIFY(!game->Timer5->Enabled());
        QCOMPARE(game->Play.ClickCount(), 2);
    }
};

QTEST_MAIN(TurnsTest)
#include "tst_turns.moc"
