// SPDX-License-Identifier: GPL-3.0-or-later
// Presses on tiles, the check of a turn, matched pairs vanishing, and the scoreboard. The
// rules of a turn are the game's (model/Game.h): each handler hands it the step and shows
// what changed.

#include "app/Unit1.h"

#include "app/Accessibility.h"
#include "app/Motion.h"

#include <algorithm>

void TForm1::TilePressed(tcl& tile, bool byMouse) {
    if (ComputersTurn()) return; // the player waits: the press is not even counted
    // A found pair's tile still shrinking is gone for the game, as it is once hidden.
    if (!Play.Shown({tile.i, tile.k})) return;
    if (byMouse) HideMark();   // the mouse takes over from the keyboard
    Timer5->SetEnabled(false); // the player's press ends a demonstration
    PlayTile(&tile);
}

void TForm1::PlayTile(tcl* tile) {
    TakeUpPlayers();
    const Pressed pressed = Play.Press({tile->i, tile->k});
    if (pressed.Started) {
        mtime->SetCaption(QString());
        mtimes->SetCaption(QString());
        ShowRecordItem(false);
        ShowOutcome(false);
        ShowPlayers(); // the counts begin again
    }
    switch (pressed.What) {
    case Pressed::NoTile:
    case Pressed::Ignored: break;
    case Pressed::OpenTile:
        // Nothing changes; a player who cannot see it is told what the open tile shows.
        if (Play.FaceUp({tile->i, tile->k})) Speech->Say(Spoken::Colour(CardOf(tile)));
        break;
    case Pressed::Turned: {
        const TileFace before = tile->Face();
        ShowFaceUp(tile);
        tile->SetColor(tile->HiddenColor);
        GiveSymbol(tile);
        MakeSound(Sound::TurnUp);
        if (TMotion* motion = Moving()) motion->Turn(tile, before);
        if (Computer) Computer->Saw({tile->i, tile->k}, CardOf(tile), runtime::Random);
        break;
    }
    }
    ScheduleSteps();
    if (pressed.What != Pressed::NoTile) ShowScoreSoFar();
}

void TForm1::Timer1Timer(TObject*) {
    const Checked checked = Play.Check();
    const bool held = !checked.Dropped && DemoLineHeld(checked.Last);
    if (checked.Dropped || !checked.Match) DemoPick.reset(); // its steps are over
    if (!checked.Dropped) {
        if (checked.Match) MakeSound(Sound::Pair);
        if (checked.TurnedBack) {
            // Heard only for a tile that was there to turn: the one open before a pair went
            // is gone with it.
            if (Play.Shown(*checked.TurnedBack)) MakeSound(Sound::TurnBack);
            try {
                tcl* tile = TileAt(checked.TurnedBack->Row, checked.TurnedBack->Col);
                const TileFace before = tile->Face();
                ShowFaceDown(tile);
                if (TMotion* motion = Moving()) motion->Turn(tile, before);
            } catch (...) {
            }
        }
        // The colour of the tile turned last, which a match shares and a turn-back leaves
        // open: said here, not at the press, so that a turn is one line, whatever the check
        // finds.
        if (!held) Speech->Say(Spoken::Colour(CardOf(TileAt(checked.Last.Row, checked.Last.Col))));
        if (checked.Passed) {
            if (!held) Speech->Say(Spoken::TurnOf(Play.Player(), ComputersTurn()));
            ShowPlayers();
        }
    }
    ScheduleSteps();
}

void TForm1::Timer3Timer(TObject*) {
    const Vanished vanished = Play.Vanish();
    const bool held = !vanished.Dropped && DemoLineHeld(vanished.Second);
    DemoPick.reset();
    // What it shows is there to see all the same.
    const auto say = [this, held](const QString& line) {
        if (!held) Speech->Say(line);
    };
    if (!vanished.Dropped) {
        tcl* a = TileAt(vanished.First.Row, vanished.First.Col);
        tcl* b = TileAt(vanished.Second.Row, vanished.Second.Col);
        if (TMotion* motion = Moving()) {
            motion->Vanish(a, b, vanished.Cleared.has_value()); // a pass a frame
        } else {
            // Every pass within this step: the window is painted after it, the pair gone.
            do {
                ShrinkOnce(a);
                ShrinkOnce(b);
            } while (!ShrunkAway(a));
            a->SetVisible(false);
            b->SetVisible(false);
        }
    }
    ScheduleSteps();
    if (vanished.Cleared) {
        const Result& result = *vanished.Cleared;
        scoreSoFar_ = false; // the result takes the place of the score so far
        mtime->SetCaption(TimeText(result.Ms, runtime::UserLocale()));
        mtimes->SetCaption(CountText(result.Presses, runtime::UserLocale()));
        const RecordsAfter records = NoteRecords(result);
        MakeSound(records.AnySet() ? Sound::RecordWin : Sound::Win);
        if (PlayersOnTheBar() == 2) {
            ShowPlayers();
            ShowOutcome(true);
            const int first = Play.PairsOf(0), second = Play.PairsOf(1);
            say(Spoken::ClearedByTwo(
                mtime->Caption(), mtimes->Caption(),
                Spoken::Outcome(OutcomeText(), std::max(first, second), std::min(first, second))));
        } else {
            say(Spoken::Cleared(mtime->Caption(), mtimes->Caption(), records.Time != Outcome::Kept,
                                records.Presses != Outcome::Kept));
        }
    } else if (!vanished.Dropped) {
        if (PlayersOnTheBar() == 2) {
            ShowPlayers();
            const bool computer = Computer && vanished.Player == 1;
            say(Spoken::PairFoundBy(vanished.Player, computer, Play.PairsOf(vanished.Player),
                                    vanished.PairsLeft));
        } else {
            say(Spoken::PairFound(vanished.PairsLeft));
        }
    }
}

// The timers are the game's clockwork: each is on exactly while its step is due.
void TForm1::ScheduleSteps() {
    const Phase phase = Play.Stage();
    Timer1->SetEnabled(phase == Phase::Check);
    Timer3->SetEnabled(phase == Phase::Vanish);
    Timer4->SetEnabled(phase == Phase::Cleared);
    ComputerTimer->SetEnabled(ComputersTurn() && phase != Phase::Cleared);
    ScheduleScore();
}

// Apply has just turned every tile in play face down. The open tile is open no more: the
// next press on it turns it, and its partner, pressed first, does not match a colour the
// player no longer sees. A check still to come would compare the tile pressed last, face
// down now as well, and make it the open tile: it is dropped, and the next press starts a
// turn afresh. A matched pair, both of its tiles seen, still vanishes.
void TForm1::EndTurnFaceDown() {
    Play.AllFaceDown();
    ScheduleSteps();
}

void TForm1::Timer4Timer(TObject*) {
    ActNew->Execute();
    Timer4->SetEnabled(false);
}

CardIndex TForm1::CardOf(const tcl* tile) const { return Play.CardAt({tile->i, tile->k}); }

bool TForm1::AllCleared() { return Play.AllCleared(); }

void TForm1::mtimeClick(TObject*) { mtime->SetCaption(QString(9, QLatin1Char(' '))); }

void TForm1::mtimesClick(TObject*) { mtimes->SetCaption(QString()); }

void TForm1::Panel1Click(TObject*) { Timer5->SetEnabled(false); }
