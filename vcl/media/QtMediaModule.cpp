// SPDX-License-Identifier: GPL-3.0-or-later
// The media module: the player's back end on Qt Multimedia, loaded by the player with its
// first open (see vcl/MediaModule.h).
//
// On Linux the back end is Qt's GStreamer one: unless the environment names a back end
// already, the first engine chooses it before Qt Multimedia loads one.
//
// With a sound device (on a desktop, the sound server's), a file is decoded into samples
// and played from them: at the end of a play the samples already handed to the device
// carry the sound on while the player's next play, which a loop asks for at every end,
// starts again from the first sample, so a loop is heard without a gap. A player that
// plays a file through Qt's media player instead leaves a silence of about a tenth of a
// second at each turn (the end of the stream, a seek to its start and a new start of the
// pipeline), and through a sound server it may even fall silent for good.
//
// Without any sound device (no sound server, no ALSA card) the file is played through Qt's
// media player, whose GStreamer sink then falls back to a fake one that still keeps time,
// so a playback runs silent, in real time, and its end arrives as it would with sound. So
// does a file too long to be held as samples.
//
// Qt opens media asynchronously and reports a bad file later; Load waits in a local event
// loop until the file is loaded or has failed, so that a file that cannot be played fails
// the open itself.

#include "vcl/MediaModule.h"

#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QAudioSink>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

void ChooseMediaBackend() {
#if defined(Q_OS_LINUX)
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
#endif
}

// Plays a file through Qt's media player, one pipeline for each file.
class StreamEngine final : public TMediaEngine {
public:
    ~StreamEngine() override {
        Unload();
        delete output_;
    }

