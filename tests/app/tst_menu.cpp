// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: its items and captions, the Game menu's item and action of each board kind,
// the handlers that run when a submenu opens, commands chosen with the mouse and the
// keyboard, and "Выход".

#include "support/GameFixture.h"
#include "support/Menus.h"
#include "support/RecordBytes.h"
#include "support/TimeScale.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

bool PageInFront(TForm1& form) {
    QList<QObject*> children = form.Client()->children();
    return children.indexOf(form.Panel2) > children.indexOf(form.Tiles[MaxRows][MaxCols]);
}

void OpenFromTheBar(TForm1& form, TMenuItem* head) {
    ClickOnTheBar(form.menuBar(), head->Action());
}

} // namespace

class MenuTest : public QObject {
    Q_OBJECT
private slots:
    void tree_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("menu bar") << QString() << QStringList{"&Игра",   "&Настройки",   "&Мандала",
                                                              "Му&зыка", "&О программе", "",
                                                              ""};
        QTest::newRow("Game") << QStringLiteral("&Игра")
                              << QStringList{"Новая",        "Малая",      "Большая",
                                             "Демонстрация", "Рекорды…",   "Значки цветов",
                                             "Параметры…",   "Как играть", "-",
                                             "Выход"};
        QTest::newRow("Music") << QStringLiteral("Му&зыка")
                               << QStringList{"Выбрать музыкальный файл", "Начать воспроизведение",
                                              "Закончить воспроизведение"};
    }

    void tree() {
        QFETCH(QString, menu);
        QFETCH(QStringList, captions);
        GameFixture game;
        const QList<QAction*> bar = game->menuBar()->actions();
        QList<QAction*> items = bar;
        if (!menu.isEmpty()) {
            const auto head =
                std::find_if(bar.begin(), bar.end(), [&](QAction* a) { return a->text() == menu; });
            QVERIFY(head != bar.end());
            QVERIFY((*head)->menu());
            items = (*head)->menu()->actions();
        }
        QCOMPARE(Captions(items), captions);
        for (const QAction* item : items) {
            QVERIFY(item->isVisible());
            // The colour symbols alone are a switch, with a key of their own.
            const bool symbols = item == game->SymbolsItem->Action();
            QCOMPARE(item->shortcut(), symbols ? QKeySequence(Qt::Key_F8) : QKeySequence());
            QCOMPARE(item->isCheckable(), symbols);
            // Only the two heads of the bar open submenus.
            QCOMPARE(item->menu() != nullptr, item->text() == QStringLiteral("&Игра") ||
                                                  item->text() == QStringLiteral("Му&зыка"));
        }
    }

    // Between "Новая" and "Демонстрация" the Game menu offers the board kinds, one item
    // each, in their order; the items after them keep their places.
    void gameMenuOffersTheBoardKinds() {
        GameFixture game;
        const QList<QAction*> items = game->Little1->Submenu()->actions();
        QStringList captions{QStringLiteral("Новая")};
        for (const BoardKind& kind : BoardKinds) captions << QString::fromUtf8(kind.Caption);
        captions << QStringLiteral("Демонстрация") << QStringLiteral("Рекорды…")
                 << QStringLiteral("Значки цветов") << QStringLiteral("Параметры…")
                 << QStringLiteral("Как играть") << QStringLiteral("-") << QStringLiteral("Выход");
        QCOMPARE(Captions(items), captions);
        for (std::size_t n = 0; n < BoardKinds.size(); ++n)
            QCOMPARE(items[qsizetype(1 + n)], game->BoardItems[n]->Action());
    }

    void boardCommands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("key");
        QTest::newRow("Малая, N2") << "N2"
                                   << "small";
        QTest::newRow("Большая, N3") << "N3"
                                     << "large";
        QTest::newRow("ActSmall") << "ActSmall"
                                  << "small";
        QTest::newRow("ActLarge") << "ActLarge"
                                  << "large";
        for (const BoardKind& kind : BoardKinds) {
            const QString key = KindKey(kind);
            QTest::addRow("the item of %s", kind.Key.data()) << "item" << key;
            QTest::addRow("the action of %s", kind.Key.data()) << "action" << key;
        }
    }

    // Each board's item and action, chosen on the other board with a tile open: a new
    // game on a board of that kind, noted in the record for the next start.
    void boardCommands() {
        QFETCH(QString, command);
        QFETCH(QString, key);
        const std::string name = key.toStdString();
        const BoardKind& kind = KindNamed(name);
        const std::size_t n = KindIndex(kind);
        const BoardKind& other = BoardKinds[(n + 1) % BoardKinds.size()];
        GameFixture game(DefaultsRecord().U8(At::SmallBoard, other.SmallBoard).Bytes());
        game.FinishStartup();
        QCOMPARE(KindInPlay(game->Settings), &other);
        PressTile(game->Tiles[1][1]);
        QVERIFY(game->Timer1->Trigger());
        QCOMPARE(game->Play.FirstRow(), 1);

        if (command == QLatin1String("N2")) game->N2->Action()->trigger();
        if (command == QLatin1String("N3")) game->N3->Action()->trigger();
        if (command == QLatin1String("item")) game->BoardItems[n]->Action()->trigger();
        if (command.startsWith(QLatin1String("Act")) || command == QLatin1String("action")) {
            TAction* action = command == QLatin1String("ActSmall")   ? game->ActSmall
                              : command == QLatin1String("ActLarge") ? game->ActLarge
                                                                     : game->BoardActions[n];
            QCOMPARE(action, game->BoardActions[n]);
            if (command != QLatin1String("action")) QCOMPARE(action->objectName(), command);
            action->Execute();
        }

        QCOMPARE(KindInPlay(game->Settings), &kind);
        QCOMPARE(game->Settings.SmallBoard, kind.SmallBoard);
        QCOMPARE(game->Play.FirstRow(), 0);
        QVERIFY(!game->Play.Running());
        for (const Cell cell : WholeTable) {
            const tcl* tile = game->Tiles[cell.Row][cell.Col];
            QCOMPARE(tile->Visible(), BoardOf(kind).Contains(cell));
            QCOMPARE(tile->Color(), game->Page->p1->Color());
        }
    }

    // A head's handler runs each time its submenu opens, before the submenu shows.
    void openingRunsTheHandler_data() {
        QTest::addColumn<QString>("head");
        QTest::newRow("Game") << QStringLiteral("Little1");
        QTest::newRow("Music") << QStringLiteral("N13");
    }

    void openingRunsTheHandler() {
        QFETCH(QString, head);
        GameFixture game;
        game.FinishStartup();
        TMenuItem* item = head == QLatin1String("Little1") ? game->Little1 : game->N13;
        QList<bool> shownAtRun;
        const auto handler = item->OnClick;
        item->OnClick = [&] {
            shownAtRun << item->Submenu()->isVisible();
            handler();
        };
        for (int n = 1; n <= 2; ++n) {
            OpenFromTheBar(game.form(), item);
            QTRY_VERIFY_WITH_TIMEOUT(item->Submenu()->isVisible(), DefaultWaitMs());
            QCOMPARE(shownAtRun.size(), n); // it ran on the way in
            item->Submenu()->hide();
        }
        QCOMPARE(shownAtRun, (QList<bool>{false, false}));
        QVERIFY(game.errors().empty());
    }

    // What the player sees: the settings page, in front, goes back when the Game menu
    // opens, whether the menu is opened with the mouse or with its access key.
    void gameMenuSendsThePageBack_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("mouse") << false;
        QTest::newRow("access key Alt+И") << true;
    }

    void gameMenuSendsThePageBack() {
        QFETCH(bool, byKey);
        GameFixture game;
        game.FinishStartup();
        OpenFromTheBar(game.form(), game->N6); // "&Настройки", a command of the bar
        QVERIFY(PageInFront(game.form()));
        if (byKey) {
            const Qt::Key key = Qt::Key(QChar(u'И').unicode());
            QTest::sendKeyEvent(QTest::Press, &game.form(), key, QStringLiteral("и"),
                                Qt::AltModifier);
            QTest::sendKeyEvent(QTest::Release, &game.form(), key, QStringLiteral("и"),
                                Qt::AltModifier);
        } else {
            OpenFromTheBar(game.form(), game->Little1);
        }
        QTRY_VERIFY_WITH_TIMEOUT(game->Little1->Submenu()->isVisible(), DefaultWaitMs());
        QVERIFY(!PageInFront(game.form()));
        game->Little1->Submenu()->hide();
    }

    // An item chosen from the opened Game menu runs its command.
    void choosingFromTheGameMenu() {
        GameFixture game(DefaultsRecord().U8(At::SmallBoard, 0).Bytes());
        game.FinishStartup();
        QCOMPARE(game->Settings.Cols, 8);
        OpenFromTheBar(game.form(), game->Little1);
        QMenu* menu = game->Little1->Submenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), DefaultWaitMs());
        ClickInTheMenu(menu, game->N2->Action());
        QCOMPARE(game->Settings.SmallBoard, 1);
        QCOMPARE(game->Settings.Cols, 6);
        QCOMPARE(game->Settings.Rows, 4);
        QVERIFY(!game->Tiles[5][1]->Visible());
        QVERIFY(game->Tiles[4][6]->Visible());
    }

    // "Выход" ends the event loop; the window is not closed, so nothing is written.
    void exitEndsTheLoopWithoutClosing() {
        GameFixture game(DefaultsRecord().I32(At::Spacing, 3).Bytes());
        game.FinishStartup();
        const QByteArray before = game.ReadFile(SettingsFileName);
        QTimer::singleShot(0, game->N5->Action(), &QAction::trigger);
        QTimer stuck; // ends a loop that would go on
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(game->isVisible());
        QCOMPARE(game.ReadFile(SettingsFileName), before);
    }
};

QTEST_MAIN(MenuTest)
#include "tst_menu.moc"
