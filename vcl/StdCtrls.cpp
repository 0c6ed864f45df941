// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/StdCtrls.h"

#include "vcl/Accessible.h"
#include "vcl/Forms.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

// Gives push buttons and number boxes their keyboard handling, focus ring and screen-reader face,
// and ties a box to its spinner. An arrow click, an arrow key or a value set by a screen reader
// ends in SetPosition, which writes the box's text; the text change then tells accessibility and
// runs OnChange. Position reads the number back from that text. The box must exist before its
// spinner, whose constructor sets the pointer that turns the box into a spin box. Both paint
// handlers let Qt draw first and lay the ring on top.
void vcl::DrawKeyboardFocus(QWidget* control, int inset, QPalette::ColorRole colour) {
    QStyleOption option;
    option.initFrom(control);
    if (!(option.state & QStyle::State_HasFocus) ||
        !(option.state & QStyle::State_KeyboardFocusChange))
        return;
    constexpr int width = 2;
    const QRect outer = control->rect().adjusted(inset, inset, -inset, -inset);
    // Two strips of 2 pixels need at least 5 pixels each way, or opposite sides would meet and the
    // side strips have no height.
    if (outer.width() <= 2 * width || outer.height() <= 2 * width) return;
    QPainter painter(control);
    const QColor ring = control->palette().color(QPalette::Active, colour);
    painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), width)), ring);
    // QRect's bottom() is the last row inside, hence the + 1: a 75 by 25 control with inset 2
    // gives rows 2 to 22, and this strip fills rows 21 and 22.
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), ring);
    painter.fillRect(QRect(outer.left(), outer.top() + width, width, outer.height() - 2 * width),
                     ring);
    painter.fillRect(
        QRect(outer.right() - width + 1, outer.top() + width, width, outer.height() - 2 * width),
        ring);
}

TButton::TButton(QWidget* parent, const QString& caption)
    : TControlOf<QPushButton>(caption, parent) {
    setAutoDefault(false);
    setDefault(false);
    // OnClick is looked up at each click, so it may be set or replaced after construction. Return
    // and Enter come here too, through click().
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) vcl::Guarded(OnClick);
    });
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Shift and the keypad flag are not in the mask, so Shift+Return and the keypad's Enter still
    // press the button.
    if (enter &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // A key held down is one press, as Space held down is.
        if (!event->isAutoRepeat()) click();
        // Repeats are accepted as well, so that a held key does not travel on to the parent
        // widget.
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

namespace {

// A box bound to a spinner is a spin box to a screen reader: its name, then its number as a
// value that the arrows step, told as it changes. Without a spinner it is the read-only text
// it shows. The text stays readable as a line edit's is, for a screen reader that reads the
// number as text.
class BoxAccessible : public QAccessibleWidget,
                      public QAccessibleValueInterface,
                      public QAccessibleTextInterface {
public:
    explicit BoxAccessible(TEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // Worked out at each call, because the spinner binds itself only after the box has been made.
    QAccessible::Role role() const override {
        return Box()->Spinner ? QAccessible::SpinBox : QAccessible::EditableText;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = !Box()->Spinner; // the spinner's arrows change it
        state.editable = false;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Box()->Text();
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // With several bases, each interface sits at its own address in the object; the cast must
        // come before the conversion to void*, or the caller would get a wrong pointer.
        if (type == QAccessible::ValueInterface && Box()->Spinner)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The value.
    QVariant currentValue() const override {
        return Box()->Spinner ? QVariant(Box()->Spinner->Position()) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override {
        // A number outside the range ends at its nearer end, as SetPosition clamps it.
        if (Box()->Spinner) vcl::Guarded([&] { Box()->Spinner->SetPosition(value.toInt()); });
    }
    QVariant maximumValue() const override {
        return Box()->Spinner ? QVariant(Box()->Spinner->Max()) : QVariant();
    }
    QVariant minimumValue() const override {
        return Box()->Spinner ? QVariant(Box()->Spinner->Min()) : QVariant();
    }
    QVariant minimumStepSize() const override { return 1; }

    // The text, read only.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
    // The end is exclusive: from "125", start 1 and end 3 give "25".
    QString text(int start, int end) const override {
        return Box()->Text().mid(start, end - start);
    }
    int characterCount() const override { return int(Box()->Text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    TEdit* Box() const { return static_cast<TEdit*>(widget()); }
};

// The class name is ignored, since TEdit declares no Q_OBJECT and so has no name of its own there;
// the cast tells instead. A null result leaves the object to Qt's other factories.
QAccessibleInterface* BoxFactory(const QString&, QObject* object) {
    if (auto* box = dynamic_cast<TEdit*>(object)) return new BoxAccessible(box);
    return nullptr;
}

} // namespace

TEdit::TEdit(QWidget* parent) : TControlOf<QLineEdit>(parent) {
    // The static's initialiser runs once, with the first box, so later boxes do not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(BoxFactory);
        return true;
    }();
    (void)installed;
    setReadOnly(true);
    setFrame(true);
    setTextMargins(0, 0, 0, 0);
    connect(this, &QLineEdit::textChanged, this, [this] {
        // A screen reader speaks the new number of the box it is on.
        if (Spinner) {
            // The text has already changed here, so Position() gives the new number, and it is
            // told before OnChange runs.
            QAccessibleValueChangeEvent changed(this, Spinner->Position());
            vcl::TellAccessibility(changed);
        }
        if (OnChange) vcl::Guarded(OnChange);
    });
}

void TEdit::SetColor(TColor color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ToQColor(color, pal));
    setPalette(pal);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    // Without a spinner both keys go to QLineEdit as usual.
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
    // Only the binding is made here: the box's text is not written, and until it shows a number in
    // range Position() answers with the starting position.
    associate_->Spinner = this;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto addArrow = [&](Qt::ArrowType arrow, int delta) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        // A click on an arrow leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        // A held arrow sends clicked again and again, each one a step.
        button->setAutoRepeat(true);
        // The buttons' size hints are ignored, so the two share whatever height the spinner is
        // given.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        connect(button, &QToolButton::clicked, this,
                [this, delta] { vcl::Guarded([&] { Step(delta); }); });
        layout->addWidget(button);
    };
    addArrow(Qt::UpArrow, +1);
    addArrow(Qt::DownArrow, -1);
}

// With a range of 1 to 99, a box showing "42" gives 42; "150" or an empty text gives the last
// position set.
int TUpDown::Position() const {
    bool ok = false;
    const int shown = associate_->Text().toInt(&ok);
    return ok && shown >= min_ && shown <= max_ ? shown : position_;
}

void TUpDown::SetPosition(int value) {
    // Stored before the text is written, because SetText runs OnChange at once and a handler may
    // ask for the position. The clamp needs min_ <= max_.
    position_ = std::clamp(value, min_, max_);
    associate_->SetText(QString::number(position_));
}

// Starts from the shown number even when it is out of range, unlike Position(); a text that is no
// number steps from the last position.
void TUpDown::Step(int delta) {
    bool ok = false;
    const int shown = associate_->Text().toInt(&ok);
    // A box showing a number outside the range (only a hand-made settings file can put
    // one there) steps back into the range at its nearer end.
    const long long next = (ok ? (long long)shown : position_) + delta;
    // In a range of 0 to 100, a shown 250 stepped down is 249 and becomes 100. The sum is clamped
    // as a long long, so a step from the largest int cannot overflow before it is narrowed.
    SetPosition(int(std::clamp<long long>(next, min_, max_)));
}
