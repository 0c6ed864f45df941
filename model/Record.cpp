// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Record.h"

#include <algorithm>

// Caps a record's size only from above, so 0 gives an empty board; KindInPlay matches the uncapped
// size, so 6 rows by 9 columns finds no kind.
Board BoardInPlay(const TSettings& record) {
    return {std::min<int>(record.Rows, MaxRows), std::min<int>(record.Cols, MaxCols)};
}

void SetBoardKind(TSettings& record, const BoardKind& kind) {
    record.SmallBoard = kind.SmallBoard;
    record.Cols = std::uint8_t(kind.Cols);
    record.Rows = std::uint8_t(kind.Rows);
}

const BoardKind* KindInPlay(const TSettings& record) {
    return KindOfSize(record.Rows, record.Cols);
}
