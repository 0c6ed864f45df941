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

// What a tile's face shows: its frame, its colour and the symbol on it.
struct TileFace {
    TPanelFrame Frame;
    TColor Colour = 0;
    std::optional<Symbol> Mark; // shown on the face when MarkShown
    bool MarkShown = false;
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

    // What its face shows now.
    TileFace Face() const;
    // While the tile turns over, its face takes only that share of its width, centred (0 a
    // line, 1 the whole tile), and the board shows on either side of it; until the face
    // opens again it shows the face it had before it turned (shown) instead of its own.
    void SetTurning(double width, const std::optional<TileFace>& shown);
    // The turn is over: the tile is drawn whole, as always.
    void EndTurning();
    bool Turning() const { return turning_; }

protected:
    // A press of any button turns the tile; it is not passed on to the panel.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    // The panel, and over its face the symbol when one is shown.
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Symbol> faceSymbol_;
    bool symbolShown_ = false;
    bool turning_ = false;
    double turnWidth_ = 1;
    std::optional<TileFace> turnShown_;
};

// Creates the tile of one cell on parent: hidden, with the face-down frame of the looks and
// the colour given (the stored face-down colour), its row and column noted. The tile keeps
// reading the looks, which must outlive it.
tcl* CreateTile(QWidget* parent, const TileLooks* looks, TColor colour, int row, int col);

// The face-up frame of the tile's looks; the caller then shows its HiddenColor.
void ShowFaceUp(tcl* tile);
// The face-down frame and colour of the tile's looks; the face's symbol goes.
void ShowFaceDown(tcl* tile);
