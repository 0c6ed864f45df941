// SPDX-License-Identifier: GPL-3.0-or-later
// The sound effects on Qt Multimedia: the sounds decoded once, mixed on a thread of their own
// into one sound device that stays open for the rest of the run.
//
// A sound must be heard right after the press that causes it, so nothing is decoded for a
// play, and nothing of it waits on the window's thread: the play is handed to the mixer's
// thread, which writes the sound into the device at once. The device's buffer is short
// (BufferMs), so a sound that starts while another plays waits no longer than that behind
// what was written before. While a sound plays the mixer tops the buffer up every few
// milliseconds; when none is left it lets the device run dry and closes it, which leaves the
// thread, and the process, asleep until the next play (a device left open, even suspended,
// has the sound server's client wake up a few times a second). The next play opens it again,
// a few milliseconds on a desktop's sound server, and fills its empty buffer whole, which
// starts it at once.

#include "vcl/media/QtSoundBoard.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using Samples = std::vector<qint16>;

// The samples of a WAV file of 16-bit mono PCM, and its rate; or what is wrong with it.
QString ReadWav(const QByteArray& bytes, Samples& samples, int& rate) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return QStringLiteral("no WAV file");
    const auto u16 = [&](qsizetype at) {
        return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData() + at));
    };
    const auto u32 = [&](qsizetype at) {
        return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + at));
    };
    bool format = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4), body = at + 8;
        if (size > bytes.size() - body) return QStringLiteral("a WAV file cut short");
        if (id == "fmt ") {
            if (size < 16 || u16(body) != 1 || u16(body + 2) != 1 || u16(body + 14) != 16)
                return QStringLiteral("no 16-bit mono PCM");
            rate = int(u32(body + 4));
            format = true;
        } else if (id == "data") {
            if (!format || rate <= 0) return QStringLiteral("no format before the samples");
            samples.resize(std::size_t(size / 2));
            std::memcpy(samples.data(), bytes.constData() + body, samples.size() * 2);
            if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
                for (qint16& s : samples) s = qFromLittleEndian(s);
            return {};
        }
        at = body + size + (size & 1); // chunks lie on even offsets
    }
    return QStringLiteral("no samples");
}

// Lives on the mixer's thread, with the device.
class Mixer final : public QObject {
public:
    static constexpr int BufferMs = 20;
    static constexpr int TopUpEveryMs = 5;

    explicit Mixer(std::vector<Samples> sounds) : sounds_(std::move(sounds)) {
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { Hand(); });
    }

    // Whether the device opens; else why not. It is closed again until the first play.
    QString Open(const QAudioDevice& device, const QAudioFormat& format,
                 std::function<void(const QString&)> failed) {
        device_ = device;
        format_ = format;
        failed_ = std::move(failed);
        if (!Wake()) return QStringLiteral("the sound device does not open");
        Sleep();
        return {};
    }

    void Start(int n) {
        if (dead_ || n < 0 || std::size_t(n) >= sounds_.size()) return;
        if (!sink_ && !Wake()) return Fail(QStringLiteral("the sound device does not open"));
        voices_.push_back({n, 0});
        idleMs_ = 0;
        Hand();
        if (!timer_.isActive()) timer_.start(TopUpEveryMs);
    }

