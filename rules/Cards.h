// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cards of the game: the 24 colours of the palette, each with what a player calls it and
// the symbol drawn on it for players who tell colours apart badly. A tile holds a card, an
// index into this one table; two tiles match when they hold the same card, and what a tile
// shows, says or carries is looked up here.

#include "runtime/Colors.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The symbols, drawn by tiles/Symbols.h: paths that differ in outline and in fill (solid,
// hollow, half, with a dot), so that no two look alike in shades of grey either.
enum class Symbol : std::uint8_t {
    Disc,
    Ring,
    HalfDisc, // a ring whose left half is filled
    Target,   // a ring with a dot in its middle
    Square,
    Frame, // a hollow square
    HalfSquare,
    Checker, // two squares touching at a corner
    Diamond,
    HollowDiamond,
    TriangleUp,
    HollowTriangleUp,
    TriangleDown,
    HollowTriangleDown,
    Star,
    Plus,
    Saltire, // an upright cross turned a quarter: X
    Bar,     // lying
    Pillar,  // standing
    TwoBars,
    TwoPillars,
    Hourglass,
    Bowtie,
    TwoDots,
};
constexpr std::size_t SymbolCount = std::size_t(Symbol::TwoDots) + 1;

struct Card {
    TColor Colour;
    const char* Name; // as written; CardName gives it in the player's language
    Symbol Mark;
};

// The cards in the order the palette is dealt, row by row onto the top three rows of the
// table: the card of row r, column c is (r - 1) * 8 + c - 1. Colours that look alike to a
// dichromat, or that are hard to tell apart from memory, carry symbols of different kinds
// (light green a plus, bright green a bow tie; lavender a square, lilac a hollow triangle),
// and colours of about the same grey carry symbols that differ in much of their area.
inline constexpr auto Cards = std::to_array<Card>({
    {RGB(0, 0, 0), QT_TRANSLATE_NOOP("Palette", "чёрный"), Symbol::Pillar},
    {RGB(0, 0, 155), QT_TRANSLATE_NOOP("Palette", "тёмно-синий"), Symbol::Bar},
    {RGB(0, 0, 255), QT_TRANSLATE_NOOP("Palette", "синий"), Symbol::HalfDisc},
    {RGB(0, 155, 0), QT_TRANSLATE_NOOP("Palette", "зелёный"), Symbol::TriangleDown},
    {RGB(0, 155, 155), QT_TRANSLATE_NOOP("Palette", "бирюзовый"), Symbol::TwoBars},
    {RGB(255, 255, 0), QT_TRANSLATE_NOOP("Palette", "жёлтый"), Symbol::Ring},
    {RGB(0, 255, 0), QT_TRANSLATE_NOOP("Palette", "ярко-зелёный"), Symbol::Bowtie},
    {RGB(255, 230, 130), QT_TRANSLATE_NOOP("Palette", "светло-жёлтый"), Symbol::HollowTriangleDown},

    {RGB(0, 255, 255), QT_TRANSLATE_NOOP("Palette", "голубой"), Symbol::HollowDiamond},
    {RGB(155, 0, 0), QT_TRANSLATE_NOOP("Palette", "бордовый"), Symbol::Frame},
    {RGB(155, 0, 155), QT_TRANSLATE_NOOP("Palette", "фиолетовый"), Symbol::Saltire},
    {RGB(255, 255, 255), QT_TRANSLATE_NOOP("Palette", "белый"), Symbol::TriangleUp},
    {RGB(155, 155, 0), QT_TRANSLATE_NOOP("Palette", "оливковый"), Symbol::Star},
    {RGB(155, 155, 155), QT_TRANSLATE_NOOP("Palette", "серый"), Symbol::Checker},
    {RGB(155, 155, 255), QT_TRANSLATE_NOOP("Palette", "светло-синий"), Symbol::Hourglass},
    {RGB(100, 100, 100), QT_TRANSLATE_NOOP("Palette", "тёмно-серый"), Symbol::Diamond},

    {RGB(155, 255, 155), QT_TRANSLATE_NOOP("Palette", "светло-зелёный"), Symbol::Plus},
    {RGB(200, 200, 255), QT_TRANSLATE_NOOP("Palette", "лавандовый"), Symbol::Square},
    {RGB(255, 0, 0), QT_TRANSLATE_NOOP("Palette", "красный"), Symbol::Disc},
    {RGB(255, 0, 155), QT_TRANSLATE_NOOP("Palette", "малиновый"), Symbol::TwoDots},
    {RGB(255, 0, 255), QT_TRANSLATE_NOOP("Palette", "пурпурный"), Symbol::HalfSquare},
    {RGB(255, 155, 0), QT_TRANSLATE_NOOP("Palette", "оранжевый"), Symbol::TwoPillars},
    {RGB(255, 155, 155), QT_TRANSLATE_NOOP("Palette", "розовый"), Symbol::Target},
    {RGB(255, 170, 255), QT_TRANSLATE_NOOP("Palette", "сиреневый"), Symbol::HollowTriangleUp},
});

// A card of the table, or none: what a cell of the table holds.
using CardIndex = std::int8_t;
constexpr CardIndex NoCard = -1;

constexpr bool IsCard(CardIndex card) { return card >= 0 && std::size_t(card) < Cards.size(); }

// What a player calls the card's colour, in the player's language; empty for no card.
QString CardName(CardIndex card);
// The card of that colour, or none for a colour no card has.
std::optional<CardIndex> CardOfColour(TColor colour);

namespace cards_check {
constexpr bool Differ() {
    for (std::size_t a = 0; a < Cards.size(); ++a)
        for (std::size_t b = a + 1; b < Cards.size(); ++b)
            if (Cards[a].Colour == Cards[b].Colour) return false;
    return true;
}
constexpr bool EachSymbolOnce() {
    std::array<int, SymbolCount> seen{};
    for (const Card& card : Cards) ++seen[std::size_t(card.Mark)];
    for (const int times : seen)
        if (times != 1) return false;
    return true;
}
} // namespace cards_check
static_assert(Cards.size() == SymbolCount, "as many symbols as cards");
static_assert(Cards.size() <= 127, "a card index fits its byte");
static_assert(cards_check::Differ(), "every card a colour of its own");
static_assert(cards_check::EachSymbolOnce(), "every card carries a symbol of its own");
