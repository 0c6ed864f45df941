// SPDX-License-Identifier: GPL-3.0-or-later
// The rules on plain data, without a window: the boards the game offers, the walk over a
// board, where the tiles lie, the deal and the draws it makes, the cards and the names of
// their colours, the time text and the demonstration's draw.

#include "runtime/TimeFormat.h"
#include "support/Cells.h"
#include "support/TimeOfDay.h"

#include <QList>
#include <QLocale>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QTime>
#include <climits>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

Q_DECLARE_METATYPE(Board)

namespace {

QString Name(Cell cell) { return QStringLiteral("%1,%2").arg(cell.Row).arg(cell.Col); }

QList<Cell> Walk(Board board) {
    QList<Cell> cells;
    for (const Cell cell : board) cells << cell;
    return cells;
}

// A generator that answers from a script and records the range of every draw. Running out
// of script fails the rule that draws, so a draw loop that goes on too long shows up as a
// failure instead of hanging the test.
struct ScriptedDraws {
    std::deque<int> script;
    std::vector<int> ranges;
    bool endless = false; // after the script, every draw is 0

    RandomSource Source() {
        return [this](int range) {
            ranges.push_back(range);
            if (script.empty()) {
                if (endless) return 0;
                throw std::runtime_error("the scripted draws ran out");
            }
            const int value = script.front();
            script.pop_front();
            return value;
        };
    }
    void AddCells(const QList<Cell>& cells) {
        for (const auto [row, col] : cells) script.insert(script.end(), {row - 1, col - 1});
    }
};

// A generator whose draws are the same on every platform: the standard fixes the output
// of the Mersenne twister, not that of the distributions.
RandomSource Seeded(std::uint32_t seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int range) { return int((*engine)() % unsigned(range)); };
}

// The colour of a card.
TColor Colour(CardIndex card) { return Cards[std::size_t(card)].Colour; }
// The colour the palette as dealt puts on a cell of the palette area.
TColor PaletteColour(Cell cell) { return Colour(PaletteCard(cell)); }

// The colours a deal shows: each cell's card's, and for a cell no deal reached a sentinel
// of its own, off the palette.
struct DealtColours {
    DealtCards cards;
    TColor operator[](Cell cell) const {
        return IsCard(cards[cell]) ? Colour(cards[cell])
                                   : TColor(0x01000000 + cell.Row * 16 + cell.Col);
    }
};

// A new game's cards on a table no deal has reached before.
DealtColours Deal(Board board, const RandomSource& random) {
    DealtColours dealt;
    DealPalette(dealt.cards);
    ShufflePalette(dealt.cards, random);
    PairAndShuffle(dealt.cards, board, random);
    return dealt;
}

std::set<TColor> PaletteSet() {
    std::set<TColor> palette;
    for (const Cell cell : PaletteArea) palette.insert(PaletteColour(cell));
    return palette;
}

// What KindNamed throws for a name no kind has.
using NoSuchName = const char*;

} // namespace

class RulesTest : public QObject {
    Q_OBJECT
private slots:
    // --- The boards the game offers -----------------------------------------------------

