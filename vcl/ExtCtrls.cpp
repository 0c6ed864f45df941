// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/ExtCtrls.h"

#include "vcl/Forms.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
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
    const QPalette& pal = palette();
    painter.fillRect(rect(), ToQColor(color_, pal));

    QRect area = rect();
    const int bevel = std::max(0, frame_.BevelWidth);
    // Shrinks the shared area after drawing, so each part of the frame starts where the one before
    // it ended.
    auto drawBevel = [&](TBevelCut kind) {
        if (kind == bvNone || area.width() <= 0 || area.height() <= 0) return;
        // The null brush leaves the inside unpainted, so the colour filled in above stays.
        qDrawShadePanel(&painter, area, pal, kind == bvLowered, bevel, nullptr);
        area.adjust(bevel, bevel, -bevel, -bevel);
    };

    if (frame_.BorderStyle == bsSingle && area.width() > 0 && area.height() > 0) {
        qDrawWinPanel(&painter, area, pal, true, nullptr);
        area.adjust(SingleBorderEdge, SingleBorderEdge, -SingleBorderEdge, -SingleBorderEdge);
    }
    drawBevel(frame_.BevelOuter);
    const int band = std::max(0, frame_.BorderWidth);
    area.adjust(band, band, -band, -band);
    drawBevel(frame_.BevelInner);

    if (!caption_.isEmpty() && area.width() > 0 && area.height() > 0) {
        painter.setPen(pal.color(QPalette::WindowText));
        painter.drawText(area, int(alignment_), caption_);
    }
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
