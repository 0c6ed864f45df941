// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keys typed on the window as a keyboard types them. The window system hands each press and
// release to the window, which offers a press to the shortcuts first (the menu's access
// keys) and then gives it to the control with the focus, or to the window itself when no
// control has it; a key the control lets pass goes on to its parents. A modifier is pressed
// before the key and let go after it. Nothing else runs meanwhile: the event loop is not
// entered, so no timer fires.

#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>

namespace keys {

// The text a key types, as the window system reports it with the key.
inline QString TextOf(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Escape: return QString(QChar(0x1B));
    default: break;
    }
    if (key >= 0x20 && key < Qt::Key_Escape) {
        const QChar c(key);
        return (modifiers & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c.toLower());
    }
    return {};
}

inline void Send(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                 const QString& text = {}, bool held = false) {
    qt_handleKeyEvent(window, type, key, modifiers, text, held);
}

} // namespace keys

// One key typed, with its modifiers; held sends it as a repeat of a key held down.
inline void TypeKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers = {},
                    bool held = false) {
    QWindow* w = window.windowHandle();
    const QString text = keys::TextOf(key, modifiers);
    Qt::KeyboardModifiers down;
    for (auto [modifier, modifierKey] :
         {std::pair{Qt::ShiftModifier, Qt::Key_Shift}, std::pair{Qt::AltModifier, Qt::Key_Alt}})
        if (modifiers & modifier) {
            keys::Send(w, QEvent::KeyPress, modifierKey, down);
            down |= modifier;
        }
    // Shift with Tab is the back-tab key.
    const int sent = key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier) ? Qt::Key_Backtab : key;
    keys::Send(w, QEvent::KeyPress, sent, modifiers, text, held);
    keys::Send(w, QEvent::KeyRelease, sent, modifiers, text, held);
    for (auto [modifier, modifierKey] :
         {std::pair{Qt::AltModifier, Qt::Key_Alt}, std::pair{Qt::ShiftModifier, Qt::Key_Shift}})
        if (modifiers & modifier) {
            down &= ~modifier;
            keys::Send(w, QEvent::KeyRelease, modifierKey, down);
        }
}

// The key a menu caption's access letter is typed with ("&Игра": Alt and И).
inline int AccessKey(const QString& caption) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    return mnemonic.isEmpty() ? 0 : mnemonic[0].key();
}
