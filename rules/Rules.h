// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the game as pure functions on plain data: where each tile lies, how a new
// game deals its cards, the time a cleared board took and its text, and the demonstration's
// pick. No widget and no settings record here: the game in play (model/) calls these. The
// boards the game offers are in rules/BoardKinds.h, the cards in rules/Cards.h, what a
// cleared board yields in rules/Result.h.

#include "rules/BoardKinds.h"
#include "rules/Cards.h"

#include <QLocale>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

// A cell of the table, numbered from 1 as a tile's i and k are.
struct Cell {
    int Row = 0;
    int Col = 0;
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// The block of rows 1..Rows and columns 1..Cols of the table, walked row by row:
//     for (const auto [row, col] : board) ...
struct Board {
    int Rows = 0;
    int Cols = 0;

    constexpr bool Empty() const { return Rows <= 0 || Cols <= 0; }
    constexpr int CellCount() const { return Empty() ? 0 : Rows * Cols; }
    constexpr bool Contains(Cell cell) const {
        return cell.Row >= 1 && cell.Row <= Rows && cell.Col >= 1 && cell.Col <= Cols;
    }

    class Iterator {
    public:
        using value_type = Cell;
        using difference_type = std::ptrdiff_t;
        constexpr Iterator() = default;
        constexpr Iterator(Cell cell, int cols) : cell_(cell), cols_(cols) {}
        constexpr Cell operator*() const { return cell_; }
        constexpr Iterator& operator++() {
            if (++cell_.Col > cols_) {
                cell_.Col = 1;
                ++cell_.Row;
            }
            return *this;
        }
        constexpr Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend constexpr bool operator==(const Iterator& a, const Iterator& b) {
            return a.cell_ == b.cell_;
        }

    private:
        Cell cell_;
        int cols_ = 0;
    };
    constexpr Iterator begin() const { return Empty() ? end() : Iterator({1, 1}, Cols); }
    constexpr Iterator end() const { return Iterator({Empty() ? 1 : Rows + 1, 1}, Cols); }
};

// All 48 cells, and the 24 of the top three rows that the palette is dealt onto.
constexpr Board WholeTable{MaxRows, MaxCols};
constexpr Board PaletteArea{PaletteRows, MaxCols};

// The caption of a kind's item, in the player's language.
QString KindCaption(const BoardKind& kind);
// The kind's key as a string: "small", "large".
QString KindKey(const BoardKind& kind);
// A board of that kind.
constexpr Board BoardOf(const BoardKind& kind) { return {kind.Rows, kind.Cols}; }
// The kind of a board, or none for a board no kind has.
inline const BoardKind* KindOf(Board board) { return KindOfSize(board.Rows, board.Cols); }

// Where the tile of a cell lies on a client area. The area less one gap is divided evenly
// among the columns and among the rows, truncated toward zero, giving cells W x H; the
// tile of row r, column c has its left edge at (c - 1) * W + gap, its top at
// (r - 1) * H + gap, and is W - gap wide and H - gap high. A gap from a hand-made settings
// file may be any 32-bit value, so the arithmetic is wide: no tile is of negative size and
// every value is kept within a million pixels. An empty board places nothing (a null rect).
QRect CellRect(QSize client, std::int32_t gap, Board board, Cell cell);

// A whole number from 0 to range - 1, for a positive range.
using RandomSource = std::function<int(int range)>;

// The card of every cell of the table; a cell no deal has reached holds none.
struct DealtCards {
    DealtCards() { Cells.fill(NoCard); }
    std::array<CardIndex, MaxRows * MaxCols> Cells;

    CardIndex& operator[](Cell cell) { return Cells[Index(cell)]; }
    const CardIndex& operator[](Cell cell) const { return Cells[Index(cell)]; }
    friend bool operator==(const DealtCards&, const DealtCards&) = default;

private:
    static std::size_t Index(Cell cell) {
        return std::size_t((cell.Row - 1) * MaxCols + (cell.Col - 1));
    }
};

// The card a cell of the palette area holds in the palette as dealt: the cards in their
// order, row by row.
constexpr CardIndex PaletteCard(Cell cell) {
    return CardIndex((cell.Row - 1) * MaxCols + (cell.Col - 1));
}
static_assert(std::size_t(PaletteArea.CellCount()) == Cards.size(),
              "the palette area holds every card once");

// A new deal, in three steps that run in this order, 400 draws in all (the row of a cell is
// always drawn before its column; a range that is not positive draws nothing and gives 0):
// The 24 cards, row by row onto the palette area.
void DealPalette(DealtCards& cards);
// 100 swaps of the card of row 1, column 1 with that of a cell drawn from the palette
// area, whatever the board's size.
void ShufflePalette(DealtCards& cards, const RandomSource& random);
// The pairs: the upper half of the board, Round(Rows / 2) rows (halves to even), copied
// onto the rows below it; then 100 swaps of the card of row 1, column 1 with that of a
// cell drawn from the board.
void PairAndShuffle(DealtCards& cards, Board board, const RandomSource& random);

// The timed steps of a turn: the check of a tile comes 110 ms after the press that turned
// it, a matched pair vanishes 55 ms after its check.
constexpr int CheckMs = 110;
constexpr int VanishMs = 55;

// The time item's text for a game that took ms milliseconds: minutes and whole seconds of
// two digits each, "03:25"; the minutes go on past 59 ("62:03"). The digits, and the sign
// between them, are the locale's long time format's, so that a 24-hour locale shows what its
// clock would show of minutes and seconds; where that format has no single sign there, a
// colon. A negative time shows as none.
QString TimeText(std::int64_t ms, const QLocale& locale);
// The count item's text, and any count of presses the player reads: a decimal number in the
// locale's digits, without leading zeros or grouping ("34", in ar_EG "٣٤").
QString CountText(std::int64_t count, const QLocale& locale);

// The demonstration's draw: cells of the board, row drawn before column, until one that
// is not the last cell drawn has a visible tile. Every cell drawn that is not a repeat of
// the last one becomes the last one (lastRow, lastCol), visible or not. The board must
// have a visible cell, and if it has only one cell, that must not be the last one drawn.
Cell DemoPick(Board board, std::int32_t& lastRow, std::int32_t& lastCol,
              const std::function<bool(Cell)>& visible, const RandomSource& random);
