// SPDX-License-Identifier: GPL-3.0-or-later
// Two taking turns, or one against the computer: the choice in the profile and its row of
// the options window, the players' items of the menu bar, and the computer's turn, which it
// plays at the demonstration's pace through the same steps as a press.

#include "app/Players.h"

#include "app/Accessibility.h"
#include "app/Options.h"
#include "app/Unit1.h"
#include "runtime/TimeFormat.h"
#include "settings/Profile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <array>

namespace {

// Where the profile keeps the choice, and the words it keeps.
const QString ModeKey = QStringLiteral("players/mode");
const QString StrengthKey = QStringLiteral("players/strength");
const std::array<QString, 3> ModeWords = {QStringLiteral("one"), QStringLiteral("two"),
                                          QStringLiteral("computer")};
const std::array<QString, 3> StrengthWords = {QStringLiteral("weak"), QStringLiteral("medium"),
                                              QStringLiteral("strong")};

// The index of a word kept under key, or fallback for none or a word of no choice.
int WordIndex(const Profile& profile, const QString& key, const std::array<QString, 3>& words,
              int fallback) {
    const std::optional<QVariant> value = profile.Value(key);
    if (!value) return fallback;
    for (std::size_t n = 0; n < words.size(); ++n)
        if (value->toString() == words[n]) return int(n);
    return fallback;
}

// The row "Игроки": one choice of three, and beside the last the computer's strength.
class TPlayersRow : public TOptionsRow {
public:
    explicit TPlayersRow(TForm1& form) : form_(form) {}

    QWidget* Build(QWidget* parent) override {
        const PlayersChoice kept = form_.PlayersKept();
        auto* group = new QGroupBox(QCoreApplication::translate("Players", "Игроки"), parent);
        auto* grid = new QGridLayout(group);
        const std::array<const char*, 3> captions = {
            QT_TRANSLATE_NOOP("Players", "Один игрок"),
            QT_TRANSLATE_NOOP("Players", "Двое по очереди"),
            QT_TRANSLATE_NOOP("Players", "Против компьютера")};
        auto* modes = new QButtonGroup(group);
        for (std::size_t n = 0; n < captions.size(); ++n) {
            modes_[n] =
                new QRadioButton(QCoreApplication::translate("Players", captions[n]), group);
            modes->addButton(modes_[n]);
            grid->addWidget(modes_[n], int(n), 0);
        }
        modes_[std::size_t(kept.Mode)]->setChecked(true);
        // The window opens on the choice made: the arrow keys go from there.
        modes_[std::size_t(kept.Mode)]->setFocus();
        strength_ = new QComboBox(group);
        strength_->addItems({QCoreApplication::translate("Players", "Слабый"),
                             QCoreApplication::translate("Players", "Средний"),
                             QCoreApplication::translate("Players", "Сильный")});
        strength_->setCurrentIndex(int(kept.Level));
        strength_->setAccessibleName(QCoreApplication::translate("Players", "Сила компьютера"));
        grid->addWidget(strength_, 2, 1);
        // The strength is the computer's: it can be chosen only with the computer.
        const auto follow = [this] { strength_->setEnabled(Shown().Mode == PlayMode::Computer); };
        follow();
        QObject::connect(modes, &QButtonGroup::buttonToggled, strength_, follow);
        return group;
    }

    bool Keep() override {
        const PlayersChoice chosen = Shown();
        if (chosen == form_.PlayersKept()) return false;
        form_.KeepPlayersChoice(chosen);
        return true;
    }

private:
    PlayersChoice Shown() const {
        PlayersChoice choice;
        for (std::size_t n = 0; n < modes_.size(); ++n)
            if (modes_[n]->isChecked()) choice.Mode = PlayMode(n);
        choice.Level = Strength(strength_->currentIndex());
        return choice;
    }

    TForm1& form_;
    std::array<QRadioButton*, 3> modes_{};
    QComboBox* strength_ = nullptr;
};

} // namespace

PlayersChoice KeptPlayers(const Profile& profile) {
    return {PlayMode(WordIndex(profile, ModeKey, ModeWords, 0)),
            Strength(WordIndex(profile, StrengthKey, StrengthWords, 1))};
}

void KeepPlayers(Profile& profile, const PlayersChoice& choice) {
    profile.SetValues({{ModeKey, ModeWords[std::size_t(choice.Mode)]},
                       {StrengthKey, StrengthWords[std::size_t(choice.Level)]}});
}

std::unique_ptr<TOptionsRow> PlayersRow(TForm1& form) {
    return std::make_unique<TPlayersRow>(form);
}

PlayersChoice TForm1::PlayersKept() {
    if (!playersKept_) playersKept_ = KeptPlayers(GameProfile());
    return *playersKept_;
}

void TForm1::KeepPlayersChoice(const PlayersChoice& choice) {
    KeepPlayers(GameProfile(), choice);
    playersKept_ = choice;
}

void TForm1::OptionsItemClick(TObject*) { RunOptionsWindow(*this); }

// The choice is read when play begins (the first press or pick), or when the Game menu
// opens, never at start-up: the start deals for one player and reads nothing beyond DbData.
// A deal that nothing has touched yet takes it at once.
void TForm1::TakeUpPlayers() {
    if (playersKept_) return;
    const PlayersChoice kept = PlayersKept();
    if (kept.Mode == PlayMode::One) return;
    Play.SetPlayers(2);
    if (Play.Players() != 2) return; // the deal under way is one player's: the next is theirs
    BeginPlayers(kept);
}

// The players of the deal just made: those of the choice kept, once it has been read.
void TForm1::PlayersOfDeal() {
    BeginPlayers(playersKept_ && Play.Players() == 2 ? *playersKept_ : PlayersChoice{});
}

