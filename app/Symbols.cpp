// SPDX-License-Identifier: GPL-3.0-or-later
// The colour symbols: the switch of the Game menu and its key, kept in the profile, and the
// symbol of its colour that each face-up tile shows while the switch is on.

#include "app/Unit1.h"

namespace {

const QString SymbolsKey = QStringLiteral("symbols"); // the switch, in the profile

static_assert(PaletteSymbols.size() == std::size_t(PaletteArea.CellCount()),
              "a symbol for every colour of the palette");

} // namespace

std::optional<Symbol> SymbolOfColour(TColor colour) {
    const auto index = PaletteIndex(colour);
    return index ? std::optional(PaletteSymbols[*index]) : std::nullopt;
}

bool TForm1::SymbolsOn() { return GameProfile().Switch(SymbolsKey, false); }

// Only the looks change: the tiles that show their colours show or lose their symbols at
// once, in the middle of a turn too, and nothing of the game moves.
void TForm1::SymbolsItemClick(TObject*) {
    const bool on = !SymbolsOn();
    GameProfile().SetValue(SymbolsKey, on);
    SymbolsItem->SetChecked(on);
    for (const auto [row, col] : WholeTable)
        if (tcl* tile = Tiles[row][col]) tile->SetSymbolShown(on);
}

// What the tile shows is decided on what it shows now: its colour just turned up. A colour
// that is not the palette's has no symbol.
void TForm1::GiveSymbol(tcl* tile) {
    tile->SetFaceSymbol(SymbolOfColour(tile->Color()));
    tile->SetSymbolShown(SymbolsOn());
}
