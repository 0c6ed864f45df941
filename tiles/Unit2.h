// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tile: a plain panel that carries a secret colour, and its two looks. A tile takes its
// looks from two sample panels, read at the moment it turns, and tells a press to whoever
// set its OnPress; it knows nothing of the window it lies on.

#include "runtime/Colors.h"
#include "vcl/ExtCtrls.h"

#include <cstdint>
#include <functional>

class tcl : public TPanel {
public:
    explicit tcl(QWidget* parent) : TPanel(parent) {}

    std::int32_t i = 0; // row in Tiles, 1..6
    std::int32_t k = 0; // column in Tiles, 1..8
    bool open = false;  // kept for the record; the game neither sets nor reads it
    bool new_ = false;  // likewise
    TColor HiddenColor = 0;

    // The samples whose looks the tile takes: the frame and colour of the face-down one,
    // the frame of the face-up one.
    const TPanel* FaceDownSample = nullptr;
    const TPanel* FaceUpSample = nullptr;

    // What a press on the tile does; byMouse tells a press of a mouse button on it from one
    // of the keyboard or of a screen reader.
    std::function<void(tcl& tile, bool byMouse)> OnPress;

    // A press as a mouse button makes it, for the keyboard and for screen readers.
    void Press();

protected:
    // A press of any button turns the tile; it is not passed on to the panel.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
};

// Creates the tile of one cell on parent: hidden, with the frame of the face-down sample
// and the colour given (the stored face-down colour), its row and column noted.
tcl* CreateTile(QWidget* parent, const TPanel* faceDown, const TPanel* faceUp, TColor colour,
                int row, int col);

// The face-up frame of the tile's face-up sample; the caller then shows its HiddenColor.
void ShowFaceUp(tcl* tile);
// The face-down frame and colour of the tile's face-down sample.
void ShowFaceDown(tcl* tile);
