// SPDX-License-Identifier: GPL-3.0-or-later
// The media player. Its audio back end on Qt Multimedia is a module of its own, loaded with
// the first open of a run, not at start-up (see vcl/MediaModule.h): a game that plays no
// music never loads Qt Multimedia. A module that is missing or cannot be loaded fails the
// open like a file that cannot be played.
//
// PESTRYSHKI_TRACE_MEDIA=1 in the environment makes the player write each open, play, end,
// stop and close, and the module it loads, as one line "media: ..." to standard error.

#include "vcl/MPlayer.h"

#include "runtime/Exceptions.h"
#include "runtime/Files.h"
#include "runtime/Seams.h"
#include "vcl/Forms.h"
#include "vcl/MediaModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QTimer>
#include <cstdio>

namespace {

// How long Open waits for the back end to load a file.
constexpr int OpenTimeoutMs = 10000;
// A playback that ends by itself sooner than this after its play, a file cut short while it
// plays for instance, reports its end only when this much time has passed; otherwise a
// loop that plays again at every end would spin without a pause.
constexpr int MinimumPlaybackMs = 100;

// Where the module may lie, in the order looked at: where the install puts it, seen from
// the program's folder; beside the program, as the build tree has it for the game; and one
// folder up, as the build tree has it for the tests and benchmarks in the folders below.
QStringList ModulePlaces() {
    if (const QString& module = runtime::Seams().MediaModule; !module.isEmpty()) return {module};
    const QDir program(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral(PESTRYSHKI_MEDIA_MODULE);
    return {
        QDir::cleanPath(program.filePath(QStringLiteral(PESTRYSHKI_MEDIA_FROM_PROGRAM "/") + name)),
        program.filePath(name), QDir::cleanPath(program.filePath(QStringLiteral("../") + name))};
}

} // namespace

struct TMediaPlayer::Impl {
    std::unique_ptr<TMediaEngine> engine; // made from the module with the first open
    // The open file, opened once after its checks and read by the back end through this
    // very descriptor: a name swapped for a FIFO meanwhile is never opened.
    QFile file;
    bool open = false;
    bool endOwed = false; // the running play has not yet had its end event
    QElapsedTimer playStarted;
    QTimer endDelay; // holds back the end of a playback that ended too soon
    bool trace = qEnvironmentVariableIntValue("PESTRYSHKI_TRACE_MEDIA") != 0;
};

TMediaPlayer::TMediaPlayer(QObject* owner) : QObject(owner), d(new Impl) {
    d->endDelay.setSingleShot(true);
    connect(&d->endDelay, &QTimer::timeout, this, [this] { EndPlayback("end", false); });
}

TMediaPlayer::~TMediaPlayer() {
    // Ends owed now are dropped with the object: the owner is going away.
    Close();
    delete d;
}

void TMediaPlayer::Trace(const char* what, const QString& detail) const {
    if (!d->trace) return;
    const QByteArray line = detail.isEmpty() ? QByteArray(what) : what + (' ' + detail.toUtf8());
    std::fprintf(stderr, "media: %s\n", line.constData());
    std::fflush(stderr);
}

TMediaModule* vcl::LoadMediaModule(QString& where, QString& why) {
    why = QStringLiteral("the media module is missing");
    for (const QString& place : ModulePlaces()) {
        if (!QFileInfo(place).isFile()) continue;
        // The module stays loaded for the rest of the run; a loader for a module that
        // is loaded already hands out the same root object.
        QPluginLoader loader(place);
        QObject* root = loader.instance();
        where = QDir::toNativeSeparators(place);
        if (auto* module = qobject_cast<TMediaModule*>(root)) return module;
        why = root ? QStringLiteral("%1 is no media module").arg(where)
                   : QStringLiteral("the media module %1 cannot be loaded: %2")
                         .arg(where, loader.errorString());
    }
    return nullptr;
}

void TMediaPlayer::CreateEngine(const QString& name) {
    if (d->engine) return;
    QString shown, why;
    TMediaModule* module = vcl::LoadMediaModule(shown, why);
    if (!module) Fail(name, why);
    d->engine = module->CreateEngine();
    d->engine->OnEnded = [this](const QString& error) {
        if (error.isEmpty()) {
            EndPlayback("end", true);
        } else if (d->open && d->endOwed) {
            Trace("error", error);
            EndPlayback("end", true);
        }
    };
    d->engine->OnTrace = [this](const QString& what) { Trace("device", what); };
    Trace("module", shown);
}

void TMediaPlayer::EndPlayback(const char* cause, bool byItself) {
    if (!d->endOwed) return;
    if (byItself && d->playStarted.elapsed() < MinimumPlaybackMs) {
        d->endDelay.start(int(MinimumPlaybackMs - d->playStarted.elapsed()));
        return;
    }
    d->endDelay.stop();
    d->endOwed = false;
    Trace(cause);
    // Through the event queue, never from inside the call that ended the playback. The
    // event is dropped if the player is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (OnNotify) vcl::Guarded(OnNotify);
        },
        Qt::QueuedConnection);
}

void TMediaPlayer::Open() {
    Close();
    // End events still queued belong to playbacks of the file before; they are handled
    // now, so that none of them arrives once the new file plays.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);

    const QString name = FileName;
    Trace("open", name);
    const QFileInfo info(name);
    if (name.isEmpty() || !info.exists()) Fail(name, "no such file");
    if (info.isDir()) Fail(name, "a directory");
    // A FIFO or a device would hold the window until someone writes to it.
    if (!info.isFile()) Fail(name, "not a regular file");
    d->file.setFileName(info.absoluteFilePath());
    if (!runtime::OpenRegularFile(d->file, QIODevice::ReadOnly)) Fail(name, "cannot be read");

    try {
        CreateEngine(name);
    } catch (...) {
        d->file.close();
        throw;
    }
    const QString why = d->engine->Load(d->file, info.absoluteFilePath(), OpenTimeoutMs);
    if (!why.isEmpty()) {
        d->engine->Unload();
        d->file.close();
        Fail(name, why);
    }
    d->open = true;
    Trace("opened", name);
}

void TMediaPlayer::Fail(const QString& name, const QString& why) {
    Trace("failed", why);
    throw Exception(QStringLiteral("cannot open %1: %2").arg(name, why).toStdString());
}

void TMediaPlayer::Play() {
    if (!d->open) throw Exception("no file open");
    TMediaEngine& engine = *d->engine;
    // No device plays the file any more, and none came back while the back end waited:
    // a play now would only end at once, again and again.
    if (engine.Failed()) throw Exception("no sound device plays it");
    EndPlayback("replaced", false);
    if (engine.AtEnd()) engine.Rewind();
    d->endOwed = true;
    d->playStarted.start();
    Trace("play");
    engine.Play();
}

void TMediaPlayer::Stop() {
    if (!d->open) throw Exception("no file open");
    if (d->engine->Playing()) d->engine->Pause();
    Trace("stop");
    EndPlayback("stopped", false);
}

void TMediaPlayer::Close() {
    if (!d->open) return;
    d->engine->Stop();
    EndPlayback("closed", false);
    d->engine->Unload();
    d->file.close();
    d->open = false;
    Trace("close");
}

bool TMediaPlayer::IsOpen() const { return d->open; }
