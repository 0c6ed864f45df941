// SPDX-License-Identifier: GPL-3.0-or-later
// The demonstration: every 500 ms a random visible tile is played as if pressed.

#include "app/Unit1.h"

void TForm1::N15Click(TObject*) {
    Timer5->SetEnabled(!Timer5->Enabled());
    PanelImage->SetVisible(false);
}

void TForm1::Timer5Timer(TObject*) {
    if (AllCleared()) return;
    int row = 0;
    int col = 0;
    for (;;) {
        row = vcl::Random(Settings.Rows) + 1;
        col = vcl::Random(Settings.Cols) + 1;
        if (row == LastDemoRow && col == LastDemoCol) continue;
        LastDemoRow = row;
        LastDemoCol = col;
        if (TileAt(row, col)->Visible()) break;
    }
    PlayTile(TileAt(row, col));
}
