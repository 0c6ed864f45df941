// SPDX-License-Identifier: GPL-3.0-or-later
// New games and the layout of the board.

#include "app/Unit1.h"

#include "app/Accessibility.h"

namespace {

HiddenColours HiddenColoursOf(const TForm1& form) {
    HiddenColours colours;
    for (const auto [row, col] : WholeTable)
        colours[{row, col}] = form.Tiles[row][col]->HiddenColor;
    return colours;
}

void SetHiddenColours(TForm1& form, const HiddenColours& colours) {
    for (const auto [row, col] : WholeTable)
        form.Tiles[row][col]->HiddenColor = colours[{row, col}];
}

} // namespace

void TForm1::N2Click(TObject*) { NewGameOn(KindNamed("small")); }

void TForm1::N3Click(TObject*) { NewGameOn(KindNamed("large")); }

void TForm1::NewGameOn(const BoardKind& kind) {
    SetBoardKind(Settings, kind);
    ActNew->Execute();
}

void TForm1::N1Click(TObject*) {
    // A game chosen during the pause after a cleared board ends that pause: the deal it
    // was waiting for would come over the new game. When the pause deals, this is its deal.
    Timer4->SetEnabled(false);
    FirstRow = 0;
    FirstCol = 0;
    Tag = 0;
    ++DealCount;
    DemoPickedSinceDeal = false;
    for (const auto [row, col] : WholeTable) Tiles[row][col]->SetVisible(false);
    ActSetColors->Execute();
    ActResize->Execute();
    ActRandomize1->Execute();
    ActRandomize2->Execute();
    for (const auto [row, col] : WholeTable) ShowFaceDown(Tiles[row][col]);
    for (const auto [row, col] : BoardInPlay(Settings)) Tiles[row][col]->SetVisible(true);
    Speech->Say(Spoken::NewGame(Settings.Rows, Settings.Cols));
}

void TForm1::ActSetColorsExecute(TObject*) {
    HiddenColours colours = HiddenColoursOf(*this);
    DealPalette(colours);
    SetHiddenColours(*this, colours);
}

void TForm1::ActRandomize1Execute(TObject*) {
    HiddenColours colours = HiddenColoursOf(*this);
    ShufflePalette(colours, runtime::Random);
    SetHiddenColours(*this, colours);
}

void TForm1::ActRandomize2Execute(TObject*) {
    HiddenColours colours = HiddenColoursOf(*this);
    PairAndShuffle(colours, BoardInPlay(Settings), runtime::Random);
    SetHiddenColours(*this, colours);
}

void TForm1::ActResizeExecute(TObject*) {
    if (!Tiles[1][1]) return; // start-up resizes the window before the tiles exist
    const Board board = BoardInPlay(Settings);
    const QSize client(ClientWidth(), ClientHeight());
    for (const Cell cell : board) {
        tcl* tile = Tiles[cell.Row][cell.Col];
        const QRect rect = CellRect(client, Settings.Spacing, board, cell);
        tile->SetLeft(rect.left());
        tile->SetTop(rect.top());
        tile->SetWidth(rect.width());
        tile->SetHeight(rect.height());
    }
    FollowMark();
}
