// SPDX-License-Identifier: GPL-3.0-or-later
// The media module: the player's back end on Qt Multimedia, loaded by the player with its
// first open (see vcl/MediaModule.h).
//
// On Linux the back end is Qt's GStreamer one: unless the environment names a back end
// already, the first engine chooses it before Qt Multimedia loads one.
//
// With a sound device (on a desktop, the sound server's), a file is decoded as it plays, into
// at most two channels, and handed to the device from a thread of the device's own: the
// window's timers and handlers never keep it waiting. Only a little is decoded ahead of the
// device, and the file's first second is kept: at the end of a play the samples already
// handed to the device carry the sound on while the player's next play, which a loop asks
// for at every end, starts again from that first second while the decoder starts over
// behind it. So a loop is heard without a gap, and the music takes the same small memory
// however long the file and however many channels the device has. A player that plays a
// file through Qt's media player instead leaves a silence of about a tenth of a second at
// each turn (the end of the stream, a seek to its start and a new start of the pipeline).
//
// Without any sound device (no sound server, no ALSA card) the file is played through Qt's
// media player, whose GStreamer sink then falls back to a fake one that still keeps time,
// so a playback runs silent, in real time, and its end arrives as it would with sound.
//
// A sound server that goes away for more than a few seconds is lost to Qt's own sound
// devices for the rest of the run; GStreamer's sinks connect anew for every file. When the
// device fails during a play, the file is loaded again, on Qt's device if it works again,
// else through Qt's media player, once a second until one plays or ReconnectForMs have
// passed; then the back end gives up on the file (Failed), and the player stops. Through
// the media player on a server that came back, a pipeline sent back to its start may fall
// silent for good: each play from the start then gets a pipeline of its own, and a play
// that does not end in its time counts as a device lost.
//
// Qt opens media asynchronously and reports a bad file later; Load waits in a local event
// loop until the file is loaded or has failed, so that a file that cannot be played fails
// the open itself.

#include "vcl/MediaModule.h"
#include "vcl/media/QtSoundBoard.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

namespace {

void ChooseMediaBackend() {
#if defined(Q_OS_LINUX)
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
#endif
}

// Once a sound device of Qt's has failed in this run, a file is loaded on one only after a
// device opened for a try has not failed at once.
bool deviceFailedBefore = false;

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

// Plays a file through Qt's media player, one pipeline for each file.
class StreamEngine final : public TMediaEngine {
public:
    ~StreamEngine() override { Unload(); }

    QString Load(QIODevice& file, const QString& name, int timeoutMs) override {
        Unload();
        player_ = new QMediaPlayer;
        // An output of its own: one made while the sound server was away plays nowhere
        // once it is back.
        player_->setAudioOutput(new QAudioOutput(player_));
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
        file.seek(0);
        // The name tells the kind of file; what plays is read from the file itself.
        player->setSourceDevice(&file, QUrl::fromLocalFile(name));
        WaitFor(settled, timeoutMs, std::pair{player, &QMediaPlayer::mediaStatusChanged},
                std::pair{player, &QMediaPlayer::errorOccurred});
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
        if (!player_) return;
        // The pipeline is taken down while the player is whole: Qt 6.4's GStreamer player
        // tells its player of every stream its decoder drops, and the decoder drops them
        // as the pipeline stops, which its destructor would do with the player half gone.
        QObject::disconnect(player_, nullptr, nullptr, nullptr);
        player_->setSourceDevice(nullptr);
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

    // How long the play has still to run; -1 while the file's length is not known.
    qint64 RemainingMs() const {
        if (!player_ || player_->duration() <= 0) return -1;
        return std::max<qint64>(0, player_->duration() - player_->position());
    }

private:
    QMediaPlayer* player_ = nullptr; // one for each loaded file, with its output
};

// The samples on their way from the decoder, on the window's thread, to the sound device,
// on a thread of its own: the file's first second, kept for every play from the start, and
// what was decoded beyond what the device has had, up to `aheadBytes` of it. Positions are
// in bytes from the start of the file's samples; the device's position is where the next
// sample it takes lies.
class Feed {
public:
    Feed(qint64 headBytes, qint64 aheadBytes, qint64 frameBytes)
        : headBytes_(headBytes), aheadBytes_(aheadBytes), frameBytes_(frameBytes) {}

