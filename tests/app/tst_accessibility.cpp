// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the game, read through Qt's accessibility interfaces as
// the platform's bridge reads them: each tile's name, state and action, the focus that
// follows the keyboard's mark and comes back with the board, the scoreboard and the settings
// page, and the lines spoken as the game goes on. What each colour is called, the rules'
// tests say.
//
// The deal is made with draws of 0 (see DealInOrder): the palette lies as dealt, and on the
// small board tile (r, c) pairs with tile (r + 2, c).

#include "app/Accessibility.h"
#include "support/Board.h"
#include "support/Heard.h"
#include "support/Keyboard.h"
#include "support/Script.h"
#include "support/Snapshot.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <set>

namespace {

QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

QString NameOf(tcl* tile) { return Of(tile)->text(QAccessible::Name); }

// What a face-up tile is called: the rules' name of the colour it hides, then its place.
QString FaceUpName(const tcl* tile) {
    return QStringLiteral("%1, ряд %2, столбец %3")
        .arg(CardName(CardOfColour(tile->HiddenColor).value_or(NoCard)))
        .arg(tile->i)
        .arg(tile->k);
}

void Arrows(TForm1& f, const QList<int>& keys) {
    for (int key : keys) TypeKey(f, key);
}

void Ctrl(TForm1& f, int key) { TypeKey(f, key, Qt::ControlModifier); }

std::unique_ptr<QDialog> OpenBox; // the dialog of Play's Box, until Unbox or the test ends

// Plays a script of the steps of support/Script.h on a window, and three of this test's
// own: Box a modal dialog shown over the window, Unbox it gone; Tell the screen reader to be
// told of the mark when the board is back; F2 and Ctrl+Left ... Ctrl+Down the keys.
void Play(TForm1& f, const QString& steps) {
    script::Play(f, steps,
                 {{QStringLiteral("Box"),
                   [&f](const QString&) {
                       OpenBox = std::make_unique<QDialog>(&f);
                       OpenBox->setModal(true);
                       OpenBox->show();
                   }},
                  {QStringLiteral("Unbox"),
                   [&f](const QString&) {
                       OpenBox.reset();
                       QApplication::setActiveWindow(&f); // as the window manager does
                   }},
                  {QStringLiteral("Tell"), [&f](const QString&) { TellTheMarkWhenBack(f); }},
                  {QStringLiteral("F2"), [&f](const QString&) { TypeKey(f, Qt::Key_F2); }},
                  {QStringLiteral("Ctrl+Left"), [&f](const QString&) { Ctrl(f, Qt::Key_Left); }},
                  {QStringLiteral("Ctrl+Right"), [&f](const QString&) { Ctrl(f, Qt::Key_Right); }},
                  {QStringLiteral("Ctrl+Up"), [&f](const QString&) { Ctrl(f, Qt::Key_Up); }},
                  {QStringLiteral("Ctrl+Down"), [&f](const QString&) { Ctrl(f, Qt::Key_Down); }}});
}

// Clears the small board dealt in order with every pair found at its first two presses,
// the clock giving the game 1 min 23 s.
void ClearTheBoard(GameFixture& game) {
    TForm1& f = game.form();
    game.SetTimeMs(43200000);
    ForEachTile([&](int row, int col) {
        if (row > 2 || !InPlay(f, row, col)) return;
        PressTile(f.Tiles[row][col]);
        game.SetTimeMs(43200000 + 83000);
        f.Timer1->Trigger();
        PressTile(f.Tiles[row + 2][col]);
        f.Timer1->Trigger();
        f.Timer3->Trigger();
    });
    QVERIFY(f.AllCleared());
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Every tile of the board in play is a button named after what a player sees of it and
    // then its row and column: closed, its colour while it is face up ("*": the rules' name
    // of the colour it hides), found once its pair has gone. Tiles outside the board in play
    // have no name.
    void names_data() {
        QTest::addColumn<QString>("play"); // presses and the timers, as in the turns tests
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("name");
        QTest::newRow("at the start") << "" << 2 << 3 << "закрыта, ряд 2, столбец 3";
        QTest::newRow("just turned") << "P11" << 1 << 1 << "*";
        QTest::newRow("the open tile") << "P12 T1" << 1 << 2 << "*";
        QTest::newRow("open, and another turned") << "P12 T1 P24" << 1 << 2 << "*";
        QTest::newRow("the other turned") << "P12 T1 P24" << 2 << 4 << "*";
        QTest::newRow("turned back") << "P12 T1 P24 T1" << 1 << 2 << "закрыта, ряд 1, столбец 2";
        QTest::newRow("the pair matched, not gone yet") << "P23 T1 P43 T1" << 4 << 3 << "*";
        QTest::newRow("found") << "P23 T1 P43 T1 T3" << 2 << 3 << "найдена, ряд 2, столбец 3";
        QTest::newRow("found, its partner")
            << "P23 T1 P43 T1 T3" << 4 << 3 << "найдена, ряд 4, столбец 3";
        QTest::newRow("closed again by a new game")
            << "P11 T1 N" << 1 << 1 << "закрыта, ряд 1, столбец 1";
        QTest::newRow("a tile turned on the board before")
            << "P11 N" << 1 << 1 << "закрыта, ряд 1, столбец 1";
        QTest::newRow("outside the small board") << "" << 5 << 1 << "";
        QTest::newRow("the large board's corner") << "L P68" << 6 << 8 << "*";
    }

    void names() {
        QFETCH(QString, play);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, name);
        GameFixture game;
        TForm1& f = game.form();
        NewGameInOrder(game);
        Play(f, play);
        QAccessibleInterface* tile = Of(f.Tiles[row][col]);
        QVERIFY(tile);
        QCOMPARE(tile->role(), QAccessible::ListItem);
        const bool faceUp = name == QLatin1String("*");
        if (faceUp) QVERIFY(!CardName(f.CardOf(f.Tiles[row][col])).isEmpty());
        QCOMPARE(tile->text(QAccessible::Name), faceUp ? FaceUpName(f.Tiles[row][col]) : name);
    }

