// SPDX-License-Identifier: GPL-3.0-or-later
// Motion on the board: its frames, and the wave over a cleared board.

#include "app/Motion.h"

#include "app/Options.h"
#include "app/Unit1.h"
#include "rules/Cards.h"
#include "runtime/RandomClock.h"
#include "vcl/Graphics.h"
#include "vcl/Timers.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Halves to even, as the default floating-point mode rounds (none occurs here).
int Round(double value) { return int(std::nearbyint(value)); }

// The wave of the palette's colours over the cells of a cleared board: along each diagonal
// from the top left corner to the bottom right one, a square of one colour grows out of the
// middle of each cell and shrinks back. Drawn over the board, below everything else on it;
// the mouse passes through it to the board.
class TWave : public QWidget {
public:
    explicit TWave(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    // The board it is drawn over, and how far it has gone.
    void Set(Board board, std::int32_t gap, std::int64_t ms) {
        board_ = board;
        gap_ = gap;
        ms_ = ms;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int diagonals = std::max(1, board_.Rows + board_.Cols - 2);
        constexpr double pulse = TMotion::WaveMs / 2.0; // one cell's square, grown and gone
        const double step = (TMotion::WaveMs - pulse) / diagonals;
        for (const Cell cell : board_) {
            const int diagonal = cell.Row - 1 + cell.Col - 1;
            const double share = (double(ms_) - diagonal * step) / pulse;
            if (share <= 0 || share >= 1) continue;
            const double grown = std::sin(std::numbers::pi * share);
            const QRect rect = CellRect(size(), gap_, board_, cell);
            const int w = Round(rect.width() * grown), h = Round(rect.height() * grown);
            if (w <= 0 || h <= 0) continue;
            const QColor colour =
                ToQColor(Cards[std::size_t(diagonal) % Cards.size()].Colour, palette());
            painter.fillRect(QRect(rect.center().x() - w / 2, rect.center().y() - h / 2, w, h),
                             colour);
        }
    }

private:
    Board board_{};
    std::int32_t gap_ = 0;
    std::int64_t ms_ = 0;
};

} // namespace

void ShrinkOnce(tcl* tile) {
    tile->SetLeft(tile->Left() + Round(tile->Width() * 0.2));
    tile->SetTop(tile->Top() + Round(tile->Height() * 0.2));
    tile->SetWidth(Round(tile->Width() * 0.6));
    tile->SetHeight(Round(tile->Height() * 0.6));
}

bool ShrunkAway(const tcl* first) { return first->Width() <= 12 || first->Height() <= 12; }

