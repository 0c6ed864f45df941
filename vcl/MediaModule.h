// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the media player needs of an audio back end, and the module that offers one.
//
// The back end on Qt Multimedia lives in a module of its own (vcl/media/), which the player
// loads with its first open: linked into the game, Qt Multimedia and what it pulls in cost
// every start time and memory, and most games never play music. This header is all that
// the player and the module share, and it needs Qt Core only.

#include <QString>
#include <QtPlugin>
#include <functional>
#include <memory>

// A back end that plays one file at a time, each in a pipeline of its own.
class TMediaEngine {
public:
    virtual ~TMediaEngine() = default;

    // Drops the file loaded before, then loads the file at the absolute path in a new
    // pipeline and waits, user input held back, until it has loaded or failed or timeoutMs
    // have passed. Returns an empty text once the file is loaded, else what went wrong.
    virtual QString Load(const QString& path, int timeoutMs) = 0;
    // Drops the loaded file with its pipeline, and whatever that still had to report.
    virtual void Unload() = 0;

    virtual bool AtEnd() const = 0;  // the position is at the end of the file
    virtual bool Failed() const = 0; // the back end has given up on the loaded file
    virtual bool Playing() const = 0;
    virtual void Rewind() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0; // the position stays
    virtual void Stop() = 0;

    // A playback has ended by itself: at the end of the file (with an empty text), or by
    // an error of the back end (with what it said). Called from the event loop.
    std::function<void(const QString& error)> OnEnded;
};

// The root object of the module.
class TMediaModule {
public:
    virtual ~TMediaModule() = default;
    virtual std::unique_ptr<TMediaEngine> CreateEngine() = 0;
};

#define TMediaModule_iid "org.example.pestryshki.TMediaModule/1"
Q_DECLARE_INTERFACE(TMediaModule, TMediaModule_iid)