    // Whether the decoder is to give more.
    bool Wanted() const {
        const QMutexLocker lock(&mutex_);
        return !complete_ && decoded_ - position_ < aheadBytes_;
    }
    // The decoder's next samples, which lie at the position it has come to in this pass
    // over the file; those of the first second are kept once, whatever lies beyond goes
    // ahead of the device.
    void Add(const char* data, qint64 size) {
        const QMutexLocker lock(&mutex_);
        if (decoded_ < headBytes_) {
            const qint64 part = std::min(size, headBytes_ - decoded_);
            if (const qint64 known = head_.size() - decoded_; part > known)
                head_.append(data + known, part - known);
            decoded_ += part;
            data += part;
            size -= part;
        }
        if (size > 0) {
            ahead_.append(data, size);
            decoded_ += size;
        }
    }
    // The decoder has given the last samples of the file.
    void Finish() {
        const QMutexLocker lock(&mutex_);
        complete_ = true;
    }
    // Back to the start of the file. Returns whether the decoder must start over: not when
    // the first second held the whole file.
    bool Rewind() {
        const QMutexLocker lock(&mutex_);
        position_ = 0;
        lastTaken_ = false;
        if (complete_ && decoded_ <= headBytes_) return false;
        ahead_.clear();
        decoded_ = 0;
        complete_ = false;
        return true;
    }
    bool AtEnd() const {
        const QMutexLocker lock(&mutex_);
        return complete_ && position_ >= decoded_;
    }
    bool Empty() const {
        const QMutexLocker lock(&mutex_);
        return decoded_ == 0 && head_.isEmpty();
    }

    // The device's side: up to `most` bytes of whole frames from the position on. `last`
    // tells that the file's last sample went with them.
    qint64 Take(char* into, qint64 most, bool& last) {
        const QMutexLocker lock(&mutex_);
        most -= most % frameBytes_;
        qint64 taken = 0;
        if (position_ < head_.size()) {
            taken = std::min(most, head_.size() - position_);
            std::memcpy(into, head_.constData() + position_, size_t(taken));
            position_ += taken;
        }
        // Past the first second the samples lie ahead, the first of them at the position.
        if (position_ >= headBytes_ && taken < most && !ahead_.isEmpty()) {
            const qint64 more = std::min(most - taken, ahead_.size());
            std::memcpy(into + taken, ahead_.constData(), size_t(more));
            ahead_.remove(0, more);
            position_ += more;
            taken += more;
        }
        last = complete_ && position_ >= decoded_ && !lastTaken_;
        if (last) lastTaken_ = true;
        return taken;
    }

private:
    mutable QMutex mutex_;
    const qint64 headBytes_, aheadBytes_, frameBytes_;
    QByteArray head_;        // the file's first samples, up to headBytes_
    QByteArray ahead_;       // the samples from the device's position past the head to decoded_
    qint64 decoded_ = 0;     // where the decoder's next samples lie in this pass
    qint64 position_ = 0;    // where the device's next samples lie
    bool complete_ = false;  // the decoder has given the file's last sample in this pass
    bool lastTaken_ = false; // the device has had the last sample since the last rewind
};

// The sound device, on a thread of its own, which hands it the feed's samples every few
// milliseconds as it has room for them. Its calls return once the thread has done them;
// what it tells (the last sample taken, samples wanted, a failure) it tells on its thread.
class Speaker {
public:
    struct Events {
        std::function<void()> lastTaken, wanted, failed;
    };

    Speaker() {
        thread_.setObjectName(QStringLiteral("music"));
        thread_.start();
        home_ = new QObject;
        home_->moveToThread(&thread_);
    }
    ~Speaker() {
        Close();
        QObject* home = home_;
        In([home] { delete home; });
        thread_.quit();
        thread_.wait();
    }

