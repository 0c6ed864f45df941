// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard, typed on the window as a player types: the settings page takes no key
// while it lies behind the board or under the picture, and in front it is walked with Tab
// and cancelled with Escape; on the board the arrow keys move a mark and Space or Return
// press the marked tile exactly as a mouse button does; the menus open with their access
// letters.

#include "support/Board.h"
#include "support/Keyboard.h"
#include "support/Menus.h"
#include "support/Snapshot.h"
#include "support/TimeScale.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace {

// A key as the tables write it: "Space", "Tab", "Shift+Tab", "Alt+И", "Left".
struct Key {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
};

Key ParseKey(const QString& text) {
    Key k;
    QString name = text;
    if (name.startsWith(QLatin1String("Shift+"))) {
        k.modifiers |= Qt::ShiftModifier;
        name = name.mid(6);
    }
    if (name.startsWith(QLatin1String("Alt+"))) {
        k.modifiers |= Qt::AltModifier;
        name = name.mid(4);
    }
    static const std::map<QString, int> named{
        {QStringLiteral("Space"), Qt::Key_Space},      {QStringLiteral("Return"), Qt::Key_Return},
        {QStringLiteral("Enter"), Qt::Key_Enter},      {QStringLiteral("Escape"), Qt::Key_Escape},
        {QStringLiteral("Tab"), Qt::Key_Tab},          {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Right"), Qt::Key_Right},      {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Down"), Qt::Key_Down},        {QStringLiteral("Home"), Qt::Key_Home},
        {QStringLiteral("PageDown"), Qt::Key_PageDown}};
    const auto it = named.find(name);
    if (it != named.end()) {
        k.key = it->second;
        if (k.key == Qt::Key_Enter) k.modifiers |= Qt::KeypadModifier;
    } else {
        k.key = name.at(0).toUpper().unicode();
    }
    return k;
}

// Types the keys of a blank-separated list, each as often as "xN" after it says.
void Type(TForm1& form, const QString& list) {
    for (const QString& item : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype times = item.lastIndexOf(QLatin1Char('x'));
        const bool repeated = times > 0 && item.mid(times + 1).toInt() > 0;
        const Key k = ParseKey(repeated ? item.left(times) : item);
        for (int n = 0; n < (repeated ? item.mid(times + 1).toInt() : 1); ++n)
            TypeKey(form, k.key, k.modifiers);
    }
}

// Whether the keyboard's focus is on a control of the settings page.
bool FocusOnPage(TForm1& form) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == form.Panel2 || form.Panel2->isAncestorOf(focus));
}

// The keys that bring the mark from where it is to a cell.
QString KeysTo(TForm1& form, Cell cell) {
    QStringList keys;
    if (!form.MarkShown) keys << QStringLiteral("Right"); // the first key only shows it
    Cell at = form.MarkShown ? form.Mark : Cell{1, 1};
    for (; at.Row < cell.Row; ++at.Row) keys << QStringLiteral("Down");
    for (; at.Row > cell.Row; --at.Row) keys << QStringLiteral("Up");
    for (; at.Col < cell.Col; ++at.Col) keys << QStringLiteral("Right");
    for (; at.Col > cell.Col; --at.Col) keys << QStringLiteral("Left");
    return keys.join(QLatin1Char(' '));
}

tcl* TileOf(TForm1& form, Cell cell) { return form.Tiles[cell.Row][cell.Col]; }

// A control of the settings page by its design name.
QWidget* PageControl(TForm1& f, const QString& name) {
    const std::map<QString, QWidget*> controls{{QStringLiteral("Button3"), f.Page->Button3},
                                               {QStringLiteral("Button4"), f.Page->Button4},
                                               {QStringLiteral("Button6"), f.Page->Button6},
                                               {QStringLiteral("Button1"), f.Page->Button1},
                                               {QStringLiteral("Button10"), f.Page->Button10},
                                               {QStringLiteral("Button11"), f.Page->Button11},
                                               {QStringLiteral("Button9"), f.Page->Button9},
                                               {QStringLiteral("Button14"), f.Page->Button14},
                                               {QStringLiteral("Button13"), f.Page->Button13},
                                               {QStringLiteral("Edit4"), f.Page->Edit4},
                                               {QStringLiteral("Edit1"), f.Page->Edit1}};
    return controls.at(name);
}

