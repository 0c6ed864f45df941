// SPDX-License-Identifier: GPL-3.0-or-later
// The window starts, deals a small board and lays it out over its client area.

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
};

QTEST_MAIN(SmokeTest)
#include "tst_smoke.moc"
