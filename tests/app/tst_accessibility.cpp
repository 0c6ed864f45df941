// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the board, read through Qt's accessibility interfaces as
// the platform's bridge reads them: each tile's name, state and action, the focus that
// follows the keyboard's mark, the names of the colours, and the scoreboard.
//
// The deal is made with draws of 0 (see DealInOrder): the palette lies as dealt, and on the
// small board tile (r, c) pairs with tile (r + 2, c).

#include "support/Board.h"
#include "support/Keyboard.h"
#include "support/Snapshot.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenuBar>
#include <set>

namespace {

QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

QString NameOf(tcl* tile) { return Of(tile)->text(QAccessible::Name); }

void Arrows(TForm1& f, const QList<int>& keys) {
    for (int key : keys) TypeKey(f, key);
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Every tile of the board in play is a button named after its row, its column and what
    // a player sees of it: closed, its colour while it is face up, found once its pair has
    // gone. Tiles outside the board in play have no name.
    void names_data() {
        QTest::addColumn<QString>("play"); // presses and the timers, as in the turns tests
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("name");
        QTest::newRow("at the start") << "" << 2 << 3 << "Ряд 2, столбец 3: закрыта";
        QTest::newRow("just turned") << "P11" << 1 << 1 << "Ряд 1, столбец 1: чёрный";
        QTest::newRow("the open tile") << "P12 T1" << 1 << 2 << "Ряд 1, столбец 2: тёмно-синий";
        QTest::newRow("open, and another turned")
            << "P12 T1 P24" << 1 << 2 << "Ряд 1, столбец 2: тёмно-синий";
        QTest::newRow("the other turned") << "P12 T1 P24" << 2 << 4 << "Ряд 2, столбец 4: белый";
        QTest::newRow("turned back") << "P12 T1 P24 T1" << 1 << 2 << "Ряд 1, столбец 2: закрыта";
        QTest::newRow("the pair matched, not gone yet")
            << "P23 T1 P43 T1" << 4 << 3 << "Ряд 4, столбец 3: фиолетовый";
        QTest::newRow("found") << "P23 T1 P43 T1 T3" << 2 << 3 << "Ряд 2, столбец 3: найдена";
        QTest::newRow("found, its partner")
            << "P23 T1 P43 T1 T3" << 4 << 3 << "Ряд 4, столбец 3: найдена";
        QTest::newRow("closed again by a new game")
            << "P11 T1 N" << 1 << 1 << "Ряд 1, столбец 1: закрыта";
        QTest::newRow("a tile turned on the board before")
            << "P11 N" << 1 << 1 << "Ряд 1, столбец 1: закрыта";
        QTest::newRow("outside the small board") << "" << 5 << 1 << "";
        QTest::newRow("the large board's corner")
            << "L P68" << 6 << 8 << "Ряд 6, столбец 8: сиреневый";
    }

    void names() {
        QFETCH(QString, play);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, name);
        GameFixture game;
        TForm1& f = game.form();
        DealInOrder();
        game.FinishStartup();
        f.N1->Click();
        for (const QString& step : play.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("T1")) QVERIFY(f.Timer1->Trigger());
            if (step == QLatin1String("T3")) QVERIFY(f.Timer3->Trigger());
            if (step == QLatin1String("N")) f.N1->Click();
            if (step == QLatin1String("L")) f.N3->Click();
            if (step[0] == QLatin1Char('P'))
                PressTile(f.Tiles[step[1].digitValue()][step[2].digitValue()]);
        }
        QAccessibleInterface* tile = Of(f.Tiles[row][col]);
        QVERIFY(tile);
        QCOMPARE(tile->role(), QAccessible::Button);
        QCOMPARE(tile->text(QAccessible::Name), name);
    }

    // A face-down colour that happens to be a colour of the palette tells nothing: the tile
    // hiding that colour is closed like the rest, open or not after Apply.
    void aFaceDownColourOfThePaletteTellsNothing() {
        GameFixture game;
        TForm1& f = game.form();
        DealInOrder();
        game.FinishStartup();
        f.N1->Click();
        PressTile(f.Tiles[1][2]);
        QVERIFY(f.Timer1->Trigger()); // (1, 2) is open
        f.N6->Click();
        f.p1->SetColor(RGB(0, 0, 0)); // the face-down colour becomes the palette's black
        QTest::mouseClick(f.Button13, Qt::LeftButton);
        QCOMPARE(f.Tiles[1][1]->Color(), f.Tiles[1][1]->HiddenColor); // looks as if turned
        QCOMPARE(NameOf(f.Tiles[1][1]), QStringLiteral("Ряд 1, столбец 1: закрыта"));
        QCOMPARE(NameOf(f.Tiles[1][2]), QStringLiteral("Ряд 1, столбец 2: закрыта"));
        PressTile(f.Tiles[3][1]); // the partner of (1, 1), turned: now it shows black
        QCOMPARE(NameOf(f.Tiles[3][1]), QStringLiteral("Ряд 3, столбец 1: чёрный"));
    }

    // The 24 colours have 24 names, each told apart from the others.
    void colourNames() {
        GameFixture game;
        TForm1& f = game.form();
        DealInOrder();
        game.FinishStartup();
        f.N3->Click();
        std::set<TColor> colours;
        std::set<QString> names;
        ForEachTile([&](int row, int col) {
            const TColor colour = f.Tiles[row][col]->HiddenColor;
            colours.insert(colour);
            names.insert(PaletteColourName(colour));
        });
        QCOMPARE(colours.size(), std::size_t(24));
        QCOMPARE(names.size(), std::size_t(24));
        QVERIFY(!names.count(QString()));
        for (const QString& name : names)
            QVERIFY2(name.size() <= 14 && name == name.toLower(), qPrintable(name));
        // The plainest colours by the words anyone uses for them.
        QCOMPARE(PaletteColourName(RGB(0, 0, 0)), QStringLiteral("чёрный"));
        QCOMPARE(PaletteColourName(RGB(255, 255, 255)), QStringLiteral("белый"));
        QCOMPARE(PaletteColourName(RGB(255, 0, 0)), QStringLiteral("красный"));
        QCOMPARE(PaletteColourName(RGB(255, 255, 0)), QStringLiteral("жёлтый"));
        QCOMPARE(PaletteColourName(RGB(0, 0, 255)), QStringLiteral("синий"));
        QCOMPARE(PaletteColourName(clTeal), QString()); // not a colour of the game
    }

    // One action, "Открыть", that presses the tile as a mouse button does; none for a tile
    // that has gone or lies out of sight, under the page or the picture.
    void theActionPressesTheTile() {
        GameFixture game;
        TForm1& f = game.form();
        DealInOrder();
        game.FinishStartup();
        f.N1->Click();
        f.N15->Click(); // the demonstration runs
        QAccessibleActionInterface* open = Of(f.Tiles[2][2])->actionInterface();
        QVERIFY(open);
        const QString press = QAccessibleActionInterface::pressAction();
        QCOMPARE(open->actionNames(), QStringList{press});
        QCOMPARE(open->localizedActionName(press), QStringLiteral("Открыть"));
        QCOMPARE(open->localizedActionDescription(press), QStringLiteral("Открыть"));

        open->doAction(press);
        QVERIFY(!f.Timer5->Enabled());
        QCOMPARE(f.ClickCount, 1);
        QVERIFY(f.Timer1->Enabled());
        QCOMPARE(NameOf(f.Tiles[2][2]), QStringLiteral("Ряд 2, столбец 2: бордовый"));
        open->doAction(press); // during the check: counted, nothing else
        QCOMPARE(f.ClickCount, 2);

        f.N6->Click();
        QVERIFY(Of(f.Tiles[1][1])->actionInterface()->actionNames().isEmpty());
        QVERIFY(Of(f.Tiles[1][1])->state().offscreen);
        Of(f.Tiles[1][1])->actionInterface()->doAction(press);
        QCOMPARE(f.ClickCount, 2);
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
        Of(f.Tiles[4][2])->actionInterface()->doAction(press);
        QCOMPARE(f.ClickCount, 3);
    }

    // The marked tile is the focused one, vanished ones included; under the page no tile
    // is focused. (That the screen reader is told of each move, and of names that change,
    // the end-to-end test hears on the accessibility bus.)
    void theFocusFollowsTheMark() {
        GameFixture game;
        TForm1& f = game.form();
        DealInOrder();
        game.FinishStartup();
        f.N1->Click();
        QApplication::setActiveWindow(&f);
        auto focused = [&] {
            std::vector<tcl*> tiles;
            ForEachTile([&](int row, int col) {
                if (Of(f.Tiles[row][col])->state().focused) tiles.push_back(f.Tiles[row][col]);
            });
            return tiles;
        };
        QVERIFY(focused().empty());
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
        QCOMPARE(NameOf(f.Tiles[3][1]), QStringLiteral("Ряд 3, столбец 1: найдена"));
    }

    // After a cleared board the scoreboard's two items read as the time and the presses.
    void theScoreboardReads() {
        GameFixture game;
        TForm1& f = game.form();
        DealInOrder();
        game.FinishStartup();
        f.N1->Click();
        game.SetTimeMs(43200000);
        ForEachTile([&](int row, int col) {
            if (row > 2 || !InPlay(f, row, col)) return;
            PressTile(f.Tiles[row][col]);
            game.SetTimeMs(43200000 + 83000); // the game takes 1 min 23 s
            f.Timer1->Trigger();
            PressTile(f.Tiles[row + 2][col]);
            f.Timer1->Trigger();
            f.Timer3->Trigger();
        });
        QVERIFY(f.AllCleared());
        QAccessibleInterface* bar = Of(f.menuBar());
        QStringList names;
        for (int n = 0; n < bar->childCount(); ++n) names << bar->child(n)->text(QAccessible::Name);
        QCOMPARE(names.mid(names.size() - 2),
                 (QStringList{QStringLiteral("01:23"), QStringLiteral("24")}));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
