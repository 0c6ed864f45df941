// SPDX-License-Identifier: GPL-3.0-or-later
// The media module: the player's back end on Qt Multimedia, loaded by the player with its
// first open (see vcl/MediaModule.h).
//
// On Linux the back end is Qt's GStreamer one: unless the environment names a back end
// already, the first engine chooses it before Qt Multimedia loads one.
//
// Without any sound device (no sound server, no ALSA card) GStreamer's autoaudiosink falls
// back to a fake sink that still keeps time, so a playback runs silent, in real time, and
// its end arrives as it would with sound.
//
// Qt opens media asynchronously and reports a bad file later; Load waits in a local event
// loop until the file is loaded or has failed, so that a file that cannot be played fails
// the open itself.

#include "vcl/MediaModule.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QObject>
#include <QTimer>
#include <QUrl>

namespace {

void ChooseMediaBackend() {
#if defined(Q_OS_LINUX)
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
#endif
}

class QtMediaEngine final : public TMediaEngine {
public:
    ~QtMediaEngine() override {
        Unload();
        delete output_;
    }

    QString Load(const QString& path, int timeoutMs) override {
        Unload();
        ChooseMediaBackend();
        if (!output_) output_ = new QAudioOutput;
        player_ = new QMediaPlayer;
        player_->setAudioOutput(output_);
        QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, player_,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia && OnEnded) OnEnded(QString());
                         });
        QObject::connect(player_, &QMediaPlayer::errorOccurred, player_,
                         [this](QMediaPlayer::Error, const QString& text) {
                             if (OnEnded) OnEnded(text.isEmpty() ? QStringLiteral("error") : text);
                         });

        QMediaPlayer* player = player_;
        const auto settled = [player] {
            const auto status = player->mediaStatus();
            return player->error() != QMediaPlayer::NoError ||
                   status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
                   status == QMediaPlayer::InvalidMedia;
        };
        player->setSource(QUrl::fromLocalFile(path));
        if (!settled()) {
            QEventLoop loop;
            QTimer timeout;
            timeout.setSingleShot(true);
            QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
            QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &loop, [&] {
                if (settled()) loop.quit();
            });
            QObject::connect(player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
            timeout.start(timeoutMs);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        const auto status = player->mediaStatus();
        QString why;
        if (player->error() != QMediaPlayer::NoError || status == QMediaPlayer::InvalidMedia) {
            why = player->errorString();
            if (why.isEmpty()) why = QStringLiteral("no decoder takes it");
        } else if (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferedMedia) {
            why = QStringLiteral("not loaded in time");
        }
        if (!why.isEmpty()) Unload();
        return why;
    }

    void Unload() override {
        // With the player goes its pipeline, and with it whatever the back end still had
        // to say about the file before: the next file starts with a pipeline of its own.
        delete player_;
        player_ = nullptr;
    }

    bool AtEnd() const override {
        return player_ && player_->mediaStatus() == QMediaPlayer::EndOfMedia;
    }
    bool Failed() const override { return player_ && player_->error() != QMediaPlayer::NoError; }
    bool Playing() const override {
        return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
    }
    void Rewind() override {
        if (player_) player_->setPosition(0);
    }
    void Play() override {
        if (player_) player_->play();
    }
    // Pausing, unlike Qt's stop, leaves the position where it is.
    void Pause() override {
        if (player_) player_->pause();
    }
    void Stop() override {
        if (player_) player_->stop();
    }

private:
    QMediaPlayer* player_ = nullptr; // one for each loaded file
    QAudioOutput* output_ = nullptr; // made with the first load, kept for the next ones
};

} // namespace

class QtMediaModule final : public QObject, public TMediaModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TMediaModule_iid)
    Q_INTERFACES(TMediaModule)

public:
    std::unique_ptr<TMediaEngine> CreateEngine() override {
        return std::make_unique<QtMediaEngine>();
    }
};

#include "QtMediaModule.moc"
