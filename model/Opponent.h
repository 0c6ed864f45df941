// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer as the second player, without a widget: what it remembers of the tiles it
// has seen face up, and which tile it presses next on its turn. It sees a tile as the player
// does, when the tile is turned (by either of them), and keeps it with a chance set by its
// strength; every chance and every choice is a draw of the random source it is handed, so
// that a test decides them all.

#include "model/Game.h"

#include <array>
#include <cstdint>

enum class Strength : std::uint8_t { Weak, Medium, Strong };

class Opponent {
public:
    explicit Opponent(Strength strength) : strength_(strength) {}

    Strength Level() const { return strength_; }
    // The chance, in percent, that a tile seen is remembered.
    int MemoryPercent() const;

    // A tile has been turned face up and shows its card: remembered when a draw from 0 to
    // 99 falls below the chance.
    void Saw(Cell cell, CardIndex card, const RandomSource& random);
    // What it remembers of a cell, or NoCard.
    CardIndex Remembers(Cell cell) const;
    // A new deal: nothing it saw is on the table any more.
    void Forget() { memory_.fill(NoCard); }

    // The tile to press on its turn, the game's phase open: with the turn's open tile, its
    // twin if remembered; without one, a tile of a pair it remembers whole; otherwise a
    // tile it does not remember (one it does when none is left), drawn at random.
    Cell Pick(const Game& game, const RandomSource& random) const;

private:
    static std::size_t Index(Cell cell) {
        return std::size_t((cell.Row - 1) * MaxCols + cell.Col - 1);
    }
    // The cell other than cell whose remembered card is card, shown still.
    std::optional<Cell> Twin(const Game& game, Cell cell, CardIndex card) const;

    Strength strength_;
    std::array<CardIndex, MaxRows* MaxCols> memory_ = [] {
        std::array<CardIndex, MaxRows * MaxCols> none{};
        none.fill(NoCard);
        return none;
    }();
};