void TForm1::BeginPlayers(const PlayersChoice& choice) {
    PlayersInPlay = choice;
    Computer.reset();
    if (choice.Mode == PlayMode::Computer) Computer.emplace(choice.Level);
    ShowPlayers();
    FitWidthToPlayers();
    ScheduleSteps();
}

// While two play, the bar holds the five menus, both players, the scoreboard and the
// outcome: more than the window's least width shows, and what does not fit would go behind
// the bar's "»". The window is then made at least as wide as that bar at its widest, so it
// does not grow again at the win; the width it had comes back when one plays again, unless
// the player has sized it since.
void TForm1::FitWidthToPlayers() {
    if (PlayersOnTheBar() == 0) {
        if (!widenedForPlayers_) return;
        SetMinSize(LeastWidth, LeastHeight);
        if (widenedForPlayers_->To && Width() == *widenedForPlayers_->To)
            SetWidth(widenedForPlayers_->Before);
        widenedForPlayers_.reset();
        return;
    }
    const QLocale locale = runtime::UserLocale();
    const QString mostPairs = QString::number(Play.InPlay().CellCount() / 2);
    QStringList bar;
    for (const TMenuItem* head : {Little1, N6, N10, N13, N11}) bar << head->Caption();
    // Each player with the turn and every pair, the longest time and count a bar shows.
    const QString turn = QStringLiteral("▶ ");
    bar << turn + QCoreApplication::translate("Players", "Игрок %1: %2").arg(1).arg(mostPairs);
    bar << turn +
               (PlayersInPlay.Mode == PlayMode::Computer
                    ? QCoreApplication::translate("Players", "Компьютер: %1").arg(mostPairs)
                    : QCoreApplication::translate("Players", "Игрок %1: %2").arg(2).arg(mostPairs));
    bar << TimeText((59 * 60 + 59) * 1000, locale) << CountText(999, locale);
    int widest = 0;
    for (const QString& outcome :
         {QCoreApplication::translate("Players", "Ничья"),
          QCoreApplication::translate("Players", "Победил игрок %1").arg(2),
          QCoreApplication::translate("Players", "Победил компьютер")})
        widest = std::max(widest, MainMenu1->WidthOf(QStringList(bar) << outcome));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The bar spans the inside of the window; the frame comes on top.
    int outer = widest + Width() - width();
    if (screen) outer = std::min(outer, screen->availableVirtualSize().width());
    if (!widenedForPlayers_) widenedForPlayers_ = Widened{Width(), std::nullopt};
    const bool grow = Width() < outer && WindowState() != TWindowState::wsMaximized;
    SetMinSize(std::max(LeastWidth, outer), LeastHeight);
    if (!grow) return;
    widenedForPlayers_->To = outer;
    SetWidth(outer);
}

int TForm1::WidthToKeep() const {
    const bool ours =
        widenedForPlayers_ && widenedForPlayers_->To && Width() == *widenedForPlayers_->To;
    return ours ? widenedForPlayers_->Before : Width();
}

int TForm1::PlayersOnTheBar() const { return PlayersInPlay.Mode == PlayMode::One ? 0 : 2; }

bool TForm1::ComputersTurn() const { return Computer && Play.Player() == 1; }

// The items of two players: "▶ Игрок 1: 3", "Игрок 2: 5", and after a cleared board the
// outcome; none of them on the bar for one player.
void TForm1::ShowPlayers() {
    const bool two = PlayersOnTheBar() == 2;
    for (int player = 0; player < 2; ++player) {
        TMenuItem* item = PlayerItems[std::size_t(player)];
        const bool computer = player == 1 && PlayersInPlay.Mode == PlayMode::Computer;
        const int pairs = Play.PairsOf(player);
        const bool turn = player == Play.Player();
        const QString caption =
            computer
                ? QCoreApplication::translate("Players", "Компьютер: %1").arg(pairs)
                : QCoreApplication::translate("Players", "Игрок %1: %2").arg(player + 1).arg(pairs);
        item->SetCaption(turn ? QStringLiteral("▶ ") + caption : caption);
        item->SetSpokenName(Spoken::PlayerItem(player, computer, pairs, turn));
        item->SetOnBar(two, mtime);
    }
    if (!two) ShowOutcome(false);
}

// The players' items and the outcome, as they stand, in the language now in place.
void TForm1::PlayersTexts() {
    ShowPlayers();
    if (moutcome->Visible()) moutcome->SetCaption(OutcomeText());
    FitWidthToPlayers(); // the bar's words are as wide as their language makes them
}

QString TForm1::OutcomeText() const {
    const std::optional<int> winner = Play.Winner();
    if (!winner) return QCoreApplication::translate("Players", "Ничья");
    if (PlayersInPlay.Mode == PlayMode::Computer && *winner == 1)
        return QCoreApplication::translate("Players", "Победил компьютер");
    return QCoreApplication::translate("Players", "Победил игрок %1").arg(*winner + 1);
}

// Right after the scoreboard, before the record's item (which a game of two never shows).
void TForm1::ShowOutcome(bool shown) {
    if (shown) moutcome->SetCaption(OutcomeText());
    moutcome->SetOnBar(shown, mrecord);
}

// One pick of the computer, every 500 ms of its turn, when no step of the turn is due. The
// player watches it play: while the settings page, the picture or a window over the game
// hides the board, it waits.
void TForm1::ComputerTimerTimer(TObject*) {
    if (!ComputersTurn() || Play.Stage() != Phase::Open || Play.AllCleared()) return;
    if (!BoardInSight() || QApplication::activeModalWidget()) return;
    const Cell cell = Computer->Pick(Play, runtime::Random);
    PlayTile(TileAt(cell.Row, cell.Col));
}
