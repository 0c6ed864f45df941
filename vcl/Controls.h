// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every control of the layer shares, on top of the Qt widget it adapts: a free
// integer Tag, alignment to the parent's area, stacking among siblings and the
// Left/Top/Width/Height of the designer. Visible is the control's own flag, as in a
// form designer: a shown control inside a hidden parent still counts as visible.

#include <QWidget>

enum class TAlign { alNone, alClient };

namespace vcl {
// Keeps a widget covering the whole of its parent, following every resize of the parent.
void KeepFillingParent(QWidget* widget);
// Keeps the distance from the widget's right edge to its parent's right edge.
void KeepRightMargin(QWidget* widget, int margin);
} // namespace vcl

template <class Base> class TControlOf : public Base {
public:
    using Base::Base;

    int Tag = 0;
    int TabOrder = -1; // position in the tab order among the siblings, as designed

    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
    void SetLeft(int left) { this->move(left, this->y()); }
    void SetTop(int top) { this->move(this->x(), top); }
    void SetWidth(int width) { this->resize(width, this->height()); }
    void SetHeight(int height) { this->resize(this->width(), height); }
    void SetBounds(int left, int top, int width, int height) {
        this->setGeometry(left, top, width, height);
    }

    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool visible) { this->setVisible(visible); }
    // A disabled control takes no focus, key or click, and neither do its children. Like
    // Visible, Enabled is the control's own flag.
    bool Enabled() const { return !this->testAttribute(Qt::WA_ForceDisabled); }
    void SetEnabled(bool enabled) { this->setEnabled(enabled); }

    void BringToFront() { this->raise(); }
    void SendToBack() { this->lower(); }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align) {
        if (align_ == align) return;
        align_ = align;
        if (align == TAlign::alClient) vcl::KeepFillingParent(this);
    }

private:
    TAlign align_ = TAlign::alNone;
};