    // Whether the device opened; it plays what the feed has at once.
    bool Open(const QAudioDevice& device, const QAudioFormat& format, std::shared_ptr<Feed> feed,
              Events events) {
        bool opened = false;
        In([&] {
            sink_ = new QAudioSink(device, format, home_);
            sink_->setBufferSize(format.bytesForDuration(DeviceBufferUs));
            feed_ = std::move(feed);
            events_ = std::move(events);
            QAudioSink* sink = sink_;
            QObject::connect(sink, &QAudioSink::stateChanged, sink, [this, sink] {
                const QAudio::Error error = sink->error();
                if (error != QAudio::OpenError && error != QAudio::FatalError &&
                    error != QAudio::IOError)
                    return;
                if (timer_) timer_->stop();
                if (events_.failed) events_.failed();
            });
            input_ = sink->start();
            if (!input_ || sink->error() != QAudio::NoError) {
                delete sink_;
                sink_ = nullptr;
                input_ = nullptr;
                return;
            }
            timer_ = new QTimer(sink);
            timer_->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer_, &QTimer::timeout, sink, [this] { Hand(); });
            timer_->start(HandEveryMs);
            Hand();
            opened = true;
        });
        return opened;
    }
    void Suspend() {
        In([this] {
            if (sink_) sink_->suspend();
        });
    }
    void Resume() {
        In([this] {
            if (sink_) sink_->resume();
        });
    }
    // What the device had still to play is dropped with it.
    void Close() {
        In([this] {
            if (!sink_) return;
            sink_->disconnect();
            sink_->suspend();
            delete sink_; // with its timer
            sink_ = nullptr;
            input_ = nullptr;
            timer_ = nullptr;
            feed_.reset();
            events_ = {};
        });
    }

private:
    // The device's own buffer: the end of a play, told as the last sample is handed over,
    // comes this much before the sound ends, and the next play must begin within it to
    // follow on without a gap.
    static constexpr qint64 DeviceBufferUs = 100 * 1000;
    static constexpr int HandEveryMs = 10;

    void In(const std::function<void()>& what) {
        QMetaObject::invokeMethod(home_, what, Qt::BlockingQueuedConnection);
    }

    // On the device's thread.
    void Hand() {
        if (!sink_ || sink_->state() == QAudio::SuspendedState) return;
        const qint64 room = sink_->bytesFree();
        if (room > 0) {
            chunk_.resize(room);
            bool last = false;
            const qint64 taken = feed_->Take(chunk_.data(), room, last);
            if (taken > 0) input_->write(chunk_.constData(), taken);
            if (last && events_.lastTaken) events_.lastTaken();
        }
        if (feed_->Wanted() && events_.wanted) events_.wanted();
    }

    QThread thread_;
    QObject* home_ = nullptr; // lives on the thread: what is made there hangs from it
    QAudioSink* sink_ = nullptr;
    QIODevice* input_ = nullptr; // the sink's, where the samples are written
    QTimer* timer_ = nullptr;    // the sink's child
    std::shared_ptr<Feed> feed_;
    Events events_;
    QByteArray chunk_;
};

// Plays a file decoded as it plays to the sound device. An empty text from Load with
// Usable() false: no sound device of Qt's, or one that fails at once; the stream engine
// takes the file then.
class SampleEngine final : public TMediaEngine {
public:
    // How much of the file's start is kept for the next play from the start, and how far
    // ahead of the device the decoder may get.
    static constexpr qint64 HeadUs = 1000 * 1000;
    static constexpr qint64 AheadUs = 1000 * 1000;

    ~SampleEngine() override { Unload(); }

    bool Usable() const { return feed_ != nullptr; }

