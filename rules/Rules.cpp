// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/Rules.h"

#include "rules/Result.h"

#include "runtime/TimeFormat.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A number in the locale's digits, without grouping, with two digits at least.
QString TwoDigits(std::int64_t value, const QLocale& locale) {
    const QString digits = CountText(value, locale);
    return value < 10 ? locale.zeroDigit() + digits : digits;
}

// An empty range yields 0 without calling the generator, so the caller's 1 + 0 stays on row or
// column 1 and no draw is used up.
int Draw(const RandomSource& random, int range) { return range > 0 ? random(range) : 0; }

// 100 swaps of row 1, column 1 with a cell drawn from rows x cols, the row drawn first.
void ShuffleFromCorner(DealtCards& cards, int rows, int cols, const RandomSource& random) {
    for (int n = 0; n < 100; ++n) {
        const int row = 1 + Draw(random, rows);
        const int col = 1 + Draw(random, cols);
        std::swap(cards[{1, 1}], cards[{row, col}]);
    }
}

} // namespace

// Translated at each call, under the same "BoardKind" context that marks the captions in
// BoardKinds; a different context would not find them.
QString KindCaption(const BoardKind& kind) {
    return QCoreApplication::translate("BoardKind", kind.Caption);
}

QString KindKey(const BoardKind& kind) {
    return QString::fromLatin1(kind.Key.data(), qsizetype(kind.Key.size()));
}

// The gap is taken off the area once and then off each cell, so it also borders the board. With a
// client of 808 x 608, a gap of 8 and 6 rows of 8, cells are 100 x 100 and tiles 92 x 92; the last
// column starts at 708 and ends 8 pixels short of the edge.
QRect CellRect(QSize client, std::int32_t gap, Board board, Cell cell) {
    // Must precede the divisions by Cols and Rows.
    if (board.Empty()) return {};
    // Widened to 64 bits because the gap can be any 32-bit value, and subtracting or multiplying
    // it in int could overflow.
    const std::int64_t s = gap;
    const std::int64_t cellWidth = (std::int64_t(client.width()) - s) / board.Cols;
    const std::int64_t cellHeight = (std::int64_t(client.height()) - s) / board.Rows;
    auto pixels = [](std::int64_t v) {
        return int(std::clamp<std::int64_t>(v, -1000000, 1000000));
    };
    // A gap wider than a cell leaves a tile of no size, never a negative one.
    return QRect(pixels((cell.Col - 1) * cellWidth + s), pixels((cell.Row - 1) * cellHeight + s),
                 pixels(std::max<std::int64_t>(0, cellWidth - s)),
                 pixels(std::max<std::int64_t>(0, cellHeight - s)));
}

void DealPalette(DealtCards& cards) {
    for (const Cell cell : PaletteArea) cards[cell] = PaletteCard(cell);
}

void ShufflePalette(DealtCards& cards, const RandomSource& random) {
    ShuffleFromCorner(cards, PaletteArea.Rows, PaletteArea.Cols, random);
}

void PairAndShuffle(DealtCards& cards, Board board, const RandomSource& random) {
    // Half the rows, halves to even (the rounding of the default floating-point mode).
    const int half = int(std::nearbyint(board.Rows / 2.0));
    for (const auto [row, col] : Board{half, board.Cols})
        cards[{row + half, col}] = cards[{row, col}];
    ShuffleFromCorner(cards, board.Rows, board.Cols, random);
}

// Minutes are not folded into hours: 3725000 ms gives 62 and 05.
QString TimeText(std::int64_t ms, const QLocale& locale) {
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000; // whole: the rest is dropped
    QString separator = runtime::MinutesSecondsSeparator(locale);
    if (separator.isEmpty()) separator = QStringLiteral(":");
    return TwoDigits(seconds / 60, locale) + separator + TwoDigits(seconds % 60, locale);
}

QString CountText(std::int64_t count, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(qlonglong(count));
}

// Loops until a draw succeeds, so the board needs a visible cell other than the last one drawn, or
// one that can be drawn again after a hidden cell.
Cell DemoPick(Board board, std::int32_t& lastRow, std::int32_t& lastCol,
              const std::function<bool(Cell)>& visible, const RandomSource& random) {
    for (;;) {
        const int row = Draw(random, board.Rows) + 1;
        const int col = Draw(random, board.Cols) + 1;
        if (row == lastRow && col == lastCol) continue;
        // Stored before the visibility test, so a hidden cell counts as the last draw too and
        // frees the earlier one to be drawn again.
        lastRow = row;
        lastCol = col;
        if (visible({row, col})) return {row, col};
    }
}
