// SPDX-License-Identifier: GPL-3.0-or-later
// Music looping in the real window: "Начать воспроизведение" with a remembered file, then
// the event loop for a while, then "Закончить воспроизведение". Prints how many times the
// game's end-of-playback handler ran and whether the music was still playing at the end.
// Usage: bench_music_loop FILE SECONDS. bench/music_gaps.sh measures what was heard.

#include "app/Unit1.h"
#include "runtime/Seams.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE SECONDS\n", argv[0]);
        return 2;
    }
    const QString file = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int seconds = QString::fromLocal8Bit(argv[2]).toInt();
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    Application->SetTitle(QStringLiteral("Пестрышки"));
    runtime::Seams().MessageBox = [](const QString&, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    };

    TForm1 form;
    form.show();
    form.Settings.MusicFile.Assign(file.toUtf8());
    form.N20Click(nullptr);
    if (form.MediaPlayer1->Tag != 1) {
        std::fprintf(stderr, "the music did not start\n");
        return 1;
    }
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