    // A face-down colour that happens to be a colour of the palette tells nothing: the tile
    // hiding that colour is closed like the rest, open or not after Apply.
    void aFaceDownColourOfThePaletteTellsNothing() {
        GameFixture game;
        TForm1& f = game.form();
        NewGameInOrder(game);
        PressTile(f.Tiles[1][2]);
        QVERIFY(f.Timer1->Trigger()); // (1, 2) is open
        f.N6->Click();
        // The face-down colour becomes the colour that (1, 1) hides, one of the palette's.
        f.Page->p1->SetColor(f.Tiles[1][1]->HiddenColor);
        QTest::mouseClick(f.Page->Button13, Qt::LeftButton);
        QCOMPARE(f.Tiles[1][1]->Color(), f.Tiles[1][1]->HiddenColor); // looks as if turned
        QCOMPARE(NameOf(f.Tiles[1][1]), QStringLiteral("закрыта, ряд 1, столбец 1"));
        QCOMPARE(NameOf(f.Tiles[1][2]), QStringLiteral("закрыта, ряд 1, столбец 2"));
        PressTile(f.Tiles[3][1]); // the partner of (1, 1), turned: now it shows that colour
        QCOMPARE(NameOf(f.Tiles[3][1]), FaceUpName(f.Tiles[3][1]));
    }

    // One action, "Открыть", that presses the tile as a mouse button does; none for a tile
    // that has gone or lies out of sight, under the page or the picture. A found cell is
    // no live button: it is disabled too.
    void theActionPressesTheTile() {
        GameFixture game;
        TForm1& f = game.form();
        NewGameInOrder(game);
        f.N15->Click(); // the demonstration runs
        QAccessibleActionInterface* open = Of(f.Tiles[2][2])->actionInterface();
        QVERIFY(open);
        const QString press = QAccessibleActionInterface::pressAction();
        QCOMPARE(open->actionNames(), QStringList{press});
        QCOMPARE(open->localizedActionName(press), QStringLiteral("Открыть"));
        QCOMPARE(open->localizedActionDescription(press), QStringLiteral("Открыть"));

        open->doAction(press);
        QVERIFY(!f.Timer5->Enabled());
        QCOMPARE(f.Play.ClickCount(), 1);
        QVERIFY(f.Timer1->Enabled());
        QCOMPARE(NameOf(f.Tiles[2][2]), FaceUpName(f.Tiles[2][2]));
        open->doAction(press); // during the check: counted, nothing else
        QCOMPARE(f.Play.ClickCount(), 2);

        f.N6->Click();
        QVERIFY(Of(f.Tiles[1][1])->actionInterface()->actionNames().isEmpty());
        QVERIFY(Of(f.Tiles[1][1])->state().offscreen);
        Of(f.Tiles[1][1])->actionInterface()->doAction(press);
        QCOMPARE(f.Play.ClickCount(), 2);
        f.Little1->Click();
        QVERIFY(!Of(f.Tiles[1][1])->state().offscreen);
        f.N10->Click();
        QVERIFY(Of(f.Tiles[1][1])->state().offscreen);
        QVERIFY(Of(f.Tiles[1][1])->actionInterface()->actionNames().isEmpty());
        f.Little1->Click();

        QVERIFY(f.Timer1->Trigger());
        PressTile(f.Tiles[4][2]);
        QVERIFY(f.Timer1->Trigger());
        QVERIFY(f.Timer3->Trigger());
        QVERIFY(Of(f.Tiles[4][2])->actionInterface()->actionNames().isEmpty());
        QVERIFY(Of(f.Tiles[4][2])->state().disabled);
        QVERIFY(!Of(f.Tiles[4][3])->state().disabled);
        Of(f.Tiles[4][2])->actionInterface()->doAction(press);
        QCOMPARE(f.Play.ClickCount(), 3);
    }

