// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Panels and pictures.
//
// A panel draws itself from its edge inwards: a sunken window edge when BorderStyle is
// single, the outer bevel, a band of BorderWidth pixels in the panel's colour, the inner
// bevel, and the rest filled with its colour. A lowered bevel has the palette's shadow
// on its top and left sides and its light colour on the bottom and right; raised and
// space bevels are the other way round. Frame values outside the known kinds are kept
// as they are (a settings file may hold them) and drawn like a raised bevel.

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

class QPainter;

using TBevelCut = std::uint8_t;
constexpr TBevelCut bvNone = 0;
constexpr TBevelCut bvLowered = 1;
constexpr TBevelCut bvRaised = 2;
constexpr TBevelCut bvSpace = 3;

using TBorderStyle = std::uint8_t;
constexpr TBorderStyle bsNone = 0;
constexpr TBorderStyle bsSingle = 1;

// The sunken window edge of BorderStyle single is this many pixels wide.
constexpr int SingleBorderEdge = 2;

// The five frame properties of a panel, read and written as one value. The widths are
// whole numbers of pixels, as the panel keeps them.
struct TPanelFrame {
    TBorderStyle BorderStyle = bsNone;
    int BorderWidth = 0;
    int BevelWidth = 1;
    TBevelCut BevelInner = bvNone;
    TBevelCut BevelOuter = bvRaised;

    friend bool operator==(const TPanelFrame&, const TPanelFrame&) = default;
};

using TMouseDownEvent =
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;

class TPanel : public TControlOf<QWidget> {
public:
    explicit TPanel(QWidget* parent);

    TBorderStyle BorderStyle() const { return frame_.BorderStyle; }
    int BorderWidth() const { return frame_.BorderWidth; }
    int BevelWidth() const { return frame_.BevelWidth; }
    TBevelCut BevelInner() const { return frame_.BevelInner; }
    TBevelCut BevelOuter() const { return frame_.BevelOuter; }
    const TPanelFrame& Frame() const { return frame_; }
    TColor Color() const { return color_; }
    QString Caption() const { return caption_; }
    Qt::Alignment Alignment() const { return alignment_; }

    void SetBorderStyle(TBorderStyle value);
    void SetBorderWidth(int value);
    void SetBevelWidth(int value);
    void SetBevelInner(TBevelCut value);
    void SetBevelOuter(TBevelCut value);
    // All five at once, as one change.
    void SetFrame(const TPanelFrame& frame);
    void SetColor(TColor value);
    void SetCaption(const QString& value);
    void SetAlignment(Qt::Alignment value);
    // Makes the panel a group to screen readers, of this name, which they say as the focus
    // comes into it; nothing on the screen changes.
    void SetGroupName(const QString& name);

    // The area left inside the edge, the bevels and the band.
    QRect InnerRect() const;

    // Replaceable handlers: a button going down over the panel, and a click (left button
    // pressed and released over it).
    TMouseDownEvent OnMouseDown;
    std::function<void()> OnClick;

protected:
    // Runs for every press of any button, both presses of a double click included.
    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    void paintEvent(QPaintEvent* event) override;
    // Draws a panel's face of that frame and colour over the rectangle face, nothing
    // outside it, as paintEvent draws the panel over its whole rectangle; returns the area
    // left inside the frame.
    QRect PaintFace(QPainter& painter, const QRect& face, const TPanelFrame& frame,
                    TColor colour) const;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TPanelFrame frame_;
    TColor color_ = clBtnFace;
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    bool pressedLeft_ = false;
};

// A focus frame: a ring around a rectangle of its parent, dark, light and dark again, so
// that it shows on any colour. It lies outside the rectangle as far as the room around it
// allows, and over the rectangle's edge for the rest. Whatever lies inside the ring shows
// through, and the mouse passes through the ring to whatever lies below it.
class TFocusFrame : public TControlOf<QWidget> {
public:
    static constexpr int Thickness = 4;

    explicit TFocusFrame(QWidget* parent);
    void Surround(const QRect& target, int room);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture drawn stretched to exactly the control's size, aspect ratio not kept.
//
// A picture is read only when it is first needed, painted or asked for: the window's two
// pictures, shown only on demand, would otherwise cost every start tens of milliseconds
// and megabytes, and even reading their headers loads the JPEG plug-in. LoadFromFile notes
// the file; should it then not decode, the picture shown before stays.
class TImage : public TControlOf<QWidget> {
public:
    explicit TImage(QWidget* parent);

    void LoadFromFile(const QString& fileName);
    const QImage& Picture() const;

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    mutable QImage picture_;
    mutable QString pending_; // the file to decode before the picture is next needed
    bool pressedLeft_ = false;
};
