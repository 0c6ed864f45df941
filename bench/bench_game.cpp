// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's own work costs: a new game, a layout of 48 tiles, a press with its
// check, and a whole perfect game driven through the handlers.

#include "app/Unit1.h"
#include "runtime/Seams.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One window for all benchmarks, started in an empty directory of its own, which holds its
// profile too: the perfect games set records, and the player's own must not be touched.
TForm1& Window() {
    static QTemporaryDir dir;
    static TForm1* form = [] {
        QDir::setCurrent(dir.path());
        runtime::Seams().ProfileFile = dir.filePath(QStringLiteral("profile.ini"));
        runtime::RandSeed(7);
        auto* f = new TForm1;
        f->show();
        QCoreApplication::processEvents();
        f->Timer2->Trigger();
        return f;
    }();
    return *form;
}

void Press(tcl* tile) {
    const QPointF at(tile->width() / 2.0, tile->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, tile->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tile, &press);
}

void BM_NewGameLarge(benchmark::State& state) {
    TForm1& form = Window();
    form.N3Click(nullptr);
    for (auto _ : state) form.N1Click(nullptr);
}
BENCHMARK(BM_NewGameLarge);

void BM_Layout48(benchmark::State& state) {
    TForm1& form = Window();
    form.N3Click(nullptr);
    for (auto _ : state) form.ActResizeExecute(nullptr);
}
BENCHMARK(BM_Layout48);

void BM_PressWithCheck(benchmark::State& state) {
    TForm1& form = Window();
    form.N3Click(nullptr);
    // Two tiles of different colours, pressed in turn: each press turns one face up and
    // its check turns the other back.
    tcl* a = form.Tiles[1][1];
    tcl* b = form.Tiles[1][2];
    for (int col = 2; col <= MaxCols && b->HiddenColor == a->HiddenColor; ++col)
        b = form.Tiles[1][col];
    bool first = true;
    for (auto _ : state) {
        Press(first ? a : b);
        form.Timer1->Trigger();
        first = !first;
    }
}
BENCHMARK(BM_PressWithCheck);

void BM_PerfectGame(benchmark::State& state) {
    TForm1& form = Window();
    const bool large = state.range(0) != 0;
    for (auto _ : state) {
        large ? form.N3Click(nullptr) : form.N2Click(nullptr);
        for (int row = 1; row <= form.Settings.Rows; ++row)
            for (int col = 1; col <= form.Settings.Cols; ++col) {
                tcl* tile = form.Tiles[row][col];
                if (!tile->Visible()) continue;
                Press(tile);
                form.Timer1->Trigger();
                for (int r = 1; r <= form.Settings.Rows; ++r)
                    for (int c = 1; c <= form.Settings.Cols; ++c) {
                        tcl* partner = form.Tiles[r][c];
                        if (partner != tile && partner->Visible() &&
                            partner->HiddenColor == tile->HiddenColor) {
                            Press(partner);
                            form.Timer1->Trigger();
                            form.Timer3->Trigger();
                        }
                    }
            }
        if (!form.AllCleared()) state.SkipWithError("the board was not cleared");
        form.Timer4->SetEnabled(false);
    }
}
BENCHMARK(BM_PerfectGame)->Arg(0)->Arg(1)->ArgName("large");

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete &Window();
    return 0;
}
