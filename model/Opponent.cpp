// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Opponent.h"

#include <vector>

// Keeps a per-cell memory that Saw fills by chance and Pick reads through Remembers and Twin. Pick
// changes nothing, so the memory moves only with Saw and Forget.
int Opponent::MemoryPercent() const {
    switch (strength_) {
    case Strength::Weak: return 30;
    case Strength::Medium: return 60;
    case Strength::Strong: return 95;
    }
    return 0;
}

void Opponent::Saw(Cell cell, CardIndex card, const RandomSource& random) {
    if (!WholeTable.Contains(cell)) return;
    // At 95 percent, draws 0 to 94 store the card; a failed draw leaves whatever the cell already
    // held.
    if (random(100) < MemoryPercent()) memory_[Index(cell)] = card;
}

CardIndex Opponent::Remembers(Cell cell) const {
    return WholeTable.Contains(cell) ? memory_[Index(cell)] : NoCard;
}

std::optional<Cell> Opponent::Twin(const Game& game, Cell cell, CardIndex card) const {
    if (!IsCard(card)) return std::nullopt;
    for (const Cell other : game.InPlay())
        if (other != cell && game.Shown(other) && Remembers(other) == card) return other;
    return std::nullopt;
}

Cell Opponent::Pick(const Game& game, const RandomSource& random) const {
    const std::optional<Cell> open = game.TurnsOpenTile();
    std::vector<Cell> known, unknown;
    for (const Cell cell : game.InPlay()) {
        // With no open tile the comparison with the empty optional is false, so no shown cell is
        // dropped.
        if (!game.Shown(cell) || cell == open) continue;
        (IsCard(Remembers(cell)) ? known : unknown).push_back(cell);
    }
    if (open) {
        // The open tile shows its card: its twin, if that was kept.
        if (const std::optional<Cell> twin = Twin(game, *open, game.CardAt(*open))) return *twin;
    } else {
        for (const Cell cell : known)
            if (Twin(game, cell, Remembers(cell))) return cell;
    }
    const std::vector<Cell>& from = unknown.empty() ? known : unknown;
    // No other tile is shown: the open tile is returned, or cell 0,0, which lies outside the
    // table.
    if (from.empty()) return open.value_or(Cell{});
    return from[std::size_t(random(int(from.size())))];
}
