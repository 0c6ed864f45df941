// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The offscreen platform of the unit tests cannot hand a window's size limits to a window
// manager, and says so with a warning each time a window's minimum size changes: hundreds
// of lines per test program that bury what a failing test has to say. Each test program
// drops that one warning and passes every other message on to Qt Test.

#include <QLatin1String>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

namespace quiet_platform {
inline QtMessageHandler next = nullptr;
inline void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg &&
        text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (next) next(type, context, text);
}
} // namespace quiet_platform

// Installs the filter in front of the handler in place, once; Qt Test has put in its own by
// the time a test function runs.
inline void DropPlatformNoise() {
    static const bool installed = [] {
        quiet_platform::next = qInstallMessageHandler(quiet_platform::Handler);
        return true;
    }();
    (void)installed;
}