    QString Load(QIODevice& file, const QString&, int timeoutMs) override {
        Unload();
        device_ = QMediaDevices::defaultAudioOutput();
        if (device_.isNull()) return {};
        // Whatever channels the device has, the music needs two at most: the sound server
        // spreads them over the device's.
        format_ = device_.preferredFormat();
        format_.setSampleFormat(QAudioFormat::Int16);
        format_.setChannelCount(std::clamp(format_.channelCount(), 1, 2));
        if (!device_.isFormatSupported(format_)) {
            format_.setChannelCount(2);
            format_.setSampleRate(48000);
        }
        auto feed =
            std::make_shared<Feed>(format_.bytesForDuration(HeadUs),
                                   format_.bytesForDuration(AheadUs), format_.bytesPerFrame());
        if (deviceFailedBefore) {
            // A device that failed once may work again, or may never: a try tells.
            if (!speaker_) speaker_ = std::make_unique<Speaker>();
            const bool works = speaker_->Open(device_, format_, feed, {});
            speaker_->Close();
            if (!works) return {};
        }
        feed_ = feed;
        file_ = &file;
        StartDecoder();
        QAudioDecoder* decoder = decoder_;
        const auto known = [this, decoder] {
            return decoder->error() != QAudioDecoder::NoError || decoderDone_ || !feed_->Empty();
        };
        WaitFor(known, timeoutMs, std::pair{decoder, &QAudioDecoder::bufferReady},
                std::pair{decoder, &QAudioDecoder::finished},
                std::pair{decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error)});
        if (feed_->Empty()) {
            QString why = decoder->errorString();
            if (why.isEmpty())
                why = decoderDone_ ? QStringLiteral("no sound in it")
                                   : QStringLiteral("not loaded in time");
            Unload();
            return why;
        }
        return {};
    }

    void Unload() override {
        Retire();
        DropDecoder();
        feed_.reset();
        file_ = nullptr;
        failed_ = false;
    }

