#include "vcl/MPlayer.h"

#include "vcl/RunTime.h"

struct TMediaPlayer::Impl {
    bool open = false;
};

TMediaPlayer::TMediaPlayer(QObject* owner) : QObject(owner), d(new Impl) {}

TMediaPlayer::~TMediaPlayer() { delete d; }

void TMediaPlayer::Open() {
    Close();
    throw Exception("no audio back end yet");
}

void TMediaPlayer::Play() {
    if (!d->open) throw Exception("no file open");
}

void TMediaPlayer::Stop() {
    if (!d->open) throw Exception("no file open");
}

void TMediaPlayer::Close() { d->open = false; }

bool TMediaPlayer::IsOpen() const { return d->open; }
