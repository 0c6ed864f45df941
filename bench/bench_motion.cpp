// SPDX-License-Identifier: GPL-3.0-or-later
// What a frame of motion costs on the large board at twice the scale: the frame's step and
// what it changed painted, as the event loop paints it, for a tile turning over, a pair's
// pass and the wave over a cleared board. The clock is the benchmark's own, held in the
// middle of each motion.

#include "app/Motion.h"
#include "app/Unit1.h"
#include "runtime/Seams.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <utility>

namespace {

std::int64_t ticks = 1000000;

// One window, "Анимация" on, the large board, started in a directory of its own with a
// profile of its own.
TForm1& Window() {
    static QTemporaryDir dir;
    static TForm1* form = [] {
        QDir::setCurrent(dir.path());
        runtime::Seams().ProfileFile = dir.filePath(QStringLiteral("profile.ini"));
        runtime::Seams().Ticks = [] { return ticks; };
        runtime::RandSeed(7);
        auto* f = new TForm1;
        f->show();
        QCoreApplication::processEvents();
        // BENCH_WIDTH: a window of that width instead of the designed one.
        if (const int width = qEnvironmentVariableIntValue("BENCH_WIDTH")) {
            f->resize(width, width * 3 / 4);
            QCoreApplication::processEvents();
        }
        f->Timer2->Trigger();
        f->KeepAnimation(true);
        f->N3Click(nullptr);
        return f;
    }();
    return *form;
}

// Counts the widgets painted, so that a frame is known to have been drawn.
class PaintCount : public QObject {
public:
    PaintCount() { qApp->installEventFilter(this); }
    int Take() { return std::exchange(count_, 0); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count_ += event->type() == QEvent::Paint;
        return false;
    }

private:
    int count_ = 0;
};

// The frame at that time, and what it changed painted, as the event loop paints it.
void FrameAt(TForm1& form, std::int64_t at) {
    ticks = at;
    form.Motion->Frames->Trigger();
    QCoreApplication::processEvents();
}

// How many widgets a frame painted, on average.
void CountPaints(benchmark::State& state, int painted) {
    state.counters["widgets painted"] =
        benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}

// A shown cell's partner: the other shown cell of its card.
Cell PartnerOf(const Game& play, Cell cell) {
    for (const Cell other : play.InPlay())
        if (other != cell && play.Shown(other) && play.CardAt(other) == play.CardAt(cell))
            return other;
    return cell;
}

void Find(TForm1& form, Cell cell) {
    form.TileAt(cell.Row, cell.Col)->Press();
    form.Timer1->Trigger();
    form.TileAt(PartnerOf(form.Play, cell).Row, PartnerOf(form.Play, cell).Col)->Press();
    form.Timer1->Trigger();
}

void BM_TurnFrame(benchmark::State& state) {
    TForm1& form = Window();
    form.N1Click(nullptr);
    const std::int64_t from = ticks;
    form.Tiles[1][1]->Press();
    bool narrowing = true;
    PaintCount paints;
    for (auto _ : state) {
        FrameAt(form, from + (narrowing ? 30 : 110));
        narrowing = !narrowing;
    }
    CountPaints(state, paints.Take());
    ticks = from + 1000;
    form.Motion->Frames->Trigger();
}
BENCHMARK(BM_TurnFrame)->Unit(benchmark::kMillisecond);

void BM_PassFrame(benchmark::State& state) {
    TForm1& form = Window();
    PaintCount paints;
    int painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form.N1Click(nullptr);
        ticks += 1000;
        Find(form, {1, 1});
        form.Timer3->Trigger(); // the first pass
        ticks += TMotion::PassMs;
        QCoreApplication::processEvents();
        paints.Take();
        state.ResumeTiming();
        FrameAt(form, ticks); // the second
        painted += paints.Take();
    }
    CountPaints(state, painted);
}
BENCHMARK(BM_PassFrame)->Unit(benchmark::kMillisecond);

void BM_WaveFrame(benchmark::State& state) {
    TForm1& form = Window();
    form.N1Click(nullptr);
    for (const Cell cell : form.Play.InPlay()) {
        if (!form.Play.Shown(cell)) continue;
        Find(form, cell);
        form.Timer3->Trigger();
        ticks += 1000; // the pair gone
        form.Motion->Frames->Trigger();
    }
    if (!form.Play.AllCleared()) state.SkipWithError("the board was not cleared");
    const std::int64_t cleared = ticks - 1000;
    for (std::int64_t at = cleared; at < cleared + 200; at += 16) FrameAt(form, at);
    bool early = true;
    PaintCount paints;
    for (auto _ : state) {
        FrameAt(form, cleared + (early ? 500 : 900));
        early = !early;
    }
    CountPaints(state, paints.Take());
    form.Timer4->SetEnabled(false);
}
BENCHMARK(BM_WaveFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete &Window();
    return 0;
}
