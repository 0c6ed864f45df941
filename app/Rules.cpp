// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Rules.h"

#include <algorithm>

// Caps the board at 6 rows by 8 columns and places its cells, counted from 1.
Board BoardInPlay(const TSettings& record) {
    return {std::min<int>(record.Rows, 6), std::min<int>(record.Cols, 8)};
}

QRect CellRect(QSize client, std::int32_t gap, Board board, Cell cell) {
    if (board.Empty()) return {};
    const std::int64_t s = gap;
    // The pitch includes one gap: width 512, gap 5 and 8 columns give 63, so a cell is 58 wide.
    const std::int64_t w = (std::int64_t(client.width()) - s) / board.Cols;
    const std::int64_t h = (std::int64_t(client.height()) - s) / board.Rows;
    auto px = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, -1000000, 1000000)); };
    // A gap wider than the pitch gives size 0, not a negative one.
    return {px((cell.Col - 1) * w + s), px((cell.Row - 1) * h + s),
            px(std::max<std::int64_t>(0, w - s)), px(std::max<std::int64_t>(0, h - s))};
}