    // A tile whose name changes is told so once the event loop is back, once, and only if
    // its name did change: a deal that hides every tile and shows those in play again
    // tells no more than the tiles whose names differ afterwards, so that the lines said
    // with it are not drowned.
    void nameChangesAreToldOnce_data() {
        QTest::addColumn<QString>("play"); // before the deal
        QTest::addColumn<QString>("deal");
        QTest::newRow("the same board again") << "P11 T1"
                                              << "N";
        QTest::newRow("the small board to the large") << "P11 T1"
                                                      << "L";
        QTest::newRow("the large board to the small") << "L P68 T1"
                                                      << "S";
        QTest::newRow("a pair found") << "P11 T1"
                                      << "P31 T1 T3";
    }

    void nameChangesAreToldOnce() {
        QFETCH(QString, play);
        QFETCH(QString, deal);
        GameFixture game;
        TForm1& f = game.form();
        NewGameInOrder(game);
        Play(f, play + QStringLiteral(" Loop"));
        std::map<QObject*, QString> before;
        ForEachTile(
            [&](int row, int col) { before[f.Tiles[row][col]] = NameOf(f.Tiles[row][col]); });
        Heard heard;
        Play(f, deal + QStringLiteral(" Loop"));
        std::set<QObject*> changed;
        ForEachTile([&](int row, int col) {
            if (NameOf(f.Tiles[row][col]) != before[f.Tiles[row][col]])
                changed.insert(f.Tiles[row][col]);
        });
        QVERIFY(!changed.empty());
        const std::vector<QObject*>& told = heard.Renamed();
        QCOMPARE(std::set<QObject*>(told.begin(), told.end()), changed);
        QCOMPARE(told.size(), changed.size());
    }

    // The marked tile is the focused one, vanished ones included; under the page no tile
    // is focused. (That the screen reader is told of each move, and of names that change,
    // the end-to-end test hears on the accessibility bus.)
    void theFocusFollowsTheMark() {
        GameFixture game;
        TForm1& f = game.form();
        NewGameInOrder(game);
        QApplication::setActiveWindow(&f);
        auto focused = [&] {
            std::vector<tcl*> tiles;
            ForEachTile([&](int row, int col) {
                if (Of(f.Tiles[row][col])->state().focused) tiles.push_back(f.Tiles[row][col]);
            });
            return tiles;
        };
        // Before any key the mark is on row 1, column 1, undrawn: a screen reader has it.
        QCOMPARE(focused(), std::vector<tcl*>{f.Tiles[1][1]});
        Arrows(f, {Qt::Key_Right});
        QCOMPARE(focused(), std::vector<tcl*>{f.Tiles[1][1]});
        Arrows(f, {Qt::Key_Right, Qt::Key_Down});
        QCOMPARE(focused(), std::vector<tcl*>{f.Tiles[2][2]});
        QVERIFY(Of(f.Tiles[2][2])->state().focusable);
        QVERIFY(!Of(f.Tiles[5][1])->state().focusable);

        f.N6->Click();
        QVERIFY(focused().empty());
        TypeKey(f, Qt::Key_Escape);
        QCOMPARE(focused(), std::vector<tcl*>{f.Tiles[2][2]});

        // A vanished cell takes the focus too, and says it is found.
        PressTile(f.Tiles[1][1]);
        QVERIFY(f.Timer1->Trigger());
        PressTile(f.Tiles[3][1]);
        QVERIFY(f.Timer1->Trigger());
        QVERIFY(f.Timer3->Trigger());
        QVERIFY(focused().empty()); // the mouse hid the mark
        Arrows(f, {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down});
        QCOMPARE(focused(), std::vector<tcl*>{f.Tiles[3][1]});
        QCOMPARE(NameOf(f.Tiles[3][1]), QStringLiteral("найдена, ряд 3, столбец 1"));
        QVERIFY(Of(f.Tiles[3][1])->state().invisible); // it does not claim to be shown
    }

