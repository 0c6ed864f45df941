// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/Forms.h"

#include "runtime/Seams.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

static TApplication theApplication;
TApplication* Application = &theApplication;

void TApplication::SetTitle(const QString& title) {
    title_ = title;
    QGuiApplication::setApplicationDisplayName(title);
}

void TApplication::Terminate() { QCoreApplication::exit(0); }

void TApplication::MessageBox(const QString& text) {
    if (const auto& hook = runtime::Seams().MessageBox) {
        hook(title_, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title_, text, QMessageBox::Ok);
    vcl::KeepLinesWhole(box);
    box.exec();
}

void TApplication::ShowException(const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    if (const auto& hook = runtime::Seams().ErrorBox) {
        hook(title_, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title_, text, QMessageBox::Ok);
    box.exec();
}

namespace vcl {
void KeepLinesWhole(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    int widest = 0;
    for (const QString& line : box.text().split(QLatin1Char('\n')))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    // Qt never lets a box grow wider than the whole of a small screen, or than the screen
    // less 480 pixels and at most 1000 on a larger one, and measures at the mouse. A line
    // that does not fit that, with the box's margins, is left to wrap.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const int width = screen->availableGeometry().width();
    const int boxLimit = width <= 1024 ? width : std::min(width - 480, 1000);
    constexpr int margins = 80;
    if (widest > 0 && widest + margins <= boxLimit) label->setMinimumWidth(widest + 1);
}

namespace {
// Hands every request on to the icon of the file, which it makes at the first request.
class FileIconEngine final : public QIconEngine {
public:
    explicit FileIconEngine(QString fileName) : fileName_(std::move(fileName)) {}

    QIconEngine* clone() const override { return new FileIconEngine(fileName_); }
    QString key() const override { return QStringLiteral("pestryshki.file"); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }

private:
    const QIcon& Icon() {
        if (!made_) {
            icon_ = QIcon(fileName_);
            made_ = true;
        }
        return icon_;
    }

    QString fileName_;
    QIcon icon_;
    bool made_ = false;
};
} // namespace

QIcon IconFromFile(const QString& fileName) { return QIcon(new FileIconEngine(fileName)); }

namespace {
// Waits for the window's first paint, which belongs to its first frame, and queues the job
// behind it: the frame is handed to the screen before the event loop takes up the job.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget* window, std::function<void()> job)
        : QObject(window), job_(std::move(job)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const auto job = std::move(job_);
                    deleteLater();
                    job();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> job_;
};
} // namespace

void AfterFirstFrame(QWidget* window, std::function<void()> job) {
    new FirstFrameWatch(window, std::move(job));
}

void Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    }
}

QList<ScreenArea> Screens() {
    QList<ScreenArea> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append({screen->geometry(), screen->availableGeometry()});
    return screens;
}

namespace {

// The part of the outer bounds that is taken as the title bar: the frame is not known
// before the window is first shown, and a title bar is about this tall.
constexpr int TitleBarHeight = 24;
// The least of the title bar that must show for the pointer to grab it.
constexpr int GripWidth = 40;
constexpr int GripHeight = 8;

// The distance between two rectangles, squared; 0 where they meet.
qint64 DistanceSquared(const QRect& a, const QRect& b) {
    const qint64 dx =
        std::max<qint64>({0, qint64(b.left()) - a.right(), qint64(a.left()) - b.right()});
    const qint64 dy =
        std::max<qint64>({0, qint64(b.top()) - a.bottom(), qint64(a.top()) - b.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

QRect OntoScreens(const QRect& outer, const QList<ScreenArea>& screens) {
    const QRect titleBar(outer.left(), outer.top(), outer.width(),
                         std::min(outer.height(), TitleBarHeight));
    const ScreenArea* nearest = nullptr;
    qint64 nearestDistance = 0;
    for (const ScreenArea& screen : screens) {
        const QRect shown = titleBar & screen.Whole;
        if (shown.width() >= std::min(GripWidth, titleBar.width()) &&
            shown.height() >= std::min(GripHeight, titleBar.height()))
            return outer;
        const qint64 distance = DistanceSquared(titleBar, screen.Whole);
        if (!nearest || distance < nearestDistance) {
            nearest = &screen;
            nearestDistance = distance;
        }
    }
    if (!nearest) return outer;
    const QRect& free = nearest->Free.isEmpty() ? nearest->Whole : nearest->Free;
    // In 64 bits: the bounds may lie near the ends of int.
    const auto within = [](int at, int size, int from, int length) {
        const qint64 last = std::max<qint64>(from, qint64(from) + length - size);
        return int(std::clamp<qint64>(at, from, last));
    };
    return {within(outer.left(), outer.width(), free.left(), free.width()),
            within(outer.top(), outer.height(), free.top(), free.height()), outer.width(),
            outer.height()};
}
} // namespace vcl

TForm::TForm() {
    // Made here, not in the initialiser list: a new child already sends this window events,
    // and event() reads members that are set up only once the list is done.
    client_ = new QWidget(this);
    setCentralWidget(client_);
    client_->setAttribute(Qt::WA_OpaquePaintEvent);
    client_->installEventFilter(this);
    // Leaving the maximized state, the window manager moves, sizes and reframes the window
    // in several steps, and may go on to place it where it was asked to: the window is
    // looked at once it has kept still this long.
    restoreQuiet_ = new QTimer(this);
    restoreQuiet_->setSingleShot(true);
    restoreQuiet_->setInterval(120);
    connect(restoreQuiet_, &QTimer::timeout, this, [this] {
        // Behind whatever the window system has already sent: the timer may come first.
        QMetaObject::invokeMethod(this, &TForm::SettleRestore, Qt::QueuedConnection);
    });
}

int TForm::ClientWidth() const {
    if (!isVisible() && layout()) layout()->activate();
    return client_->width();
}

int TForm::ClientHeight() const {
    if (!isVisible() && layout()) layout()->activate();
    return client_->height();
}

// The colour is painted, not put into the palette: every control of the window would take
// it from there, and the style draws the outlines of buttons and boxes from it.
void TForm::SetColor(TColor color) {
    color_ = color;
    client_->update();
}

// The frame as the window manager tells it now: the window's own record of it is renewed
// only with a move or a resize, and the frame can change between them.
QMargins TForm::FrameMargins() const {
    if (const QWindow* window = windowHandle(); window && isVisible())
        return window->frameMargins();
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

int TForm::Left() const { return geometry().x() - FrameMargins().left(); }
int TForm::Top() const { return geometry().y() - FrameMargins().top(); }
int TForm::Width() const {
    const QMargins m = FrameMargins();
    return geometry().width() + m.left() + m.right();
}
int TForm::Height() const {
    const QMargins m = FrameMargins();
    return geometry().height() + m.top() + m.bottom();
}

// A stored position may lie far off the screens and is taken as it stands, but not near
// the ends of int: Qt adds the frame and the size to it, and that would overflow.
static int WithinReach(int coordinate) {
    return std::clamp(coordinate, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TForm::SetLeft(int left) {
    AskOuterBounds(QRect(WithinReach(left), Top(), Width(), Height()));
}
void TForm::SetTop(int top) { AskOuterBounds(QRect(Left(), WithinReach(top), Width(), Height())); }
// A stored size is kept within what the screens can show: a window millions of pixels
// wide would only exhaust memory for its backing store.
static QSize LargestOuterSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TForm::SetWidth(int width) {
    width = std::min(width, std::max(LargestOuterSize().width(), minOuter_.width()));
    AskOuterBounds(QRect(Left(), Top(), std::max(width, minOuter_.width()), Height()));
}
void TForm::SetHeight(int height) {
    height = std::min(height, std::max(LargestOuterSize().height(), minOuter_.height()));
    AskOuterBounds(QRect(Left(), Top(), Width(), std::max(height, minOuter_.height())));
}

void TForm::SetMinSize(int width, int height) {
    minOuter_ = QSize(width, height);
    const QMargins m = FrameMargins();
    setMinimumSize(std::max(0, width - m.left() - m.right()),
                   std::max(0, height - m.top() - m.bottom()));
}

void TForm::BringWithinReach() {
    const QRect asked(Left(), Top(), Width(), Height());
    const QRect reachable = vcl::OntoScreens(asked, vcl::Screens());
    if (reachable != asked) AskOuterBounds(reachable);
}

void TForm::AskOuterBounds(const QRect& outer) {
    outer_ = outer;
    outerState_ = OuterBounds::AwaitFrame;
    restoreQuiet_->stop();
    ApplyOuterBounds();
}

void TForm::ApplyOuterBounds() {
    const QMargins m = FrameMargins();
    appliedMargins_ = m;
    applyingOuter_ = true;
    setMinimumSize(std::max(0, minOuter_.width() - m.left() - m.right()),
                   std::max(0, minOuter_.height() - m.top() - m.bottom()));
    move(outer_.topLeft());
    resize(std::max(0, outer_.width() - m.left() - m.right()),
           std::max(0, outer_.height() - m.top() - m.bottom()));
    placed_ = QRect(outer_.x() + m.left(), outer_.y() + m.top(),
                    std::max(0, outer_.width() - m.left() - m.right()),
                    std::max(0, outer_.height() - m.top() - m.bottom()));
    applyingOuter_ = false;
}

// The window is where the outer bounds were last applied: the inside has the size given
// it, and either the inside or, framed since, the frame is where it was put.
bool TForm::AsPlaced() const {
    const QRect inside = geometry();
    const QMargins m = FrameMargins();
    return inside.size() == placed_.size() &&
           (inside.topLeft() == placed_.topLeft() ||
            inside.topLeft() - QPoint(m.left(), m.top()) == outer_.topLeft());
}

// A maximized start has not yet been seen at its outer bounds: leaving the maximized
// state, the window manager returns the window to them, framed as it sees fit, and they
// are applied once more with that frame. Unless the window manager or the player has put
// the window somewhere else by then: that is where it stays.
void TForm::LeftMaximized() {
    outerState_ = OuterBounds::AwaitRestore;
    restoreQuiet_->start();
}

void TForm::SettleRestore() {
    if (outerState_ != OuterBounds::AwaitRestore || restoreQuiet_->isActive() || !isVisible())
        return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return; // maximized again: the next restore is waited for
    if (!AsPlaced()) {
        outerState_ = OuterBounds::Done;
        return;
    }
    const QMargins m = FrameMargins();
    if (m.isNull()) return;
    if (m == appliedMargins_) {
        outerState_ = OuterBounds::Done;
        return;
    }
    outerState_ = OuterBounds::AwaitFrame;
    ApplyOuterBounds();
}

TWindowState TForm::WindowState() const {
    return isMaximized() ? TWindowState::wsMaximized : TWindowState::wsNormal;
}

// The program's own change of state: leaving the maximized state so, the window goes back
// to the outer bounds asked for, which nobody else has had a hand in.
void TForm::SetWindowState(TWindowState state) {
    changingState_ = true;
    if (state == TWindowState::wsMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    else
        setWindowState(windowState() & ~Qt::WindowMaximized);
    changingState_ = false;
}

bool TForm::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (applyingOuter_ || outerState_ == OuterBounds::Done) return handled;
    const auto type = event->type();
    const bool aside =
        windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
    if (type == QEvent::WindowStateChange && isVisible()) {
        const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        if (old & Qt::WindowMaximized && !aside && !changingState_) LeftMaximized();
        return handled;
    }
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show) return handled;
    if (outerState_ == OuterBounds::AwaitRestore) {
        restoreQuiet_->start();
        return handled;
    }
    // The frame becomes known only after the window manager has framed the window; the
    // outer bounds asked for before then are applied again with the real frame, and are
    // done with once a move or resize by the window manager shows the frame they were
    // applied with. The moves and resizes that ApplyOuterBounds causes itself arrive at
    // once with the old frame. While a maximized start is maximized, its normal bounds
    // wait. A platform that frames the window as it is shown (and moves it no more) tells
    // the frame with the Show.
    if (isVisible() && !aside) {
        const QMargins m = FrameMargins();
        if (!m.isNull()) { // framed
            if (m != appliedMargins_)
                ApplyOuterBounds();
            else
                outerState_ = OuterBounds::Done;
        }
    }
    return handled;
}

// The window manager tells a new frame through a property of the window (on X11,
// _NET_FRAME_EXTENTS), and Qt sends no event when it changes: it only reads the frame anew
// the next time it is asked. So after any change of a property of the window, once Qt has
// taken it in, the frame is looked at again.
bool TForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    constexpr unsigned char xcbPropertyNotify = 28; // XCB_PROPERTY_NOTIFY
    if (outerState_ != OuterBounds::Done && eventType == "xcb_generic_event_t" &&
        (static_cast<const unsigned char*>(message)[0] & 0x7F) == xcbPropertyNotify)
        QMetaObject::invokeMethod(this, &TForm::RecheckFrame, Qt::QueuedConnection);
    return QMainWindow::nativeEvent(eventType, message, result);
}

// The frame has changed with no move or resize: the outer bounds, while they still wait
// for their frame, are applied again with it; while the window manager is still leaving
// the maximized state, the window is not yet still.
void TForm::RecheckFrame() {
    if (applyingOuter_ || !isVisible()) return;
    if (outerState_ == OuterBounds::AwaitRestore) {
        restoreQuiet_->start();
        return;
    }
    if (outerState_ != OuterBounds::AwaitFrame ||
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const QMargins m = FrameMargins();
    if (!m.isNull() && m != appliedMargins_) ApplyOuterBounds();
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Paint) {
        QPainter painter(client_);
        painter.fillRect(client_->rect(), ToQColor(color_, client_->palette()));
    }
    if (watched == client_ && event->type() == QEvent::Resize && OnResize) vcl::Guarded(OnResize);
    return QMainWindow::eventFilter(watched, event);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    if (OnKeyDown) vcl::Guarded([&] { OnKeyDown(key, event->modifiers(), event->isAutoRepeat()); });
    if (key == 0)
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    if (OnClose) vcl::Guarded(OnClose);
    event->accept();
}
