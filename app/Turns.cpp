// SPDX-License-Identifier: GPL-3.0-or-later
// Presses on tiles, the check of a turn, matched pairs vanishing, and the scoreboard.

#include "app/Unit1.h"

#include "app/Accessibility.h"

#include <cmath>

namespace {

// The tiles of the board in play that still show.
int ShownInPlay(const TForm1& form) {
    int shown = 0;
    for (const auto [row, col] : BoardInPlay(form.Settings))
        shown += form.Tiles[row][col] && form.Tiles[row][col]->Visible();
    return shown;
}

} // namespace

void TForm1::TilePressed(tcl& tile, bool byMouse) {
    if (byMouse) HideMark();   // the mouse takes over from the keyboard
    Timer5->SetEnabled(false); // the player's press ends a demonstration
    PlayTile(&tile);
}

void TForm1::PlayTile(tcl* tile) {
    if (Tag == 0) {
        StartTime = runtime::Time();
        mtime->SetCaption(QString());
        mtimes->SetCaption(QString());
        ShowRecordItem(false);
        Tag = 1;
        ClickCount = 0;
    }
    ++ClickCount; // ignored presses count too
    if (Timer1->Enabled() || Timer3->Enabled()) return;
    SecondRow = std::uint8_t(tile->i);
    SecondCol = std::uint8_t(tile->k);
    if (SecondRow == FirstRow && SecondCol == FirstCol) {
        // Nothing changes; a player who cannot see it is told what the open tile shows.
        if (ShowsItsColour(tile)) Speech->Say(Spoken::Colour(tile->HiddenColor));
        return;
    }
    ShowFaceUp(tile);
    tile->SetColor(tile->HiddenColor);
    GiveSymbol(tile);
    TurnDeal = DealCount;
    Timer1->SetEnabled(true);
}

void TForm1::Timer1Timer(TObject*) {
    if (TurnDeal != DealCount) {
        // The board was dealt anew since the press: the tile it turned is face down again
        // and nothing is left to compare.
        Timer1->SetEnabled(false);
        return;
    }
    if (FirstRow != 0 && SecondRow != 0 &&
        TileAt(FirstRow, FirstCol)->HiddenColor == TileAt(SecondRow, SecondCol)->HiddenColor) {
        Timer3->SetEnabled(true);
    } else {
        try {
            if (FirstRow != 0) ShowFaceDown(TileAt(FirstRow, FirstCol));
        } catch (...) {
        }
        FirstRow = SecondRow;
        FirstCol = SecondCol;
    }
    // The colour of the tile turned last, which a match shares and a turn-back leaves open:
    // said here, not at the press, so that a turn is one line, whatever the check finds.
    Speech->Say(Spoken::Colour(TileAt(SecondRow, SecondCol)->HiddenColor));
    Timer1->SetEnabled(false);
}

void TForm1::Timer3Timer(TObject*) {
    if (TurnDeal != DealCount) {
        // The matched pair belonged to a board that has been dealt anew.
        Timer3->SetEnabled(false);
        Timer1->SetEnabled(false);
        return;
    }
    tcl* a = TileAt(FirstRow, FirstCol);
    tcl* b = TileAt(SecondRow, SecondCol);
    // Halves to even, as the default floating-point mode rounds (none occurs here).
    const auto round = [](double value) { return int(std::nearbyint(value)); };
    auto shrink = [&round](tcl* tile) {
        tile->SetLeft(tile->Left() + round(tile->Width() * 0.2));
        tile->SetTop(tile->Top() + round(tile->Height() * 0.2));
        tile->SetWidth(round(tile->Width() * 0.6));
        tile->SetHeight(round(tile->Height() * 0.6));
    };
    do {
        shrink(a);
        shrink(b);
    } while (a->Width() > 12 && a->Height() > 12);
    a->SetVisible(false);
    b->SetVisible(false);
    Timer3->SetEnabled(false);
    if (AllCleared()) {
        Timer4->SetEnabled(true);
        Tag = 0;
        // The one place a board is cleared: what it yielded is made here, once.
        LastResult = Result{KindInPlay(Settings), ElapsedMs(StartTime, runtime::Time()), ClickCount,
                            runtime::Now(), DemoPickedSinceDeal};
        mtime->SetCaption(TimeText(LastResult->Ms, runtime::UserLocale()));
        mtimes->SetCaption(QString::number(LastResult->Presses));
        NoteRecords(*LastResult);
        Speech->Say(Spoken::Cleared(mtime->Caption(), mtimes->Caption()));
    } else {
        Speech->Say(Spoken::PairFound(ShownInPlay(*this) / 2));
    }
    Timer1->SetEnabled(false);
}

// Apply has just turned every tile in play face down. The open tile is open no more: the
// next press on it turns it, and its partner, pressed first, does not match a colour the
// player no longer sees. A check still to come would compare the tile pressed last, face
// down now as well, and make it the open tile: it is dropped, and the next press starts a
// turn afresh. A matched pair, both of its tiles seen, still vanishes: its step names it.
void TForm1::EndTurnFaceDown() {
    if (Timer3->Enabled()) return;
    Timer1->SetEnabled(false);
    FirstRow = 0;
    FirstCol = 0;
}

void TForm1::Timer4Timer(TObject*) {
    ActNew->Execute();
    Timer4->SetEnabled(false);
}

// Only the open tile and, until its check or vanishing step, the tile turned last can show
// their colours, and only while they show their HiddenColor. So a face-down colour that
// happens to be a colour of the palette tells nothing of the tile under it, nor does a
// tile turned on a board dealt anew since.
bool TForm1::ShowsItsColour(const tcl* tile) const {
    if (!tile->Visible() || tile->Color() != tile->HiddenColor) return false;
    const auto named = [tile](std::uint8_t row, std::uint8_t col) {
        return tile->i == row && tile->k == col;
    };
    if (FirstRow != 0 && named(FirstRow, FirstCol)) return true;
    return (Timer1->Enabled() || Timer3->Enabled()) && TurnDeal == DealCount &&
           named(SecondRow, SecondCol);
}

bool TForm1::AllCleared() { return ShownInPlay(*this) == 0; }

void TForm1::mtimeClick(TObject*) { mtime->SetCaption(QString(9, QLatin1Char(' '))); }

void TForm1::mtimesClick(TObject*) { mtimes->SetCaption(QString()); }

void TForm1::Panel1Click(TObject*) { Timer5->SetEnabled(false); }
