// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/Accessible.h"

#include "runtime/Seams.h"

#include <QAccessibleObject>
#include <QEvent>
#include <QWidget>

namespace vcl {

// An announcement goes from TAnnouncer::Say through one of its line objects and a hide and show
// event to TellAccessibility, which passes both on to Qt. To describe the source of an event, Qt
// asks AnnouncerFactory for an interface, which reads the live announcer or line rather than a
// copy. SayWhenActive holds back a single line until the event filter sees the window activated,
// and a queued call then brings it to Say.
void TellAccessibility(QAccessibleEvent& event) {
    if (const auto& listener = runtime::Seams().AccessibilityListener)
        listener(event.object(), int(event.type()));
    QAccessible::updateAccessibility(&event);
}

} // namespace vcl

// Owned by its announcer as a QObject child; its place among those children is also its index in
// the status bar.
class TAnnouncerLine : public QObject {
public:
    explicit TAnnouncerLine(TAnnouncer* bar) : QObject(bar) {}
    QString text;
};

namespace {

QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The status bar the lines come up in.
class BarAccessible : public QAccessibleObject {
public:
    explicit BarAccessible(TAnnouncer* bar) : QAccessibleObject(bar) {}

    QAccessibleInterface* parent() const override { return Of(Bar()->Window()); }
    int childCount() const override { return int(Bar()->children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QObjectList& lines = Bar()->children();
        // An index out of range gives null instead of reaching past the list.
        return index >= 0 && index < lines.size() ? Of(lines[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(Bar()->children().indexOf(child->object())) : -1;
    }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override { return {}; }

private:
    TAnnouncer* Bar() const { return static_cast<TAnnouncer*>(object()); }
};

class LineAccessible : public QAccessibleObject {
public:
    explicit LineAccessible(TAnnouncerLine* line) : QAccessibleObject(line) {}

    QAccessibleInterface* parent() const override { return Of(object()->parent()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<TAnnouncerLine*>(object())->text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

// The class name is no help here, as neither class has Q_OBJECT and both report QObject's, so the
// casts decide. Null leaves any other object to Qt's other factories.
QAccessibleInterface* AnnouncerFactory(const QString&, QObject* object) {
    if (auto* bar = dynamic_cast<TAnnouncer*>(object)) return new BarAccessible(bar);
    if (auto* line = dynamic_cast<TAnnouncerLine*>(object)) return new LineAccessible(line);
    return nullptr;
}

} // namespace

TAnnouncer::TAnnouncer(QWidget* window) : QObject(window), window_(window) {
    // The static's initialiser runs once per process, so further announcers do not register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncerFactory);
        return true;
    }();
    (void)installed;
    for (TAnnouncerLine*& line : lines_) line = new TAnnouncerLine(this);
}

// The line is hidden and shown again, which is what screen readers speak of a notification.
void TAnnouncer::Say(const QString& line) {
    TAnnouncerLine* slot = lines_[next_];
    // The slots go round: after index 7 comes (7 + 1) % 8 = 0, so the ninth line overwrites the
    // first.
    next_ = (next_ + 1) % lines_.size();
    // Set before the events, since a listener may ask for the text while handling them.
    slot->text = line;
    QAccessibleEvent hidden(slot, QAccessible::ObjectHide);
    vcl::TellAccessibility(hidden);
    QAccessibleEvent shown(slot, QAccessible::ObjectShow);
    vcl::TellAccessibility(shown);
}

void TAnnouncer::SayWhenActive(const QString& line) {
    if (window_->isActiveWindow()) {
        Say(line);
        return;
    }
    // A null waiting_ means nothing is pending; while a line waits, the filter is not installed
    // again.
    if (waiting_.isNull()) window_->installEventFilter(this);
    waiting_ = line;
}

// The line is said after Qt has handled the activation, the focus it gives back included.
bool TAnnouncer::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !waiting_.isNull()) {
        // Removed first, so that a second activation before the queued call runs does not queue
        // another.
        window_->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Read when the call runs, not when it is queued, so a line replaced in between is
                // said in its latest form.
                const QString line = waiting_;
                waiting_ = QString();
                if (!line.isNull()) Say(line);
            },
            Qt::QueuedConnection);
    }
    // The window still gets every event, the activation included.
    return false;
}
