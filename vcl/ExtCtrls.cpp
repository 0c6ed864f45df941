// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/ExtCtrls.h"

#include "vcl/Forms.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <qdrawutil.h>

namespace {

// Set by SetGroupName as a dynamic property. Its mere presence, not its value, is what
// GroupFactory tests.
const char* const GroupNameProperty = "vcl.groupName";

// Qt asks an installed factory about objects of every kind, so other widgets and unnamed panels
// get null here, which lets Qt go on to its other interfaces.
QAccessibleInterface* GroupFactory(const QString&, QObject* object) {
    auto* panel = dynamic_cast<TPanel*>(object);
    if (panel && panel->property(GroupNameProperty).isValid())
        return new QAccessibleWidget(panel, QAccessible::Grouping);
    return nullptr;
}

// A bevel, pixel for pixel as qDrawShadePanel draws it, in a few rectangles.
//
// qDrawShadePanel draws ring i of each side as a line, i counted from the area's edge
// inwards: the top side's from (x, y+i) to (x+w-2-i, y+i), the left side's from
// (x+i, y+h-2) to (x+i, y+lw-i) (lw the bevel's width), in one colour; then over them the
// bottom side's from (x+i, y+h-1-i) to (x+w-1, y+h-1-i), the right side's from
// (x+w-1-i, y+i) to (x+w-1-i, y+h-lw-1), in the other. Its rings past the middle of the
// area cross over and still paint inside it, and those of an inner bevel reach out over
// the rest of the panel: a bevel wider than half its panel does not stop at the middle.
// So a bevel far wider than its panel, as a settings file may ask for (255 pixels on a
// tile of 20), drew a thousand lines, those inside the tile over each other many times,
// and that was most of the cost of painting such a board.
//
// Here each row of `bounds` (the panel: nothing beyond it shows) takes the columns each
// side's lines cover in it, and a side's columns that stay the same from row to row make
// one rectangle: a few rectangles for a narrow bevel, a staircase for a wide one, each
// pixel painted once a colour. Where the painter scales, blends or smooths, or a colour
// shows through, Qt draws the bevel itself, as its lines would then not paint as
// rectangles do.
void DrawShadePanel(QPainter& painter, const QRect& area, const QPalette& pal, bool sunken,
                    int lineWidth, const QRect& bounds) {
    const QColor shade = pal.dark().color();
    const QColor light = pal.light().color();
    const QTransform& moved = painter.transform();
    if (!qFuzzyCompare(painter.device()->devicePixelRatioF(), qreal(1)) ||
        moved.type() > QTransform::TxTranslate || moved.dx() != std::floor(moved.dx()) ||
        moved.dy() != std::floor(moved.dy()) || shade.alpha() != 255 || light.alpha() != 255 ||
        painter.testRenderHint(QPainter::Antialiasing) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        qDrawShadePanel(&painter, area, pal, sunken, lineWidth, nullptr);
        return;
    }
    // 64 bits: a width from a caller is any int, and the ends below add it to a position.
    const qint64 x = area.x();
    const qint64 y = area.y();
    const qint64 w = area.width();
    const qint64 h = area.height();
    const qint64 lw = std::max(0, lineWidth);
    const qint64 leftFrom = y + h - 2;     // where the left side's lines start
    const qint64 rightTo = y + h - lw - 1; // and where the right side's end
    struct Columns {
        qint64 from = 1; // empty while from > to
        qint64 to = 0;
        bool empty() const { return from > to; }
        bool operator==(const Columns&) const = default;
    };
    auto between = [&](qint64 a, qint64 b) {
        Columns c{std::max(std::min(a, b), qint64(bounds.left())),
                  std::min(std::max(a, b), qint64(bounds.right()))};
        return c.empty() ? Columns{} : c;
    };
    // The rings from..to of a side, as far as the bevel has them, as columns.
    auto rings = [&](qint64 from, qint64 to, auto column) {
        from = std::max<qint64>(from, 0);
        to = std::min(to, lw - 1);
        return from > to ? Columns{} : between(column(from), column(to));
    };
    // Per side the rectangle growing down the rows; it is laid down when a row's columns
    // differ. The top and left sides go down before any of the bottom and right sides.
    struct Growing {
        Columns columns;
        qint64 top = 0;
    };
    std::array<Growing, 4> growing;
    std::array<QVarLengthArray<QRect, 16>, 2> laid; // per colour, in the order drawn
    auto lay = [&](int side, qint64 bottom) {
        const Growing& g = growing[std::size_t(side)];
        if (!g.columns.empty())
            laid[std::size_t(side / 2)].append(QRect(QPoint(int(g.columns.from), int(g.top)),
                                                     QPoint(int(g.columns.to), int(bottom))));
    };
    for (qint64 r = bounds.top(); r <= bounds.bottom(); ++r) {
        const qint64 top = r - y;            // the ring of the top side's line in this row
        const qint64 bottom = y + h - 1 - r; // and of the bottom side's
        const std::array<Columns, 4> row{
            top >= 0 && top < lw ? between(x, x + w - 2 - top) : Columns{},
            r < leftFrom   ? rings(y + lw - r, lw - 1, [&](qint64 i) { return x + i; })
            : r > leftFrom ? rings(0, y + lw - r, [&](qint64 i) { return x + i; })
                           : rings(0, lw - 1, [&](qint64 i) { return x + i; }),
            bottom >= 0 && bottom < lw ? between(x + bottom, x + w - 1) : Columns{},
            r < rightTo   ? rings(0, r - y, [&](qint64 i) { return x + w - 1 - i; })
            : r > rightTo ? rings(r - y, lw - 1, [&](qint64 i) { return x + w - 1 - i; })
                          : rings(0, lw - 1, [&](qint64 i) { return x + w - 1 - i; }),
        };
        for (int side = 0; side < 4; ++side) {
            Growing& g = growing[std::size_t(side)];
            if (row[std::size_t(side)] == g.columns) continue;
            lay(side, r - 1);
            g = Growing{row[std::size_t(side)], r};
        }
    }
    for (int side = 0; side < 4; ++side) lay(side, bounds.bottom());
    const QColor colours[] = {sunken ? shade : light, sunken ? light : shade};
    for (std::size_t c = 0; c < 2; ++c)
        for (const QRect& rect : laid[c]) painter.fillRect(rect, colours[c]);
}

} // namespace

