// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a player sees of the board: which tiles are in play, face down, face up or gone,
// and the client area the board is laid out on.

#include "support/GameFixture.h"

#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <functional>
#include <set>

inline bool SameFrame(const TPanel* a, const TPanel* b) {
    return a->BorderStyle() == b->BorderStyle() && a->BorderWidth() == b->BorderWidth() &&
           a->BevelWidth() == b->BevelWidth() && a->BevelInner() == b->BevelInner() &&
           a->BevelOuter() == b->BevelOuter();
}

// The face-down look: the frame and the colour of the sample p1.
inline bool IsFaceDown(TForm1& form, const tcl* tile) {
    return SameFrame(tile, form.p1) && tile->Color() == form.p1->Color();
}

// The face-up look: the frame of the sample p11 in the tile's own colour.
inline bool IsFaceUp(TForm1& form, const tcl* tile) {
    return SameFrame(tile, form.p11) && tile->Color() == tile->HiddenColor;
}

inline void ForEachTile(const std::function<void(int row, int col)>& visit) {
    for (int row = 1; row <= MaxRows; ++row)
        for (int col = 1; col <= MaxCols; ++col) visit(row, col);
}

// How many of the 48 tiles are shown, in play or not.
inline int VisibleTiles(TForm1& form) {
    int visible = 0;
    ForEachTile([&](int row, int col) { visible += form.Tiles[row][col]->Visible(); });
    return visible;
}

inline bool InPlay(TForm1& form, int row, int col) {
    return row <= form.Settings.Rows && col <= form.Settings.Cols;
}

// "r,c" of a tile, for messages.
inline QString CellName(int row, int col) { return QStringLiteral("%1,%2").arg(row).arg(col); }

// Makes the window's real client area (below the menu bar) exactly width x height. The
// offscreen platform draws no frame, so the designed minimum outer size would be the
// minimum client size; it is lowered first.
inline void SetClientSize(TForm1& form, int width, int height) {
    form.SetMinSize(0, 0);
    const int extraWidth = form.width() - form.ClientWidth();
    const int extraHeight = form.height() - form.ClientHeight();
    form.resize(width + extraWidth, height + extraHeight);
    QCoreApplication::processEvents();
}

// The generator for tests that need to know the deal: every draw is 0, so no swap moves
// a colour. The palette then lies as dealt and tile (r, c) pairs with (r + Rows / 2, c).
inline void DealInOrder() {
    vcl::SetRandomSource([](int) { return 0; });
}
