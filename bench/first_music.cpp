// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of the first music command of a run: "Начать воспроизведение" with a remembered
// file, in the real window once its start-up has settled. The first command loads the
// player's module, and Qt Multimedia and GStreamer with it, before it opens the file; the
// second, after "Закончить воспроизведение", only opens the file again.
// Usage: bench_first_music FILE; prints the two times in ms on one line.

#include "bench/MusicRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

namespace {

// The time of one "Начать воспроизведение" in ms; negative when the music did not start.
double TimedPlay(TForm1& form) {
    QElapsedTimer clock;
    clock.start();
    if (!MusicRun::Play(form)) return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const MusicRun run(argc, argv, 0, "FILE");
    if (!run.ok()) return 2;

    TForm1 form;
    form.show();
    QEventLoop settle;
    QTimer::singleShot(400, &settle, &QEventLoop::quit);
    settle.exec();

    form.Settings.MusicFile.Assign(run.file().toUtf8());
    const double first = TimedPlay(form);
    if (first < 0) return 1;
    form.N22Click(nullptr);
    const double again = TimedPlay(form);
    if (again < 0) return 1;
    form.N22Click(nullptr);
    std::printf("%.1f %.1f\n", first, again);
    return 0;
}
