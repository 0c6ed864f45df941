// SPDX-License-Identifier: GPL-3.0-or-later
// The colour symbols: the switch of the Game menu and its key, kept in the profile, and the
// symbol of its colour that each face-up tile shows while the switch is on.

#include "app/Unit1.h"

namespace {

const QString SymbolsKey = QStringLiteral("symbols"); // the switch, in the profile

// The switch as a screen reader hears it, on F8 and on its item.
QString SymbolsLine(bool on) {
    return on ? TForm1::tr("Значки цветов включены") : TForm1::tr("Значки цветов выключены");
}

} // namespace

bool TForm1::SymbolsOn() { return GameProfile().Switch(SymbolsKey, false); }

// Only the looks change: the tiles that show their colours show or lose their symbols at
// once, in the middle of a turn too, and nothing of the game moves.
void TForm1::SymbolsItemClick(TObject*) {
    const bool on = !SymbolsOn();
    GameProfile().SetValue(SymbolsKey, on);
    SymbolsItemTexts();
    for (const auto [row, col] : WholeTable)
        if (tcl* tile = Tiles[row][col]) tile->SetSymbolShown(on);
    // F8 changes nothing a screen reader sees: the switch is told as a line.
    Speech->Say(SymbolsLine(on));
}

// The item's check mark and what a screen reader hears of it follow the profile; again each
// time the Game menu opens.
void TForm1::SymbolsItemTexts() {
    const bool on = SymbolsOn();
    SymbolsItem->SetChecked(on);
    SymbolsItem->SetSpokenName(SymbolsLine(on));
}

// The symbol is the card's, as the colour just turned up is.
void TForm1::GiveSymbol(tcl* tile) {
    const CardIndex card = CardOf(tile);
    tile->SetFaceSymbol(IsCard(card) ? std::optional(Cards[std::size_t(card)].Mark) : std::nullopt);
    tile->SetSymbolShown(SymbolsOn());
}