    void boardKinds_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("place"); // in the Game menu, counted from the item after "Новая"
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("smallBoard");
        QTest::addColumn<QString>("caption");
        QTest::newRow("small") << "small" << 0 << 6 << 4 << 1 << "Малая";
        QTest::newRow("large") << "large" << 1 << 8 << 6 << 0 << "Большая";
    }

    // Each kind as the player and the settings file meet it: its menu item and place, its
    // size, found again by that size, and what the record notes for it (tests/model has
    // the record's bytes).
    void boardKinds() {
        QFETCH(QString, key);
        QFETCH(int, place);
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(int, smallBoard);
        QFETCH(QString, caption);
        const std::string name = key.toStdString();
        const BoardKind& kind = KindNamed(name);
        QCOMPARE(int(KindIndex(kind)), place);
        QCOMPARE(&BoardKinds[std::size_t(place)], &kind);
        QCOMPARE(QString::fromUtf8(kind.Caption), caption);
        QCOMPARE(kind.Cols, cols);
        QCOMPARE(kind.Rows, rows);
        QCOMPARE(BoardOf(kind).Rows, rows);
        QCOMPARE(BoardOf(kind).Cols, cols);
        QCOMPARE(KindOfSize(rows, cols), &kind);
        QCOMPARE(int(kind.SmallBoard), smallBoard);
        QCOMPARE(&KindOfSmallBoard(kind.SmallBoard), &kind);
        QCOMPARE(KindOf(BoardOf(kind)), &kind);
    }

    void kindOfSmallBoard_data() {
        QTest::addColumn<int>("smallBoard");
        QTest::addColumn<QString>("key");
        QTest::newRow("0") << 0 << "large";
        QTest::newRow("1") << 1 << "small";
        QTest::newRow("2") << 2 << "small";
        QTest::newRow("255") << 255 << "small";
    }

    // The board a start opens for the byte of the settings record: 0 the large one, any
    // other the small one.
    void kindOfSmallBoard() {
        QFETCH(int, smallBoard);
        QFETCH(QString, key);
        const std::string_view got = KindOfSmallBoard(std::uint8_t(smallBoard)).Key;
        QCOMPARE(QString::fromLatin1(got.data(), qsizetype(got.size())), key);
    }

    // Sizes no kind has, as only a damaged record holds them, and names no kind has.
    void noSuchKind() {
        for (const auto& [rows, cols] : {std::pair{6, 4}, std::pair{8, 6}, std::pair{4, 8},
                                         std::pair{6, 6}, std::pair{0, 0}, std::pair{255, 255}}) {
            QVERIFY2(!KindOfSize(rows, cols),
                     qPrintable(QStringLiteral("%1 x %2").arg(rows).arg(cols)));
            QVERIFY(!KindOf(Board{rows, cols}));
        }
        QVERIFY_THROWS_EXCEPTION(NoSuchName, KindNamed("medium"));
        QVERIFY_THROWS_EXCEPTION(NoSuchName, KindNamed("Small"));
        QVERIFY_THROWS_EXCEPTION(NoSuchName, KindNamed(""));
    }

    // --- The walk over a board ----------------------------------------------------------

    void walk_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        for (const BoardKind& kind : BoardKinds)
            QTest::addRow("%s", kind.Key.data()) << kind.Rows << kind.Cols;
        QTest::newRow("no rows") << 0 << 8;
        QTest::newRow("no columns") << 6 << 0;
        QTest::newRow("one cell") << 1 << 1;
    }

    // Exactly the board's cells, row by row, each once.
    void walk() {
        QFETCH(int, rows);
        QFETCH(int, cols);
        const Board board{rows, cols};
        const QList<Cell> cells = Walk(board);
        QCOMPARE(cells.size(), qsizetype(rows * cols));
        QCOMPARE(board.CellCount(), rows * cols);
        QCOMPARE(board.Empty(), cells.isEmpty());
        for (qsizetype n = 0; n < cells.size(); ++n) {
            const Cell cell = cells[n];
            QVERIFY(board.Contains(cell));
            QVERIFY(WholeTable.Contains(cell));
            QCOMPARE(cell, (Cell{int(n) / cols + 1, int(n) % cols + 1}));
        }
        QVERIFY(!board.Contains({0, 1}));
        QVERIFY(!board.Contains({1, cols + 1}));
        QVERIFY(!board.Contains({rows + 1, 1}));
    }

    void walkOrder() {
        QCOMPARE(Walk(Board{2, 3}), (QList<Cell>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}));
        QCOMPARE(Walk(WholeTable).size(), qsizetype(48));
        QCOMPARE(Walk(WholeTable).back(), (Cell{6, 8}));
        QCOMPARE(Walk(PaletteArea).size(), qsizetype(24));
        QCOMPARE(Walk(PaletteArea).back(), (Cell{3, 8}));
        QVERIFY(Walk(Board{0, 0}).isEmpty());
        QVERIFY(Walk(Board{-1, 5}).isEmpty());
    }

    // --- Where the tiles lie ------------------------------------------------------------

    void cellRect_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<Cell>("cell");
        QTest::addColumn<QRect>("rect");
        const QSize designed(504, 280);
        // Cells of 83 x 68: 6 pixels are left at the right and 8 at the bottom.
        QTest::newRow("small, gap 5, first")
            << designed << 5 << 4 << 6 << Cell{1, 1} << QRect(5, 5, 78, 63);
        QTest::newRow("small, gap 5, inside")
            << designed << 5 << 4 << 6 << Cell{2, 3} << QRect(171, 73, 78, 63);
        QTest::newRow("small, gap 5, last")
            << designed << 5 << 4 << 6 << Cell{4, 6} << QRect(420, 209, 78, 63);
        // Cells of 62 x 45: 8 pixels left at the right, 10 at the bottom.
        QTest::newRow("large, gap 5, first")
            << designed << 5 << 6 << 8 << Cell{1, 1} << QRect(5, 5, 57, 40);
        QTest::newRow("large, gap 5, last")
            << designed << 5 << 6 << 8 << Cell{6, 8} << QRect(439, 230, 57, 40);
        QTest::newRow("small, gap 0, touching the edges")
            << designed << 0 << 4 << 6 << Cell{4, 6} << QRect(420, 210, 84, 70);
        // W = (700 - 5) / 6 = 115, H = (400 - 5) / 4 = 98.
        QTest::newRow("small, 700 x 400, first")
            << QSize(700, 400) << 5 << 4 << 6 << Cell{1, 1} << QRect(5, 5, 110, 93);
        QTest::newRow("small, 700 x 400")
            << QSize(700, 400) << 5 << 4 << 6 << Cell{4, 6} << QRect(580, 299, 110, 93);
        // W = (504 - 100) / 8 = 50, H = (280 - 100) / 6 = 30: the gap eats the whole cell.
        QTest::newRow("gap wider than a cell, first")
            << designed << 100 << 6 << 8 << Cell{1, 1} << QRect(100, 100, 0, 0);
        QTest::newRow("gap wider than a cell")
            << designed << 100 << 6 << 8 << Cell{2, 2} << QRect(150, 130, 0, 0);
        // W = 511 / 6 = 85, H = 287 / 4 = 71: tiles reach over each other and the edges.
        QTest::newRow("negative gap")
            << designed << -7 << 4 << 6 << Cell{2, 2} << QRect(78, 64, 92, 78);
        // W = -10 / 6 = -1 and H = -10 / 4 = -2, truncated toward zero.
        QTest::newRow("client smaller than the gap")
            << QSize(10, 10) << 20 << 4 << 6 << Cell{2, 2} << QRect(19, 18, 0, 0);
        // Far ends of the gap: no overflow, every value within a million pixels.
        QTest::newRow("largest gap")
            << designed << INT_MAX << 6 << 8 << Cell{6, 8} << QRect(1000000, 1000000, 0, 0);
        QTest::newRow("most negative gap, first") << designed << INT_MIN << 6 << 8 << Cell{1, 1}
                                                  << QRect(-1000000, -1000000, 1000000, 1000000);
        // W = (504 + 2^31) / 8 = 268435519: the last column starts 7 W - 2^31 = -268435015.
        QTest::newRow("most negative gap, last") << designed << INT_MIN << 6 << 8 << Cell{6, 8}
                                                 << QRect(-1000000, -1000000, 1000000, 1000000);
        QTest::newRow("wider than a million pixels")
            << QSize(3000000, 10) << 0 << 1 << 1 << Cell{1, 1} << QRect(0, 0, 1000000, 10);
        QTest::newRow("no rows") << designed << 5 << 0 << 6 << Cell{1, 1} << QRect();
        QTest::newRow("no columns") << designed << 5 << 4 << 0 << Cell{1, 1} << QRect();
    }

    void cellRect() {
        QFETCH(QSize, client);
        QFETCH(int, gap);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(Cell, cell);
        QFETCH(QRect, rect);
        QCOMPARE(CellRect(client, gap, Board{rows, cols}, cell), rect);
    }

    void wholeBoards_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<QList<int>>("tops");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("restRight");
        QTest::addColumn<int>("restBottom");
        QTest::newRow("small, gap 5") << 4 << 6 << 5 << QList<int>{5, 88, 171, 254, 337, 420}
                                      << QList<int>{5, 73, 141, 209} << QSize(78, 63) << 6 << 8;
        QTest::newRow("large, gap 5")
            << 6 << 8 << 5 << QList<int>{5, 67, 129, 191, 253, 315, 377, 439}
            << QList<int>{5, 50, 95, 140, 185, 230} << QSize(57, 40) << 8 << 10;
        QTest::newRow("small, gap 0") << 4 << 6 << 0 << QList<int>{0, 84, 168, 252, 336, 420}
                                      << QList<int>{0, 70, 140, 210} << QSize(84, 70) << 0 << 0;
    }

    // Every tile of a board on the designed client area, 504 x 280: the columns share the
    // lefts and the rows the tops, all tiles are of one size, and what the truncation
    // leaves over stays at the right and the bottom.
    void wholeBoards() {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, gap);
        QFETCH(QList<int>, lefts);
        QFETCH(QList<int>, tops);
        QFETCH(QSize, size);
        QFETCH(int, restRight);
        QFETCH(int, restBottom);
        const Board board{rows, cols};
        QCOMPARE(int(lefts.size()), cols);
        QCOMPARE(int(tops.size()), rows);
        for (const Cell cell : board)
            QCOMPARE(CellRect(QSize(504, 280), gap, board, cell),
                     QRect(QPoint(lefts[cell.Col - 1], tops[cell.Row - 1]), size));
        QCOMPARE(504 - (lefts.last() + size.width()), restRight);
        QCOMPARE(280 - (tops.last() + size.height()), restBottom);
    }

    // --- The deal -----------------------------------------------------------------------

    // The cards as dealt, row by row onto the top three rows, each colour as the player
    // sees it; the rows below keep what they held.
    void palette() {
        // Each cell's colour as red, green, blue, row by row.
        const TColor table[3][8] = {
            {RGB(0, 0, 0), RGB(0, 0, 155), RGB(0, 0, 255), RGB(0, 155, 0), RGB(0, 155, 155),
             RGB(255, 255, 0), RGB(0, 255, 0), RGB(255, 230, 130)},
            {RGB(0, 255, 255), RGB(155, 0, 0), RGB(155, 0, 155), RGB(255, 255, 255),
             RGB(155, 155, 0), RGB(155, 155, 155), RGB(155, 155, 255), RGB(100, 100, 100)},
            {RGB(155, 255, 155), RGB(200, 200, 255), RGB(255, 0, 0), RGB(255, 0, 155),
             RGB(255, 0, 255), RGB(255, 155, 0), RGB(255, 155, 155), RGB(255, 170, 255)},
        };
        DealtCards cards;
        for (const Cell cell : WholeTable) cards[cell] = CardIndex(5);
        DealPalette(cards);
        for (const Cell cell : PaletteArea) {
            const TColor colour = table[cell.Row - 1][cell.Col - 1];
            QVERIFY2(Colour(cards[cell]) == colour, qPrintable(Name(cell)));
            QCOMPARE(PaletteColour(cell), colour);
        }
        std::set<TColor> dealt;
        for (const Cell cell : PaletteArea) dealt.insert(Colour(cards[cell]));
        QCOMPARE(dealt.size(), std::size_t(24));
        for (const Cell cell : WholeTable)
            if (cell.Row > 3) QCOMPARE(cards[cell], CardIndex(5));
    }

    // The card of each colour, counted row by row in the palette; any other colour has none.
    void cardOfColour() {
        CardIndex index = 0;
        for (const Cell cell : PaletteArea)
            QCOMPARE(CardOfColour(PaletteColour(cell)), std::optional(index++));
        for (const TColor other :
             {RGB(64, 0, 64), clTeal, clBtnFace, RGB(0, 0, 1), RGB(255, 255, 254)})
            QCOMPARE(CardOfColour(other), std::nullopt);
    }

    void draws_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<std::vector<int>>("boardRanges"); // of one swap of the board
        for (const BoardKind& kind : BoardKinds)
            QTest::addRow("%s", kind.Key.data())
                << kind.Rows << kind.Cols << std::vector<int>{kind.Rows, kind.Cols};
        // A range that is not positive draws nothing: the row is then always row 1.
        QTest::newRow("no rows") << 0 << 8 << std::vector<int>{8};
    }

    // 100 swaps with a cell of the palette area, then 100 with a cell of the board; the
    // row of each cell is drawn before its column.
    void draws() {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(std::vector<int>, boardRanges);
        ScriptedDraws draws;
        draws.endless = true;
        Deal(Board{rows, cols}, draws.Source());
        std::vector<int> expected;
        for (int n = 0; n < 100; ++n) expected.insert(expected.end(), {3, 8});
        for (int n = 0; n < 100; ++n)
            expected.insert(expected.end(), boardRanges.begin(), boardRanges.end());
        QCOMPARE(draws.ranges, expected);
    }

    void swapsWithTheCorner_data() {
        QTest::addColumn<std::vector<int>>("script");
        QTest::addColumn<QList<Cell>>("cells");
        QTest::addColumn<QList<Cell>>("palette"); // the palette cell whose colour each holds
        // Row 3, column 8 drawn first: the corner and the last palette colour change places.
        QTest::newRow("one palette swap")
            << std::vector<int>{2, 7} << QList<Cell>{{1, 1}, {3, 8}, {1, 2}}
            << QList<Cell>{{3, 8}, {1, 1}, {1, 2}};
        // The second swap puts back what the first took from the corner and moves it on.
        QTest::newRow("two palette swaps")
            << std::vector<int>{0, 1, 1, 2} << QList<Cell>{{1, 1}, {1, 2}, {2, 3}}
            << QList<Cell>{{2, 3}, {1, 1}, {1, 2}};
        // The board's swaps come after the pairs are built: draw 101 picks row 4, column
        // 6, which holds the colour of row 2, column 6.
        std::vector<int> boardSwap(200, 0);
        boardSwap.insert(boardSwap.end(), {3, 5});
        QTest::newRow("board swap") << boardSwap << QList<Cell>{{1, 1}, {4, 6}, {2, 6}, {3, 1}}
                                    << QList<Cell>{{2, 6}, {1, 1}, {2, 6}, {1, 1}};
    }

    // On the small board, with the draws scripted and every further draw 0.
    void swapsWithTheCorner() {
        QFETCH(std::vector<int>, script);
        QFETCH(QList<Cell>, cells);
        QFETCH(QList<Cell>, palette);
        ScriptedDraws draws;
        draws.script.assign(script.begin(), script.end());
        draws.endless = true;
        const DealtColours colours = Deal(Board{4, 6}, draws.Source());
        for (qsizetype n = 0; n < cells.size(); ++n)
            QVERIFY2(colours[cells[n]] == PaletteColour(palette[n]), qPrintable(Name(cells[n])));
    }

    void pairsFromTheUpperHalf_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("half");
        for (const BoardKind& kind : BoardKinds)
            QTest::addRow("%s", kind.Key.data()) << kind.Rows << kind.Rows / 2;
        QTest::newRow("two rows") << 2 << 1;
        // Halves go to the even neighbour: 2.5 to 2, 1.5 to 2, 0.5 to 0.
        QTest::newRow("five rows") << 5 << 2;
        QTest::newRow("three rows: the copy reaches row 4") << 3 << 2;
        QTest::newRow("one row: nothing is copied") << 1 << 0;
    }

    // With every draw 0 no swap moves a card: the rows below the upper half repeat it, and
    // nothing else changes.
    void pairsFromTheUpperHalf() {
        QFETCH(int, rows);
        QFETCH(int, half);
        DealtCards before;
        for (const Cell cell : WholeTable) before[cell] = CardIndex(cell.Row * 8 + cell.Col);
        DealtCards after = before;
        ScriptedDraws zeros;
        zeros.endless = true;
        PairAndShuffle(after, Board{rows, 5}, zeros.Source());
        for (const auto [row, col] : WholeTable) {
            const bool copied = row > half && row <= 2 * half && col <= 5;
            const Cell from = copied ? Cell{row - half, col} : Cell{row, col};
            QVERIFY2((after[Cell{row, col}] == before[from]), qPrintable(Name({row, col})));
        }
    }

    void pinnedDeals_data() {
        QTest::addColumn<std::uint32_t>("seed");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<QList<TColor>>("board"); // row by row
        QTest::newRow("seed 1, small")
            << 1u << 4 << 6
            << QList<TColor>{0x9b0000, 0x009bff, 0xff9b9b, 0x82e6ff, 0x9b00ff, 0x646464,
                             0xffc8c8, 0x009bff, 0x009b9b, 0x9b0000, 0x00009b, 0x9b9bff,
                             0x009b00, 0xffc8c8, 0xff9b9b, 0x9b00ff, 0x009b9b, 0x646464,
                             0xff00ff, 0x00009b, 0x82e6ff, 0x9b9bff, 0x009b00, 0xff00ff};
        QTest::newRow("seed 1, large")
            << 1u << 6 << 8
            << QList<TColor>{0x00ff00, 0x646464, 0x646464, 0x00ff00, 0x009b9b, 0x009bff, 0xffffff,
                             0xff9b9b, 0xffaaff, 0x009b9b, 0xff00ff, 0x9b0000, 0x9b00ff, 0xffffff,
                             0x9bff9b, 0x9b009b, 0x00ffff, 0x00ffff, 0x9bff9b, 0x00009b, 0x0000ff,
                             0xff0000, 0xffff00, 0x009b00, 0x009bff, 0x9b9b00, 0x9b00ff, 0xffc8c8,
                             0xff9b9b, 0x00009b, 0xff0000, 0x82e6ff, 0x9b9bff, 0x82e6ff, 0x009b00,
                             0x0000ff, 0x9b9b00, 0xff00ff, 0xffaaff, 0x9b9b9b, 0xffff00, 0x9b0000,
                             0x9b9b9b, 0x000000, 0xffc8c8, 0x9b9bff, 0x9b009b, 0x000000};
        QTest::newRow("seed 24, small")
            << 24u << 4 << 6
            << QList<TColor>{0x9b9b00, 0x00ffff, 0x00ff00, 0x000000, 0xff00ff, 0x9b9b9b,
                             0x9b9b9b, 0xffff00, 0x0000ff, 0x9b0000, 0x009bff, 0x009b00,
                             0x9b0000, 0x009bff, 0xff0000, 0xff00ff, 0x9b9b00, 0xff0000,
                             0x00ff00, 0x00ffff, 0x0000ff, 0x009b00, 0xffff00, 0x000000};
        QTest::newRow("seed 24, large")
            << 24u << 6 << 8
            << QList<TColor>{0xff0000, 0xffc8c8, 0x9b9b9b, 0xffaaff, 0x0000ff, 0x00009b, 0x009b00,
                             0xff0000, 0x000000, 0x009b9b, 0x00ffff, 0x82e6ff, 0x00ff00, 0x000000,
                             0xffaaff, 0x9bff9b, 0x82e6ff, 0x9b00ff, 0x9b9bff, 0x9b0000, 0xffffff,
                             0x9b00ff, 0x9b9bff, 0xff9b9b, 0xff9b9b, 0x9b009b, 0xffff00, 0x9b009b,
                             0x9b9b9b, 0x9b9b00, 0x0000ff, 0x009bff, 0xff00ff, 0x9bff9b, 0x646464,
                             0x009bff, 0x9b9b00, 0x00009b, 0xffc8c8, 0x646464, 0x009b00, 0x009b9b,
                             0x00ff00, 0xffff00, 0xffffff, 0x00ffff, 0x9b0000, 0xff00ff};
    }

    // The deals of two seeds, pinned: any change to the palette, the order of the steps,
    // the draws or the swaps shows here.
    void pinnedDeals() {
        QFETCH(std::uint32_t, seed);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(QList<TColor>, board);
        const Board play{rows, cols};
        const DealtColours colours = Deal(play, Seeded(seed));
        QList<TColor> dealt;
        for (const Cell cell : play) dealt << colours[cell];
        QCOMPARE(dealt, board);
    }

    void everyColourOnTwoTiles_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::newRow("small") << 4 << 6;
        QTest::newRow("large") << 6 << 8;
        QTest::newRow("two rows") << 2 << 8;
        QTest::newRow("one column") << 6 << 1;
    }

    // For boards of an even number of rows, whatever the draws: each colour in play lies
    // on exactly two of its tiles, and every one is a palette colour.
    void everyColourOnTwoTiles() {
        QFETCH(int, rows);
        QFETCH(int, cols);
        const std::set<TColor> palette = PaletteSet();
        std::set<QList<TColor>> deals;
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            const Board play{rows, cols};
            const DealtColours colours = Deal(play, Seeded(seed));
            std::map<TColor, int> tiles;
            QList<TColor> deal;
            for (const Cell cell : play) {
                ++tiles[colours[cell]];
                deal << colours[cell];
            }
            QCOMPARE(int(tiles.size()), rows * cols / 2);
            for (const auto& [colour, count] : tiles) {
                QVERIFY(palette.count(colour));
                QCOMPARE(count, 2);
            }
            deals.insert(deal);
        }
        // The draws decide the deal: the seeds give (nearly) as many boards.
        QVERIFY2(deals.size() > 150, qPrintable(QString::number(deals.size())));
    }

    // --- The names of the colours -------------------------------------------------------

    // What a screen reader calls the colours: 24 names, each told apart from the others,
    // short words in lower case; the plainest colours by the words anyone uses for them;
    // no name for what is no card.
    void colourNames() {
        const auto nameOf = [](TColor colour) { return CardName(*CardOfColour(colour)); };
        std::set<QString> names;
        for (const Cell cell : PaletteArea) {
            const QString name = CardName(PaletteCard(cell));
            QVERIFY2(!name.isEmpty() && name.size() <= 14 && name == name.toLower(),
                     qPrintable(Name(cell) + QStringLiteral(" ") + name));
            names.insert(name);
        }
        QCOMPARE(names.size(), std::size_t(24));
        QCOMPARE(nameOf(RGB(0, 0, 0)), QStringLiteral("чёрный"));
        QCOMPARE(nameOf(RGB(255, 255, 255)), QStringLiteral("белый"));
        QCOMPARE(nameOf(RGB(255, 0, 0)), QStringLiteral("красный"));
        QCOMPARE(nameOf(RGB(255, 255, 0)), QStringLiteral("жёлтый"));
        QCOMPARE(nameOf(RGB(0, 0, 255)), QStringLiteral("синий"));
        QCOMPARE(CardName(NoCard), QString());
        QCOMPARE(CardName(CardIndex(Cards.size())), QString());
    }

    // --- The time text ------------------------------------------------------------------

    void timeText_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // The minutes and seconds the game took, two digits each, in any locale.
        QTest::newRow("3 min 25.7 s") << "ru_RU" << Ms(0, 3, 25, 700) << "03:25";
        QTest::newRow("3 min 25.7 s, de_DE") << "de_DE" << Ms(0, 3, 25, 700) << "03:25";
        QTest::newRow("3 min 25.7 s, a 12-hour clock") << "en_US" << Ms(0, 3, 25, 700) << "03:25";
        QTest::newRow("minutes go on past 59") << "ru_RU" << Ms(1, 2, 3, 900) << "62:03";
        QTest::newRow("minutes go on past 59, de_DE") << "de_DE" << Ms(1, 2, 3, 900) << "62:03";
        QTest::newRow("minutes go on past 59, a 12-hour clock")
            << "en_US" << Ms(1, 2, 3, 900) << "62:03";
        QTest::newRow("the longest: a day less a millisecond")
            << "C" << Ms(23, 59, 59, 999) << "1439:59";
        QTest::newRow("999 ms are dropped") << "C" << Ms(0, 0, 59, 999) << "00:59";
        QTest::newRow("no time at all") << "C" << qint64(0) << "00:00";
        QTest::newRow("less than none shows none") << "C" << qint64(-5000) << "00:00";
        // The locale's sign between minutes and seconds, and its digits.
        QTest::newRow("a dot, da_DK") << "da_DK" << Ms(0, 3, 25) << "03.25";
        QTest::newRow("Arabic-Indic digits, ar_EG") << "ar_EG" << Ms(0, 3, 25) << "٠٣:٢٥";
        // Words or letters between them: a colon.
        QTest::newRow("ja_JP") << "ja_JP" << Ms(0, 3, 25) << "03:25";
        QTest::newRow("ko_KR") << "ko_KR" << Ms(0, 3, 25) << "03:25";
        QTest::newRow("fr_CA") << "fr_CA" << Ms(0, 3, 25) << "03:25";
    }

    void timeText() {
        QFETCH(QString, locale);
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(TimeText(ms, QLocale(locale)), text);
    }

    // The count of presses in the locale's digits, as the time beside it, never grouped.
    void countText_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("C") << "C" << qint64(34) << "34";
        QTest::newRow("ru_RU, no grouping") << "ru_RU" << qint64(12345) << "12345";
        QTest::newRow("en_US, no grouping") << "en_US" << qint64(1234567) << "1234567";
        QTest::newRow("Arabic-Indic digits, ar_EG") << "ar_EG" << qint64(34) << "٣٤";
        QTest::newRow("ar_EG, no grouping") << "ar_EG" << qint64(2048) << "٢٠٤٨";
        QTest::newRow("Persian digits, fa_IR") << "fa_IR" << qint64(24) << "۲۴";
        QTest::newRow("Devanagari digits, mr_IN") << "mr_IN" << qint64(48) << "४८";
    }

    void countText() {
        QFETCH(QString, locale);
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(CountText(count, QLocale(locale)), text);
    }

    // Where a 24-hour clock writes minutes and seconds with one sign between them, a game of
    // less than an hour shows exactly what the clock shows of them: the last five
    // characters of the time taken written as a time of day, as it always did. (Digits
    // beyond the first plane of Unicode take two characters each; there five characters
    // were never the minutes and seconds.)
    void timeTextAsA24HourClockShowsIt() {
        // The format up to its seconds: what follows them (a time zone) is not shown.
        const QRegularExpression upToMinutesSeconds(QStringLiteral("^.*mm[^\\w\\s']ss"),
                                                    QRegularExpression::UseUnicodePropertiesOption);
        QStringList checked;
        for (const QLocale& locale : QLocale::matchingLocales(
                 QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            const QString full = locale.timeFormat(QLocale::LongFormat);
            const QRegularExpressionMatch match = upToMinutesSeconds.match(full);
            if (full.contains(QLatin1String("ap"), Qt::CaseInsensitive) || !match.hasMatch() ||
                locale.zeroDigit().size() != 1)
                continue;
            const QString format = match.captured();
            checked << locale.name();
            for (const qint64 took : {Ms(0, 0, 0), Ms(0, 3, 25, 700), Ms(0, 59, 59, 999)}) {
                const QString clock =
                    locale.toString(QTime::fromMSecsSinceStartOfDay(int(took)), format).right(5);
                QCOMPARE(TimeText(took, locale), clock);
            }
        }
        for (const char* name : {"ru_RU", "de_DE", "da_DK", "fa_IR", "my_MM"})
            QVERIFY2(checked.contains(QLatin1String(name)), name);
    }

    // --- The demonstration's draw -------------------------------------------------------

    void demoPick_data() {
        QTest::addColumn<Board>("board");
        QTest::addColumn<QList<Cell>>("hidden");
        QTest::addColumn<Cell>("last");
        QTest::addColumn<QList<Cell>>("draws");
        QTest::addColumn<Cell>("picked");
        QTest::addColumn<Cell>("lastAfter");

        const Board small{4, 6};
        const QList<Cell> none;
        QTest::newRow("the first cell drawn is taken")
            << small << none << Cell{0, 0} << QList<Cell>{{3, 5}} << Cell{3, 5} << Cell{3, 5};
        QTest::newRow("a repeat of the last cell is drawn again")
            << small << none << Cell{2, 2} << QList<Cell>{{2, 2}, {4, 6}} << Cell{4, 6}
            << Cell{4, 6};
        QTest::newRow("same row, other column is no repeat")
            << small << none << Cell{2, 2} << QList<Cell>{{2, 3}} << Cell{2, 3} << Cell{2, 3};
        QTest::newRow("same column, other row is no repeat")
            << small << none << Cell{2, 2} << QList<Cell>{{3, 2}} << Cell{3, 2} << Cell{3, 2};
        QTest::newRow("a hidden cell is drawn again and becomes the last")
            << small << QList<Cell>{{1, 1}, {1, 2}} << Cell{0, 0}
            << QList<Cell>{{1, 1}, {1, 2}, {1, 1}, {4, 1}} << Cell{4, 1} << Cell{4, 1};
        QTest::newRow("a hidden cell in between lets the last cell be taken")
            << small << QList<Cell>{{1, 1}} << Cell{3, 3} << QList<Cell>{{3, 3}, {1, 1}, {3, 3}}
            << Cell{3, 3} << Cell{3, 3};
        QTest::newRow("a hidden last cell drawn again is a repeat, not a pick")
            << small << QList<Cell>{{1, 1}} << Cell{1, 1} << QList<Cell>{{1, 1}, {2, 1}}
            << Cell{2, 1} << Cell{2, 1};
        QTest::newRow("the large board draws from all of it")
            << Board{6, 8} << none << Cell{0, 0} << QList<Cell>{{6, 8}} << Cell{6, 8} << Cell{6, 8};
        // One visible tile, and it is the last cell drawn: only a hidden cell drawn in
        // between lets it be taken again.
        QList<Cell> allButOne = Walk(small);
        allButOne.removeAll(Cell{4, 6});
        QTest::newRow("one visible tile, the last cell drawn")
            << small << allButOne << Cell{4, 6} << QList<Cell>{{4, 6}, {4, 6}, {1, 6}, {4, 6}}
            << Cell{4, 6} << Cell{4, 6};
        // Two cells, one of them hidden, the visible one drawn last: the hidden one
        // replaces the last cell, and the visible one comes back.
        QTest::newRow("two cells, the visible one the last")
            << Board{1, 2} << QList<Cell>{{1, 2}} << Cell{1, 1}
            << QList<Cell>{{1, 1}, {1, 1}, {1, 2}, {1, 1}} << Cell{1, 1} << Cell{1, 1};
    }

    // Takes exactly the draws it needs, row before column, each from the board's size.
    void demoPick() {
        QFETCH(Board, board);
        QFETCH(QList<Cell>, hidden);
        QFETCH(Cell, last);
        QFETCH(QList<Cell>, draws);
        QFETCH(Cell, picked);
        QFETCH(Cell, lastAfter);
        ScriptedDraws script;
        script.AddCells(draws);
        std::int32_t lastRow = last.Row;
        std::int32_t lastCol = last.Col;
        const auto visible = [&](Cell cell) { return !hidden.contains(cell); };
        try {
            QCOMPARE(DemoPick(board, lastRow, lastCol, visible, script.Source()), picked);
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        QCOMPARE((Cell{lastRow, lastCol}), lastAfter);
        QVERIFY(script.script.empty());
        QCOMPARE(script.ranges.size(), std::size_t(2 * draws.size()));
        for (std::size_t n = 0; n < script.ranges.size(); ++n)
            QCOMPARE(script.ranges[n], n % 2 == 0 ? board.Rows : board.Cols);
    }
};

QTEST_GUILESS_MAIN(RulesTest)
#include "tst_rules.moc"
