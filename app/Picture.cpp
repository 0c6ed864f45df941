// SPDX-License-Identifier: GPL-3.0-or-later
// The picture panel and the About message.

#include "app/Unit1.h"

#include "app/Accessibility.h"

// The panel covers the board, the tiles and the settings page; the picture it shows is
// whichever of the two was visible last. A page under it is out of reach until the
// settings command brings it back or the Game menu sends it behind the board.
void TForm1::N10Click(TObject*) {
    Timer5->SetEnabled(false);
    PanelImage->BringToFront();
    PanelImage->SetVisible(true);
    PageOutOfReach();
    Speech->Say(Spoken::PictureShown());
}

// The other picture comes up before this one goes, so the panel never shows neither.
void TForm1::Image1Click(TObject*) {
    Image2->SetVisible(true);
    Image1->SetVisible(false);
}

void TForm1::Image2Click(TObject*) {
    Image1->SetVisible(true);
    Image2->SetVisible(false);
}

// One line; the addresses are set when the game is configured.
void TForm1::N11Click(TObject*) {
    Application->MessageBox(QStringLiteral("Программа написана командой «Пестрышки»") +
                            QStringLiteral("   ") + QStringLiteral(PESTRYSHKI_HOMEPAGE) +
                            QStringLiteral("    ") + QStringLiteral(PESTRYSHKI_EMAIL));
}
