// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects through the media module.

#include "vcl/Sounds.h"

#include "vcl/MPlayer.h"
#include "vcl/MediaModule.h"

#include <cstdio>

TSoundEffects::TSoundEffects(QObject* owner) : QObject(owner) {}

TSoundEffects::~TSoundEffects() = default;

void TSoundEffects::Open(const std::vector<QByteArray>& sounds) {
    if (opened_) return;
    opened_ = true;
    QString where, why;
    TMediaModule* module = vcl::LoadMediaModule(where, why);
    if (!module) return FallSilent(why);
    board_ = module->CreateSoundBoard();
    board_->OnFailed = [this](const QString& error) { FallSilent(error); };
    why = board_->Open(sounds);
    if (!why.isEmpty()) FallSilent(why);
}

void TSoundEffects::Play(int n) {
    if (Audible()) board_->Play(n);
}

void TSoundEffects::FallSilent(const QString& why) {
    silent_ = true;
    // The board itself may be telling its failure: it goes once that call is over.
    QMetaObject::invokeMethod(this, [this] { board_.reset(); }, Qt::QueuedConnection);
    std::fprintf(stderr, "pestryshki: the game is silent: %s\n", why.toLocal8Bit().constData());
    std::fflush(stderr);
}
