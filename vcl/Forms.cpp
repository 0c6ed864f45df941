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
} // namespace vcl

TForm::TForm() {
    // Made here, not in the initialiser list: a new child already sends this window events,
    // and event() reads members that are set up only once the list is done.
    client_ = new QWidget(this);
    setCentralWidget(client_);
    client_->setAttribute(Qt::WA_OpaquePaintEvent);
    client_->installEventFilter(this);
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

QMargins TForm::FrameMargins() const {
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

int TForm::Left() const { return frameGeometry().x(); }
int TForm::Top() const { return frameGeometry().y(); }
int TForm::Width() const { return frameGeometry().width(); }
int TForm::Height() const { return frameGeometry().height(); }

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

void TForm::AskOuterBounds(const QRect& outer) {
    outer_ = outer;
    outerPending_ = true;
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
    applyingOuter_ = false;
}

TWindowState TForm::WindowState() const {
    return isMaximized() ? TWindowState::wsMaximized : TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    if (state == TWindowState::wsMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    else
        setWindowState(windowState() & ~Qt::WindowMaximized);
}

bool TForm::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    // The frame becomes known only after the window manager has framed the window; the
    // outer bounds asked for before then are applied again with the real frame, and are
    // done with once a move or resize by the window manager shows the frame they were
    // applied with. The moves and resizes that ApplyOuterBounds causes itself arrive at
    // once with the old frame, and so does a change of the window state: leaving the
    // maximized state, the frame of the normal state comes with the window manager's next
    // move. While the window is maximized, its normal bounds wait. A platform that frames
    // the window as it is shown (and moves it no more) tells the frame with the Show.
    if (outerPending_ && !applyingOuter_ && isVisible() &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::Show)) {
        const QMargins m = FrameMargins();
        if (!m.isNull()) { // framed
            if (m != appliedMargins_)
                ApplyOuterBounds();
            else
                outerPending_ = false;
        }
    }
    return handled;
}

// The window manager tells a new frame through a property of the window (on X11,
// _NET_FRAME_EXTENTS), and Qt sends no event when it changes: it only reads the frame anew
// the next time it is asked. Leaving the maximized state, a slow program can thus take the
// window manager's move with the frame of the maximized state still in hand, apply the
// outer bounds with it, and see nothing more. So after any change of a property of the
// window, once Qt has taken it in, the frame is looked at again.
bool TForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    constexpr unsigned char xcbPropertyNotify = 28; // XCB_PROPERTY_NOTIFY
    if (eventType == "xcb_generic_event_t" &&
        (static_cast<const unsigned char*>(message)[0] & 0x7F) == xcbPropertyNotify)
        QMetaObject::invokeMethod(this, &TForm::RecheckFrame, Qt::QueuedConnection);
    return QMainWindow::nativeEvent(eventType, message, result);
}

// The outer bounds were last applied with a frame other than the one the window has now:
// they are applied again while they still wait to be seen with a known frame, or if the
// inside of the window is still where they put it, so that nobody has moved it since.
void TForm::RecheckFrame() {
    if (applyingOuter_ || !isVisible() ||
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const QMargins m = FrameMargins();
    if (m.isNull() || m == appliedMargins_) return;
    const QMargins& a = appliedMargins_;
    const QRect placed(outer_.x() + a.left(), outer_.y() + a.top(),
                       std::max(0, outer_.width() - a.left() - a.right()),
                       std::max(0, outer_.height() - a.top() - a.bottom()));
    if (outerPending_ || geometry() == placed) ApplyOuterBounds();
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
