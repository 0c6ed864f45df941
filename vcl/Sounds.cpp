// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects through the media module.

#include "vcl/Sounds.h"

#include "vcl/MPlayer.h"
#include "vcl/MediaModule.h"

#include <QList>
#include <QMutex>
#include <QtGlobal>
#include <cstdio>

namespace {

// Qt's own warnings while the sounds open: a sound server that is not there has Qt say so in
// its words too, and the player is to read one line about it, ours. They are passed on when
// the sounds open after all.
// (A thread of Qt's may still be in Hold as it is taken out again: what it holds lives on.)
struct HeldWarnings {
    QtMessageHandler before = nullptr;
    QList<std::pair<QtMsgType, QString>> held;
    QMutex mutex;
};
HeldWarnings holding;

void Hold(QtMsgType type, const QMessageLogContext&, const QString& text) {
    const QMutexLocker lock(&holding.mutex);
    holding.held.append({type, text});
}

} // namespace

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
    holding.before = qInstallMessageHandler(Hold);
    why = board_->Open(sounds);
    qInstallMessageHandler(holding.before);
    QList<std::pair<QtMsgType, QString>> held;
    {
        const QMutexLocker lock(&holding.mutex);
        held.swap(holding.held);
    }
    if (!why.isEmpty()) return FallSilent(why);
    for (const auto& [type, text] : held) qt_message_output(type, QMessageLogContext(), text);
}

void TSoundEffects::Play(int n) {
    if (Audible()) board_->Play(n);
}

void TSoundEffects::FallSilent(const QString& why) {
    silent_ = true;
    // The board itself may be telling its failure: it goes once that call is over.
    QMetaObject::invokeMethod(
        this, [this] { board_.reset(); }, Qt::QueuedConnection);
    std::fprintf(stderr, "pestryshki: the game is silent: %s\n", why.toLocal8Bit().constData());
    std::fflush(stderr);
}
