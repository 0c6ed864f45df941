// SPDX-License-Identifier: GPL-3.0-or-later
// The score while playing, for a player who asked for it ("Счёт во время игры"): the
// scoreboard shows the time a game has taken so far, once a second from its first press,
// and its presses so far; the cleared board's result then takes their place as always.
// Without the switch the scoreboard stays empty during play. The time is the clock's that
// times the game, and its text the result's, so that a record and a screen reader read the
// very numbers the bar showed.

#include "app/Options.h"
#include "app/Unit1.h"

#include <QCoreApplication>

namespace {

const QString ScoreKey = QStringLiteral("view/score"); // the switch, in the profile

} // namespace

std::unique_ptr<TOptionsRow> ScoreRow(TForm1& form) {
    return std::make_unique<TSwitchRow>(
        "Score", QT_TRANSLATE_NOOP("Score", "Счёт во время игры"),
        [&form] { return form.ScoreInPlayOn(); }, [&form](bool on) { form.KeepScoreInPlay(on); });
}

bool TForm1::ScoreInPlayOn() {
    if (!scoreKept_) scoreKept_ = GameProfile().Switch(ScoreKey, false);
    return *scoreKept_;
}

void TForm1::KeepScoreInPlay(bool on) {
    if (on == ScoreInPlayOn()) return;
    GameProfile().SetValue(ScoreKey, on);
    scoreKept_ = on;
    if (on) {
        ShowScoreSoFar(); // the game running shows its score at once
    } else {
        EndScoreSoFar();
    }
    ScheduleScore();
}

void TForm1::ShowScoreSoFar() {
    if (!Play.Running() || !ScoreInPlayOn()) return;
    mtime->SetCaption(TimeText(Play.ElapsedMs(), runtime::UserLocale()));
    mtimes->SetCaption(CountText(Play.ClickCount(), runtime::UserLocale()));
    scoreSoFar_ = true;
}

// Once a second from the game's first press, while it runs: no wake-up without a game.
void TForm1::ScheduleScore() {
    const bool due = Play.Running() && ScoreInPlayOn();
    if (!due && !ScoreTimer) return;
    if (!ScoreTimer) {
        ScoreTimer = new TTimer(this, 1000);
        ScoreTimer->OnTimer = [this] { ScoreTimerTimer(ScoreTimer); };
    }
    ScoreTimer->SetEnabled(due);
}

void TForm1::ScoreTimerTimer(TObject*) { ShowScoreSoFar(); }

void TForm1::EndScoreSoFar() {
    if (!scoreSoFar_) return;
    scoreSoFar_ = false;
    mtime->SetCaption(QString());
    mtimes->SetCaption(QString());
}
