// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the game as pure functions on plain data: the board in play, where each
// tile lies, how a new game deals its colours, the time a cleared board took and its text,
// and the demonstration's pick. No widget here: the game's state stays in the tiles and the
// window, and the handlers of TForm1 call these for what follows from it. The boards the
// game offers are in rules/BoardKinds.h, what a cleared board yields in rules/Result.h.

#include "rules/BoardKinds.h"
#include "runtime/Colors.h"
#include "settings/Settings.h"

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
//     for (const auto [row, col] : BoardInPlay(Settings)) ...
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

// The board a record plays: rows 1..Rows and columns 1..Cols of the table. A game is
// always one of the BoardKinds; the bounds only keep a damaged size inside the table.
Board BoardInPlay(const TSettings& record);
// The caption of a kind's item, in the player's language.
QString KindCaption(const BoardKind& kind);
// The kind's key as a string: "small", "large".
QString KindKey(const BoardKind& kind);
// A board of that kind.
constexpr Board BoardOf(const BoardKind& kind) { return {kind.Rows, kind.Cols}; }
// Makes a record play a board of that kind: SmallBoard, Cols and Rows, in this order.
void SetBoardKind(TSettings& record, const BoardKind& kind);
// The kind of the board a record plays, or none (only a damaged record has none).
const BoardKind* KindInPlay(const TSettings& record);

// Where the tile of a cell lies on a client area. The area less one gap is divided evenly
// among the columns and among the rows, truncated toward zero, giving cells W x H; the
// tile of row r, column c has its left edge at (c - 1) * W + gap, its top at
// (r - 1) * H + gap, and is W - gap wide and H - gap high. A gap from a hand-made settings
// file may be any 32-bit value, so the arithmetic is wide: no tile is of negative size and
// every value is kept within a million pixels. An empty board places nothing (a null rect).
QRect CellRect(QSize client, std::int32_t gap, Board board, Cell cell);

// A whole number from 0 to range - 1, for a positive range.
using RandomSource = std::function<int(int range)>;

// A colour for every cell of the table, as the tiles' HiddenColor holds it.
struct HiddenColours {
    std::array<TColor, MaxRows * MaxCols> Cells{};

    TColor& operator[](Cell cell) { return Cells[Index(cell)]; }
    const TColor& operator[](Cell cell) const { return Cells[Index(cell)]; }
    friend bool operator==(const HiddenColours&, const HiddenColours&) = default;

private:
    static std::size_t Index(Cell cell) {
        return std::size_t((cell.Row - 1) * MaxCols + (cell.Col - 1));
    }
};

// The colour of a cell of the palette area in the palette as dealt.
TColor PaletteColour(Cell cell);
// Where a colour lies in the palette as dealt, counted row by row from 0 (the cell of row r,
// column c is (r - 1) * 8 + c - 1); nothing for a colour that is not the palette's.
std::optional<std::size_t> PaletteIndex(TColor colour);
// What a player calls a colour of the palette, as a screen reader says it; empty for any
// other colour.
QString PaletteColourName(TColor colour);

// A new deal, in three steps that run in this order, 400 draws in all (the row of a cell is
// always drawn before its column; a range that is not positive draws nothing and gives 0):
// The 24 palette colours, row by row onto the palette area.
void DealPalette(HiddenColours& colours);
// 100 swaps of the colour of row 1, column 1 with that of a cell drawn from the palette
// area, whatever the board's size.
void ShufflePalette(HiddenColours& colours, const RandomSource& random);
// The pairs: the upper half of the board, Round(Rows / 2) rows (halves to even), copied
// onto the rows below it; then 100 swaps of the colour of row 1, column 1 with that of a
// cell drawn from the board.
void PairAndShuffle(HiddenColours& colours, Board board, const RandomSource& random);

// The time a game took from start to now, both times of day as fractions of a day as the
// clock gives them (0 <= t < 1, to the millisecond), in milliseconds: now - start rounded to
// the millisecond and taken modulo one day, so that a game over midnight takes what it took.
std::int64_t ElapsedMs(double start, double now);

// The time item's text for a game that took ms milliseconds: minutes and whole seconds of
// two digits each, "03:25"; the minutes go on past 59 ("62:03"). The digits, and the sign
// between them, are the locale's long time format's, so that a 24-hour locale shows what its
// clock would show of minutes and seconds; where that format has no single sign there, a
// colon. A negative time shows as none.
QString TimeText(std::int64_t ms, const QLocale& locale);

// The demonstration's draw: cells of the board, row drawn before column, until one that
// is not the last cell drawn has a visible tile. Every cell drawn that is not a repeat of
// the last one becomes the last one (lastRow, lastCol), visible or not. The board must
// have a visible cell, and if it has only one cell, that must not be the last one drawn.
Cell DemoPick(Board board, std::int32_t& lastRow, std::int32_t& lastCol,
              const std::function<bool(Cell)>& visible, const RandomSource& random);
