// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings record at the edge of the game: the board a record plays and the kind it
// notes, read from and written into its bytes here alone. The rules and the game in play
// know a BoardKind and a Board, never the record.

#include "rules/Rules.h"
#include "settings/Settings.h"

// The board a record plays: rows 1..Rows and columns 1..Cols of the table. A game is
// always one of the BoardKinds; the bounds only keep a damaged size inside the table.
Board BoardInPlay(const TSettings& record);
// Makes a record play a board of that kind: SmallBoard, Cols and Rows, in this order.
void SetBoardKind(TSettings& record, const BoardKind& kind);
// The kind of the board a record plays, or none (only a damaged record has none).
const BoardKind* KindInPlay(const TSettings& record);
