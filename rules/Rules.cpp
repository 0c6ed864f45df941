// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/Rules.h"

#include "rules/Result.h"

#include "runtime/TimeFormat.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The 24 colours of the game, by rows of the palette area.
constexpr TColor Palette[PaletteArea.Rows][PaletteArea.Cols] = {
    {RGB(0, 0, 0), RGB(0, 0, 155), RGB(0, 0, 255), RGB(0, 155, 0), RGB(0, 155, 155),
     RGB(255, 255, 0), RGB(0, 255, 0), RGB(255, 230, 130)},
    {RGB(0, 255, 255), RGB(155, 0, 0), RGB(155, 0, 155), RGB(255, 255, 255), RGB(155, 155, 0),
     RGB(155, 155, 155), RGB(155, 155, 255), RGB(100, 100, 100)},
    {RGB(155, 255, 155), RGB(200, 200, 255), RGB(255, 0, 0), RGB(255, 0, 155), RGB(255, 0, 255),
     RGB(255, 155, 0), RGB(255, 155, 155), RGB(255, 170, 255)},
};

// What a player calls each colour of the palette, cell for cell.
const char* const PaletteNames[PaletteArea.Rows][PaletteArea.Cols] = {
    {QT_TRANSLATE_NOOP("Palette", "чёрный"), QT_TRANSLATE_NOOP("Palette", "тёмно-синий"),
     QT_TRANSLATE_NOOP("Palette", "синий"), QT_TRANSLATE_NOOP("Palette", "зелёный"),
     QT_TRANSLATE_NOOP("Palette", "бирюзовый"), QT_TRANSLATE_NOOP("Palette", "жёлтый"),
     QT_TRANSLATE_NOOP("Palette", "ярко-зелёный"), QT_TRANSLATE_NOOP("Palette", "светло-жёлтый")},
    {QT_TRANSLATE_NOOP("Palette", "голубой"), QT_TRANSLATE_NOOP("Palette", "бордовый"),
     QT_TRANSLATE_NOOP("Palette", "фиолетовый"), QT_TRANSLATE_NOOP("Palette", "белый"),
     QT_TRANSLATE_NOOP("Palette", "оливковый"), QT_TRANSLATE_NOOP("Palette", "серый"),
     QT_TRANSLATE_NOOP("Palette", "светло-синий"), QT_TRANSLATE_NOOP("Palette", "тёмно-серый")},
    {QT_TRANSLATE_NOOP("Palette", "светло-зелёный"), QT_TRANSLATE_NOOP("Palette", "лавандовый"),
     QT_TRANSLATE_NOOP("Palette", "красный"), QT_TRANSLATE_NOOP("Palette", "малиновый"),
     QT_TRANSLATE_NOOP("Palette", "пурпурный"), QT_TRANSLATE_NOOP("Palette", "оранжевый"),
     QT_TRANSLATE_NOOP("Palette", "розовый"), QT_TRANSLATE_NOOP("Palette", "сиреневый")},
};

// A number in the locale's digits, without grouping, with two digits at least.
QString TwoDigits(std::int64_t value, QLocale locale) {
    // The locale is a copy, so the option does not reach the caller's.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString digits = locale.toString(qlonglong(value));
    return value < 10 ? locale.zeroDigit() + digits : digits;
}

// An empty range yields 0 without calling the generator, so the caller's 1 + 0 stays on row or
// column 1 and no draw is used up.
int Draw(const RandomSource& random, int range) { return range > 0 ? random(range) : 0; }

// 100 swaps of row 1, column 1 with a cell drawn from rows x cols, the row drawn first.
void ShuffleFromCorner(HiddenColours& colours, int rows, int cols, const RandomSource& random) {
    for (int n = 0; n < 100; ++n) {
        const int row = 1 + Draw(random, rows);
        const int col = 1 + Draw(random, cols);
        std::swap(colours[{1, 1}], colours[{row, col}]);
    }
}

} // namespace

