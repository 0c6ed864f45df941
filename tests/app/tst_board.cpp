// SPDX-License-Identifier: GPL-3.0-or-later
// New games and the layout of the board: where the tiles lie on the client area, how a
// deal spreads the colours, the draws it makes, and which board size the next start opens.

#include "support/Board.h"

#include <QSet>
#include <climits>
#include <map>
#include <vector>

using Placements = QList<QPair<QPoint, QPoint>>; // cell -> palette cell, both (col, row)

namespace {

// The palette by rows of the table, as red, green, blue.
const TColor PaletteTable[3][8] = {
    {RGB(0, 0, 0), RGB(0, 0, 155), RGB(0, 0, 255), RGB(0, 155, 0), RGB(0, 155, 155),
     RGB(255, 255, 0), RGB(0, 255, 0), RGB(255, 230, 130)},
    {RGB(0, 255, 255), RGB(155, 0, 0), RGB(155, 0, 155), RGB(255, 255, 255), RGB(155, 155, 0),
     RGB(155, 155, 155), RGB(155, 155, 255), RGB(100, 100, 100)},
    {RGB(155, 255, 155), RGB(200, 200, 255), RGB(255, 0, 0), RGB(255, 0, 155), RGB(255, 0, 255),
     RGB(255, 155, 0), RGB(255, 155, 155), RGB(255, 170, 255)},
};

QSet<TColor> PaletteSet() {
    QSet<TColor> colours;
    for (const auto& row : PaletteTable)
        for (TColor c : row) colours.insert(c);
    return colours;
}

void Choose(GameFixture& game, bool large) {
    if (large)
        game->ActLarge->Execute();
    else
        game->ActSmall->Execute();
}

// A generator that plays back a script of draws and then draws 0, recording every bound.
struct ScriptedDraws {
    std::vector<int> script;
    std::vector<int> bounds;
    void Install() {
        runtime::Seams().Random = [this](int range) {
            const std::size_t n = bounds.size();
            bounds.push_back(range);
            return n < script.size() ? script[n] : 0;
        };
    }
};

} // namespace

