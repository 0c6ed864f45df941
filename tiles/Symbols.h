// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour symbols: the shape of each card (rules/Cards.h), drawn on the face of a face-up
// tile while the player has them switched on, so that tiles whose colours look alike (to a
// colour-blind player, or remembered from an earlier turn) can still be told apart. They are
// paths, not the glyphs of a font a machine may lack, and they differ in outline and in fill
// (solid, hollow, half, with a dot) so that no two look alike in shades of grey either.

#include "rules/Cards.h"

#include <QColor>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <array>
#include <cstddef>
#include <cstdint>

class QPainter;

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
