// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/Controls.h"

#include <QEvent>

namespace {

// Ties a widget's geometry to its parent's size by filtering the parent's events. The watcher
// belongs to the widget and goes with it; it adjusts the widget once on creation and again at each
// resize.
class ParentWatcher : public QObject {
public:
    ParentWatcher(QWidget* widget, int rightMargin, bool fill)
        : QObject(widget), widget_(widget), rightMargin_(rightMargin), fill_(fill) {
        widget->parentWidget()->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_->parentWidget() && event->type() == QEvent::Resize) follow();
        // False lets the parent handle its own resize as well.
        return false;
    }

private:
    void follow() {
        const QRect area = widget_->parentWidget()->rect();
        // Without fill only the width changes: parent 300, margin 10 and x 20 give 270, and never
        // less than 0.
        if (fill_)
            widget_->setGeometry(area);
        else
            widget_->resize(std::max(0, area.width() - rightMargin_ - widget_->x()),
                            widget_->height());
    }

    QWidget* widget_;
    int rightMargin_;
    bool fill_;
};

} // namespace

namespace vcl {

void KeepFillingParent(QWidget* widget) {
    if (widget->parentWidget()) new ParentWatcher(widget, 0, true);
}

void KeepRightMargin(QWidget* widget, int margin) {
    if (widget->parentWidget()) new ParentWatcher(widget, margin, false);
}

} // namespace vcl
