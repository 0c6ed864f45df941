// SPDX-License-Identifier: GPL-3.0-or-later
#include "tiles/Unit2.h"

#include "app/Unit1.h"

void tcl::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    Form1->HideMark(); // the mouse takes over from the keyboard
    Press();
}

void tcl::Press() {
    Form1->Timer5->SetEnabled(false); // the player's press ends a demonstration
    Form1->PlayTile(this);
}

tcl* CreateTile(TForm1* form, int row, int col) {
    auto* tile = new tcl(form->Client());
    tile->SetVisible(false);
    tile->SetFrame(form->p1->Frame());
    tile->SetColor(form->Settings.DownColor);
    tile->i = row;
    tile->k = col;
    return tile;
}

void ShowFaceUp(tcl* tile) { tile->SetFrame(Form1->p11->Frame()); }

void ShowFaceDown(tcl* tile) {
    tile->SetFrame(Form1->p1->Frame());
    tile->SetColor(Form1->p1->Color());
}
