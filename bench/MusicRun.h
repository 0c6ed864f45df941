// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the music benches do before and around their measure: the command line, a music file
// and the arguments a bench adds; the run in an empty folder of its own, so that no DbData
// or profile of the caller's is read or written; the game's title; and a message the game would
// show in a box written to standard error instead, where it cannot hold the run up.

#include "app/Unit1.h"
#include "runtime/Seams.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

class MusicRun {
public:
    // The command line must be the music file and then `more` arguments, as usage names
    // them ("FILE SECONDS"); otherwise the usage is printed and ok() is false.
    MusicRun(int argc, char* argv[], int more, const char* usage) {
        if (argc != 2 + more) {
            std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
            return;
        }
        file_ = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
        QDir::setCurrent(dir_.path());
        runtime::Seams().ProfileFile = dir_.filePath(QStringLiteral("profile.ini"));
        Application->SetTitle(QStringLiteral("Пестрышки"));
        runtime::Seams().MessageBox = [](const QString&, const QString& text) {
            std::fprintf(stderr, "message: %s\n", qPrintable(text));
        };
        ok_ = true;
    }

    bool ok() const { return ok_; }
    // The music file, as an absolute name: the run has left the caller's folder.
    const QString& file() const { return file_; }

    // "Начать воспроизведение" with the file remembered: whether the music started, said on
    // standard error when it did not.
    static bool Play(TForm1& form) {
        form.N20Click(nullptr);
        if (form.MediaPlayer1->Tag == 1) return true;
        std::fprintf(stderr, "the music did not start\n");
        return false;
    }

private:
    QTemporaryDir dir_;
    QString file_;
    bool ok_ = false;
};
