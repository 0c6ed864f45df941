// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game in play, without a widget: the cards dealt onto the table, the turn (the open
// tile and the tile accepted last), the phase, the game's clock and its presses, which cells
// are found and what the demonstration did. Its operations are the steps of the window's
// handlers, in their order, and each tells what it changed: the window shows that, and its
// timers only schedule the next step. The clock and the random source are read through the
// run time's seams and nowhere else; nothing here waits.

#include "rules/Result.h"
#include "rules/Rules.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

// Where a turn stands, and so which timed step is due next.
enum class Phase : std::uint8_t {
    Open,    // a press is taken: no tile open, one open, or a pair just gone
    Check,   // a tile was turned: its check is due (Timer1)
    Vanish,  // the check found a pair: the pair's vanishing step is due (Timer3)
    Cleared, // the last pair has gone: the next deal is due (Timer4)
};

// What a press on a tile, or a pick of the demonstration, did.
struct Pressed {
    enum Outcome : std::uint8_t {
        NoTile,   // the cell holds no tile to press (off the board, or found): nothing at all
        Ignored,  // a check or a vanishing step is pending: counted, and nothing else
        OpenTile, // the open tile pressed again: counted, and nothing else
        Turned,   // the tile is face up now, and its check is due
    };
    Outcome What = NoTile;
    // The press began the game: its clock started, the count began again, and the
    // scoreboard of the game before it is to be emptied.
    bool Started = false;
};

// What the check of a turn found.
struct Checked {
    // Nothing was pending, or the board was dealt anew since the press: nothing compared.
    bool Dropped = false;
    bool Match = false;             // one card on both: the vanishing step is due
    bool Passed = false;            // two took turns and missed: the other one's turn now
    std::optional<Cell> TurnedBack; // a mismatch: the open tile, face down again
    Cell Last;                      // the tile turned last, face up either way
};

// What the vanishing step of a pair did.
struct Vanished {
    // No pair was pending, or it belonged to a board dealt anew since: nothing went.
    bool Dropped = false;
    Cell First, Second;            // the pair, found now
    int Player = 0;                // who found it
    int PairsLeft = 0;             // on the board in play
    std::optional<Result> Cleared; // the board is clear: what it yielded
};

class Game {
public:
    // The board in play and the deal's cards.
    Board InPlay() const { return board_; }
    CardIndex CardAt(Cell cell) const { return WholeTable.Contains(cell) ? cards_[cell] : NoCard; }
    const DealtCards& Cards() const { return cards_; }

    // The turn, under the names the design gives it: the open tile waiting for its partner
    // (row 0: none), and the tile accepted last.
    std::uint8_t FirstRow() const { return firstRow_; }
    std::uint8_t FirstCol() const { return firstCol_; }
    std::uint8_t SecondRow() const { return secondRow_; }
    std::uint8_t SecondCol() const { return secondCol_; }
    // The game is running: from its first press until the board is cleared.
    bool Running() const { return running_; }
    // The time of day of the game's first press, a fraction of a day. The time the game takes
    // is measured on the clock that only goes forward (runtime::Ticks), from that press.
    double StartTime() const { return startTime_; }
    // How long the game running has taken so far, on that clock; 0 while none runs.
    std::int64_t MsSoFar() const;
    // Every press of the game, ignored ones too.
    std::int32_t ClickCount() const { return clickCount_; }
    Phase Stage() const { return phase_; }
    // Whose turn it is: 0 the first player, 1 the second; always 0 for one player.
    int Player() const { return player_; }
    // How many take turns on this deal: 1 or 2.
    int Players() const { return players_; }
    // The pairs a player has found in this game; kept, as the count is, until the next
    // game's first press.
    int PairsOf(int player) const { return pairs_[std::size_t(player & 1)]; }
    // Of two who cleared the board, the one who found more pairs; none for a draw.
    std::optional<int> Winner() const;
    // The open tile, if it is the first tile of the turn being played: a pair is to be
    // looked for with it. A tile the other player left open is not: the next tile pressed
    // begins a turn of its own, unless it is that tile, which it then takes as its first.
    std::optional<Cell> TurnsOpenTile() const;

