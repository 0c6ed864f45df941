// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object and the main window.

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <exception>
#include <functional>

class TApplication {
public:
    QString Title() const { return title_; }
    void SetTitle(const QString& title);

    // Ends the event loop without closing any window, so no close handler runs.
    void Terminate();

    // The standard message box: modal, captioned with the title, no icon, one OK button. A
    // test reads what it would say instead (runtime/Seams.h), as it does the error box.
    void MessageBox(const QString& text);
    // The standard error box for a failure that no handler caught.
    void ShowException(const std::exception& error);

private:
    QString title_;
};

extern TApplication* Application;

class QMessageBox;

namespace vcl {
// Qt wraps any message wider than 500 pixels; this keeps each line of the text whole, as
// written, as long as the box can be that wide on the screen.
void KeepLinesWhole(QMessageBox& box);
// Runs a handler the way the event loop does: a failure it lets through is shown in the
// standard error box, and the loop goes on.
void Guarded(const std::function<void()>& handler);
// An icon read from its file only when something first asks for its pictures: a window's
// icon is shown on some platforms only (an X11 window manager's title bar, say), and there
// the platform asks for it as the window is made; elsewhere start-up does not decode it.
QIcon IconFromFile(const QString& fileName);
// Runs the job once, from the event loop, right after the window's first frame: for work
// that nothing on the first frame needs.
void AfterFirstFrame(QWidget* window, std::function<void()> job);

// A screen as a window may lie on it: the whole of it, and the part of it that panels and
// docks leave free.
struct ScreenArea {
    QRect Whole;
    QRect Free;
};
// The screens of the desk as they are now.
QList<ScreenArea> Screens();
// Outer bounds the player can reach: bounds whose title bar shows on a screen, a grip of it
// wide and tall enough for the pointer, are kept as they are; otherwise (a screen gone, bounds
// from a larger desk) they are moved onto the free part of the screen nearest to the title
// bar, just as far as it takes to lie wholly on it, or to its top left corner where they are
// larger than it. Without any screen, they are kept.
QRect OntoScreens(const QRect& outer, const QList<ScreenArea>& screens);
} // namespace vcl

enum class TWindowState { wsNormal, wsMaximized };

class QTimer;

// A top-level window whose Left, Top, Width and Height are its outer bounds, frame
// included. Until the window manager has told us how wide the frame is, the outer bounds
// asked for are kept and applied again once the frame is known, so that what is restored
// and what is read back agree to the pixel. That lasts only until the window has been
// shown at them with its frame known: where the window manager or the player then puts
// the window, it stays.
class TForm : public TControlOf<QMainWindow> {
public:
    TForm();

    QWidget* Client() const { return client_; }
    int ClientWidth() const;
    int ClientHeight() const;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);

    // The smallest outer size.
    void SetMinSize(int width, int height);
    // Moves the outer bounds asked for onto the screens, where their title bar would lie on
    // none of them (vcl::OntoScreens); bounds within reach stay as asked, to the pixel.
    void BringWithinReach();

    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);

    std::function<void()> OnResize; // the client area changed its size
    std::function<void()> OnClose;
    // A key pressed that no control of the window took: the focused control let it pass,
    // or no control has the focus. Key is Qt's key code; setting it to 0 tells that the
    // key was used. Held tells a repeat of a key held down.
    std::function<void(int& key, Qt::KeyboardModifiers shift, bool held)> OnKeyDown;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QMargins FrameMargins() const;
    void RecheckFrame();
    // Keeps the outer bounds asked for and applies them with the frame known so far.
    void AskOuterBounds(const QRect& outer);
    void ApplyOuterBounds();
    void LeftMaximized();
    void SettleRestore();
    bool AsPlaced() const;

    // Where the outer bounds asked for stand: done with, once the window has been seen at
    // them with its frame known, or moved, sized or maximized by somebody else; waiting for
    // the frame, before the window is framed or while a maximized start is maximized; or
    // waiting for the window manager to finish leaving the maximized state.
    enum class OuterBounds { Done, AwaitFrame, AwaitRestore };

    QWidget* client_ = nullptr;
    TColor color_ = clBtnFace;
    QRect outer_;  // the outer bounds asked for
    QRect placed_; // the inside they were last applied as
    OuterBounds outerState_ = OuterBounds::Done;
    bool applyingOuter_ = false; // inside ApplyOuterBounds
    bool changingState_ = false; // inside SetWindowState
    QMargins appliedMargins_;
    QSize minOuter_;
    QTimer* restoreQuiet_ = nullptr;
};
