// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the media player and the sound effects need of an audio back end, and the module that
// offers one.
//
// The back end on Qt Multimedia lives in a module of its own (vcl/media/), which the player
// loads with its first open, and the sound effects when they are first wanted: linked into
// the game, Qt Multimedia and what it pulls in cost every start time and memory, and most
// games never play music. This header is all that the components and the module share, and
// it needs Qt Core only.

#include <QByteArray>
#include <QString>
#include <QtPlugin>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

// A back end that plays one file at a time, each in a pipeline of its own.
class TMediaEngine {
public:
    virtual ~TMediaEngine() = default;

    // Drops the file loaded before, then loads the file in a new pipeline and waits, user
    // input held back, until it has loaded or failed or timeoutMs have passed. Returns an
    // empty text once the file is loaded, else what went wrong. The file is the caller's,
    // open for reading, and stays open until Unload; it is read through this device alone,
    // never opened again by its name, which only tells what kind of file it is.
    virtual QString Load(QIODevice& file, const QString& name, int timeoutMs) = 0;
    // Drops the loaded file with its pipeline, and whatever that still had to report.
    virtual void Unload() = 0;

    virtual bool AtEnd() const = 0; // the position is at the end of the file
    // The back end has given up on the loaded file for good: no device plays it, and none
    // came back while it waited for one.
    virtual bool Failed() const = 0;
    virtual bool Playing() const = 0;
    virtual void Rewind() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0; // the position stays
    virtual void Stop() = 0;

    // A playback has ended by itself: at the end of the file (with an empty text), or by
    // an error of the back end (with what it said). Called from the event loop.
    std::function<void(const QString& error)> OnEnded;
    // What the back end has to say beyond that, for the player's trace: the sound device
    // lost, found again, given up on.
    std::function<void(const QString& what)> OnTrace;
};

// Short sounds kept decoded in memory and played through a sound device of their own, mixed
// with each other there and by the sound server with whatever else plays (the music): a play
// is heard as soon as the device can take it, and never keeps its caller waiting.
class TSoundBoard {
public:
    virtual ~TSoundBoard() = default;

    // Takes the sounds, each a WAV file's bytes of 16-bit mono samples, all at one rate, and
    // opens the default sound device for them. Returns an empty text when they are ready to
    // play, else what went wrong: no sound device, a sound it cannot read, a device that
    // does not open.
    virtual QString Open(const std::vector<QByteArray>& sounds) = 0;
    // Starts sound number n from its beginning, over whatever else plays; returns at once.
    virtual void Play(int n) = 0;

    // The device failed after it opened; what it said. Called from the event loop, once:
    // from then on nothing more is heard.
    std::function<void(const QString& error)> OnFailed;
};

// The root object of the module.
class TMediaModule {
public:
    virtual ~TMediaModule() = default;
    virtual std::unique_ptr<TMediaEngine> CreateEngine() = 0;
    virtual std::unique_ptr<TSoundBoard> CreateSoundBoard() = 0;
};

#define TMediaModule_iid "org.example.pestryshki.TMediaModule/3"
Q_DECLARE_INTERFACE(TMediaModule, TMediaModule_iid)
