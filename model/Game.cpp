// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Game.h"

#include "runtime/RandomClock.h"

#include <algorithm>

bool Game::Found(Cell cell) const { return board_.Contains(cell) && found_.test(Bit(cell)); }

bool Game::FaceUp(Cell cell) const {
    return board_.Contains(cell) && !found_.test(Bit(cell)) && faceUp_.test(Bit(cell));
}

int Game::ShownCount() const { return board_.CellCount() - int(found_.count()); }

void Game::NewDeal(Board board) {
    firstRow_ = 0;
    firstCol_ = 0;
    running_ = false;
    if (phase_ == Phase::Cleared) phase_ = Phase::Open;
    ++dealCount_;
    demoPicked_ = false;
    players_ = nextPlayers_;
    player_ = 0;
    touched_ = false;
    leftOpen_ = false;
    found_.reset();
    faceUp_.reset();
    board_ = {std::clamp(board.Rows, 0, MaxRows), std::clamp(board.Cols, 0, MaxCols)};
}

void Game::DealPalette() { ::DealPalette(cards_); }

void Game::ShufflePalette(const RandomSource& random) { ::ShufflePalette(cards_, random); }

void Game::PairAndShuffle(const RandomSource& random) { ::PairAndShuffle(cards_, board_, random); }

std::int64_t Game::MsSoFar() const {
    return running_ ? std::max<std::int64_t>(0, runtime::Ticks() - startTicks_) : 0;
}

Pressed Game::Press(Cell cell) {
    if (!Shown(cell)) return {};
    Pressed pressed{Pressed::Ignored, false};
    if (!running_) {
        startTime_ = runtime::Time();
        startTicks_ = runtime::Ticks();
        running_ = true;
        clickCount_ = 0;
        pairs_ = {};
        pressed.Started = true;
    }
    touched_ = true;
    ++clickCount_; // ignored presses count too
    if (phase_ == Phase::Check || phase_ == Phase::Vanish) return pressed;
    secondRow_ = std::uint8_t(cell.Row);
    secondCol_ = std::uint8_t(cell.Col);
    if (Second() == First()) {
        leftOpen_ = false; // the tile the other player left is this turn's first now
        pressed.What = Pressed::OpenTile;
        return pressed;
    }
    faceUp_.set(Bit(cell));
    turnDeal_ = dealCount_;
    phase_ = Phase::Check;
    pressed.What = Pressed::Turned;
    return pressed;
}

Checked Game::Check() {
    Checked checked;
    if (phase_ != Phase::Check || turnDeal_ != dealCount_) {
        // The board was dealt anew since the press: the tile it turned is face down again and
        // nothing is left to compare.
        if (phase_ == Phase::Check) phase_ = Phase::Open;
        checked.Dropped = true;
        return checked;
    }
    checked.Last = Second();
    const bool compared = TurnsOpenTile().has_value();
    leftOpen_ = false;
    if (compared && cards_[First()] == cards_[Second()]) {
        checked.Match = true;
        phase_ = Phase::Vanish;
        return checked;
    }
    if (firstRow_ != 0) {
        if (board_.Contains(First())) faceUp_.reset(Bit(First()));
        checked.TurnedBack = First();
    }
    // A miss ends the turn of one of two; the tile turned last stays open for both to see.
    if (compared && players_ > 1) {
        player_ = 1 - player_;
        leftOpen_ = true;
        checked.Passed = true;
    }
    firstRow_ = secondRow_;
    firstCol_ = secondCol_;
    phase_ = Phase::Open;
    return checked;
}

Vanished Game::Vanish() {
    Vanished vanished;
    if (phase_ != Phase::Vanish || turnDeal_ != dealCount_) {
        // The matched pair belonged to a board that has been dealt anew.
        if (phase_ == Phase::Vanish) phase_ = Phase::Open;
        vanished.Dropped = true;
        return vanished;
    }
    vanished.First = First();
    vanished.Second = Second();
    vanished.Player = player_;
    ++pairs_[std::size_t(player_)];
    for (const Cell cell : {First(), Second()}) {
        found_.set(Bit(cell));
        faceUp_.reset(Bit(cell));
    }
    phase_ = Phase::Open;
    vanished.PairsLeft = ShownCount() / 2;
    if (AllCleared()) {
        phase_ = Phase::Cleared;
        running_ = false;
        // The one place a board is cleared: what it yielded is made here, once.
        lastResult_ =
            Result{KindOf(board_), std::max<std::int64_t>(0, runtime::Ticks() - startTicks_),
                   clickCount_,    runtime::Now(),
                   demoPicked_,    players_ > 1};
        vanished.Cleared = lastResult_;
    }
    return vanished;
}

std::optional<Cell> Game::DemoDraw(const RandomSource& random) {
    if (AllCleared()) return std::nullopt;
    const Cell cell = DemoPick(
        board_, lastDemoRow_, lastDemoCol_, [this](Cell c) { return Shown(c); }, random);
    demoPicked_ = true;
    return cell;
}

void Game::AllFaceDown() {
    faceUp_.reset();                     // only cells of the board are ever face up
    if (phase_ == Phase::Vanish) return; // both tiles were seen: the pair still goes
    if (phase_ == Phase::Check) phase_ = Phase::Open;
    firstRow_ = 0;
    firstCol_ = 0;
    leftOpen_ = false;
}

void Game::SetPlayers(int count) {
    nextPlayers_ = std::clamp(count, 1, 2);
    if (!touched_) players_ = nextPlayers_;
}

std::optional<int> Game::Winner() const {
    if (pairs_[0] == pairs_[1]) return std::nullopt;
    return pairs_[0] > pairs_[1] ? 0 : 1;
}

std::optional<Cell> Game::TurnsOpenTile() const {
    if (firstRow_ == 0 || leftOpen_ || !Shown(First())) return std::nullopt;
    return First();
}