    QString Load(const QString& path, int timeoutMs) override {
        Unload();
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

// Runs a local event loop, user input held back, until done() or timeoutMs have passed;
// done is asked again whenever one of the signals given comes.
template <typename... Wakers>
void WaitFor(const std::function<bool()>& done, int timeoutMs, Wakers... wakers) {
    if (done()) return;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto check = [&] {
        if (done()) loop.quit();
    };
    (QObject::connect(wakers.first, wakers.second, &loop, check), ...);
    timeout.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// A file decoded into samples, as far as the decoder has come.
struct Decoded {
    QByteArray data;
    bool complete = false; // the decoder has given every sample
};

// The decoded samples as the sound device reads them: from the position on, and at the end
// of the samples no more until the position goes back. Handing over the last sample ends
// the play.
class Samples final : public QIODevice {
public:
    Samples(std::shared_ptr<const Decoded> decoded, qint64 position, QObject* parent)
        : QIODevice(parent), decoded_(std::move(decoded)), position_(position) {
        open(QIODevice::ReadOnly);
    }

    qint64 Position() const { return position_; }
    void SetPosition(qint64 position) { position_ = position; }
    bool AtEnd() const { return decoded_->complete && position_ >= decoded_->data.size(); }
    // Tells the device, which stops reading at the end of the samples, to read again.
    void ReadOn() { emit readyRead(); }

    std::function<void()> OnLastHandedOver;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return std::max<qint64>(0, decoded_->data.size() - position_) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* into, qint64 most) override {
        const qint64 n = std::clamp<qint64>(decoded_->data.size() - position_, 0, most);
        std::memcpy(into, decoded_->data.constData() + position_, size_t(n));
        position_ += n;
        if (n > 0 && AtEnd() && OnLastHandedOver) OnLastHandedOver();
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<const Decoded> decoded_;
    qint64 position_;
};

// Plays a file decoded into samples to the sound device. An empty text from Load with
// Usable() false: no device, or a file too long to hold; the stream engine takes it then.
//
// Qt's sound device runs the event loop as it closes, which would hand the player events
// from inside its own calls: a device that is done with is silenced at once and closed
// later, from the event loop, with the samples it reads.
class SampleEngine final : public TMediaEngine {
public:
    // The longest a file may play to be held as samples, some hundred megabytes of them.
    static constexpr qint64 LongestMs = 10 * 60 * 1000;
    // How far ahead of what it plays the device is handed the samples: the end of a play,
    // told as its last sample is handed over, comes this much before the sound ends, and
    // the next play must begin within it to follow on without a gap.
    static constexpr qint64 AheadUs = 100 * 1000;

    ~SampleEngine() override { Unload(); }

    bool Usable() const { return decoded_ != nullptr; }

    QString Load(const QString& path, int timeoutMs) override {
        Unload();
        device_ = QMediaDevices::defaultAudioOutput();
        if (device_.isNull()) return {};
        format_ = device_.preferredFormat();
        format_.setSampleFormat(QAudioFormat::Int16);
        if (!device_.isFormatSupported(format_)) format_ = device_.preferredFormat();

        auto decoded = std::make_shared<Decoded>();
        auto* decoder = new QAudioDecoder;
        decoder_ = decoder;
        decoder->setAudioFormat(format_);
        QObject::connect(decoder, &QAudioDecoder::bufferReady, decoder, [decoder, decoded] {
            const QAudioBuffer buffer = decoder->read();
            decoded->data.append(buffer.constData<char>(), buffer.byteCount());
        });
        QObject::connect(decoder, &QAudioDecoder::finished, decoder,
                         [decoded] { decoded->complete = true; });
        // Past the first samples, what was decoded is the file.
        QObject::connect(decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), decoder,
                         [decoded] { decoded->complete = true; });
        decoder->setSource(QUrl::fromLocalFile(path));
        decoder->start();
        const auto known = [decoder, decoded] {
            return decoder->error() != QAudioDecoder::NoError || decoded->complete ||
                   (!decoded->data.isEmpty() && decoder->duration() > 0);
        };
        WaitFor(known, timeoutMs, std::pair{decoder, &QAudioDecoder::bufferReady},
                std::pair{decoder, &QAudioDecoder::finished},
                std::pair{decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error)},
                std::pair{decoder, &QAudioDecoder::durationChanged});

        if (decoded->data.isEmpty()) {
            QString why = decoder->errorString();
            if (why.isEmpty())
                why = decoded->complete ? QStringLiteral("no sound in it")
                                        : QStringLiteral("not loaded in time");
            Unload();
            return why;
        }
        if (decoder->duration() > LongestMs) {
            Unload();
            return {};
        }
        decoded_ = decoded;
        position_ = 0;
        // The file stays open while it is loaded, as it does for the stream engine: what
        // the player holds open is what it plays.
        held_.setFileName(path);
        held_.open(QIODevice::ReadOnly);
        return {};
    }

    void Unload() override {
        Retire();
        if (decoder_) {
            decoder_->disconnect();
            decoder_->stop();
            decoder_->deleteLater();
            decoder_ = nullptr;
        }
        decoded_.reset();
        held_.close();
        failed_ = false;
    }

    bool AtEnd() const override {
        if (samples_) return samples_->AtEnd();
        return decoded_ && decoded_->complete && position_ >= decoded_->data.size();
    }
    bool Failed() const override { return failed_; }
    bool Playing() const override { return playing_; }
    void Rewind() override {
        position_ = 0;
        if (samples_) samples_->SetPosition(0);
    }
    void Play() override {
        if (!decoded_ || playing_) return;
        playing_ = true;
        if (!sink_) {
            Start();
        } else if (sink_->state() == QAudio::SuspendedState) {
            sink_->resume();
        } else {
            samples_->ReadOn(); // after the end of the samples
        }
    }
    void Pause() override {
        if (!sink_) return;
        playing_ = false;
        sink_->suspend();
    }
    // What the device had still to play is dropped with it.
    void Stop() override {
        Retire();
        position_ = 0;
    }

private:
    void Start() {
        sink_ = new QAudioSink(device_, format_);
        sink_->setBufferSize(format_.bytesForDuration(AheadUs));
        samples_ = new Samples(decoded_, position_, sink_);
        QAudioSink* sink = sink_;
        samples_->OnLastHandedOver = [this, sink] {
            playing_ = false;
            // From the event loop: the device reads from inside its own calls.
            QMetaObject::invokeMethod(
                sink,
                [this] {
                    if (OnEnded) OnEnded(QString());
                },
                Qt::QueuedConnection);
        };
        QObject::connect(sink, &QAudioSink::stateChanged, sink, [this, sink] {
            const QAudio::Error error = sink->error();
            if (error != QAudio::OpenError && error != QAudio::FatalError &&
                error != QAudio::IOError)
                return;
            const bool owed = playing_;
            failed_ = true;
            playing_ = false;
            if (owed && OnEnded) OnEnded(QStringLiteral("the sound device failed"));
        });
        sink->start(samples_);
    }

    void Retire() {
        playing_ = false;
        if (!sink_) return;
        position_ = samples_->Position();
        sink_->disconnect();
        samples_->OnLastHandedOver = nullptr;
        // An end it had still to tell belongs to a play that is over.
        QCoreApplication::removePostedEvents(sink_, QEvent::MetaCall);
        sink_->suspend();
        sink_->deleteLater();
        sink_ = nullptr;
        samples_ = nullptr;
    }

    QAudioDevice device_;
    QAudioFormat format_;
    QAudioDecoder* decoder_ = nullptr;
    std::shared_ptr<Decoded> decoded_;
    QFile held_;
    qint64 position_ = 0;        // while no device plays
    QAudioSink* sink_ = nullptr; // the device, while a play has it
    Samples* samples_ = nullptr; // what it reads, its child
    bool playing_ = false;
    bool failed_ = false;
};

// Each file goes to the sample engine when there is a sound device to play it on, else to
// the stream engine.
class QtMediaEngine final : public TMediaEngine {
public:
    QtMediaEngine() {
        samples_.OnEnded = [this](const QString& error) {
            if (active_ == &samples_ && OnEnded) OnEnded(error);
        };
        stream_.OnEnded = [this](const QString& error) {
            if (active_ == &stream_ && OnEnded) OnEnded(error);
        };
    }

    QString Load(const QString& path, int timeoutMs) override {
        Unload();
        ChooseMediaBackend();
        QString why = samples_.Load(path, timeoutMs);
        if (!why.isEmpty()) return why;
        if (samples_.Usable()) {
            active_ = &samples_;
            return {};
        }
        why = stream_.Load(path, timeoutMs);
        if (why.isEmpty()) active_ = &stream_;
        return why;
    }
    void Unload() override {
        samples_.Unload();
        stream_.Unload();
        active_ = nullptr;
    }
    bool AtEnd() const override { return active_ && active_->AtEnd(); }
    bool Failed() const override { return active_ && active_->Failed(); }
    bool Playing() const override { return active_ && active_->Playing(); }
    void Rewind() override {
        if (active_) active_->Rewind();
    }
    void Play() override {
        if (active_) active_->Play();
    }
    void Pause() override {
        if (active_) active_->Pause();
    }
    void Stop() override {
        if (active_) active_->Stop();
    }

private:
    SampleEngine samples_;
    StreamEngine stream_;
    TMediaEngine* active_ = nullptr;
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