    bool AtEnd() const override { return feed_ && feed_->AtEnd(); }
    bool Failed() const override { return failed_; }
    bool Playing() const override { return playing_; }
    void Rewind() override {
        if (feed_ && feed_->Rewind()) StartDecoder();
    }
    void Play() override {
        if (!feed_ || playing_) return;
        if (failed_) {
            // A device that failed while the play was held fails the next play.
            playing_ = true;
            QMetaObject::invokeMethod(
                &home_, [this] { DeviceFailed(); }, Qt::QueuedConnection);
            return;
        }
        Refill();
        if (open_) {
            speaker_->Resume();
            playing_ = true;
            return;
        }
        if (!speaker_) speaker_ = std::make_unique<Speaker>();
        const int turn = ++turn_;
        // What the device tells comes to this thread; what belongs to a device since
        // closed is dropped.
        const auto here = [this, turn](void (SampleEngine::*what)()) {
            return [this, turn, what] {
                QMetaObject::invokeMethod(
                    &home_,
                    [this, turn, what] {
                        if (turn == turn_) (this->*what)();
                    },
                    Qt::QueuedConnection);
            };
        };
        Speaker::Events events;
        events.lastTaken = here(&SampleEngine::LastTaken);
        events.failed = here(&SampleEngine::DeviceFailed);
        events.wanted = [this] {
            if (!refillAsked_.exchange(true))
                QMetaObject::invokeMethod(
                    &home_, [this] { Refill(); }, Qt::QueuedConnection);
        };
        playing_ = true;
        open_ = speaker_->Open(device_, format_, feed_, std::move(events));
        if (!open_) {
            // The play fails; the end comes from the event loop, as every end does.
            QMetaObject::invokeMethod(
                &home_, [this] { DeviceFailed(); }, Qt::QueuedConnection);
            open_ = true; // closed by DeviceFailed
        }
    }
    void Pause() override {
        if (!open_) return;
        playing_ = false;
        speaker_->Suspend();
    }
    void Stop() override {
        Retire();
        Rewind();
    }

private:
    void StartDecoder() {
        DropDecoder();
        file_->seek(0);
        auto* decoder = new QAudioDecoder;
        decoder_ = decoder;
        decoderDone_ = false;
        decoder->setAudioFormat(format_);
        QObject::connect(decoder, &QAudioDecoder::bufferReady, decoder, [this] { Refill(); });
        QObject::connect(decoder, &QAudioDecoder::finished, decoder, [this] {
            decoderDone_ = true;
            Refill();
        });
        // Past the first samples, what was decoded is the file.
        QObject::connect(decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), decoder,
                         [this] {
                             decoderDone_ = true;
                             Refill();
                         });
        decoder->setSourceDevice(file_);
        decoder->start();
    }
    void DropDecoder() {
        if (!decoder_) return;
        decoder_->disconnect();
        decoder_->stop();
        decoder_->deleteLater();
        decoder_ = nullptr;
    }

    // Takes from the decoder what the feed wants; its samples wait in the decoder, which
    // goes on only when they are taken.
    void Refill() {
        refillAsked_ = false;
        if (!decoder_ || !feed_) return;
        while (decoder_->bufferAvailable() && feed_->Wanted()) {
            const QAudioBuffer buffer = decoder_->read();
            if (buffer.byteCount() > 0) feed_->Add(buffer.constData<char>(), buffer.byteCount());
        }
        if (decoderDone_ && !decoder_->bufferAvailable()) feed_->Finish();
    }

    void LastTaken() {
        playing_ = false;
        if (OnEnded) OnEnded(QString());
    }
    void DeviceFailed() {
        deviceFailedBefore = true;
        const bool owed = playing_;
        Retire();
        failed_ = true;
        if (owed && OnEnded) OnEnded(QStringLiteral("the sound device failed"));
    }

    void Retire() {
        playing_ = false;
        if (!open_) return;
        open_ = false;
        ++turn_;
        speaker_->Close();
    }

    QObject home_; // on the window's thread: what the device tells is run here
    QAudioDevice device_;
    QAudioFormat format_;
    std::unique_ptr<Speaker> speaker_; // made with the first play, kept for the next files
    QIODevice* file_ = nullptr;        // the player's
    QAudioDecoder* decoder_ = nullptr; // one for each pass over the file
    bool decoderDone_ = false;
    std::shared_ptr<Feed> feed_;
    std::atomic<bool> refillAsked_ = false;
    int turn_ = 0; // counts the devices opened, so that what a closed one told is dropped
    bool open_ = false;
    bool playing_ = false;
    bool failed_ = false;
};

// Each file goes to the sample engine when there is a sound device to play it on, else to
// the stream engine. A device that fails during a play is looked for again.
class QtMediaEngine final : public TMediaEngine {
public:
    // How long a play waits for a sound device that failed to work again, and how often it
    // looks.
    static constexpr int ReconnectForMs = 10000;
    static constexpr int ReconnectEveryMs = 1000;

    // How much longer than the rest of the file a play through the media player may take,
    // once the device was lost, before it counts as fallen silent.
    static constexpr int StalledAfterMs = 1500;

