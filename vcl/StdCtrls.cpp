// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/StdCtrls.h"

#include "vcl/Forms.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

// Builds buttons, edits and up-down arrows on Qt widgets, running their handlers through
// vcl::Guarded and painting a shared focus ring over the button's and edit's own drawing. The ring
// shows only while the control has focus and the window is in keyboard navigation. An up-down and
// its edit point at each other: the edit hands over its up and down keys, and the up-down reads
// its position back from the edit's text, keeping position_ as the fallback.
void vcl::DrawKeyboardFocus(QWidget* control, int inset, QPalette::ColorRole colour) {
    QStyleOption option;
    option.initFrom(control);
    if (!(option.state & QStyle::State_HasFocus) ||
        !(option.state & QStyle::State_KeyboardFocusChange))
        return;
    constexpr int width = 2;
    const QRect outer = control->rect().adjusted(inset, inset, -inset, -inset);
    // Without a gap inside the ring nothing is drawn: at inset 2, a control 8 wide leaves 4, which
    // is not more than twice the ring's width.
    if (outer.width() <= 2 * width || outer.height() <= 2 * width) return;
    QPainter painter(control);
    // The active group keeps the ring's colour the same when the window is inactive.
    const QColor ring = control->palette().color(QPalette::Active, colour);
    painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), width)), ring);
    // QRect's bottom() is the last row inside, hence the + 1: with rows 0 to 19 the bar fills 18
    // and 19.
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), ring);
    painter.fillRect(QRect(outer.left(), outer.top() + width, width, outer.height() - 2 * width),
                     ring);
    painter.fillRect(
        QRect(outer.right() - width + 1, outer.top() + width, width, outer.height() - 2 * width),
        ring);
}

TButton::TButton(QWidget* parent, const QString& caption)
    : TControlOf<QPushButton>(caption, parent) {
    // Keeps a dialog from making this the button that Enter presses while the focus is elsewhere.
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) vcl::Guarded(OnClick);
    });
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // A key held down is one press, as Space held down is.
        if (!event->isAutoRepeat()) click();
        // A repeat is accepted too, so that it does not travel on to the parent.
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// Inside the frame and its light inner edge, clear of the caption.
void TButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    vcl::DrawKeyboardFocus(this, 2, QPalette::ButtonText);
}

TEdit::TEdit(QWidget* parent) : TControlOf<QLineEdit>(parent) {
    setReadOnly(true);
    setFrame(true);
    setTextMargins(0, 0, 0, 0);
    // textChanged also fires when the program sets the text, which textEdited would not.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) vcl::Guarded(OnChange);
    });
}

void TEdit::SetColor(TColor color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ToQColor(color, pal));
    setPalette(pal);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (Spinner && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        event->key() == Qt::Key_Up ? Spinner->StepUp() : Spinner->StepDown();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Just inside the sunken border, clear of the number.
void TEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    vcl::DrawKeyboardFocus(this, 1, QPalette::Text);
}

TUpDown::TUpDown(QWidget* parent, TEdit* associate, int min, int max, int position)
    : TControlOf<QWidget>(parent), associate_(associate), min_(min), max_(max),
      position_(position) {
    associate_->Spinner = this;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto addArrow = [&](Qt::ArrowType arrow, int delta) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        // Clicking an arrow leaves the focus where it was, and Tab passes the arrows by.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        // Ignored size hints let the two arrows share whatever height the control is given.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        connect(button, &QToolButton::clicked, this,
                [this, delta] { vcl::Guarded([&] { Step(delta); }); });
        layout->addWidget(button);
    };
    addArrow(Qt::UpArrow, +1);
    addArrow(Qt::DownArrow, -1);
}

int TUpDown::Position() const {
    bool ok = false;
    const int shown = associate_->Text().toInt(&ok);
    // Text that is no number or out of range yields the last position set: with 1 to 10 and
    // position_ 5, "12" reads as 5.
    return ok && shown >= min_ && shown <= max_ ? shown : position_;
}

void TUpDown::SetPosition(int value) {
    // std::clamp requires min_ <= max_, so the constructor must be given the range in order.
    position_ = std::clamp(value, min_, max_);
    associate_->SetText(QString::number(position_));
}

void TUpDown::Step(int delta) {
    bool ok = false;
    const int shown = associate_->Text().toInt(&ok);
    // A box showing a number outside the range (only a hand-made settings file can put
    // one there) steps back into the range at its nearer end.
    const long long next = (ok ? (long long)shown : position_) + delta;
    // The sum is a long long, so stepping up from the largest int cannot overflow before the
    // clamp. With 1 to 10, a shown 50 stepped down gives 49, then 10.
    SetPosition(int(std::clamp<long long>(next, min_, max_)));
}
