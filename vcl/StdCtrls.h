// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Push buttons, read-only number boxes and the up-down spinners bound to them.

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace vcl {
// The focus as a keyboard player sees it: a ring two pixels wide in the colour of the
// control's text, inset pixels inside its edge. It is drawn only while the focus came by
// the keyboard, when the style draws its own faint outline too, so a player of the mouse
// never sees it.
void DrawKeyboardFocus(QWidget* control, int inset, QPalette::ColorRole colour);
} // namespace vcl

// A push button that is never a default button: Return and Enter press it only while it
// has the focus, as Space does.
class TButton : public TControlOf<QPushButton> {
public:
    TButton(QWidget* parent, const QString& caption);
    QString Caption() const { return text(); }
    std::function<void()> OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class TUpDown;

// A read-only one-line box with a sunken single border. Setting a text that differs
// from the one shown runs OnChange. Bound to a spinner, it is a spin box to a screen
// reader, its number the value the spinner steps, and each change of it is told.
class TEdit : public TControlOf<QLineEdit> {
public:
    explicit TEdit(QWidget* parent);
    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }
    void SetColor(TColor color);

    std::function<void()> OnChange;
    TUpDown* Spinner = nullptr; // set by the spinner that is bound to this box

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// An up-down control bound to a box: each step starts from the number the box shows,
// moves it by one, stays at the ends of the range and writes the result into the box.
class TUpDown : public TControlOf<QWidget> {
public:
    TUpDown(QWidget* parent, TEdit* associate, int min, int max, int position);

    int Min() const { return min_; }
    int Max() const { return max_; }
    // The number the box shows when it is one within the range, else the last position.
    int Position() const;
    void SetPosition(int value);
    TEdit* Associate() const { return associate_; }

    void StepUp() { Step(+1); }
    void StepDown() { Step(-1); }

private:
    void Step(int delta);

    TEdit* associate_;
    int min_;
    int max_;
    int position_;
};
