// SPDX-License-Identifier: GPL-3.0-or-later
// Menu items with a check mark and a shortcut key: choosing the item runs its handler, and
// the mark moves only when the handler moves it; the key chooses the item from anywhere in the
// window without opening its menu.

#include "support/Keyboard.h"
#include "support/QuietPlatform.h"
#include "support/TimeScale.h"
#include "vcl/Menus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

class MenusTest : public QObject {
    Q_OBJECT
private slots:
    void checkMarkIsTheHandlers_data() {
        QTest::addColumn<bool>("before");
        QTest::addColumn<int>("handler"); // -1 leaves the mark alone, else sets it
        QTest::addColumn<bool>("after");
        QTest::newRow("off, left alone") << false << -1 << false;
        QTest::newRow("on, left alone") << true << -1 << true;
        QTest::newRow("off, set on") << false << 1 << true;
        QTest::newRow("on, set off") << true << 0 << false;
        QTest::newRow("on, set on again") << true << 1 << true;
    }

    void checkMarkIsTheHandlers() {
        QFETCH(bool, before);
        QFETCH(int, handler);
        QFETCH(bool, after);
        QMenuBar bar;
        TMainMenu menu(&bar);
        TMenuItem head(&menu, QStringLiteral("&Игра"));
        TMenuItem item(&head, QStringLiteral("Значки"));
        item.SetChecked(before);
        int runs = 0;
        item.OnClick = [&] {
            ++runs;
            QCOMPARE(item.Checked(), before); // as it was when it was chosen
            if (handler >= 0) item.SetChecked(handler == 1);
        };
        item.Action()->trigger();
        QCOMPARE(runs, 1);
        QCOMPARE(item.Checked(), after);
        QVERIFY(item.Action()->isCheckable());
    }

    // The key chooses the item while its menu is closed, once a press.
    void shortCutChoosesTheItem() {
        DropPlatformNoise();
        QMainWindow window;
        TMainMenu menu(window.menuBar());
        TMenuItem head(&menu, QStringLiteral("&Игра"));
        TMenuItem item(&head, QStringLiteral("Значки"));
        TMenuItem other(&head, QStringLiteral("Другое"));
        item.SetShortCut(QKeySequence(Qt::Key_F8));
        int runs = 0;
        int others = 0;
        item.OnClick = [&] { ++runs; };
        other.OnClick = [&] { ++others; };
        window.setCentralWidget(new QWidget);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, DefaultWaitMs()));
        QCOMPARE(item.ShortCut(), QKeySequence(Qt::Key_F8));
        TypeKey(window, Qt::Key_F8);
        QCOMPARE(runs, 1);
        QVERIFY(!head.Submenu()->isVisible());
        TypeKey(window, Qt::Key_F8, Qt::ShiftModifier); // another key
        TypeKey(window, Qt::Key_F7);
        QCOMPARE(runs, 1);
        QCOMPARE(others, 0);
    }
};

QTEST_MAIN(MenusTest)
#include "tst_menus.moc"
