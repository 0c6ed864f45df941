// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tile: a plain panel that carries a secret colour, and its two looks. A tile takes its
// looks from a looks value its owner keeps, read at the moment it turns, and tells a press to
// whoever set its OnPress; it knows nothing of the window it lies on. Face up, it may carry the
// symbol of its colour (tiles/Symbols.h), which it shows while told to.

#include "runtime/Colors.h"
#include "tiles/Symbols.h"
#include "vcl/ExtCtrls.h"

#include <cstdint>
#include <functional>
#include <optional>

// The two looks of the tiles: the frame and the colour of a face-down tile, the frame of a
// face-up one (which shows its own colour). Whoever owns the tiles keeps one such value as the
// looks are to be from that moment on; a tile reads it each time it turns.
struct TileLooks {
    TPanelFrame Down;
    TColor DownColor = 0;
    TPanelFrame Up;

    friend bool operator==(const TileLooks&, const TileLooks&) = default;
};

class tcl : public TPanel {
public:
    explicit tcl(QWidget* parent) : TPanel(parent) {}

    std::int32_t i = 0; // row in Tiles, 1..6
    std::int32_t k = 0; // column in Tiles, 1..8
    bool open = false;  // kept for the record; the game neither sets nor reads it
    bool new_ = false;  // likewise
    TColor HiddenColor = 0;

    // The looks the tile takes when it turns.
    const TileLooks* Looks = nullptr;

    // What a press on the tile does; byMouse tells a press of a mouse button on it from one
    // of the keyboard or of a screen reader.
    std::function<void(tcl& tile, bool byMouse)> OnPress;

    // A press as a mouse button makes it, for the keyboard and for screen readers.
    void Press();

    // The symbol of the colour its face shows: given by whoever turns it face up, taken away
    // by ShowFaceDown. None for a colour that has none, and for a face-down tile.
    std::optional<Symbol> FaceSymbol() const { return faceSymbol_; }
    void SetFaceSymbol(std::optional<Symbol> symbol);
    // Whether the face shows that symbol; without one there is nothing to show.
    bool SymbolShown() const { return symbolShown_; }
    void SetSymbolShown(bool shown);
    // What the player sees on the tile: a symbol shown on its face.
    bool ShowsSymbol() const { return symbolShown_ && faceSymbol_.has_value(); }

protected:
    // A press of any button turns the tile; it is not passed on to the panel.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    // The panel, and over its face the symbol when one is shown.
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Symbol> faceSymbol_;
    bool symbolShown_ = false;
};

// Creates the tile of one cell on parent: hidden, with the face-down frame of the looks and
// the colour given (the stored face-down colour), its row and column noted. The tile keeps
// reading the looks, which must outlive it.
tcl* CreateTile(QWidget* parent, const TileLooks* looks, TColor colour, int row, int col);

// The face-up frame of the tile's looks; the caller then shows its HiddenColor.
void ShowFaceUp(tcl* tile);
// The face-down frame and colour of the tile's looks; the face's symbol goes.
void ShowFaceDown(tcl* tile);