// The state of the page that the table of keys starts from, reached as a player reaches
// it: by the menu, the mouse on the page's buttons and presses on tiles.
void Reach(GameFixture& game, const QString& state) {
    TForm1& f = game.form();
    if (state == QLatin1String("start-up, before the settings are applied")) return;
    game.FinishStartup();
    auto openOneTile = [&] {
        PressTile(f.Tiles[1][1]);
        QVERIFY(f.Timer1->Trigger());
    };
    if (state == QLatin1String("after start-up")) return;
    if (state == QLatin1String("after Defaults, a large game, one tile open")) {
        f.N6->Click();
        QTest::mouseClick(f.Page->Button9, Qt::LeftButton);
        f.Little1->Click();
        f.N3->Click();
        openOneTile();
    } else if (state == QLatin1String("after Apply, a large game, one tile open")) {
        f.N6->Click();
        QTest::mouseClick(f.Page->Button13, Qt::LeftButton);
        f.Little1->Click();
        f.N3->Click();
        openOneTile();
    } else if (state == QLatin1String("after Cancel")) {
        f.N6->Click();
        QTest::mouseClick(f.Page->Button4, Qt::LeftButton);
        QTest::mouseClick(f.Page->Button14, Qt::LeftButton);
    } else if (state == QLatin1String("after the Game menu, with a game going")) {
        openOneTile();
        f.N6->Click();
        QTest::mouseClick(f.Page->Button3, Qt::LeftButton);
        f.Little1->Click();
    } else if (state == QLatin1String("the picture over the page")) {
        f.N6->Click();
        QTest::mouseClick(f.Page->Button6, Qt::LeftButton); // the colour dialog, cancelled
        f.N10->Click();
    } else if (state == QLatin1String("the picture over the board")) {
        f.N10->Click();
    } else {
        QFAIL(qPrintable(QStringLiteral("no such state: ") + state));
    }
}

const QStringList PageOutOfSight{
    QStringLiteral("start-up, before the settings are applied"),
    QStringLiteral("after start-up"),
    QStringLiteral("after Defaults, a large game, one tile open"),
    QStringLiteral("after Apply, a large game, one tile open"),
    QStringLiteral("after Cancel"),
    QStringLiteral("after the Game menu, with a game going"),
    QStringLiteral("the picture over the page"),
    QStringLiteral("the picture over the board"),
};

} // namespace

class KeysTest : public QObject {
    Q_OBJECT

    int colourDialogs = 0; // how often the colour dialog opened
    std::optional<SavedHooks> hooks_;

private slots:
    void init() {
        colourDialogs = 0;
        hooks_.emplace();
        runtime::Seams().ColourDialog = [this](TColor) -> std::optional<TColor> {
            ++colourDialogs;
            return RGB(7, 33, 77);
        };
    }
    void cleanup() { hooks_.reset(); }

    // --- The page out of sight ----------------------------------------------------------

