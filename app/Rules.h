// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stand-in until the rules unit lands on main: the board in play and the cell rectangle.

#include "settings/Settings.h"

#include <QRect>
#include <QSize>
#include <cstdint>

struct Cell {
    int Row = 0;
    int Col = 0;
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

struct Board {
    int Rows = 0;
    int Cols = 0;
    constexpr bool Empty() const { return Rows <= 0 || Cols <= 0; }
    constexpr bool Contains(Cell cell) const {
        return cell.Row >= 1 && cell.Row <= Rows && cell.Col >= 1 && cell.Col <= Cols;
    }
};

Board BoardInPlay(const TSettings& record);
QRect CellRect(QSize client, std::int32_t gap, Board board, Cell cell);