// Only the upper end is cut: 200 rows become 6, while 0 stays 0 and gives an empty board.
Board BoardInPlay(const TSettings& record) {
    return {std::min<int>(record.Rows, MaxRows), std::min<int>(record.Cols, MaxCols)};
}

// Translated at each call, under the same "BoardKind" context that marks the captions in
// BoardKinds; a different context would not find them.
QString KindCaption(const BoardKind& kind) {
    return QCoreApplication::translate("BoardKind", kind.Caption);
}

QString KindKey(const BoardKind& kind) {
    return QString::fromLatin1(kind.Key.data(), qsizetype(kind.Key.size()));
}

void SetBoardKind(TSettings& record, const BoardKind& kind) {
    record.SmallBoard = kind.SmallBoard;
    record.Cols = std::uint8_t(kind.Cols);
    record.Rows = std::uint8_t(kind.Rows);
}

// Compares the sizes as recorded, before BoardInPlay cuts them: 6 rows by 9 columns match no kind
// and give null.
const BoardKind* KindInPlay(const TSettings& record) {
    return KindOfSize(record.Rows, record.Cols);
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

// The cell must lie in rows 1..3 and columns 1..8; nothing checks it here.
TColor PaletteColour(Cell cell) { return Palette[cell.Row - 1][cell.Col - 1]; }

// The index counts cells row by row from 0, the order PaletteColourName undoes: RGB(155, 0, 0) is
// 9, and 9 / 8 and 9 % 8 lead to row 1, column 1 of the zero-based names.
std::optional<std::size_t> PaletteIndex(TColor colour) {
    std::size_t index = 0;
    for (const Cell cell : PaletteArea) {
        if (PaletteColour(cell) == colour) return index;
        ++index;
    }
    return std::nullopt;
}

QString PaletteColourName(TColor colour) {
    const auto index = PaletteIndex(colour);
    return index ? QCoreApplication::translate("Palette",
                                               PaletteNames[*index / MaxCols][*index % MaxCols])
                 : QString();
}

void DealPalette(HiddenColours& colours) {
    for (const Cell cell : PaletteArea) colours[cell] = PaletteColour(cell);
}

void ShufflePalette(HiddenColours& colours, const RandomSource& random) {
    ShuffleFromCorner(colours, PaletteArea.Rows, PaletteArea.Cols, random);
}

// Expects the palette to be dealt already. For 4 rows half is 2, so rows 1 and 2 are copied onto 3
// and 4; for 6 it is 3. With at most 6 rows, row + half never passes row 6.
void PairAndShuffle(HiddenColours& colours, Board board, const RandomSource& random) {
    // Half the rows, halves to even (the rounding of the default floating-point mode).
    const int half = int(std::nearbyint(board.Rows / 2.0));
    for (const auto [row, col] : Board{half, board.Cols})
        colours[{row + half, col}] = colours[{row, col}];
    // Comes after the copy: swaps only move colours about, so the pairs survive, whereas copying
    // later would overwrite shuffled tiles.
    ShuffleFromCorner(colours, board.Rows, board.Cols, random);
}

// Rounding absorbs the error of day fractions held as doubles, which truncation could turn into a
// lost millisecond.
std::int64_t ElapsedMs(double start, double now) {
    const auto n = std::int64_t(std::nearbyint((now - start) * double(DayMs)));
    // The remainder keeps the sign of n, so a game across midnight needs the added day: from
    // 86399000 to 1000 n is -86398000, and the result 2000.
    return (n % DayMs + DayMs) % DayMs;
}

// Minutes are not folded into hours: 3725000 ms gives 62 and 05.
QString TimeText(std::int64_t ms, const QLocale& locale) {
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000; // whole: the rest is dropped
    QString separator = runtime::MinutesSecondsSeparator(locale);
    if (separator.isEmpty()) separator = QStringLiteral(":");
    return TwoDigits(seconds / 60, locale) + separator + TwoDigits(seconds % 60, locale);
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