    QtMediaEngine() {
        samples_.OnEnded = [this](const QString& error) { Ended(&samples_, error); };
        stream_.OnEnded = [this](const QString& error) { Ended(&stream_, error); };
        retry_.setSingleShot(true);
        QObject::connect(&retry_, &QTimer::timeout, [this] { LookForDevice(); });
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            if (active_ == &stream_ && stream_.Playing())
                Ended(&stream_, QStringLiteral("the media player fell silent"));
        });
    }

    QString Load(QIODevice& file, const QString& name, int timeoutMs) override {
        Unload();
        ChooseMediaBackend();
        file_ = &file;
        name_ = name;
        timeoutMs_ = timeoutMs;
        QString why = samples_.Load(file, name, timeoutMs);
        if (!why.isEmpty()) return why;
        if (samples_.Usable()) {
            active_ = &samples_;
            return {};
        }
        why = stream_.Load(file, name, timeoutMs);
        if (why.isEmpty()) active_ = &stream_;
        fallback_ = deviceFailedBefore;
        return why;
    }
    void Unload() override {
        retry_.stop();
        watchdog_.stop();
        samples_.Unload();
        stream_.Unload();
        active_ = nullptr;
        lost_ = gaveUp_ = fallback_ = reload_ = false;
    }
    bool AtEnd() const override { return !lost_ && active_ && active_->AtEnd(); }
    bool Failed() const override { return gaveUp_; }
    bool Playing() const override { return retry_.isActive() || (active_ && active_->Playing()); }
    void Rewind() override {
        // Through the media player, after a device was lost, each play from the start gets
        // a pipeline of its own: a pipeline sent back to its start on a sound server that
        // came back may fall silent for good.
        if (fallback_ && !lost_)
            reload_ = true;
        else if (active_ && !lost_)
            active_->Rewind();
    }
    void Play() override {
        if (reload_ || lost_) {
            reload_ = false;
            looking_.start();
            LookForDevice();
        } else if (active_) {
            active_->Play();
            Watch();
        }
    }
    void Pause() override {
        retry_.stop();
        watchdog_.stop();
        if (active_ && !lost_) active_->Pause();
    }
    void Stop() override {
        retry_.stop();
        watchdog_.stop();
        reload_ = false;
        if (active_ && !lost_) active_->Stop();
    }

private:
    void Ended(TMediaEngine* engine, const QString& error) {
        if (engine != active_) return;
        watchdog_.stop();
        if (!error.isEmpty() && !lost_) {
            // The next play looks for a device that plays the file.
            lost_ = true;
            Trace(QStringLiteral("lost: ") + error);
        }
        if (OnEnded) OnEnded(error);
    }

    // The file again from its start, on Qt's sound device if it works again, else through
    // Qt's media player; if neither plays, a look again a little later, until the time is up.
    void LookForDevice() {
        samples_.Unload();
        stream_.Unload();
        active_ = nullptr;
        if (samples_.Load(*file_, name_, timeoutMs_).isEmpty() && samples_.Usable())
            active_ = &samples_;
        else if (stream_.Load(*file_, name_, timeoutMs_).isEmpty())
            active_ = &stream_;
        if (active_) {
            if (lost_) {
                Trace(active_ == &samples_
                          ? QStringLiteral("found again")
                          : QStringLiteral("found again, through the media player"));
            }
            lost_ = false;
            fallback_ = active_ == &stream_;
            active_->Play();
            Watch();
            return;
        }
        lost_ = true;
        if (looking_.elapsed() + ReconnectEveryMs <= ReconnectForMs) {
            retry_.start(ReconnectEveryMs);
        } else {
            gaveUp_ = true;
            Trace(QStringLiteral("given up"));
            if (OnEnded) OnEnded(QStringLiteral("no sound device plays the file"));
        }
    }

    // A play through the media player after a device was lost must end in its time.
    void Watch() {
        const qint64 remaining = stream_.RemainingMs();
        if (fallback_ && active_ == &stream_ && remaining >= 0)
            watchdog_.start(int(std::min<qint64>(remaining + StalledAfterMs, 1 << 30)));
    }

    void Trace(const QString& what) {
        if (OnTrace) OnTrace(what);
    }

    SampleEngine samples_;
    StreamEngine stream_;
    TMediaEngine* active_ = nullptr;
    QIODevice* file_ = nullptr;
    QString name_;
    int timeoutMs_ = 0;
    bool lost_ = false;     // the device failed during a play: the next play looks for one
    bool gaveUp_ = false;   // none was found in time
    bool fallback_ = false; // the media player plays the file since a device was lost
    bool reload_ = false;   // the next play loads the file into a new pipeline
    QElapsedTimer looking_;
    QTimer retry_;
    QTimer watchdog_;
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
    std::unique_ptr<TSoundBoard> CreateSoundBoard() override {
        ChooseMediaBackend();
        return CreateQtSoundBoard();
    }
};

#include "QtMediaModule.moc"
