// SPDX-License-Identifier: GPL-3.0-or-later
// The demonstration: every 500 ms a random tile still shown is played as if pressed.

#include "app/Unit1.h"

void TForm1::N15Click(TObject*) {
    Timer5->SetEnabled(!Timer5->Enabled());
    PanelImage->SetVisible(false);
}

void TForm1::Timer5Timer(TObject*) {
    if (ComputersTurn()) return; // the computer plays its turn itself
    if (const std::optional<Cell> cell = Play.DemoDraw(runtime::Random)) {
        DemoPick = *cell;
        PlayTile(TileAt(cell->Row, cell->Col));
    }
}

// Once the demonstration has been stopped, the lines its last pick would still bring (the
// colour at the check, the pair at the vanishing) are not spoken: after "Демонстрация
// остановлена" they would sound like the player's own.
bool TForm1::DemoLineHeld(Cell last) const { return DemoPick == last && !Timer5->Enabled(); }
