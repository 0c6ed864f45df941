// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is told of the board. Every tile of the board in play is a button
// named after its row, its column and what it shows ("Ряд 2, столбец 3: закрыта"), with one
// action, "Открыть", that presses it as a mouse button does; the marked tile is the focused
// one. A tile that cannot be seen, the board being covered, is not reported as showing.

#include <QString>

class TForm1;
class tcl;

// Makes the tiles known to Qt's accessibility; once for the process, before any tile is asked.
void InstallTileAccessibility();

// The name of a tile, empty for a tile outside the board in play.
QString TileName(const TForm1& form, const tcl* tile);

// Tells a screen reader that the keyboard's focus is on this tile now.
void TellFocus(tcl* tile);
