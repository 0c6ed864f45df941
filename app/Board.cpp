// SPDX-License-Identifier: GPL-3.0-or-later
// New games and the layout of the board. The deal is the game's (model/Game.h); the tiles
// show the cards it dealt.

#include "app/Unit1.h"

#include "app/Accessibility.h"
#include "app/Motion.h"

void TForm1::N2Click(TObject*) { NewGameOn(KindNamed("small")); }

void TForm1::N3Click(TObject*) { NewGameOn(KindNamed("large")); }

void TForm1::NewGameOn(const BoardKind& kind) {
    SetBoardKind(Settings, kind);
    ActNew->Execute();
}

void TForm1::N1Click(TObject*) {
    // A game chosen during the pause after a cleared board ends that pause: the deal it
    // was waiting for would come over the new game. When the pause deals, this is its deal.
    if (playersKept_) Play.SetPlayers(playersKept_->Mode == PlayMode::One ? 1 : 2);
    Play.NewDeal(BoardInPlay(Settings));
    EndScoreSoFar();
    PlayersOfDeal(); // the turn is player 1's
    ScheduleSteps();
    for (const auto [row, col] : WholeTable) Tiles[row][col]->SetVisible(false);
    ActSetColors->Execute();
    ActResize->Execute();
    ActRandomize1->Execute();
    ActRandomize2->Execute();
    for (const auto [row, col] : WholeTable) ShowFaceDown(Tiles[row][col]);
    for (const auto [row, col] : Play.InPlay()) Tiles[row][col]->SetVisible(true);
    DemoPick.reset(); // a step still due finds the board dealt anew and says nothing
    // The deal at start-up is told, with the keys, once the window is in front.
    if (isVisible()) Speech->Say(Spoken::NewGame(Play.InPlay().Rows, Play.InPlay().Cols));
    // Each deal gives a screen reader the mark's tile again, even after the mouse took it.
    if (!MarkTold) {
        MarkTold = true;
        TellTheMarkWhenBack(*this);
    }
}

void TForm1::ActSetColorsExecute(TObject*) {
    Play.DealPalette();
    ShowCards();
}

void TForm1::ActRandomize1Execute(TObject*) {
    Play.ShufflePalette(runtime::Random);
    ShowCards();
}

void TForm1::ActRandomize2Execute(TObject*) {
    Play.PairAndShuffle(runtime::Random);
    ShowCards();
}

// Each tile's secret colour is its card's.
void TForm1::ShowCards() {
    for (const Cell cell : WholeTable) {
        const CardIndex card = Play.CardAt(cell);
        Tiles[cell.Row][cell.Col]->HiddenColor = IsCard(card) ? Cards[std::size_t(card)].Colour : 0;
    }
}

void TForm1::ActResizeExecute(TObject*) {
    if (!Tiles[1][1]) return;     // start-up resizes the window before the tiles exist
    if (Motion) Motion->Finish(); // the tiles are laid out as the game is now
    const Board board = Play.InPlay();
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
