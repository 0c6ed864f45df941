// SPDX-License-Identifier: GPL-3.0-or-later
#include "tiles/Symbols.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace {

// The shapes are laid out on a box two units wide, from -1 to 1 across and down, centred on
// the box's centre.
struct Layout {
    QPointF centre;
    double half; // pixels per unit

    QPointF At(QPointF unit) const { return centre + unit * half; }
};

using Points = std::vector<QPointF>;

// A hollow shape's band, and the dot of a target, in units.
constexpr double Band = 0.26;
constexpr double DotRadius = 0.36;

void AddPolygon(QPainterPath& path, const Layout& at, const Points& points) {
    QPolygonF polygon;
    for (const QPointF& p : points) polygon << at.At(p);
    path.addPolygon(polygon);
    path.closeSubpath();
}

void AddCircle(QPainterPath& path, const Layout& at, QPointF centre, double radius) {
    path.addEllipse(at.At(centre), radius * at.half, radius * at.half);
}

// A convex outline, with the centre it shrinks about to make a band of even width: each side
// lies the inradius away from that centre.
struct Outline {
    Points points;
    QPointF centre;
    double inradius;

    Points Shrunk(double by) const {
        Points inner;
        const double factor = (inradius - by) / inradius;
        for (const QPointF& p : points) inner.push_back(centre + (p - centre) * factor);
        return inner;
    }
};

Outline SquareOutline() {
    constexpr double e = 0.88;
    return {{{-e, -e}, {e, -e}, {e, e}, {-e, e}}, {0, 0}, e};
}

Outline DiamondOutline() { return {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, {0, 0}, std::sqrt(0.5)}; }

// Equilateral, two units wide, centred on the box by its height; it shrinks about its centroid.
Outline TriangleOutline(bool up) {
    const double height = std::sqrt(3.0);
    const double top = -height / 2;
    const double bottom = height / 2;
    if (up) return {{{0, top}, {1, bottom}, {-1, bottom}}, {0, bottom - height / 3}, height / 3};
    return {{{-1, top}, {1, top}, {0, bottom}}, {0, top + height / 3}, height / 3};
}

// The part of a convex polygon left of a vertical line.
Points LeftOf(const Points& polygon, double x) {
    Points left;
    for (std::size_t n = 0; n < polygon.size(); ++n) {
        const QPointF a = polygon[n];
        const QPointF b = polygon[(n + 1) % polygon.size()];
        if (a.x() <= x) left.push_back(a);
        if ((a.x() <= x) != (b.x() <= x))
            left.push_back(a + (b - a) * ((x - a.x()) / (b.x() - a.x())));
    }
    return left;
}

enum class Fill { Solid, Hollow, Half };

void AddShape(QPainterPath& path, const Layout& at, const Outline& outline, Fill fill) {
    AddPolygon(path, at, outline.points);
    if (fill == Fill::Solid) return;
    const Points inner = outline.Shrunk(Band);
    AddPolygon(path, at, inner);
    if (fill == Fill::Half) AddPolygon(path, at, LeftOf(inner, outline.centre.x()));
}

void AddStar(QPainterPath& path, const Layout& at) {
    Points points;
    for (int n = 0; n < 10; ++n) {
        const double angle = -std::numbers::pi / 2 + std::numbers::pi * n / 5;
        const double radius = n % 2 == 0 ? 1.04 : 0.42;
        // A little low, so that it sits in the middle of the box by its height.
        points.push_back({radius * std::cos(angle), 0.1 + radius * std::sin(angle)});
    }
    AddPolygon(path, at, points);
}