private:
    struct Voice {
        int sound;
        std::size_t at; // the next sample
    };

    // Writes as much as the device has room for: the voices mixed, silence after the last
    // one ends, so that the device starts at once however little is left of them.
    void Hand() {
        if (!sink_) return;
        if (voices_.empty()) {
            // Once what was written has played, the device is closed: one left open, even
            // suspended, has the sound server's client wake up now and then, to no end.
            idleMs_ += TopUpEveryMs;
            if (idleMs_ >= 3 * BufferMs) Sleep();
            return;
        }
        const qint64 room = sink_->bytesFree() / 2;
        if (room <= 0) return;
        mixed_.assign(std::size_t(room), 0);
        for (Voice& voice : voices_) {
            const Samples& sound = sounds_[std::size_t(voice.sound)];
            const std::size_t count = std::min<std::size_t>(mixed_.size(), sound.size() - voice.at);
            for (std::size_t n = 0; n < count; ++n) mixed_[n] += sound[voice.at + n];
            voice.at += count;
        }
        std::erase_if(voices_, [this](const Voice& voice) {
            return voice.at >= sounds_[std::size_t(voice.sound)].size();
        });
        out_.resize(mixed_.size());
        for (std::size_t n = 0; n < mixed_.size(); ++n)
            out_[n] = qint16(std::clamp<std::int32_t>(mixed_[n], std::numeric_limits<qint16>::min(),
                                                      std::numeric_limits<qint16>::max()));
        input_->write(reinterpret_cast<const char*>(out_.data()), qint64(out_.size() * 2));
    }

    // Opens the device; its buffer starts empty.
    bool Wake() {
        sink_ = new QAudioSink(device_, format_, this);
        sink_->setBufferSize(format_.bytesForDuration(BufferMs * 1000));
        input_ = sink_->start();
        if (!input_ || sink_->error() != QAudio::NoError) {
            Sleep();
            return false;
        }
        connect(sink_, &QAudioSink::stateChanged, this, [this] {
            const QAudio::Error error = sink_->error();
            if (error == QAudio::OpenError || error == QAudio::FatalError)
                Fail(QStringLiteral("the sound device failed"));
            else if (error == QAudio::IOError)
                Fail(QStringLiteral("the sound device stopped taking sound"));
        });
        return true;
    }
    void Sleep() {
        timer_.stop();
        if (!sink_) return;
        sink_->disconnect(this);
        sink_->stop();
        sink_->deleteLater(); // it may be telling its state now
        sink_ = nullptr;
        input_ = nullptr;
    }
    // Silent for good, and said once.
    void Fail(const QString& why) {
        voices_.clear();
        Sleep();
        if (!dead_ && failed_) failed_(why);
        dead_ = true;
    }

    const std::vector<Samples> sounds_;
    std::vector<Voice> voices_;
    int idleMs_ = 0; // since the last voice ended
    std::vector<std::int32_t> mixed_;
    std::vector<qint16> out_;
    QAudioDevice device_;
    QAudioFormat format_;
    std::function<void(const QString&)> failed_;
    bool dead_ = false;
    QAudioSink* sink_ = nullptr; // open from a play until the voices have played out
    QIODevice* input_ = nullptr; // the sink's
    QTimer timer_{this};         // a child: it goes to the thread with the mixer
};

class QtSoundBoard final : public TSoundBoard {
public:
    QtSoundBoard() { thread_.setObjectName(QStringLiteral("sounds")); }
    ~QtSoundBoard() override {
        if (!mixer_) return;
        QMetaObject::invokeMethod(
            mixer_, [mixer = mixer_] { delete mixer; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    QString Open(const std::vector<QByteArray>& sounds) override {
        if (mixer_) return {};
        std::vector<Samples> decoded(sounds.size());
        int rate = 0;
        for (std::size_t n = 0; n < sounds.size(); ++n) {
            int own = 0;
            if (QString why = ReadWav(sounds[n], decoded[n], own); !why.isEmpty())
                return QStringLiteral("sound %1: %2").arg(n).arg(why);
            if (rate != 0 && own != rate) return QStringLiteral("sounds at different rates");
            rate = own;
        }
        QAudioFormat format;
        format.setSampleRate(rate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return QStringLiteral("no sound device");
        if (!device.isFormatSupported(format))
            return QStringLiteral("the sound device takes no 16-bit mono sound at %1 Hz")
                .arg(format.sampleRate());

        thread_.start();
        auto* mixer = new Mixer(std::move(decoded));
        mixer->moveToThread(&thread_);
        QString why;
        // What the device tells comes back to the event loop of the caller's thread.
        const auto failed = [this](const QString& error) {
            QMetaObject::invokeMethod(
                &home_,
                [this, error] {
                    if (OnFailed) OnFailed(error);
                },
                Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(
            mixer, [&] { why = mixer->Open(device, format, failed); },
            Qt::BlockingQueuedConnection);
        if (!why.isEmpty()) {
            QMetaObject::invokeMethod(
                mixer, [mixer] { delete mixer; }, Qt::BlockingQueuedConnection);
            thread_.quit();
            thread_.wait();
            return why;
        }
        mixer_ = mixer;
        return {};
    }

    void Play(int n) override {
        if (!mixer_) return;
        QMetaObject::invokeMethod(
            mixer_, [mixer = mixer_, n] { mixer->Start(n); }, Qt::QueuedConnection);
    }

private:
    QObject home_; // on the caller's thread: what the device tells is run here
    QThread thread_;
    Mixer* mixer_ = nullptr; // on thread_, once the device opened
};

} // namespace

std::unique_ptr<TSoundBoard> CreateQtSoundBoard() { return std::make_unique<QtSoundBoard>(); }
