// SPDX-License-Identifier: GPL-3.0-or-later
#include "tiles/Unit2.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

// Passes presses on a tile to its handler and draws the tile, either whole as a panel with its
// symbol on top, or narrowed while it turns. The setters store state and request a repaint, and
// paintEvent reads that state back. SetTurning can be called again for each step of a turn;
// EndTurning has to follow, or the tile stays in the narrowed drawing.
void tcl::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    if (OnPress) OnPress(*this, true);
}

void tcl::Press() {
    if (OnPress) OnPress(*this, false);
}

void tcl::SetFaceSymbol(std::optional<Symbol> symbol) {
    if (symbol == faceSymbol_) return;
    faceSymbol_ = symbol;
    // While symbols are switched off the new one is only stored; SetSymbolShown repaints when they
    // are switched on.
    if (symbolShown_) update();
}

void tcl::SetSymbolShown(bool shown) {
    if (shown == symbolShown_) return;
    symbolShown_ = shown;
    if (faceSymbol_) update();
}

TileFace tcl::Face() const { return {Frame(), Color(), faceSymbol_, symbolShown_}; }

void tcl::SetTurning(double width, const std::optional<TileFace>& shown) {
    // Whole, the tile covers its cell and nothing below it need be drawn; narrowed, the
    // board below shows on either side of the face.
    if (!turning_) setAttribute(Qt::WA_OpaquePaintEvent, false);
    turning_ = true;
    turnWidth_ = std::clamp(width, 0.0, 1.0);
    turnShown_ = shown;
    update();
}

void tcl::EndTurning() {
    if (!turning_) return;
    turning_ = false;
    turnShown_.reset();
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    update();
}

void tcl::paintEvent(QPaintEvent* event) {
    if (!Turning()) {
        TPanel::paintEvent(event);
        if (!ShowsSymbol()) return;
        QPainter painter(this);
        PaintSymbol(painter, *faceSymbol_, InnerRect(), ToQColor(Color(), palette()));
        return;
    }
    // Without a saved face the tile's current frame, colour and symbol are drawn, so the change of
    // face appears once SetTurning passes none.
    const TileFace face = turnShown_ ? *turnShown_ : Face();
    // At least one pixel stays visible: a tile 60 wide draws 15 at a quarter turn width and 1 at
    // zero.
    const int w = std::max(1, int(std::lround(width() * turnWidth_)));
    QPainter painter(this);
    const QRect inner =
        PaintFace(painter, QRect((width() - w) / 2, 0, w, height()), face.Frame, face.Colour);
    if (face.MarkShown && face.Mark && inner.width() > 0 && inner.height() > 0)
        PaintSymbol(painter, *face.Mark, inner, ToQColor(face.Colour, palette()));
}

tcl* CreateTile(QWidget* parent, const TileLooks* looks, TColor colour, int row, int col) {
    auto* tile = new tcl(parent);
    tile->SetVisible(false);
    tile->SetFrame(looks->Down);
    tile->SetColor(colour);
    tile->i = row;
    tile->k = col;
    tile->Looks = looks;
    return tile;
}

void ShowFaceUp(tcl* tile) { tile->SetFrame(tile->Looks->Up); }

void ShowFaceDown(tcl* tile) {
    tile->SetFrame(tile->Looks->Down);
    tile->SetColor(tile->Looks->DownColor);
    tile->SetFaceSymbol(std::nullopt);
}
