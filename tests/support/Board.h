// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a player sees of the board: which tiles are in play, face down, face up or gone,
// and the client area the board is laid out on.

#include "support/Cells.h"
#include "support/GameFixture.h"

#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <functional>
#include <set>
#include <utility>
#include <vector>

// A panel's frame as "BorderStyle,BorderWidth,BevelWidth,BevelInner,BevelOuter", which is
// also how it reads in a failed comparison.
inline QString FrameText(const TPanelFrame& frame) {
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(frame.BorderStyle)
        .arg(frame.BorderWidth)
        .arg(frame.BevelWidth)
        .arg(frame.BevelInner)
        .arg(frame.BevelOuter);
}
inline char* toString(const TPanelFrame& frame) { return QTest::toString(FrameText(frame)); }

// The face-down look: the frame and the colour of the sample p1.
inline bool IsFaceDown(TForm1& form, const tcl* tile) {
    return tile->Frame() == form.Page->p1->Frame() && tile->Color() == form.Page->p1->Color();
}

// The face-up look: the frame of the sample p11 in the tile's own colour.
inline bool IsFaceUp(TForm1& form, const tcl* tile) {
    return tile->Frame() == form.Page->p11->Frame() && tile->Color() == tile->HiddenColor;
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

// Whether a cell of the table lies on the window's board in play.
inline bool InPlay(const TForm1& form, int row, int col) {
    return BoardInPlay(form.Settings).Contains({row, col});
}

// The tiles of the board in play, row by row.
inline std::vector<tcl*> TilesInPlay(const TForm1& form) {
    std::vector<tcl*> tiles;
    ForEachTile([&](int row, int col) {
        if (InPlay(form, row, col)) tiles.push_back(form.Tiles[row][col]);
    });
    return tiles;
}

// Every visible tile of the board in play paired with the other tile of its colour, in
// the order the second of each pair comes, row by row.
inline std::vector<std::pair<tcl*, tcl*>> VisiblePairs(TForm1& form) {
    std::vector<std::pair<tcl*, tcl*>> pairs;
    std::vector<tcl*> seen;
    for (tcl* tile : TilesInPlay(form)) {
        if (!tile->Visible()) continue;
        bool paired = false;
        for (auto it = seen.begin(); it != seen.end(); ++it)
            if ((*it)->HiddenColor == tile->HiddenColor) {
                pairs.emplace_back(*it, tile);
                seen.erase(it);
                paired = true;
                break;
            }
        if (!paired) seen.push_back(tile);
    }
    return pairs;
}

// Where the tile of a cell of the window's board in play belongs, on its client area as it
// is now, with that gap: what the rules' own CellRect makes of them. A window test checks
// that the window lays its tiles out there; where that is for a given size, the rules'
// tests say.
inline QRect ExpectedTileRect(const TForm1& form, int gap, int row, int col) {
    return CellRect(QSize(form.ClientWidth(), form.ClientHeight()), gap, BoardInPlay(form.Settings),
                    {row, col});
}

// Every tile of the window's board in play lies where ExpectedTileRect puts it.
inline void CheckTilesLaidOut(const TForm1& form, int gap) {
    for (const tcl* tile : TilesInPlay(form))
        QCOMPARE(tile->geometry(), ExpectedTileRect(form, gap, tile->i, tile->k));
}

// "r,c" of a tile, for messages.
inline QString CellName(int row, int col) { return QStringLiteral("%1,%2").arg(row).arg(col); }

// Makes the window's real client area (below the menu bar) exactly width x height, below
// the designed minimum too: the offscreen platform draws no frame, so the minimum outer
// size would be the minimum client size; it is lowered first. The menu bar may wrap as
// the window narrows, so the size is taken again until the client area has it.
inline void SetClientSize(TForm1& form, int width, int height) {
    form.SetMinSize(0, 0);
    for (int n = 0; n < 5 && (form.ClientWidth() != width || form.ClientHeight() != height); ++n) {
        form.resize(form.width() + width - form.ClientWidth(),
                    form.height() + height - form.ClientHeight());
        QCoreApplication::processEvents();
    }
    QCOMPARE(QSize(form.ClientWidth(), form.ClientHeight()), QSize(width, height));
}

// The generator for tests that need to know the deal: every draw is 0, so no swap moves
// a colour. The palette then lies as dealt and tile (r, c) pairs with (r + Rows / 2, c).
inline void DealInOrder() {
    runtime::Seams().Random = [](int) { return 0; };
}

// How most window tests begin: the start-up finished, then "Новая" dealt in order.
inline void NewGameInOrder(GameFixture& game) {
    DealInOrder();
    game.FinishStartup();
    game->N1->Click();
}
