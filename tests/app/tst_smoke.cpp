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
            runtime::Seams().Random = [](int) { return 0; };
            runtime::Seams().Clock = [] { return 0.25; };
            runtime::Seams().Locale = QLocale(QLocale::German);
            runtime::Seams().ColourDialog = [](TColor) { return std::nullopt; };
            runtime::Seams().OpenDialog = [](const runtime::OpenQuestion&) { return std::nullopt; };
            runtime::Seams().MessageBox = [](const QString&, const QString&) {};
            runtime::Seams().OpenDialogLoop = [](QFileDialog&) { return 0; };
            runtime::Seams().RecordWriter = [](QIODevice&, const QByteArray&) {
                return qint64(-1);
            };
            runtime::Seams().MediaModule = QStringLiteral("no such module");
            runtime::Seams().ProfileFile = QStringLiteral("no such profile");
            runtime::Seams().Now = [] { return QDateTime(); };
        }
        QVERIFY(!runtime::Seams().Random);
        QVERIFY(!runtime::Seams().Clock);
        QVERIFY(!runtime::Seams().Locale);
        QVERIFY(!runtime::Seams().ColourDialog);
        QVERIFY(!runtime::Seams().OpenDialog);
        QVERIFY(!runtime::Seams().MessageBox);
        QVERIFY(!runtime::Seams().ErrorBox);
        QVERIFY(!runtime::Seams().OpenDialogLoop);
        QVERIFY(!runtime::Seams().RecordWriter);
        QVERIFY(runtime::Seams().MediaModule.isEmpty());
        QVERIFY(runtime::Seams().ProfileFile.isEmpty());
        QVERIFY(!runtime::Seams().Now);
    }
};

QTEST_MAIN(SmokeTest)
#include "tst_smoke.moc"