TPanel::TPanel(QWidget* parent) : TControlOf<QWidget>(parent) {
    // Qt no longer erases the background before a paint, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::SetGroupName(const QString& name) {
    // The static initialiser runs at the first call only, so the factory is installed once however
    // many panels are named.
    static const bool installed = [] {
        QAccessible::installFactory(GroupFactory);
        return true;
    }();
    (void)installed;
    setProperty(GroupNameProperty, true);
    setAccessibleName(name);
}

void TPanel::SetBorderStyle(TBorderStyle value) {
    frame_.BorderStyle = value;
    update();
}
void TPanel::SetBorderWidth(int value) {
    frame_.BorderWidth = value;
    update();
}
void TPanel::SetBevelWidth(int value) {
    frame_.BevelWidth = value;
    update();
}
void TPanel::SetBevelInner(TBevelCut value) {
    frame_.BevelInner = value;
    update();
}
void TPanel::SetBevelOuter(TBevelCut value) {
    frame_.BevelOuter = value;
    update();
}
void TPanel::SetFrame(const TPanelFrame& frame) {
    frame_ = frame;
    update();
}
void TPanel::SetColor(TColor value) {
    color_ = value;
    update();
}
void TPanel::SetCaption(const QString& value) {
    caption_ = value;
    update();
}
void TPanel::SetAlignment(Qt::Alignment value) {
    alignment_ = value;
    update();
}

// Takes the same insets in the same order as paintEvent; change both together. With a single
// border, BevelWidth 1, BorderWidth 3 and both bevels on, each side loses 2 + 1 + 3 + 1 = 7
// pixels, so a 100 by 50 panel leaves 86 by 36 at (7, 7). On a panel too small for its frame the
// result has a zero or negative size.
QRect TPanel::InnerRect() const {
    QRect area = rect();
    // frame_ keeps a negative width as it was set; it counts as 0 here and in painting.
    const int bevel = std::max(0, frame_.BevelWidth);
    if (frame_.BorderStyle == bsSingle)
        area.adjust(SingleBorderEdge, SingleBorderEdge, -SingleBorderEdge, -SingleBorderEdge);
    if (frame_.BevelOuter != bvNone) area.adjust(bevel, bevel, -bevel, -bevel);
    const int band = std::max(0, frame_.BorderWidth);
    area.adjust(band, band, -band, -band);
    if (frame_.BevelInner != bvNone) area.adjust(bevel, bevel, -bevel, -bevel);
    return area;
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = PaintFace(painter, rect(), frame_, color_);
    if (!caption_.isEmpty() && area.width() > 0 && area.height() > 0) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(area, int(alignment_), caption_);
    }
}