    // Whatever the player did on the page before it went behind the board or under the
    // picture, no key reaches it there: Space, Return, Tab and Escape change nothing, the
    // colour dialog stays shut, and neither the page nor the board moves. The arrow keys
    // only show the keyboard's mark, which is not the board's state. (Escape on the
    // picture leaves it: escapeLeavesThePicture.)
    void pageOutOfSightTakesNoKey_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("keys");
        const QStringList sequences{
            QStringLiteral("Space"),
            QStringLiteral("Return"),
            QStringLiteral("Enter"),
            QStringLiteral("Escape"),
            QStringLiteral("Tabx4 Space"),
            QStringLiteral("Shift+Tab Space"),
            QStringLiteral("Tab Return Tabx13 Space"),
            QStringLiteral("Tabx20 Escape Spacex3"),
            QStringLiteral("Up Down Left Right"),
            QStringLiteral("Home PageDown"),
        };
        for (const QString& state : PageOutOfSight)
            for (const QString& keys : sequences)
                if (!(state.startsWith(QLatin1String("the picture")) &&
                      keys.contains(QLatin1String("Escape"))))
                    QTest::addRow("%s: %s", qPrintable(state), qPrintable(keys)) << state << keys;
    }

    void pageOutOfSightTakesNoKey() {
        QFETCH(QString, state);
        QFETCH(QString, keys);
        GameFixture game;
        TForm1& f = game.form();
        Reach(game, state);
        if (QTest::currentTestFailed()) return;
        QApplication::setActiveWindow(&f);
        const QStringList page = PageState(f);
        const QStringList board = BoardState(f);
        const int dialogs = colourDialogs;

        Type(f, keys);

        QCOMPARE(FirstDifference(page, PageState(f)), QString());
        QCOMPARE(FirstDifference(board, BoardState(f)), QString());
        QCOMPARE(colourDialogs, dialogs);
        QVERIFY(!FocusOnPage(f));
        QVERIFY(game.errors().empty());
    }

    // Out of sight the page's controls can be neither focused nor pressed, and a screen
    // reader finds them neither showing nor enabled; its press action does nothing.
    void pageOutOfSightRefusesEveryPath() {
        GameFixture game;
        TForm1& f = game.form();
        game.FinishStartup();
        QApplication::setActiveWindow(&f);
        const QStringList page = PageState(f);
        const QStringList board = BoardState(f);
        for (TButton* button :
             {f.Page->Button3, f.Page->Button9, f.Page->Button13, f.Page->Button14}) {
            button->setFocus();
            QVERIFY(!button->hasFocus());
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
            QVERIFY(a);
            QVERIFY(a->state().invisible);
            QVERIFY(a->state().disabled);
            a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QTest::qWait(250); // an accessible press releases the button after 100 ms
        QCOMPARE(FirstDifference(page, PageState(f)), QString());
        QCOMPARE(FirstDifference(board, BoardState(f)), QString());

        // In front, the same press does run the button: the check above can fail.
        f.N6->Click();
        QTest::mouseClick(f.Page->Button4, Qt::LeftButton);
        QAccessibleInterface* cancel = QAccessible::queryAccessibleInterface(f.Page->Button14);
        QVERIFY(!cancel->state().invisible && !cancel->state().disabled);
        cancel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY_WITH_TIMEOUT(!f.Panel2->Visible(), DefaultWaitMs());
        QCOMPARE(FirstDifference(page, PageState(f)), QString());
    }

    // --- The page in front --------------------------------------------------------------

    // The page comes in front as it went: the focus on its first control the first time,
    // Tab walks its fourteen controls in the designed order and round again, Shift+Tab
    // walks back.
    void pageInFrontIsWalkedWithTab() {
        GameFixture game;
        TForm1& f = game.form();
        game.FinishStartup();
        QApplication::setActiveWindow(&f);
        f.N6->Click();
        const QList<QWidget*> chain{
            f.Page->Button3, f.Page->Button4,  f.Page->Edit4,    f.Page->Edit3,   f.Page->Button6,
            f.Page->Button1, f.Page->Button10, f.Page->Button11, f.Page->Edit5,   f.Page->Edit6,
            f.Page->Edit1,   f.Page->Button9,  f.Page->Button14, f.Page->Button13};
        for (QWidget* control : chain) {
            QCOMPARE(QApplication::focusWidget(), control);
            Type(f, QStringLiteral("Tab"));
        }
        QCOMPARE(QApplication::focusWidget(), f.Page->Button3);
        Type(f, QStringLiteral("Shift+Tab"));
        QCOMPARE(QApplication::focusWidget(), f.Page->Button13);
    }

    // Space, Return and Enter press the button that has the focus, exactly as a click of
    // the mouse on it does, and a key held down presses it once. No button is a default
    // button: with the focus in a box, Return presses nothing.
    void keysPressTheFocusedButton_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("clicked"); // the button a click on which does the same
        for (const char* button : {"Button3", "Button4", "Button6", "Button1", "Button10",
                                   "Button11", "Button9", "Button14", "Button13"})
            for (const char* key : {"Space", "Return", "Enter"})
                QTest::addRow("%s on %s", key, button) << button << key << button;
        QTest::newRow("Return held on Button3") << "Button3"
                                                << "Return Return(held)x3"
                                                << "Button3";
        QTest::newRow("Enter held on Button4") << "Button4"
                                               << "Enter Enter(held)x2"
                                               << "Button4";
        for (const char* box : {"Edit4", "Edit1"})
            for (const char* key : {"Return", "Enter"})
                QTest::addRow("%s in %s", key, box) << box << key << "";
    }

    void keysPressTheFocusedButton() {
        QFETCH(QString, focus);
        QFETCH(QString, keys);
        QFETCH(QString, clicked);
        // The page in front after an edit not applied, and the state that follows.
        const auto run = [this](const std::function<void(TForm1&)>& act) {
            GameFixture game;
            TForm1& f = game.form();
            game.FinishStartup();
            QApplication::setActiveWindow(&f);
            PressTile(f.Tiles[1][1]);
            f.N6->Click();
            QTest::mouseClick(f.Page->Button11, Qt::LeftButton);
            colourDialogs = 0;
            act(f);
            return PageState(f) + BoardState(f) +
                   QStringList{QStringLiteral("colour dialogs %1").arg(colourDialogs)};
        };
        const QStringList byMouse = run([&](TForm1& f) {
            if (!clicked.isEmpty()) QTest::mouseClick(PageControl(f, clicked), Qt::LeftButton);
        });
        const QStringList byKeys = run([&](TForm1& f) {
            PageControl(f, focus)->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), PageControl(f, focus));
            for (const QString& item : keys.split(QLatin1Char(' '))) {
                const bool held = item.contains(QLatin1String("(held)"));
                const QString name = item.section(QLatin1Char('('), 0, 0);
                const qsizetype times = held ? item.section(QLatin1Char('x'), -1).toInt() : 1;
                const Key k = ParseKey(name);
                for (qsizetype n = 0; n < times; ++n) TypeKey(f, k.key, k.modifiers, held);
            }
        });
        QCOMPARE(FirstDifference(byMouse, byKeys), QString());
        if (!clicked.isEmpty()) {
            // The click did something the keys had to match.
            const QStringList untouched = run([](TForm1&) {});
            QVERIFY(FirstDifference(untouched, byMouse) != QString());
        }
    }

    // Escape on the page is "Отмена", wherever the focus is on it; the next opening finds
    // the focus where it was left.
    void escapeCancelsThePage_data() {
        QTest::addColumn<QString>("keys"); // typed after an edit of the face-down sample
        QTest::addColumn<QString>("focus");
        QTest::newRow("on the first button") << QString() << "Button3";
        QTest::newRow("in a box") << "Tab Tab"
                                  << "Edit4";
        QTest::newRow("on Apply") << "Shift+Tab"
                                  << "Button13";
    }

    void escapeCancelsThePage() {
        QFETCH(QString, keys);
        QFETCH(QString, focus);
        GameFixture game;
        TForm1& f = game.form();
        game.FinishStartup();
        QApplication::setActiveWindow(&f);
        const TSettings settings = f.Settings;
        f.N6->Click();
        f.Page->Button4Click(nullptr); // an edit not applied
        f.EditSettings.Spacing = 12;
        Type(f, keys);
        const std::map<QString, QWidget*> controls{{QStringLiteral("Button3"), f.Page->Button3},
                                                   {QStringLiteral("Edit4"), f.Page->Edit4},
                                                   {QStringLiteral("Button13"), f.Page->Button13}};
        QWidget* focused = controls.at(focus);
        QCOMPARE(QApplication::focusWidget(), focused);

        Type(f, QStringLiteral("Escape"));
        QVERIFY(!f.Panel2->Visible());
        QCOMPARE(SettingsToBytes(f.EditSettings), SettingsToBytes(settings));
        QCOMPARE(SettingsToBytes(f.Settings), SettingsToBytes(settings));
        QCOMPARE(f.Page->p1->BevelOuter(), settings.DownFrame.BevelOuter);
        QVERIFY(!FocusOnPage(f));

        f.N6->Click();
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    // --- The picture --------------------------------------------------------------------

    // Escape on the picture hides it and shows the board again, just as opening the Game
    // menu does: a page under the picture goes back behind the board, and a demonstration
    // that the picture stopped stays stopped.
    void escapeLeavesThePicture_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("over the board") << "the picture over the board";
        QTest::newRow("over the page") << "the picture over the page";
        QTest::newRow("over a demonstration") << "the picture over a demonstration";
    }

    void escapeLeavesThePicture() {
        QFETCH(QString, state);
        const auto run = [&](const std::function<void(TForm1&)>& leave, QStringList& after) {
            GameFixture game;
            TForm1& f = game.form();
            if (state == QLatin1String("the picture over a demonstration")) {
                game.FinishStartup();
                f.Little1->Click();
                f.N15->Click();
                QVERIFY(f.Timer5->Trigger());
                f.N10->Click();
            } else {
                Reach(game, state);
            }
            QApplication::setActiveWindow(&f);
            QVERIFY(f.PanelImage->Visible());
            leave(f);
            after = PageState(f) + BoardState(f);
        };
        QStringList byMenu, byEscape;
        run([](TForm1& f) { f.Little1->Click(); }, byMenu);
        run(
            [](TForm1& f) {
                Type(f, QStringLiteral("Escape"));
                QVERIFY(!f.PanelImage->Visible());
                QVERIFY(!f.Panel2->Visible());
                QVERIFY(!f.Timer5->Enabled());
                QVERIFY(!FocusOnPage(f));
            },
            byEscape);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(FirstDifference(byMenu, byEscape), QString());
    }

    // --- The mark -----------------------------------------------------------------------

    // The first arrow key shows the mark on row 1, column 1 and moves nothing; then each key
    // moves it one cell, and it stops at the edges of the board in play.
    void markMoves_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("first key only shows it") << false << "Down" << 1 << 1;
        QTest::newRow("any arrow shows it") << false << "Left" << 1 << 1;
        QTest::newRow("one cell a key") << false << "Down Right Right Down" << 2 << 3;
        QTest::newRow("back again") << false << "Right Rightx3 Leftx2 Down Up" << 1 << 2;
        QTest::newRow("stops at the left and top") << false << "Left Leftx3 Upx3" << 1 << 1;
        QTest::newRow("stops at the right of the small board")
            << false << "Right Rightx9" << 1 << 6;
        QTest::newRow("stops at the bottom of the small board") << false << "Down Downx9" << 4 << 1;
        QTest::newRow("no wrap at the corner")
            << false << "Right Rightx5 Downx3 Right Down" << 4 << 6;
        QTest::newRow("the large board's corner") << true << "Up Rightx12 Downx12" << 6 << 8;
    }

    void markMoves() {
        QFETCH(bool, large);
        QFETCH(QString, keys);
        QFETCH(int, row);
        QFETCH(int, col);
        GameFixture game;
        TForm1& f = game.form();
        game.FinishStartup();
        if (large) f.N3->Click();
        QApplication::setActiveWindow(&f);
        const QStringList board = BoardState(f);
        QVERIFY(!f.MarkShown);
        QVERIFY(!f.KeyMark); // nothing of it exists before the first key

        Type(f, keys);
        QVERIFY(f.MarkShown);
        QCOMPARE(f.Mark, (Cell{row, col}));
        QVERIFY(f.KeyMark->isVisible());
        QCOMPARE(FirstDifference(board, BoardState(f)), QString()); // the board is as it was
    }

    // The mark is a frame around the tile in the gap, as far as the gap allows, and over the
    // tile's edge only as a frame of its own: the tile itself looks exactly as before.
    void markFramesTheTile_data() {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("outside"); // how far the frame lies outside the tile
        QTest::newRow("the designed gap") << 5 << 4;
        QTest::newRow("a wide gap") << 15 << 4;
        QTest::newRow("a narrow gap") << 2 << 2;
        QTest::newRow("no gap") << 0 << 0;
    }

    void markFramesTheTile() {
        QFETCH(int, gap);
        QFETCH(int, outside);
        GameFixture game;
        TForm1& f = game.form();
        game.FinishStartup();
        QApplication::setActiveWindow(&f);
        f.Settings.Spacing = gap;
        f.ActResize->Execute();
        tcl* tile = f.Tiles[2][3];
        const QImage before = tile->grab().toImage();

        Type(f, QStringLiteral("Right Down Right Right"));
        QCOMPARE(f.Mark, (Cell{2, 3}));
        const QRect frame = f.KeyMark->geometry();
        QCOMPARE(frame, tile->geometry().adjusted(-outside, -outside, outside, outside));
        QCOMPARE(tile->grab().toImage(), before);
        // Above the tiles, and clear of every other tile.
        const QObjectList& stack = f.Client()->children();
        QVERIFY(stack.indexOf(f.KeyMark) > stack.indexOf(tile));
        for (const tcl* other : TilesInPlay(f))
            if (other != tile) QVERIFY(!other->geometry().intersects(frame));
        // Its ring is drawn dark, light and dark; inside it the tile shows through.
        const QImage window = f.Client()->grab().toImage();
        const QPoint corner = frame.topLeft();
        QCOMPARE(QColor(window.pixel(corner)), QColor(Qt::black));
        QCOMPARE(QColor(window.pixel(corner + QPoint(1, 1))), QColor(Qt::white));
        QCOMPARE(QColor(window.pixel(corner + QPoint(3, 3))), QColor(Qt::black));
        QCOMPARE(window.pixel(frame.center()), before.pixel(tile->rect().center()));
    }

    // The mark keeps its cell through a resize, a new gap, a new game; a smaller board
    // brings it to the nearest cell it has.
    void markFollowsTheLayout() {
        GameFixture game;
        TForm1& f = game.form();
        game.FinishStartup();
        QApplication::setActiveWindow(&f);
        f.N3->Click();
        Type(f, QStringLiteral("Right Rightx7 Downx5"));
        QCOMPARE(f.Mark, (Cell{6, 8}));
        auto framed = [&](int gap) {
            return f.KeyMark->geometry() ==
                   f.Tiles[f.Mark.Row][f.Mark.Col]->geometry().adjusted(
                       -std::min(gap, 4), -std::min(gap, 4), std::min(gap, 4), std::min(gap, 4));
        };
        QVERIFY(framed(5));
        SetClientSize(f, 900, 700);
        QVERIFY(framed(5));
        f.N6->Click();
        f.Page->UpDown1->StepUp();
        f.Page->UpDown1->StepUp();
        QTest::mouseClick(f.Page->Button13, Qt::LeftButton);
        QCOMPARE(f.Settings.Spacing, 7);
        QVERIFY(framed(7));
        f.N1->Click();
        QCOMPARE(f.Mark, (Cell{6, 8}));
        QVERIFY(framed(7));
        f.N2->Click();
        QCOMPARE(f.Mark, (Cell{4, 6}));
        QVERIFY(framed(7));
        QVERIFY(f.KeyMark->isVisible());
    }

    // A press of a mouse button, on a tile or between them, hides the mark; Space does
    // nothing then, and the next arrow key shows the mark where it was.
    void mousePressHidesTheMark_data() {
        QTest::addColumn<bool>("onTile");
        QTest::newRow("on a tile") << true;
        QTest::newRow("between the tiles") << false;
    }

    void mousePressHidesTheMark() {
        QFETCH(bool, onTile);
        GameFixture game;
        TForm1& f = game.form();
        game.FinishStartup();
        QApplication::setActiveWindow(&f);
        Type(f, QStringLiteral("Right Right Down"));
        if (onTile)
            PressTile(f.Tiles[4][6]);
        else
            QTest::mouseClick(f.Panel1, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!f.MarkShown);
        QVERIFY(!f.KeyMark->isVisible());
        const QStringList board = BoardState(f);
        Type(f, QStringLiteral("Space Return"));
        QCOMPARE(FirstDifference(board, BoardState(f)), QString());
        Type(f, QStringLiteral("Up"));
        QVERIFY(f.KeyMark->isVisible());
        QCOMPARE(f.Mark, (Cell{2, 2}));
    }

    // Space and Return press the marked tile exactly as a mouse button does: the same game
    // played once with the mouse and once from the keyboard goes through the same states,
    // ignored presses, demonstration and vanished cells included.
    void keyPressIsAMousePress_data() {
        QTest::addColumn<QString>("script");
        // Steps: "23" a press on row 2, column 3; T1, T3, T4 the timers; D the
        // demonstration switched on; P5 its pick. The deal is in order: (r, c) pairs with
        // (r + 2, c).
        QTest::newRow("a mismatch") << "11 T1 12 T1 13 T1";
        QTest::newRow("the open tile again") << "11 T1 11 11 T1";
        QTest::newRow("a pair, then its vanished cell") << "11 T1 31 T1 T3 31 11 12 T1";
        QTest::newRow("presses during the check and the vanishing step")
            << "22 22 23 T1 42 T1 42 T3 T1";
        QTest::newRow("a press stops the demonstration") << "D P5 T1 14 T1";
        QTest::newRow("a press after a new game on a pending check") << "11 T1 21 N T1 21 T1";
    }

    void keyPressIsAMousePress() {
        QFETCH(QString, script);
        QList<QStringList> states[2];
        for (int keyboard = 0; keyboard < 2; ++keyboard) {
            GameFixture game(std::nullopt, 7);
            TForm1& f = game.form();
            NewGameInOrder(game);
            QApplication::setActiveWindow(&f);
            for (const QString& step : script.split(QLatin1Char(' '))) {
                if (step == QLatin1String("T1")) {
                    f.Timer1->Trigger();
                } else if (step == QLatin1String("T3")) {
                    f.Timer3->Trigger();
                } else if (step == QLatin1String("N")) {
                    f.N1->Click();
                } else if (step == QLatin1String("D")) {
                    f.N15->Click();
                } else if (step == QLatin1String("P5")) {
                    f.Timer5->Trigger();
                } else {
                    const Cell cell{step[0].digitValue(), step[1].digitValue()};
                    if (keyboard) {
                        Type(f, KeysTo(f, cell));
                        Type(f, cell.Col % 2 ? QStringLiteral("Space") : QStringLiteral("Return"));
                    } else if (TileOf(f, cell)->Visible()) {
                        PressTile(TileOf(f, cell)); // a vanished tile cannot be pressed
                    }
                }
                states[keyboard] << BoardState(f);
            }
            QVERIFY(game.errors().empty());
        }
        QCOMPARE(states[1].size(), states[0].size());
        for (qsizetype n = 0; n < states[0].size(); ++n)
            QVERIFY2(states[0][n] == states[1][n],
                     qPrintable(QStringLiteral("after step %1: %2")
                                    .arg(n + 1)
                                    .arg(FirstDifference(states[0][n], states[1][n]))));
    }

    // A key held down is one press; keys go to the board only while it is in sight.
    void keysPlayOnlyTheBoardInSight() {
        GameFixture game;
        TForm1& f = game.form();
        game.FinishStartup();
        QApplication::setActiveWindow(&f);
        Type(f, QStringLiteral("Right"));
        TypeKey(f, Qt::Key_Space);
        TypeKey(f, Qt::Key_Space, {}, true);
        TypeKey(f, Qt::Key_Space, {}, true);
        QCOMPARE(f.Play.ClickCount(), 1);

        f.N10->Click(); // the picture
        QStringList board = BoardState(f);
        Type(f, QStringLiteral("Right Space Return"));
        QCOMPARE(FirstDifference(board, BoardState(f)), QString());
        QCOMPARE(f.Mark, (Cell{1, 1}));

        f.N6->Click(); // the page: its keys are its own
        board = BoardState(f);
        Type(f, QStringLiteral("Space"));
        QCOMPARE(f.Page->p1->BevelInner(), bvRaised); // "Внутренняя рамка" pressed
        Type(f, QStringLiteral("Right Down Left Up Return"));
        QCOMPARE(FirstDifference(board, BoardState(f)), QString());
        QCOMPARE(f.Mark, (Cell{1, 1}));
    }

    // The menus open with Alt and their access letters, the page in front or not.
    void pageShowsTheKeyboardsFocusWhenOpenedByKeys_data() {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("Alt and the item's letter") << true;
        QTest::newRow("a click on the item") << false;
    }

    // The page opened from the keyboard shows its focused control's ring at once, as after a
    // Tab; opened with the mouse it shows none, as it always did.
    void pageShowsTheKeyboardsFocusWhenOpenedByKeys() {
        QFETCH(bool, byKeys);
        GameFixture game;
        TForm1& f = game.form();
        game.FinishStartup();
        QApplication::setActiveWindow(&f);
        if (byKeys)
            TypeKey(f, AccessKey(f.N6->Caption()), Qt::AltModifier);
        else
            ClickOnTheBar(f.MainMenu1->Bar(), f.N6->Action());
        QVERIFY(f.Panel2->Visible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Page->Button3));
        QCOMPARE(f.testAttribute(Qt::WA_KeyboardFocusChange), byKeys);
        // The ring is what the button shows beyond its looks without one.
        const QImage shown = f.Page->Button3->grab().toImage();
        f.setAttribute(Qt::WA_KeyboardFocusChange, false);
        QCOMPARE(f.Page->Button3->grab().toImage() != shown, byKeys);
    }

    void menusOpenWithTheirAccessLetters_data() {
        QTest::addColumn<bool>("pageInFront");
        QTest::addColumn<QString>("item");
        for (bool page : {false, true})
            for (const char* item : {"Little1", "N6", "N10", "N13", "N11"})
                QTest::addRow("%s%s", item, page ? ", the page in front" : "") << page << item;
    }

    void menusOpenWithTheirAccessLetters() {
        QFETCH(bool, pageInFront);
        QFETCH(QString, item);
        GameFixture game;
        TForm1& f = game.form();
        game.FinishStartup();
        QApplication::setActiveWindow(&f);
        if (pageInFront) f.N6->Click();
        const std::map<QString, TMenuItem*> items{{QStringLiteral("Little1"), f.Little1},
                                                  {QStringLiteral("N6"), f.N6},
                                                  {QStringLiteral("N10"), f.N10},
                                                  {QStringLiteral("N13"), f.N13},
                                                  {QStringLiteral("N11"), f.N11}};
        TMenuItem* menu = items.at(item);
        const int letter = AccessKey(menu->Caption());
        QVERIFY(letter != 0);
        TypeKey(f, letter, Qt::AltModifier);
        if (menu == f.Little1 || menu == f.N13) {
            QVERIFY(menu->Submenu()->isVisible());
            if (menu == f.Little1) QVERIFY(!f.Panel2->Visible()); // the page cancelled
            menu->Submenu()->hide();
        } else if (menu == f.N6) {
            QVERIFY(f.Panel2->Visible());
            QVERIFY(FocusOnPage(f));
        } else if (menu == f.N10) {
            QVERIFY(f.PanelImage->Visible());
            QVERIFY(!f.Panel2->Visible());
        } else {
            QCOMPARE(game.messages().size(), std::size_t(1));
        }
        QVERIFY(game.errors().empty());
    }

    // The arrow keys walking the menu bar pass over the scoreboard while it is blank, at the
    // start, after a click has blanked an item, and stop on each of its items while it
    // shows a result, "Рекорд!" too.
    void arrowsWalkTheMenuBar_data() {
        QTest::addColumn<QString>("scoreboard"); // "start", "cleared", "time clicked"
        QTest::addColumn<QString>("right"); // the bar's items Right reaches from "Музыка"
        QTest::addColumn<QString>("left");  // and Left from "Игра"
        QTest::newRow("at the start") << "start"
                                      << "О программе, Игра, Настройки"
                                      << "О программе, Музыка, Мандала";
        QTest::newRow("a board cleared") << "cleared"
                                         << "О программе, 00:00, 24, Рекорд!, Игра"
                                         << "Рекорд!, 24, 00:00, О программе, Музыка";
        QTest::newRow("the time clicked blank") << "time clicked"
                                                << "О программе, 24, Рекорд!, Игра"
                                                << "Рекорд!, 24, О программе, Музыка";
    }

    void arrowsWalkTheMenuBar() {
        QFETCH(QString, scoreboard);
        QFETCH(QString, right);
        QFETCH(QString, left);
        GameFixture game;
        TForm1& f = game.form();
        NewGameInOrder(game);
        if (scoreboard != QLatin1String("start")) {
            for (const auto& [tile, partner] : VisiblePairs(f)) {
                for (tcl* pressed : {tile, partner}) {
                    PressTile(pressed);
                    f.Timer1->Trigger();
                }
                f.Timer3->Trigger();
            }
            QVERIFY(f.AllCleared());
        }
        if (scoreboard == QLatin1String("time clicked")) f.mtime->Action()->trigger();
        QApplication::setActiveWindow(&f);
        QMenuBar* bar = f.menuBar();
        const auto walk = [&](TMenuItem* from, int key, int steps) {
            TypeKey(f, AccessKey(from->Caption()), Qt::AltModifier);
            QStringList reached;
            for (int step = 0; step < steps; ++step) {
                TypeKey(f, key);
                const QAction* active = bar->activeAction();
                reached << (active ? active->text().remove(QLatin1Char('&'))
                                   : QStringLiteral("none"));
            }
            if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
            TypeKey(f, Qt::Key_Escape);
            return reached.join(QStringLiteral(", "));
        };
        const int steps = int(right.count(QLatin1Char(',')) + 1);
        QCOMPARE(walk(f.N13, Qt::Key_Right, steps), right);
        QCOMPARE(walk(f.Little1, Qt::Key_Left, steps), left);
        QVERIFY(game.errors().empty());
    }
};

QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
