// SPDX-License-Identifier: GPL-3.0-or-later
#include "tiles/Unit2.h"

#include <QPainter>

void tcl::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    if (OnPress) OnPress(*this, true);
}

void tcl::Press() {
    if (OnPress) OnPress(*this, false);
}

void tcl::SetFaceSymbol(std::optional<Symbol> symbol) {
    if (symbol == faceSymbol_) return;
    faceSymbol_ = symbol;
    if (symbolShown_) update();
}

void tcl::SetSymbolShown(bool shown) {
    if (shown == symbolShown_) return;
    symbolShown_ = shown;
    if (faceSymbol_) update();
}

void tcl::paintEvent(QPaintEvent* event) {
    TPanel::paintEvent(event);
    if (!ShowsSymbol()) return;
    QPainter painter(this);
    PaintSymbol(painter, *faceSymbol_, InnerRect(), ToQColor(Color(), palette()));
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