void AddRect(QPainterPath& path, const Layout& at, double left, double top, double right,
             double bottom) {
    AddPolygon(path, at, {{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// Where a symbol lies on a face: the box of its ink and the width of its outline. With its
// outline it takes 84 % of the face's shorter side on a small face and a smaller share of a
// large one, so that the colour keeps showing around it; it is centred on the face.
struct Placement {
    QRectF box;
    double outline;
};

Placement PlaceOn(const QRect& face) {
    const int shorter = std::min(face.width(), face.height());
    const double outer = std::round(std::min(0.84 * shorter, 0.5 * shorter + 16));
    // A pixel and a half on a small tile, so that at least one whole pixel of it shows
    // whatever the fraction an edge falls on; wider on a large one.
    const double outline = std::max(1.5, outer / 32);
    const double side = outer - 2 * outline;
    return {QRectF(QRectF(face).center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
            outline};
}

} // namespace

QPainterPath SymbolPath(Symbol symbol, const QRectF& box) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const Layout at{box.center(), box.width() / 2};
    switch (symbol) {
    case Symbol::Disc: AddCircle(path, at, {0, 0}, 1); break;
    case Symbol::Ring:
    case Symbol::Target:
    case Symbol::HalfDisc: {
        AddCircle(path, at, {0, 0}, 1);
        AddCircle(path, at, {0, 0}, 1 - Band);
        if (symbol == Symbol::Target) AddCircle(path, at, {0, 0}, DotRadius);
        if (symbol == Symbol::HalfDisc) {
            const double r = (1 - Band) * at.half;
            path.moveTo(at.At({0, Band - 1}));
            path.arcTo(QRectF(at.centre - QPointF(r, r), QSizeF(2 * r, 2 * r)), 90, 180);
            path.closeSubpath();
        }
        break;
    }
    case Symbol::Square: AddShape(path, at, SquareOutline(), Fill::Solid); break;
    case Symbol::Frame: AddShape(path, at, SquareOutline(), Fill::Hollow); break;
    case Symbol::HalfSquare: AddShape(path, at, SquareOutline(), Fill::Half); break;
    case Symbol::Checker:
        AddRect(path, at, -0.9, -0.9, 0, 0);
        AddRect(path, at, 0, 0, 0.9, 0.9);
        break;
    case Symbol::Diamond: AddShape(path, at, DiamondOutline(), Fill::Solid); break;
    case Symbol::HollowDiamond: AddShape(path, at, DiamondOutline(), Fill::Hollow); break;
    case Symbol::TriangleUp: AddShape(path, at, TriangleOutline(true), Fill::Solid); break;
    case Symbol::HollowTriangleUp: AddShape(path, at, TriangleOutline(true), Fill::Hollow); break;
    case Symbol::TriangleDown: AddShape(path, at, TriangleOutline(false), Fill::Solid); break;
    case Symbol::HollowTriangleDown:
        AddShape(path, at, TriangleOutline(false), Fill::Hollow);
        break;
    case Symbol::Star: AddStar(path, at); break;
    case Symbol::Plus: {
        constexpr double a = 0.32;
        AddPolygon(path, at,
                   {{-a, -1},
                    {a, -1},
                    {a, -a},
                    {1, -a},
                    {1, a},
                    {a, a},
                    {a, 1},
                    {-a, 1},
                    {-a, a},
                    {-1, a},
                    {-1, -a},
                    {-a, -a}});
        break;
    }
    case Symbol::Saltire: {
        constexpr double e = 0.92;             // where the arms end
        const double d = 0.3 * std::sqrt(2.0); // half an arm's width, along the box's sides
        AddPolygon(path, at,
                   {{-e, -e + d},
                    {-e + d, -e},
                    {0, -d},
                    {e - d, -e},
                    {e, -e + d},
                    {d, 0},
                    {e, e - d},
                    {e - d, e},
                    {0, d},
                    {-e + d, e},
                    {-e, e - d},
                    {-d, 0}});
        break;
    }
    case Symbol::Bar: AddRect(path, at, -1, -0.36, 1, 0.36); break;
    case Symbol::Pillar: AddRect(path, at, -0.36, -1, 0.36, 1); break;
    case Symbol::TwoBars:
        AddRect(path, at, -1, -0.85, 1, -0.3);
        AddRect(path, at, -1, 0.3, 1, 0.85);
        break;
    case Symbol::TwoPillars:
        AddRect(path, at, -0.85, -1, -0.3, 1);
        AddRect(path, at, 0.3, -1, 0.85, 1);
        break;
    case Symbol::Hourglass:
        AddPolygon(path, at,
                   {{-0.85, -1}, {0.85, -1}, {0.12, 0}, {0.85, 1}, {-0.85, 1}, {-0.12, 0}});
        break;
    case Symbol::Bowtie:
        AddPolygon(path, at,
                   {{-1, -0.85}, {0, -0.12}, {1, -0.85}, {1, 0.85}, {0, 0.12}, {-1, 0.85}});
        break;
    case Symbol::TwoDots:
        AddCircle(path, at, {-0.52, 0}, 0.46);
        AddCircle(path, at, {0.52, 0}, 0.46);
        break;
    }
    return path;
}

namespace {

// WCAG 2's relative luminance of an sRGB colour.
double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor SymbolInk(const QColor& face) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(black, face) >= ContrastRatio(white, face) ? black : white;
}

void PaintSymbol(QPainter& painter, Symbol symbol, const QRect& face, const QColor& colour) {
    if (face.isEmpty()) return;
    const Placement place = PlaceOn(face);
    const QPainterPath path = SymbolPath(symbol, place.box);
    const QColor ink = SymbolInk(colour);
    const QColor outline = ink == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(face);
    // Stroked twice as wide along the edge and covered inside by the ink, the outline shows
    // only outside it.
    painter.strokePath(
        path, QPen(outline, 2 * place.outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, ink);
    painter.restore();
}