    // A cell of the board whose pair has been found.
    bool Found(Cell cell) const;
    // A cell of the board whose tile is still there to be pressed.
    bool Shown(Cell cell) const { return board_.Contains(cell) && !Found(cell); }
    // A cell of the board whose tile shows its card to the player: the open tile, and the
    // tile turned last until its check or the vanishing of its pair.
    bool FaceUp(Cell cell) const;
    // The same for every cell of the table at once, a cell (r, c) at bit (r - 1) * 8 + c - 1.
    using CellSet = std::bitset<MaxRows * MaxCols>;
    CellSet FoundCells() const { return found_; }
    CellSet FaceUpCells() const { return faceUp_ & ~found_; }
    // The tiles still on the board in play.
    int ShownCount() const;
    // No tile of the board in play is left.
    bool AllCleared() const { return ShownCount() == 0; }

    // The demonstration's last cell drawn (both 0 before the first draw) and whether it has
    // picked since the board was dealt.
    std::int32_t LastDemoRow() const { return lastDemoRow_; }
    std::int32_t LastDemoCol() const { return lastDemoCol_; }
    bool DemoPickedSinceDeal() const { return demoPicked_; }
    // What the board cleared last yielded; nothing before the first.
    const std::optional<Result>& LastResult() const { return lastResult_; }

    // --- The steps ---------------------------------------------------------------------
    // A new game on that board, its first steps: no tile open, the game not running, every
    // tile face down and none found. A check or a vanishing step still due stays due and
    // finds the board dealt anew; the pause before the next deal is over.
    void NewDeal(Board board);
    // The deal's own three steps, in this order (rules/Rules.h says what each draws).
    void DealPalette();
    void ShufflePalette(const RandomSource& random);
    void PairAndShuffle(const RandomSource& random);

    // A press on the tile of a cell, by the player or picked by the demonstration.
    Pressed Press(Cell cell);
    // The check of the turn, 110 ms after a tile was turned.
    Checked Check();
    // The vanishing step of a pair, 55 ms after its check.
    Vanished Vanish();
    // The demonstration's draw: a shown cell of the board other than the last one drawn, to
    // be pressed; none while the board is clear, and then nothing is drawn.
    std::optional<Cell> DemoDraw(const RandomSource& random);
    // Every tile in play has been turned face down (the settings applied): no tile is open
    // any more, and a check still due is dropped. A pair already matched still vanishes.
    void AllFaceDown();
    // How many take turns, 1 or 2: from the next deal on, and at once on a deal that no
    // press has touched yet (its turn is the first player's either way).
    void SetPlayers(int count);

private:
    static std::size_t Bit(Cell cell) {
        return std::size_t((cell.Row - 1) * MaxCols + (cell.Col - 1));
    }
    Cell First() const { return {firstRow_, firstCol_}; }
    Cell Second() const { return {secondRow_, secondCol_}; }

    Board board_{};
    DealtCards cards_;
    CellSet found_; // only ever cells of the board in play
    CellSet faceUp_;
    std::uint8_t firstRow_ = 0;
    std::uint8_t firstCol_ = 0;
    std::uint8_t secondRow_ = 0;
    std::uint8_t secondCol_ = 0;
    bool running_ = false;
    double startTime_ = 0;
    std::int64_t startTicks_ = 0;
    std::int32_t clickCount_ = 0;
    Phase phase_ = Phase::Open;
    int player_ = 0;
    int players_ = 1;
    int nextPlayers_ = 1;
    std::array<int, 2> pairs_{};
    bool touched_ = false; // a press has reached this deal
    // The open tile was left by the player whose turn has passed (see TurnsOpenTile).
    bool leftOpen_ = false;
    // Counts the deals: a check or a vanishing step armed on an earlier deal finds its tiles
    // dealt anew and leaves the new board alone.
    std::uint32_t dealCount_ = 0;
    std::uint32_t turnDeal_ = 0;
    std::int32_t lastDemoRow_ = 0;
    std::int32_t lastDemoCol_ = 0;
    bool demoPicked_ = false;
    std::optional<Result> lastResult_;
};