namespace {

// A vanished tile: hidden, and there for the mouse again when a deal shows it.
void Gone(tcl* tile) {
    tile->SetVisible(false);
    tile->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

} // namespace

TMotion::TMotion(TForm1& form) : Frames(new TTimer(&form, FrameMs)), form_(form) {
    Frames->OnTimer = [this] { Frame(); };
}

TMotion::~TMotion() { delete wave_; }

void TMotion::Turn(tcl* tile, const TileFace& before) {
    std::erase_if(turning_, [tile](const Turning& t) { return t.Tile == tile; });
    turning_.push_back({tile, before, runtime::Ticks()});
    tile->SetTurning(1, before); // the face it had, whole: it narrows from the next frame
    Schedule();
}

void TMotion::Vanish(tcl* first, tcl* second, bool cleared) {
    // A vanishing tile is gone for the mouse: a press there is one on the board, as it is
    // once the tile is hidden.
    for (tcl* tile : {first, second}) {
        std::erase_if(turning_, [tile](const Turning& t) { return t.Tile == tile; });
        tile->EndTurning();
        tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const std::int64_t now = runtime::Ticks();
    if (cleared) clearedAt_ = now;
    shrinking_.push_back({first, second, now, cleared});
    Frame(); // the first pass, at once
}

void TMotion::Finish() {
    for (const Turning& t : turning_)
        if (t.Tile) t.Tile->EndTurning();
    turning_.clear();
    for (const Shrinking& s : shrinking_) {
        if (s.First) Gone(s.First);
        if (s.Second) Gone(s.Second);
    }
    shrinking_.clear();
    if (wave_) wave_->hide();
    Schedule();
}

bool TMotion::Moving() const {
    return !turning_.empty() || !shrinking_.empty() || (wave_ && wave_->isVisible());
}

void TMotion::Schedule() { Frames->SetEnabled(Moving()); }

void TMotion::Frame() {
    if (!form_.CanAnimate()) {
        Finish();
        return;
    }
    const std::int64_t now = runtime::Ticks();
    for (auto t = turning_.begin(); t != turning_.end();) {
        const double share = double(now - t->Since) / TurnMs;
        if (!t->Tile || share >= 1) {
            if (t->Tile) t->Tile->EndTurning();
            t = turning_.erase(t);
            continue;
        }
        // Its old face narrows to a line, and the new one opens from it.
        t->Tile->SetTurning(std::abs(1 - 2 * share),
                            share < 0.5 ? std::optional(t->Before) : std::nullopt);
        ++t;
    }
    // At most one pass of a pair a frame, so that each pass is painted; after the last one
    // the pair stays a pass's interval, then goes, as it does at the end of the step.
    for (auto s = shrinking_.begin(); s != shrinking_.end();) {
        if (s->First && s->Second && now < s->NextPass) {
            ++s;
            continue;
        }
        const bool last = !s->First || !s->Second || ShrunkAway(s->First);
        if (!last) {
            ShrinkOnce(s->First);
            ShrinkOnce(s->Second);
            s->NextPass += PassMs;
            ++s;
            continue;
        }
        if (s->First) Gone(s->First);
        if (s->Second) Gone(s->Second);
        const bool cleared = s->Cleared;
        s = shrinking_.erase(s);
        if (cleared) StartWave(now);
    }
    if (wave_ && wave_->isVisible()) ShowWave(now);
    Schedule();
}

// The wave over the board just cleared, from now until it has had its time, or less where
// the pair took long to go: it is over well before the next deal.
void TMotion::StartWave(std::int64_t now) {
    waveFrom_ = now;
    waveTo_ = std::min(now + WaveMs, clearedAt_ + WaveEndsByMs);
    if (waveTo_ <= waveFrom_) return;
    if (!wave_) wave_ = new TWave(form_.Client());
    wave_->setGeometry(form_.Client()->rect());
    // Over the board, under the tiles (all gone) and the keyboard's mark.
    wave_->stackUnder(form_.Tiles[1][1]);
    wave_->show();
    ShowWave(now);
}

void TMotion::ShowWave(std::int64_t now) {
    if (now >= waveTo_) {
        wave_->hide();
        return;
    }
    // The wave's whole course in the time it has.
    static_cast<TWave*>(wave_.data())
        ->Set(form_.Play.InPlay(), form_.Settings.Spacing,
              (now - waveFrom_) * WaveMs / (waveTo_ - waveFrom_));
}

// --- The switch and its row of the options window -------------------------------------------

namespace {

const QString AnimationKey = QStringLiteral("view/animation"); // the switch, in the profile

} // namespace

std::unique_ptr<TOptionsRow> AnimationRow(TForm1& form) {
    return std::make_unique<TSwitchRow>(
        "Motion", QT_TRANSLATE_NOOP("Motion", "Анимация"), [&form] { return form.AnimationOn(); },
        [&form](bool on) { form.KeepAnimation(on); });
}

bool TForm1::AnimationOn() {
    if (!animationKept_) animationKept_ = GameProfile().Switch(AnimationKey, false);
    return *animationKept_;
}

void TForm1::KeepAnimation(bool on) {
    if (on == AnimationOn()) return;
    GameProfile().SetValue(AnimationKey, on);
    animationKept_ = on;
    if (!on && Motion) Motion->Finish(); // what moves is at its end at once
}

TMotion* TForm1::Moving() {
    if (!AnimationOn() || !CanAnimate()) return nullptr;
    if (!Motion) Motion = std::make_unique<TMotion>(*this);
    return Motion.get();
}

bool TForm1::CanAnimate() const { return isVisible() && !isMinimized() && BoardInSight(); }
