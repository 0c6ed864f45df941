// SPDX-License-Identifier: GPL-3.0-or-later
// Music looping in the real window: "Начать воспроизведение" with a remembered file, then
// the event loop for a while, then "Закончить воспроизведение". Prints how many times the
// game's end-of-playback handler ran and whether the music was still playing at the end.
// Usage: bench_music_loop FILE SECONDS. bench/music_gaps.sh measures what was heard.

#include "bench/MusicRun.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const MusicRun run(argc, argv, 1, "FILE SECONDS");
    if (!run.ok()) return 2;
    const int seconds = QString::fromLocal8Bit(argv[2]).toInt();

    TForm1 form;
    form.show();
    form.Settings.MusicFile.Assign(run.file().toUtf8());
    if (!MusicRun::Play(form)) return 1;
    int ends = 0;
    const auto notify = form.MediaPlayer1->OnNotify;
    form.MediaPlayer1->OnNotify = [&] {
        ++ends;
        notify();
    };

    QEventLoop play;
    QTimer::singleShot(seconds * 1000, &play, &QEventLoop::quit);
    play.exec();
    const bool playing = form.MediaPlayer1->Tag == 1 && form.MediaPlayer1->IsOpen();
    form.N22Click(nullptr);
    std::printf("%d %s\n", ends, playing ? "playing" : "silent");
    return 0;
}
