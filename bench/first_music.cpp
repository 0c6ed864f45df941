// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of the first music command of a run: "Начать воспроизведение" with a remembered
// file, in the real window once its start-up has settled. The first command loads the
// player's module, and Qt Multimedia and GStreamer with it, before it opens the file; the
// second, after "Закончить воспроизведение", only opens the file again.
// Usage: bench_first_music FILE; prints the two times in ms on one line.

#include "app/Unit1.h"
#include "runtime/Seams.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

double TimedPlay(TForm1& form) {
    QElapsedTimer clock;
    clock.start();
    form.N20Click(nullptr);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (form.MediaPlayer1->Tag != 1) {
        std::fprintf(stderr, "the music did not start\n");
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const QString file = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    Application->SetTitle(QStringLiteral("Пестрышки"));
    runtime::Seams().MessageBox = [](const QString&, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    };

    TForm1 form;
    form.show();
    QEventLoop settle;
    QTimer::singleShot(400, &settle, &QEventLoop::quit);
    settle.exec();

    form.Settings.MusicFile.Assign(file.toUtf8());
    const double first = TimedPlay(form);
    form.N22Click(nullptr);
    const double again = TimedPlay(form);
    form.N22Click(nullptr);
    std::printf("%.1f %.1f\n", first, again);
    return 0;
}
