// SPDX-License-Identifier: GPL-3.0-or-later
// The window starts, deals a small board and lays it out over its client area; the hooks
// a test puts in end with its game.

#include "support/Board.h"

class SmokeTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithASmallBoard() {
        GameFixture game;
        game.FinishStartup();
        QCOMPARE(game->Caption(), QStringLiteral("Пестрышки"));
        QCOMPARE(VisibleTiles(game.form()), 24);
        const tcl* last = game->Tiles[4][6];
        QVERIFY(last->x() + last->width() <= game->ClientWidth());
        QVERIFY(last->y() + last->height() <= game->ClientHeight());
        QVERIFY(last->width() > 20);
    }

    // Whatever a test puts in for the player, the generator or the clock ends with its
    // game, so that no test runs on the hooks of the one before.
    void hooksEndWithTheGame() {
        {
            GameFixture game;
            vcl::SetRandomSource([](int) { return 0; });
            vcl::SetClock([] { return 0.25; });
            vcl::SetUserLocale(QLocale(QLocale::German));
            TColorDialog::Hook = [](TColor) { return std::nullopt; };
            TOpenDialog::Hook = [](const TOpenDialog&) { return std::nullopt; };
            Application->MessageBoxHook = [](const QString&, const QString&) {};
            TOpenDialog::ExecHook = [](QFileDialog&) { return 0; };
            SetRecordWriter([](QIODevice&, const QByteArray&) { return qint64(-1); });
            TMediaPlayer::ModuleFile = QStringLiteral("no such module");
        }
        QVERIFY(!vcl::ReplacedRandom());
        QVERIFY(!vcl::ReplacedClock());
        QVERIFY(!vcl::ReplacedUserLocale());
        QVERIFY(!TColorDialog::Hook);
        QVERIFY(!TOpenDialog::Hook);
        QVERIFY(!Application->MessageBoxHook);
        QVERIFY(!Application->ExceptionHook);
        QVERIFY(!TOpenDialog::ExecHook);
        QVERIFY(!ReplacedRecordWriter());
        QVERIFY(TMediaPlayer::ModuleFile.isEmpty());
    }
};

QTEST_MAIN(SmokeTest)
#include "tst_smoke.moc"