    // Whenever the board is back in front, the screen reader is told that the marked tile
    // has the focus; never while a menu is open or the menu bar is in use. The mark is there
    // from the start, before any key; once the mouse has hidden it no tile is told, and in
    // every case no control of the page out of sight keeps the keyboard's focus: the
    // board's area has it.
    void theMarkIsToldWhenTheBoardIsBack_data() {
        QTest::addColumn<QString>("play"); // as Play writes it, from the small board
        QTest::addColumn<QString>("told"); // the tile told last, "row,col"; "" for none
        QTest::newRow("Escape on the page") << "Right Down Page Esc Loop"
                                            << "2,1";
        QTest::newRow("Cancel") << "Right Down Page Cancel Loop"
                                << "2,1";
        QTest::newRow("Apply") << "Right Down Page Apply Loop"
                               << "2,1";
        QTest::newRow("Defaults bring the small board")
            << "L Right Right Right Right Right Right Right Right Down Down Down Down Down "
               "Page Defaults Loop"
            << "4,6";
        QTest::newRow("a smaller board moves the mark")
            << "L Right Right Right Right Right Right Right Right Down Down Down Down Down S Loop"
            << "4,6";
        QTest::newRow("a new game of the same size moves nothing") << "Right Down N Loop"
                                                                   << "";
        QTest::newRow("the Game menu open over the picture") << "Right Down Picture Menu Tell Loop"
                                                             << "";
        QTest::newRow("the Game menu closed") << "Right Down Picture Menu Loop Close Loop"
                                              << "2,1";
        QTest::newRow("a dialog open") << "Right Down Box Tell Loop"
                                       << "";
        QTest::newRow("the dialog closed") << "Right Down Box Loop Unbox Loop"
                                           << "2,1";
        QTest::newRow("the menu bar in use") << "Right Down Alt Tell Loop"
                                             << "";
        QTest::newRow("the menu bar left") << "Right Down Alt Loop Esc Loop"
                                           << "2,1";
        QTest::newRow("no key yet") << "Page Esc Loop"
                                    << "1,1";
        QTest::newRow("the picture left with Escape") << "Right Down Picture Esc Loop"
                                                      << "2,1";
        QTest::newRow("a deal after the mouse") << "Right Down P24 N Loop"
                                                << "2,1";
        QTest::newRow("the mark hidden by the mouse") << "Right P24 Page Esc Loop"
                                                      << "";
    }

    void theMarkIsToldWhenTheBoardIsBack() {
        QFETCH(QString, play);
        QFETCH(QString, told);
        GameFixture game;
        const auto closeBox = qScopeGuard([] { OpenBox.reset(); }); // before the window goes
        TForm1& f = game.form();
        game.FinishStartup();
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        int arrows = 0;
        for (const char* arrow : {"Left", "Right", "Up", "Down"})
            arrows += int(play.split(QLatin1Char(' ')).count(QLatin1String(arrow)));
        Heard heard;
        Play(f, play);
        if (QTest::currentTestFailed()) return;
        QStringList tiles;
        for (QObject* object : heard.Focus())
            if (auto* tile = dynamic_cast<tcl*>(object))
                tiles << QStringLiteral("%1,%2").arg(tile->i).arg(tile->k);
        // The arrow keys tell each cell they move to; what counts is what came after them.
        const QString last = tiles.size() > arrows ? tiles.last() : QString();
        QCOMPARE(last, told);
        if (!told.isEmpty()) QVERIFY(Of(f.MarkedTile())->state().focused);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(!focus || !f.Panel2->isAncestorOf(focus));
        const bool covered =
            f.Little1->Submenu()->isVisible() || OpenBox || qobject_cast<QMenuBar*>(focus);
        if (!covered) QCOMPARE(focus, f.Client());
    }