QRect TPanel::PaintFace(QPainter& painter, const QRect& face, const TPanelFrame& frame,
                        TColor colour) const {
    const QPalette& pal = palette();
    painter.fillRect(face, ToQColor(colour, pal));

    QRect area = face;
    const int bevel = std::max(0, frame.BevelWidth);
    auto drawBevel = [&](TBevelCut kind) {
        if (kind == bvNone || area.width() <= 0 || area.height() <= 0) return;
        DrawShadePanel(painter, area, pal, kind == bvLowered, bevel, face);
        area.adjust(bevel, bevel, -bevel, -bevel);
    };

    if (frame.BorderStyle == bsSingle && area.width() > 0 && area.height() > 0) {
        qDrawWinPanel(&painter, area, pal, true, nullptr);
        area.adjust(SingleBorderEdge, SingleBorderEdge, -SingleBorderEdge, -SingleBorderEdge);
    }
    drawBevel(frame.BevelOuter);
    const int band = std::max(0, frame.BorderWidth);
    area.adjust(band, band, -band, -band);
    drawBevel(frame.BevelInner);
    return area;
}

void TPanel::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(button, shift, x, y);
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Noted before the handler runs. Pressing another button while the left one is held clears it,
    // and the left release then makes no click.
    pressedLeft_ = event->button() == Qt::LeftButton;
    const QPoint at = event->position().toPoint();
    vcl::Guarded([&] { MouseDown(event->button(), event->modifiers(), at.x(), at.y()); });
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt reports the second press of a double click as a double click only; it is a press
    // all the same.
    mousePressEvent(event);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Qt sends the release to the widget that took the press even when the pointer has left it,
    // hence the test of the position.
    const bool click = pressedLeft_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressedLeft_ = false;
    if (click && OnClick) vcl::Guarded(OnClick);
}

TFocusFrame::TFocusFrame(QWidget* parent) : TControlOf<QWidget>(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The target is in the parent's coordinates. With room 2, a target at (10, 10) of 100 by 20 gives
// a frame at (8, 8) of 104 by 24: two pixels of the ring lie outside the target and two over its
// edge.
void TFocusFrame::Surround(const QRect& target, int room) {
    const int outside = std::clamp(room, 0, Thickness);
    setGeometry(target.adjusted(-outside, -outside, outside, outside));
    const QRect whole = rect();
    // The mask is in the frame's own coordinates and depends on its size, so it is cut anew after
    // setGeometry.
    setMask(QRegion(whole).subtracted(
        QRegion(whole.adjusted(Thickness, Thickness, -Thickness, -Thickness))));
}

void TFocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), Qt::white);
    // Leaves a ring of one black, two white and one black pixel; the mask hides the rest of this
    // fill.
    painter.fillRect(rect().adjusted(Thickness - 1, Thickness - 1, 1 - Thickness, 1 - Thickness),
                     Qt::black);
}

TImage::TImage(QWidget* parent) : TControlOf<QWidget>(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::LoadFromFile(const QString& fileName) {
    pending_ = fileName;
    update();
}

// Decodes at most once per LoadFromFile, inside a const method, hence the mutable members.
const QImage& TImage::Picture() const {
    if (!pending_.isEmpty()) {
        // A failed load empties the image it is called on, so a local one takes the risk and
        // picture_ survives.
        QImage image;
        if (image.load(pending_)) picture_ = image;
        // Cleared after a failure too, or every paint would try the bad file again.
        pending_.clear();
    }
    return picture_;
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& picture = Picture();
    if (picture.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), picture);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    event->accept();
    pressedLeft_ = event->button() == Qt::LeftButton;
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click = pressedLeft_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Reset before OnClick runs, so one press gives at most one click.
    pressedLeft_ = false;
    if (click && OnClick) vcl::Guarded(OnClick);
}