class BoardTest : public QObject {
    Q_OBJECT
private slots:
    void layoutOnTheDesignedClientArea_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<QList<int>>("tops");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("restRight");
        QTest::addColumn<int>("restBottom");
        QTest::newRow("small, gap 5") << false << 5 << QList<int>{5, 88, 171, 254, 337, 420}
                                      << QList<int>{5, 73, 141, 209} << QSize(78, 63) << 6 << 8;
        QTest::newRow("large, gap 5")
            << true << 5 << QList<int>{5, 67, 129, 191, 253, 315, 377, 439}
            << QList<int>{5, 50, 95, 140, 185, 230} << QSize(57, 40) << 8 << 10;
        QTest::newRow("small, gap 0") << false << 0 << QList<int>{0, 84, 168, 252, 336, 420}
                                      << QList<int>{0, 70, 140, 210} << QSize(84, 70) << 0 << 0;
    }

    // The board is dealt on the window as it opens; resizing the window so that its client
    // area is the designed 504 x 280 lays the tiles out anew through the resize handler.
    void layoutOnTheDesignedClientArea() {
        QFETCH(bool, large);
        QFETCH(int, gap);
        QFETCH(QList<int>, lefts);
        QFETCH(QList<int>, tops);
        QFETCH(QSize, size);
        QFETCH(int, restRight);
        QFETCH(int, restBottom);

        GameFixture game;
        game.FinishStartup();
        game->Settings.Spacing = gap;
        Choose(game, large);
        SetClientSize(game.form(), 504, 280);
        QCOMPARE(game->ClientWidth(), 504);
        QCOMPARE(game->ClientHeight(), 280);

        QCOMPARE(int(game->Settings.Cols), int(lefts.size()));
        QCOMPARE(int(game->Settings.Rows), int(tops.size()));
        for (int row = 1; row <= tops.size(); ++row)
            for (int col = 1; col <= lefts.size(); ++col) {
                const tcl* tile = game->Tiles[row][col];
                QVERIFY2(tile->Visible(), qPrintable(CellName(row, col)));
                const QRect want(QPoint(lefts[col - 1], tops[row - 1]), size);
                QCOMPARE(tile->geometry(), want);
            }
        QCOMPARE(504 - (lefts.last() + size.width()), restRight);
        QCOMPARE(280 - (tops.last() + size.height()), restBottom);
    }

    // Tiles in play follow every change of the window; tiles outside the board keep where
    // the last layout left them, also after the board shrinks from large to small.
    void resizeMovesOnlyTheTilesInPlay() {
        GameFixture game;
        game.FinishStartup();
        game->Settings.Spacing = 5;
        SetClientSize(game.form(), 504, 280);
        game->ActLarge->Execute();
        std::map<std::pair<int, int>, QRect> large;
        ForEachTile([&](int r, int c) { large[{r, c}] = game->Tiles[r][c]->geometry(); });
        QCOMPARE(game->Tiles[6][8]->geometry(), QRect(439, 230, 57, 40));

        game->ActSmall->Execute();
        ForEachTile([&](int r, int c) {
            const tcl* tile = game->Tiles[r][c];
            if (InPlay(game.form(), r, c)) {
                QVERIFY(tile->Visible());
                return;
            }
            QVERIFY2(!tile->Visible(), qPrintable(CellName(r, c)));
            QCOMPARE(tile->geometry(), (large[{r, c}]));
        });
        QCOMPARE(game->Tiles[4][6]->geometry(), QRect(420, 209, 78, 63));

        SetClientSize(game.form(), 700, 400);
        // W = (700 - 5) / 6 = 115, H = (400 - 5) / 4 = 98.
        QCOMPARE(game->Tiles[1][1]->geometry(), QRect(5, 5, 110, 93));
        QCOMPARE(game->Tiles[4][6]->geometry(), QRect(580, 299, 110, 93));
        ForEachTile([&](int r, int c) {
            if (!InPlay(game.form(), r, c))
                QCOMPARE(game->Tiles[r][c]->geometry(), (large[{r, c}]));
        });
    }

    void gapWiderThanACell_data() {
        QTest::addColumn<int>("gap");
        QTest::addColumn<QRect>("tile11");
        QTest::addColumn<QRect>("tile22");
        // Client 504 x 280, large board: W = (504 - 100) / 8 = 50, H = (280 - 100) / 6 = 30.
        QTest::newRow("gap 100") << 100 << QRect(100, 100, 0, 0) << QRect(150, 130, 0, 0);
        QTest::newRow("largest gap") << INT_MAX << QRect() << QRect();
        QTest::newRow("most negative gap") << INT_MIN << QRect() << QRect();
    }

    // A gap read from a settings file may be anything: no tile gets a negative size and
    // the arithmetic does not overflow (the sanitizer build watches that).
    void gapWiderThanACell() {
        QFETCH(int, gap);
        QFETCH(QRect, tile11);
        QFETCH(QRect, tile22);
        GameFixture game;
        game.FinishStartup();
        SetClientSize(game.form(), 504, 280);
        game->Settings.Spacing = gap;
        game->ActLarge->Execute();
        ForEachTile([&](int r, int c) {
            const tcl* tile = game->Tiles[r][c];
            QVERIFY2(tile->width() >= 0 && tile->height() >= 0, qPrintable(CellName(r, c)));
            QVERIFY(tile->Visible());
        });
        if (!tile11.isNull()) {
            QCOMPARE(game->Tiles[1][1]->geometry(), tile11);
            QCOMPARE(game->Tiles[2][2]->geometry(), tile22);
        }
        QVERIFY(game.errors().empty());
    }

    void dealInvariants_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("pairs");
        QTest::newRow("small") << false << 12;
        QTest::newRow("large") << true << 24;
    }

    // For many seeds: every colour in play lies on exactly two tiles in play, all from the
    // palette; the tiles outside the board are hidden; every tile is face down; the deal
    // draws 100 rows and columns of the palette area, then 100 of the board in play.
    void dealInvariants() {
        QFETCH(bool, large);
        QFETCH(int, pairs);
        GameFixture game;
        game.FinishStartup();
        Choose(game, large);
        const int rows = game->Settings.Rows;
        const int cols = game->Settings.Cols;
        const QSet<TColor> palette = PaletteSet();
        QSet<QString> deals;

        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            std::mt19937 engine(seed);
            std::vector<int> bounds;
            runtime::Seams().Random = [&](int range) {
                bounds.push_back(range);
                return std::uniform_int_distribution<int>(0, range - 1)(engine);
            };
            game->ActNew->Execute();

            QCOMPARE(bounds.size(), std::size_t(400));
            for (std::size_t n = 0; n < 400; n += 2) {
                const bool palettePart = n < 200;
                QCOMPARE(bounds[n], palettePart ? 3 : rows);
                QCOMPARE(bounds[n + 1], palettePart ? 8 : cols);
            }

            std::map<TColor, int> count;
            QString deal;
            ForEachTile([&](int r, int c) {
                tcl* tile = game->Tiles[r][c];
                QVERIFY2(IsFaceDown(game.form(), tile), qPrintable(CellName(r, c)));
                QCOMPARE(tile->Visible(), InPlay(game.form(), r, c));
                if (!InPlay(game.form(), r, c)) return;
                ++count[tile->HiddenColor];
                deal += QString::number(tile->HiddenColor, 16) + QLatin1Char(' ');
            });
            QCOMPARE(int(count.size()), pairs);
            for (const auto& [colour, tiles] : count) {
                QVERIFY(palette.contains(colour));
                QCOMPARE(tiles, 2);
            }
            deals.insert(deal);
        }
        // The generator decides the deal: the seeds give (nearly) as many boards.
        QVERIFY2(deals.size() > 190, qPrintable(QString::number(deals.size())));
    }

    void scriptedDeal_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<std::vector<int>>("script");
        // cell -> the palette cell whose colour it holds after the deal
        QTest::addColumn<Placements>("expected");
        using Cells = Placements;
        QTest::newRow("no swap, small")
            << false << std::vector<int>{}
            << Cells{{{1, 1}, {1, 1}}, {{6, 2}, {6, 2}}, {{1, 3}, {1, 1}}, {{6, 4}, {6, 2}},
                     {{7, 3}, {7, 3}}, {{8, 3}, {8, 3}}, {{7, 1}, {7, 1}}};
        QTest::newRow("no swap, large")
            << true << std::vector<int>{}
            << Cells{{{1, 4}, {1, 1}}, {{8, 5}, {8, 2}}, {{8, 6}, {8, 3}}, {{3, 6}, {3, 3}}};
        // The first swap of the palette area draws row 3, column 8: the corner and the last
        // palette colour change places.
        QTest::newRow("palette swap, small")
            << false << std::vector<int>{2, 7}
            << Cells{{{1, 1}, {8, 3}}, {{8, 3}, {1, 1}}, {{1, 3}, {8, 3}}};
        // Two swaps with the corner: the second puts back what the first took away from
        // the corner and moves it on.
        QTest::newRow("two palette swaps, small")
            << false << std::vector<int>{0, 1, 1, 2}
            << Cells{{{1, 1}, {3, 2}}, {{2, 1}, {1, 1}}, {{3, 2}, {2, 1}},
                     {{1, 3}, {3, 2}}, {{2, 3}, {1, 1}}, {{3, 4}, {2, 1}}};
        // The board's shuffle comes after the pairs are built: draw 101 picks row 4,
        // column 6 of the small board, which holds the colour of row 2, column 6.
        std::vector<int> boardSwap(200, 0);
        boardSwap.insert(boardSwap.end(), {3, 5});
        QTest::newRow("board swap, small")
            << false << boardSwap
            << Cells{{{1, 1}, {6, 2}}, {{6, 4}, {1, 1}}, {{1, 3}, {1, 1}}, {{6, 2}, {6, 2}}};
    }

    // Known draws give a known board: the palette as tabled, the pairs copied from the
    // upper half, every swap made with the corner tile.
    void scriptedDeal() {
        QFETCH(bool, large);
        QFETCH(std::vector<int>, script);
        QFETCH(Placements, expected);
        GameFixture game;
        game.FinishStartup();
        ScriptedDraws draws{script, {}};
        draws.Install();
        Choose(game, large);
        QCOMPARE(draws.bounds.size(), std::size_t(400));
        for (const auto& [cell, source] : expected) {
            const TColor want = PaletteTable[source.y() - 1][source.x() - 1];
            QVERIFY2(game->Tiles[cell.y()][cell.x()]->HiddenColor == want,
                     qPrintable(CellName(cell.y(), cell.x())));
        }
        if (script.empty()) {
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c <= 8; ++c)
                    if (large || r < 3 || c > 6)
                        QCOMPARE(game->Tiles[r][c]->HiddenColor, PaletteTable[r - 1][c - 1]);
        }
    }

    // A new game first forgets the open tile and the running game and hides every tile;
    // only then are the colours dealt, the board laid out, shuffled twice, and shown.
    void newGameRunsItsStepsInOrder() {
        GameFixture game;
        game.FinishStartup();
        PressTile(game->Tiles[1][1]);
        game->Timer1->Trigger();
        QCOMPARE(int(game->FirstRow), 1);
        QCOMPARE(game->Tag, 1);

        QStringList steps;
        auto watch = [&](TAction* action, const QString& name) {
            auto run = action->OnExecute;
            action->OnExecute = [&, run, name] {
                int visible = 0;
                ForEachTile([&](int r, int c) { visible += game->Tiles[r][c]->Visible(); });
                steps << QStringLiteral("%1 first=%2,%3 tag=%4 visible=%5")
                             .arg(name)
                             .arg(game->FirstRow)
                             .arg(game->FirstCol)
                             .arg(game->Tag)
                             .arg(visible);
                run();
            };
        };
        watch(game->ActSetColors, QStringLiteral("colours"));
        watch(game->ActResize, QStringLiteral("layout"));
        watch(game->ActRandomize1, QStringLiteral("palette shuffle"));
        watch(game->ActRandomize2, QStringLiteral("board shuffle"));
        game->N1->Click();
        QCOMPARE(steps, (QStringList{
                            QStringLiteral("colours first=0,0 tag=0 visible=0"),
                            QStringLiteral("layout first=0,0 tag=0 visible=0"),
                            QStringLiteral("palette shuffle first=0,0 tag=0 visible=0"),
                            QStringLiteral("board shuffle first=0,0 tag=0 visible=0"),
                        }));
        QVERIFY(IsFaceDown(game.form(), game->Tiles[1][1]));
        QVERIFY(game->Tiles[4][6]->Visible());
    }

    void startReopensTheSizeLastChosen_data() {
        QTest::addColumn<bool>("large");
        QTest::newRow("large") << true;
        QTest::newRow("small") << false;
    }

    // "Новая" keeps the size noted by "Малая" or "Большая", so the next start opens it.
    void startReopensTheSizeLastChosen() {
        QFETCH(bool, large);
        QByteArray stored;
        {
            GameFixture game;
            game.FinishStartup();
            Choose(game, large);
            game->N1->Click();
            game->Timer4->SetEnabled(true);
            game->Timer4->Trigger(); // the next game after a cleared board is a "Новая" too
            QCOMPARE(int(game->Settings.SmallBoard), large ? 0 : 1);
            game.Close();
            stored = game.ReadFile(SettingsFileName);
        }
        QCOMPARE(stored.size(), qsizetype(SettingsRecordSize));
        GameFixture again(stored);
        again.FinishStartup();
        QCOMPARE(int(again->Settings.Cols), large ? 8 : 6);
        QCOMPARE(int(again->Settings.Rows), large ? 6 : 4);
        QVERIFY(again->Tiles[6][8]->Visible() == large);
    }
};

QTEST_MAIN(BoardTest)
#include "tst_board.moc"
