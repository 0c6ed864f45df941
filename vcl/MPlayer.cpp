// SPDX-License-Identifier: GPL-3.0-or-later
// The media player on Qt Multimedia.
//
// On Linux the player runs on Qt's GStreamer back end: unless the environment names a back
// end already, the first player chooses it before Qt Multimedia loads one.
//
// Without any sound device (no sound server, no ALSA card) GStreamer's autoaudiosink falls
// back to a fake sink that still keeps time, so a playback runs silent, in real time, and
// its end arrives as it would with sound.
//
// Qt opens media asynchronously and reports a bad file later; Open waits in a local event
// loop (user input held back) until the file is loaded or has failed, so that a file that
// cannot be played fails the open itself.
//
// PESTRYSHKI_TRACE_MEDIA=1 in the environment makes the player write each open, play, end,
// stop and close as one line "media: ..." to standard error.

#include "vcl/MPlayer.h"

#include "vcl/Exceptions.h"
#include "vcl/Forms.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace {

// How long Open waits for the back end to load a file.
constexpr int OpenTimeoutMs = 10000;
// A playback that ends by itself sooner than this after its play, a file cut short while it
// plays for instance, reports its end only when this much time has passed; otherwise a
// loop that plays again at every end would spin without a pause.
constexpr int MinimumPlaybackMs = 100;

void ChooseMediaBackend() {
#if defined(Q_OS_LINUX)
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
#endif
}

} // namespace

struct TMediaPlayer::Impl {
    QMediaPlayer* player = nullptr; // one for each open file
    QAudioOutput* output = nullptr; // made on the first open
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

void TMediaPlayer::CreatePlayer() {
    ChooseMediaBackend();
    if (!d->output) d->output = new QAudioOutput(this);
    d->player = new QMediaPlayer(this);
    d->player->setAudioOutput(d->output);
    connect(d->player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia) EndPlayback("end", true);
            });
    connect(d->player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) {
                if (d->open && d->endOwed) {
                    Trace("error", text);
                    EndPlayback("end", true);
                }
            });
}

void TMediaPlayer::DropPlayer() {
    // With the player goes its pipeline, and with it whatever the back end still had to
    // say about the file before: the next file starts with a pipeline of its own.
    delete d->player;
    d->player = nullptr;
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
    QFile probe(info.absoluteFilePath());
    if (!probe.open(QIODevice::ReadOnly)) Fail(name, "cannot be read");
    probe.close();

    CreatePlayer();
    QMediaPlayer* player = d->player;
    const auto settled = [player] {
        const auto status = player->mediaStatus();
        return player->error() != QMediaPlayer::NoError || status == QMediaPlayer::LoadedMedia ||
               status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::InvalidMedia;
    };
    player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (!settled()) {
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(player, &QMediaPlayer::mediaStatusChanged, &loop, [&] {
            if (settled()) loop.quit();
        });
        connect(player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
        timeout.start(OpenTimeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const auto status = player->mediaStatus();
    if (player->error() != QMediaPlayer::NoError || status == QMediaPlayer::InvalidMedia) {
        const QString why = player->errorString();
        DropPlayer();
        Fail(name, why.isEmpty() ? QStringLiteral("no decoder takes it") : why);
    }
    if (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferedMedia) {
        DropPlayer();
        Fail(name, QStringLiteral("not loaded in time"));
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
    EndPlayback("replaced", false);
    QMediaPlayer* player = d->player;
    if (player->mediaStatus() == QMediaPlayer::EndOfMedia) player->setPosition(0);
    d->endOwed = true;
    d->playStarted.start();
    Trace("play");
    if (player->error() != QMediaPlayer::NoError) {
        // The back end gave up on this file while it played; this play fails at once.
        EndPlayback("end", true);
        return;
    }
    player->play();
}

void TMediaPlayer::Stop() {
    if (!d->open) throw Exception("no file open");
    // Pausing, unlike Qt's stop, leaves the position where it is.
    if (d->player->playbackState() == QMediaPlayer::PlayingState) d->player->pause();
    Trace("stop");
    EndPlayback("stopped", false);
}

void TMediaPlayer::Close() {
    if (!d->open) return;
    d->player->stop();
    EndPlayback("closed", false);
    DropPlayer();
    d->open = false;
    Trace("close");
}

bool TMediaPlayer::IsOpen() const { return d->open; }
