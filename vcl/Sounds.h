// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound effects: a few short sounds, opened once and then played by number, each at once and
// over whatever else plays. They play through the media module (vcl/MediaModule.h), loaded
// by the first Open. Without the module, or without a sound device that works, they are
// silent: one line on standard error says why, and nothing else changes.

#include <QByteArray>
#include <QObject>
#include <memory>
#include <vector>

class TSoundBoard;

class TSoundEffects : public QObject {
public:
    explicit TSoundEffects(QObject* owner);
    ~TSoundEffects() override;

    // Loads the module and opens the sound device for the sounds (WAV files' bytes: see
    // TSoundBoard::Open); the first call alone does anything. It waits for the device, a few
    // milliseconds on a desktop's sound server.
    void Open(const std::vector<QByteArray>& sounds);
    // Starts sound number n; returns at once. Nothing is heard before Open or once the
    // sounds have fallen silent.
    void Play(int n);
    // The sounds were opened and have not failed since.
    bool Audible() const { return board_ && !silent_; }

private:
    void FallSilent(const QString& why);

    std::unique_ptr<TSoundBoard> board_;
    bool opened_ = false;
    bool silent_ = false; // for good
};
