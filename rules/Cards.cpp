// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/Cards.h"

#include <QCoreApplication>

// Translates a card's name and finds a card by colour; the scan stops at its first hit because no
// two cards share one.
QString CardName(CardIndex card) {
    return IsCard(card) ? QCoreApplication::translate("Palette", Cards[std::size_t(card)].Name)
                        : QString();
}

std::optional<CardIndex> CardOfColour(TColor colour) {
    for (std::size_t n = 0; n < Cards.size(); ++n)
        if (Cards[n].Colour == colour) return CardIndex(n);
    return std::nullopt;
}
