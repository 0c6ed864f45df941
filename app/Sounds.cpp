// SPDX-License-Identifier: GPL-3.0-or-later
// The sound effects: the switch "Звуки", kept in the profile, and its row of the options window;
// the sound of each step of the game. Off, nothing of them is loaded. On, the sounds are made
// ready with the first step of a run, or as the switch is turned on.

#include "app/Sounds.h"

#include "app/Options.h"
#include "app/Unit1.h"
#include "vcl/Sounds.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <array>

// The sounds are compiled into the static core library; registering them where they are
// read also makes the linker keep them in every program that builds this window.
static void RegisterSounds() { Q_INIT_RESOURCE(sounds); }

namespace {

const QString SoundsKey = QStringLiteral("sounds/on"); // the switch, in the profile

// The sounds, in the order of Sound.
const std::array<QString, 5> SoundFiles = {
    QStringLiteral(":/sounds/turn-up.wav"), QStringLiteral(":/sounds/pair.wav"),
    QStringLiteral(":/sounds/turn-back.wav"), QStringLiteral(":/sounds/win.wav"),
    QStringLiteral(":/sounds/record.wav")};

class Speakers final : public SoundOutput {
public:
    explicit Speakers(QObject* owner) : effects_(new TSoundEffects(owner)) {
        RegisterSounds();
        std::vector<QByteArray> sounds;
        for (const QString& name : SoundFiles) {
            QFile file(name);
            sounds.push_back(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        effects_->Open(sounds);
    }
    void Play(Sound sound) override { effects_->Play(int(sound)); }

private:
    TSoundEffects* effects_; // the window's
};

} // namespace

std::unique_ptr<SoundOutput> SpeakerOutput(TForm1& form) {
    return std::make_unique<Speakers>(&form);
}

// The game in play goes on, heard or not.
std::unique_ptr<TOptionsRow> SoundsRow(TForm1& form) {
    return std::make_unique<TSwitchRow>(
        "Sounds", QT_TRANSLATE_NOOP("Sounds", "Звуки"), [&form] { return form.SoundsOn(); },
        [&form](bool on) { form.KeepSoundsOn(on); });
}

bool TForm1::SoundsOn() { return GameProfile().Switch(SoundsKey, false); }

void TForm1::KeepSoundsOn(bool on) {
    GameProfile().SetValue(SoundsKey, on);
    ReadySounds();
}

void TForm1::ReadySounds() {
    if (!SoundOut && SoundsOn()) SoundOut = SpeakerOutput(*this);
}

void TForm1::MakeSound(Sound sound) {
    if (!SoundsOn()) return;
    if (SoundOut) return SoundOut->Play(sound);
    // The first sound of a run: the profile is read with the game's first step, not before,
    // and the device is opened once that step has been handled, so that the step is not held
    // up; its sounds follow as soon as the device is open.
    soundsOwed_.push_back(sound);
    if (soundsOwed_.size() > 1) return;
    QTimer::singleShot(0, this, [this] {
        vcl::Guarded([this] { ReadySounds(); });
        if (SoundOut)
            for (const Sound owed : soundsOwed_) SoundOut->Play(owed);
        soundsOwed_.clear();
    });
}