    // The scoreboard's two items read as the time and the presses, with what they are; while
    // blank they are neither shown nor a stop for a screen reader. Their captions on the
    // bar stay as they are.
    void theScoreboardReads() {
        GameFixture game;
        TForm1& f = game.form();
        NewGameInOrder(game);
        auto items = [&] {
            QAccessibleInterface* bar = Of(f.menuBar());
            const QList<QAction*> actions = f.menuBar()->actions();
            QStringList read;
            for (const TMenuItem* scoreboard : {f.mtime, f.mtimes}) {
                QAccessibleInterface* item = bar->child(int(actions.indexOf(scoreboard->Action())));
                QStringList states;
                if (item->state().invisible) states << QStringLiteral("invisible");
                if (item->state().focusable) states << QStringLiteral("focusable");
                read << QStringLiteral("«%1» %2 [%3]")
                            .arg(item->text(QAccessible::Name), states.join(QLatin1Char(' ')))
                            .arg(item->actionInterface()->actionNames().size());
            }
            return read;
        };
        const QStringList blank{QStringLiteral("«» invisible [0]"),
                                QStringLiteral("«» invisible [0]")};
        QCOMPARE(items(), blank);

        ClearTheBoard(game);
        const QString time = TimeText(83000, runtime::UserLocale());
        QCOMPARE(items(), (QStringList{QStringLiteral("«Время %1» focusable [1]").arg(time),
                                       QStringLiteral("«Нажатий 24» focusable [1]")}));
        QCOMPARE(f.mtime->Caption(), time);
        QCOMPARE(f.mtimes->Caption(), QStringLiteral("24"));

        // Pressed through the screen reader, an item does what a click does.
        Of(f.menuBar())
            ->child(int(f.menuBar()->actions().indexOf(f.mtimes->Action())))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.mtimes->Caption(), QString());
        QCOMPARE(items()[1], blank[1]);
        f.mtime->Action()->trigger(); // nine spaces: blank
        QCOMPARE(f.mtime->Caption(), QStringLiteral("         "));
        QCOMPARE(items(), blank);
    }

    // The page's boxes are named after their caption and their group, since both groups
    // have the same captions; each box lies in a group named after its sample, which a
    // screen reader says as the focus comes into it.
    void thePageNamesItsBoxesAndGroups_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::newRow("Edit4") << "Edit4"
                               << "Глубина рамок, одноцветные панельки"
                               << "Одноцветные панельки";
        QTest::newRow("Edit3") << "Edit3"
                               << "Ширина границ, одноцветные панельки"
                               << "Одноцветные панельки";
        QTest::newRow("Edit5") << "Edit5"
                               << "Глубина рамок, цветные панельки"
                               << "Цветные панельки";
        QTest::newRow("Edit6") << "Edit6"
                               << "Ширина границ, цветные панельки"
                               << "Цветные панельки";
        QTest::newRow("Edit1") << "Edit1"
                               << "Между панелями"
                               << "Цветные панельки";
    }

    void thePageNamesItsBoxesAndGroups() {
        QFETCH(QString, box);
        QFETCH(QString, name);
        QFETCH(QString, group);
        GameFixture game;
        TForm1& f = game.form();
        const std::map<QString, QWidget*> boxes{{QStringLiteral("Edit4"), f.Page->Edit4},
                                                {QStringLiteral("Edit3"), f.Page->Edit3},
                                                {QStringLiteral("Edit5"), f.Page->Edit5},
                                                {QStringLiteral("Edit6"), f.Page->Edit6},
                                                {QStringLiteral("Edit1"), f.Page->Edit1}};
        QAccessibleInterface* control = Of(boxes.at(box));
        QCOMPARE(control->text(QAccessible::Name), name);
        QAccessibleInterface* up = control->parent();
        while (up && up->role() != QAccessible::Grouping) up = up->parent();
        QVERIFY(up);
        QCOMPARE(up->text(QAccessible::Name), group);
    }

    // The lines a player hears, and when: a turn is one line, the colour of the tile turned,
    // told at the check, whatever it finds; a pair adds what is left; a new game its size;
    // an arrow that cannot move the mark says so; the demonstration and the picture tell
    // they have come or gone.
    void linesSpoken_data() {
        QTest::addColumn<QString>("play"); // as Play writes it, after a new game in order
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nothing before the check") << "P11" << QStringList{};
        QTest::newRow("a first turn") << "P11 T1" << QStringList{"чёрный"};
        QTest::newRow("a turn-back tells the tile that stays open")
            << "P12 T1 P24 T1" << QStringList{"тёмно-синий", "белый"};
        QTest::newRow("a pair") << "P23 T1 P43 T1 T3"
                                << QStringList{"фиолетовый", "фиолетовый",
                                               "Пара найдена, осталось 11"};
        QTest::newRow("after a pair, a fresh turn")
            << "P23 T1 P43 T1 T3 P11 T1 P31 T1 T3"
            << QStringList{"фиолетовый", "фиолетовый", "Пара найдена, осталось 11",
                           "чёрный",     "чёрный",     "Пара найдена, осталось 10"};
        QTest::newRow("presses during the check say nothing")
            << "P11 P12 P13 T1" << QStringList{"чёрный"};
        QTest::newRow("the open tile pressed again")
            << "P11 T1 P11" << QStringList{"чёрный", "чёрный"};
        QTest::newRow("a new game") << "N" << QStringList{"Новая игра: 4 ряда по 6"};
        QTest::newRow("the large board") << "L" << QStringList{"Новая игра: 6 рядов по 8"};
        QTest::newRow("a check after a new game says nothing")
            << "P11 N T1" << QStringList{"Новая игра: 4 ряда по 6"};
        QTest::newRow("the demonstration starts and a press stops it")
            << "D T5 T1 P12"
            << QStringList{"Демонстрация началась", "чёрный", "Демонстрация остановлена"};
        // Stopped, the demonstration says nothing more of what it picked last; the
        // player's own turns are heard again.
        QTest::newRow("the demonstration stopped before its check")
            << "D T5 P12 T1" << QStringList{"Демонстрация началась", "Демонстрация остановлена"};
        QTest::newRow("the demonstration stopped before its pair vanished")
            << "D11 T1 D31 P12 T1 T3 P12 T1"
            << QStringList{"Демонстрация началась", "чёрный", "Демонстрация остановлена",
                           "тёмно-синий"};
        QTest::newRow("a press with no demonstration stops nothing") << "P12" << QStringList{};
        QTest::newRow("the demonstration stopped by the page")
            << "D Page" << QStringList{"Демонстрация началась", "Демонстрация остановлена"};
        QTest::newRow("the edge") << "Right Left Up Right Right Down Down Down Down"
                                  << QStringList{"закрыта, ряд 1, столбец 1", "край", "край",
                                                 "край"};
        QTest::newRow("the large board's far corner")
            << "L Right Right Right Right Right Right Right Right Right Down Down Down Down Down "
               "Down"
            << QStringList{"Новая игра: 6 рядов по 8", "закрыта, ряд 1, столбец 1", "край", "край"};
        // The first key says the tile the screen reader had from the start: told its
        // focus again, Orca would say nothing.
        QTest::newRow("Space on the mark turns it")
            << "Right Space T1" << QStringList{"закрыта, ряд 1, столбец 1", "чёрный"};
        QTest::newRow("Space before the mark is drawn says where it is, and presses nothing")
            << "Space Space"
            << QStringList{"закрыта, ряд 1, столбец 1", "закрыта, ряд 1, столбец 1"};
        QTest::newRow("after the mouse, the first key only shows the mark")
            << "P24 T1 Right" << QStringList{"белый"};
        QTest::newRow("the picture")
            << "Picture" << QStringList{"Мандала на всё окно. Вернуться к доске: Escape"};
    }

    void linesSpoken() {
        QFETCH(QString, play);
        QFETCH(QStringList, lines);
        GameFixture game;
        TForm1& f = game.form();
        DealInOrder();
        game.FinishStartup();
        QApplication::setActiveWindow(&f);
        f.N1->Click();
        Heard heard;
        Play(f, play);
        QCOMPARE(heard.Lines(), lines);
    }

    // The last pair is told as the cleared board, with the time item's text and the
    // presses, and two seconds later the next game; every pair before it counts down.
    void theClearedBoardIsTold() {
        GameFixture game;
        TForm1& f = game.form();
        NewGameInOrder(game);
        Heard heard;
        ClearTheBoard(game);
        QStringList pairs;
        for (const QString& line : heard.Lines())
            if (line.startsWith(QStringLiteral("Пара")) || line.startsWith(QStringLiteral("Все")))
                pairs << line;
        QStringList expected;
        for (int left = 11; left > 0; --left)
            expected << QStringLiteral("Пара найдена, осталось %1").arg(left);
        // The profile is new: both of the board's records are the first.
        expected << QStringLiteral("Все пары найдены за 01:23, нажатий 24. Новый рекорд: "
                                   "лучшее время и меньше всего нажатий");
        QCOMPARE(pairs, expected);
        QCOMPARE(heard.Lines().size(), 24 + 12); // a colour for each press, and the pairs
        heard.Clear();
        QVERIFY(f.Timer4->Trigger());
        QCOMPARE(heard.Lines(), QStringList{QStringLiteral("Новая игра: 4 ряда по 6")});
    }

    // The first time the board is in front, the mark is on row 1, column 1, and one line
    // tells the board and the keys; later deals tell the board alone.
    void theStartTellsTheBoardAndTheKeys() {
        GameFixture game;
        TForm1& f = game.form();
        Heard heard;
        game.FinishStartup();
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        // The tile at once; the line a moment later, and not while a menu is over the board.
        QVERIFY(heard.Lines().isEmpty());
        QVERIFY(!heard.Focus().empty());
        QCOMPARE(heard.Focus().back(), f.Tiles[1][1]);
        f.Little1->Submenu()->popup(f.mapToGlobal(QPoint(0, 0)));
        QTest::qWait(StartLineDelayMs + 200);
        QVERIFY(heard.Lines().isEmpty());
        f.Little1->Submenu()->close();
        QTRY_COMPARE(heard.Lines(),
                     QStringList{QStringLiteral("Новая игра: 4 ряда по 6. Стрелки выбирают плитку, "
                                                "пробел открывает, F2 — сводка")});
        QVERIFY(!heard.Focus().empty());
        QCOMPARE(heard.Focus().back(), f.Tiles[1][1]);
        QCOMPARE(QApplication::focusWidget(), f.Client());
        QVERIFY(!f.KeyMark); // nothing of it is drawn
        heard.Clear();
        f.N3->Click();
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        QCOMPARE(heard.Lines(), QStringList{QStringLiteral("Новая игра: 6 рядов по 8")});
    }

    // F2 tells the pairs left, the presses, the time so far and the open tile, and changes
    // nothing of the game. "@S" sets the clock S seconds after the first "@".
    void theSummary_data() {
        QTest::addColumn<QString>("play"); // as Play writes it, after a new game in order
        QTest::addColumn<QString>("line");
        QTest::newRow("nothing pressed") << ""
                                         << "Осталось 12 пар, нажатий 0, время 00:00";
        QTest::newRow("a tile open") << "@0 P23 T1 @75"
                                     << "Осталось 12 пар, нажатий 1, время 01:15, открыта: "
                                        "фиолетовый, ряд 2, столбец 3";
        QTest::newRow("during the check the tile is not open yet")
            << "@0 P23 P24 @3"
            << "Осталось 12 пар, нажатий 2, время 00:03";
        QTest::newRow("a pair found") << "@0 P23 T1 P43 T1 T3 @9"
                                      << "Осталось 11 пар, нажатий 2, время 00:09";
        QStringList pairs;
        for (int col = 1; col <= 6; ++col) pairs << QStringLiteral("P1%1 T1 P3%1 T1 T3").arg(col);
        for (int col = 1; col <= 5; ++col) pairs << QStringLiteral("P2%1 T1 P4%1 T1 T3").arg(col);
        const QString eleven = pairs.join(QLatin1Char(' '));
        QTest::newRow("two pairs left") << "@0 " + pairs.mid(0, 10).join(QLatin1Char(' ')) + " @61"
                                        << "Осталось 2 пары, нажатий 20, время 01:01";
        QTest::newRow("one pair left") << "@0 " + eleven + " @62"
                                       << "Осталась 1 пара, нажатий 22, время 01:02";
        QTest::newRow("the board cleared, before the next deal")
            << "@0 " + eleven + " @63 P26 T1 P46 T1 T3 @70"
            << "Осталось 0 пар, нажатий 24, время 01:03";
        QTest::newRow("a new deal, not pressed yet") << "@0 P23 T1 @40 N @50"
                                                     << "Осталось 12 пар, нажатий 0, время 00:00";
    }

    void theSummary() {
        QFETCH(QString, play);
        QFETCH(QString, line);
        GameFixture game;
        TForm1& f = game.form();
        NewGameInOrder(game);
        QApplication::setActiveWindow(&f);
        constexpr std::int64_t noon = 43200000;
        script::Play(f, play, {{QStringLiteral("@*"), [&game](const QString& step) {
                                    game.SetTimeMs(noon + 1000 * step.mid(1).toInt());
                                }}});
        if (QTest::currentTestFailed()) return;
        const QStringList board = BoardState(f);
        const std::int32_t presses = f.Play.ClickCount();
        const Phase phase = f.Play.Stage();
        Heard heard;
        Play(f, QStringLiteral("F2"));
        QCOMPARE(heard.Lines(), QStringList{line});
        QCOMPARE(FirstDifference(board, BoardState(f)), QString());
        QCOMPARE(f.Play.ClickCount(), presses);
        QCOMPARE(f.Play.Stage(), phase);
    }

    // Ctrl with an arrow takes the mark to the next cell that way whose tile is still there,
    // over the found ones; with none left that way the mark stays and the edge is told. Found
    // here: (1, 1), (1, 2) and (1, 3) with their partners (3, 1), (3, 2) and (3, 3).
    void ctrlArrowsJumpOverFoundCells_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("row"); // where the mark is then
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("the first key only shows the mark")
            << "Ctrl+Right" << 1 << 1 << QStringList{};
        QTest::newRow("right, over three found cells")
            << "Right Ctrl+Right" << 1 << 4 << QStringList{};
        QTest::newRow("up, no tile left that way")
            << "Down Down Ctrl+Up" << 2 << 1 << QStringList{"край"};
        QTest::newRow("left, only found cells that way")
            << "Right Right Right Right Ctrl+Left" << 1 << 4 << QStringList{"край"};
        QTest::newRow("down, over a found cell")
            << "Right Right Down Ctrl+Down" << 4 << 2 << QStringList{};
        QTest::newRow("a plain arrow still stops on a found cell")
            << "Right Right" << 1 << 2 << QStringList{};
        QTest::newRow("on the far side, the edge")
            << "Right Right Right Right Right Right Ctrl+Right" << 1 << 6 << QStringList{"край"};
    }

    void ctrlArrowsJumpOverFoundCells() {
        QFETCH(QString, keys);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QStringList, lines);
        GameFixture game;
        TForm1& f = game.form();
        NewGameInOrder(game);
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        // Pressed with the mouse: the first key only shows the mark, and says nothing.
        Play(f, QStringLiteral("P11 T1 P31 T1 T3 P12 T1 P32 T1 T3 P13 T1 P33 T1 T3"));
        Heard heard;
        Play(f, keys);
        QCOMPARE(f.Mark, (Cell{row, col}));
        QCOMPARE(heard.Lines(), lines);
        QVERIFY(!heard.Focus().empty());
        QCOMPARE(heard.Focus().back(), f.Tiles[row][col]);
    }

    // Russian puts the word for rows in the form the number asks for.
    void newGameCountsTheRows_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("line");
        QTest::newRow("1") << 1 << "Новая игра: 1 ряд по 6";
        QTest::newRow("2") << 2 << "Новая игра: 2 ряда по 6";
        QTest::newRow("4") << 4 << "Новая игра: 4 ряда по 6";
        QTest::newRow("5") << 5 << "Новая игра: 5 рядов по 6";
        QTest::newRow("6") << 6 << "Новая игра: 6 рядов по 6";
        QTest::newRow("11") << 11 << "Новая игра: 11 рядов по 6";
        QTest::newRow("12") << 12 << "Новая игра: 12 рядов по 6";
        QTest::newRow("21") << 21 << "Новая игра: 21 ряд по 6";
        QTest::newRow("22") << 22 << "Новая игра: 22 ряда по 6";
        QTest::newRow("114") << 114 << "Новая игра: 114 рядов по 6";
    }

    void newGameCountsTheRows() {
        QFETCH(int, rows);
        QFETCH(QString, line);
        QCOMPARE(Spoken::NewGame(rows, 6), line);
    }

    // The lines are drawn nowhere and stand in no control's way: the window looks the same
    // before and after them, Tab and the tree do not meet them, and a screen reader that
    // reads a line late still finds its own text, not the next line's.
    void linesAreDrawnNowhere() {
        GameFixture game;
        TForm1& f = game.form();
        game.FinishStartup();
        const QImage before = f.grab().toImage();
        Heard heard;
        for (int n = 1; n <= 8; ++n) f.Speech->Say(QStringLiteral("строка %1").arg(n));
        QCOMPARE(f.grab().toImage(), before);
        QCOMPARE(heard.Lines().size(), 8);

        // Where the lines come up: a status bar of the window, out of the tree.
        std::set<QObject*> lineObjects;
        runtime::Seams().AccessibilityListener = [&](QObject* source, int type) {
            if (type == QAccessible::ObjectShow) lineObjects.insert(source);
        };
        for (int n = 1; n <= 8; ++n) f.Speech->Say(QStringLiteral("ещё %1").arg(n));
        QCOMPARE(lineObjects.size(), std::size_t(8)); // eight lines, eight objects
        QAccessibleInterface* line = Of(*lineObjects.begin());
        QCOMPARE(line->role(), QAccessible::Notification);
        QCOMPARE(line->parent()->role(), QAccessible::StatusBar);
        QCOMPARE(line->parent()->parent()->object(), &f);
        std::function<bool(QAccessibleInterface*)> reaches = [&](QAccessibleInterface* node) {
            if (node->role() == QAccessible::StatusBar || lineObjects.count(node->object()))
                return true;
            for (int n = 0; n < node->childCount(); ++n)
                if (QAccessibleInterface* child = node->child(n); child && reaches(child))
                    return true;
            return false;
        };
        QVERIFY(!reaches(Of(&f)));
        // The first of the eight keeps its text while the other seven come.
        QStringList texts;
        for (QObject* object : lineObjects) texts << Of(object)->text(QAccessible::Name);
        texts.sort();
        QCOMPARE(texts, (QStringList{"ещё 1", "ещё 2", "ещё 3", "ещё 4", "ещё 5", "ещё 6", "ещё 7",
                                     "ещё 8"}));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
