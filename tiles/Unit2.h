// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tile: a plain panel that carries a secret colour, and its two looks.

#include "vcl/ExtCtrls.h"

#include <cstdint>

class TForm1;

class tcl : public TPanel {
public:
    explicit tcl(QWidget* parent) : TPanel(parent) {}

    std::int32_t i = 0; // row in Tiles, 1..6
    std::int32_t k = 0; // column in Tiles, 1..8
    bool open = false;  // kept for the record; the game neither sets nor reads it
    bool new_ = false;  // likewise
    TColor HiddenColor = 0;

    // What a press of a mouse button on the tile does, for the keyboard and for screen
    // readers too: the demonstration stops and the tile is played.
    void Press();

protected:
    // A press of any button turns the tile; it is not passed on to the panel.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
};

// Creates the tile of one cell: hidden, with the frame of the face-down sample and the
// stored face-down colour, on the main window's client area.
tcl* CreateTile(TForm1* form, int row, int col);

// The face-up frame of the sample p11; the caller then shows the tile's HiddenColor.
void ShowFaceUp(tcl* tile);
// The face-down frame and colour of the sample p1.
void ShowFaceDown(tcl* tile);
