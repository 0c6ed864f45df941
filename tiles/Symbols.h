// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour symbols: one shape for each colour of the palette, drawn on the face of a face-up
// tile while the player has them switched on, so that tiles whose colours look alike (to a
// colour-blind player, or remembered from an earlier turn) can still be told apart. They are
// paths, not the glyphs of a font a machine may lack, and they differ in outline and in fill
// (solid, hollow, half, with a dot) so that no two look alike in shades of grey either.

#include <QColor>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <array>
#include <cstddef>
#include <cstdint>

class QPainter;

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

// The symbol of each colour of the palette, in the palette's order as it is dealt, row by row.
// Colours that look alike to a dichromat, or that are hard to tell apart from memory, carry
// symbols of different kinds (light-green a plus, bright-green a bow tie; lavender a square,
// lilac a hollow triangle), and colours of about the same grey carry symbols that differ in
// much of their area.
inline constexpr std::array<Symbol, SymbolCount> PaletteSymbols{
    // black, dark blue, blue, green, teal, yellow, bright green, light yellow
    Symbol::Pillar, Symbol::Bar, Symbol::HalfDisc, Symbol::TriangleDown, Symbol::TwoBars,
    Symbol::Ring, Symbol::Bowtie, Symbol::HollowTriangleDown,
    // cyan, maroon, purple, white, olive, grey, light blue, dark grey
    Symbol::HollowDiamond, Symbol::Frame, Symbol::Saltire, Symbol::TriangleUp, Symbol::Star,
    Symbol::Checker, Symbol::Hourglass, Symbol::Diamond,
    // light green, lavender, red, crimson, magenta, orange, pink, lilac
    Symbol::Plus, Symbol::Square, Symbol::Disc, Symbol::TwoDots, Symbol::HalfSquare,
    Symbol::TwoPillars, Symbol::Target, Symbol::HollowTriangleUp};

namespace symbols_detail {
constexpr bool EachOnce() {
    std::array<int, SymbolCount> seen{};
    for (const Symbol symbol : PaletteSymbols) ++seen[std::size_t(symbol)];
    for (const int times : seen)
        if (times != 1) return false;
    return true;
}
} // namespace symbols_detail
static_assert(symbols_detail::EachOnce(), "every colour carries a symbol of its own");

// The symbol's ink inside its box, as a path to fill (odd-even).
QPainterPath SymbolPath(Symbol symbol, const QRectF& box);

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same) to 21 (black
// and white).
double ContrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever stands out more from the face's colour: at least 4.58 to 1 on
// any colour.
QColor SymbolInk(const QColor& face);

// Paints the symbol centred on the face of that colour: in its ink, with a thin outline in
// the other of black and white. Nothing is painted outside the face.
void PaintSymbol(QPainter& painter, Symbol symbol, const QRect& face, const QColor& colour);
