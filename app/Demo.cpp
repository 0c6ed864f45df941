// SPDX-License-Identifier: GPL-3.0-or-later
// The demonstration: every 500 ms a random visible tile is played as if pressed.

#include "app/Unit1.h"

void TForm1::N15Click(TObject*) {
    Timer5->SetEnabled(!Timer5->Enabled());
    PanelImage->SetVisible(false);
}

void TForm1::Timer5Timer(TObject*) {
    if (AllCleared()) return;
    const auto visible = [this](Cell cell) { return TileAt(cell.Row, cell.Col)->Visible(); };
    const Cell cell =
        DemoPick(BoardInPlay(Settings), LastDemoRow, LastDemoCol, visible, runtime::Random);
    DemoPickedSinceDeal = true;
    PlayTile(TileAt(cell.Row, cell.Col));
}
