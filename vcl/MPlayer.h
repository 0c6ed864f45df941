// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media player: open a file by name, play it, stop it, close it, and hear once for
// every play when that playback has ended, whatever ended it: it ran to the end, it was
// stopped, another play or a close replaced it, or it failed. The end event always comes
// through the event loop, never from inside the call that ended the playback.

#include <QObject>
#include <QString>
#include <functional>

class QWidget;
class TMediaModule;

namespace vcl {
// The media module (vcl/MediaModule.h), loaded the first time it is asked for and kept for the
// rest of the run; or nothing, and why not. Where tells the file it came from.
TMediaModule* LoadMediaModule(QString& where, QString& why);
} // namespace vcl

class TMediaPlayer : public QObject {
public:
    explicit TMediaPlayer(QObject* owner);
    ~TMediaPlayer() override;

    QString FileName;
    int Tag = 0;
    QWidget* Display = nullptr;

    // Opens FileName from its start, closing any open file first. Throws when the file
    // cannot be opened; nothing is open afterwards.
    void Open();
    // Plays from the position to the end, first rewinding when at the end. Throws when no
    // file is open, and when the back end has given up on the open file: the sound device
    // went away during a play and did not come back while it waited.
    void Play();
    // Stops; the position stays. Throws when no file is open.
    void Stop();
    // Releases the open file, if any.
    void Close();

    bool IsOpen() const;

    std::function<void()> OnNotify; // one end-of-playback event for every play

private:
    void CreateEngine(const QString& name);
    void EndPlayback(const char* cause, bool byItself);
    [[noreturn]] void Fail(const QString& name, const QString& why);
    void Trace(const char* what, const QString& detail = QString()) const;

    struct Impl;
    Impl* d;
};
