// SPDX-License-Identifier: GPL-3.0-or-later
// "Анимация" and "Счёт во время игры": their rows of the options window, the frames of a
// tile turning over, of a found pair's passes and of the wave over a cleared board, none of
// them without the switch or while nobody sees the board, the presses a motion does not hold
// up, and the score so far on the bar. Time is the fixture's clock and every frame is fired
// by the test; with PESTRYSHKI_MOTION_SHOTS=dir each picture a check reads is kept there.
// Run on a real display (QT_QPA_PLATFORM=xcb), the pictures are read back from the screen.

#include "app/Motion.h"
#include "app/Options.h"
#include "support/BoardPictures.h"
#include "support/GameFixture.h"
#include "support/Heard.h"
#include "support/Script.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The clock goes on by ms; the fixture's clock starts at noon.
class Clock {
public:
    explicit Clock(GameFixture& game) : game_(game) {}
    void Advance(std::int64_t ms) {
        ms_ += ms;
        game_.SetTimeMs(ms_);
    }

private:
    GameFixture& game_;
    std::int64_t ms_ = 12 * 3600 * 1000;
};

// On a real display, the window as the window manager has placed and sized it: a layout
// ends every motion, as the tiles are laid out anew. Offscreen it is there at once.
void OnScreen(TForm1& form) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
}

// The window of a game just started, its start-up over, on the screen.
TForm1& Started(GameFixture& game) {
    game.FinishStartup();
    OnScreen(game.form());
    return game.form();
}

// Two tiles pressed, each with its check.
void PressBoth(TForm1& form, tcl* first, tcl* second) {
    first->Press();
    QVERIFY(form.Timer1->Trigger());
    second->Press();
    QVERIFY(form.Timer1->Trigger());
}

bool FramesDue(TForm1& form) { return form.Motion && form.Motion->Frames->Enabled(); }

// The motion's next frame, as its timer would fire it.
void NextFrame(TForm1& form) { QVERIFY(form.Motion && form.Motion->Frames->Trigger()); }

// The window's inside as the player sees it: on a real display read back from the screen,
// else drawn as the window draws itself. Kept under the name given when asked to.
QImage Picture(TForm1& form, const QString& name) {
    QImage image;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        form.repaint();
        QCoreApplication::processEvents();
        const QPoint at = form.Client()->mapTo(&form, QPoint(0, 0));
        image = form.screen()
                    ->grabWindow(form.winId(), at.x(), at.y(), form.Client()->width(),
                                 form.Client()->height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
    } else {
        image = BoardPicture(form);
    }
    if (const QByteArray dir = qgetenv("PESTRYSHKI_MOTION_SHOTS"); !dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
    return image;
}

QRgb Rgb(TColor colour) { return ToQColor(colour, QPalette()).rgb() & 0xFFFFFF; }

// The colour at a point of a tile's cell, in a picture of the window's inside.
QRgb At(const QImage& picture, const tcl* tile, int x, int y) {
    return picture.pixel(tile->geometry().topLeft() + QPoint(x, y)) & 0xFFFFFF;
}

// The tile's face along the middle row of its cell: how many pixels show something other
// than the board.
int FaceWidth(const QImage& picture, const tcl* tile, QRgb board) {
    int width = 0;
    for (int x = 0; x < tile->width(); ++x)
        width += At(picture, tile, x, tile->height() / 2) != board;
    return width;
}

// Two tiles of one colour and one of another, on the board just dealt.
struct Three {
    tcl* First;
    tcl* Partner;
    tcl* Other;
};
Three PairAndOther(TForm1& form) {
    const auto pairs = VisiblePairs(form);
    return {pairs[0].first, pairs[0].second, pairs[1].first};
}

} // namespace

class MotionTest : public QObject {
    Q_OBJECT

private slots:
    // Each switch is a checkbox of its own, off at first; OK keeps what it shows in the
    // profile, "Отмена" keeps nothing, and neither deals a new game.
    void rowsOfTheOptionsWindow_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ok");
        QTest::newRow("Анимация, OK") << "Анимация"
                                      << "view/animation" << true;
        QTest::newRow("Анимация, Отмена") << "Анимация"
                                          << "view/animation" << false;
        QTest::newRow("Счёт, OK") << "Счёт во время игры"
                                  << "view/score" << true;
        QTest::newRow("Счёт, Отмена") << "Счёт во время игры"
                                      << "view/score" << false;
    }
    void rowsOfTheOptionsWindow() {
        QFETCH(QString, box);
        QFETCH(QString, key);
        QFETCH(bool, ok);
        GameFixture game;
        script::Play(game.form(), "P11");
        QStringList boxes;
        bool checked = true;
        runtime::Seams().OptionsLoop = [&](QDialog& window) {
            for (QCheckBox* b : window.findChildren<QCheckBox*>()) {
                boxes << b->text();
                if (b->text() == box) {
                    checked = b->isChecked();
                    b->setChecked(true);
                }
            }
            window.findChildren<QPushButton*>()[ok ? 0 : 1]->click();
            return window.result();
        };
        game->OptionsItem->Click();
        QCOMPARE(boxes, (QStringList{"Звуки", "Анимация", "Счёт во время игры"}));
        QVERIFY(!checked);
        const Profile profile(game.filePath(GameFixture::ProfileName));
        QCOMPARE(profile.Switch(key, false), ok);
        QCOMPARE(game->Play.ClickCount(), 1); // the game goes on
        QCOMPARE(game->Play.FirstRow() + game->Play.SecondRow(), 1);
        // Opened again, the window shows what was kept.
        runtime::Seams().OptionsLoop = [&](QDialog& window) {
            for (QCheckBox* b : window.findChildren<QCheckBox*>())
                if (b->text() == box) checked = b->isChecked();
            return int(QDialog::Rejected);
        };
        game->OptionsItem->Click();
        QCOMPARE(checked, ok);
    }

    // Frames only while the switch is on and the board can be seen; otherwise the tile turns
    // and the pair goes in one step, as without motion.
    void framesOnlyWhenSeen_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("unseen");
        QTest::addColumn<bool>("frames");
        QTest::newRow("off") << false << "" << false;
        QTest::newRow("on") << true << "" << true;
        QTest::newRow("on, minimized") << true << "minimized" << false;
        QTest::newRow("on, hidden") << true << "hidden" << false;
        QTest::newRow("on, the settings page in front") << true << "page" << false;
        QTest::newRow("on, the picture") << true << "picture" << false;
    }
    void framesOnlyWhenSeen() {
        QFETCH(bool, on);
        QFETCH(QString, unseen);
        QFETCH(bool, frames);
        GameFixture game;
        TForm1& f = Started(game);
        f.KeepAnimation(on);
        const Three t = PairAndOther(f);
        if (unseen == QLatin1String("minimized")) {
            f.showMinimized();
            QTRY_VERIFY(f.isMinimized());
        }
        if (unseen == QLatin1String("hidden")) f.hide();
        if (unseen == QLatin1String("page")) f.N6->Click();
        if (unseen == QLatin1String("picture")) f.N10->Click();
        QCoreApplication::processEvents();
        t.First->Press();
        QCOMPARE(FramesDue(f), frames);
        QCOMPARE(t.First->Turning(), frames);
        QVERIFY(f.Timer1->Trigger());
        t.Partner->Press();
        QVERIFY(f.Timer1->Trigger());
        QVERIFY(f.Timer3->Trigger());
        // Unseen, the pair is gone with its step; seen, it shrinks a pass a frame.
        QCOMPARE(t.First->Visible(), frames);
        QCOMPARE(FramesDue(f), frames);
        if (!frames) QVERIFY(!f.Motion || !f.Motion->Moving());
    }

    // A motion begun while the window is seen ends at once when it is minimized.
    void minimizedMidMotionEndsIt() {
        GameFixture game;
        TForm1& f = Started(game);
        f.KeepAnimation(true);
        Clock clock(game);
        const Three t = PairAndOther(f);
        PressBoth(f, t.First, t.Partner);
        QVERIFY(f.Timer3->Trigger());
        QVERIFY(t.First->Visible()); // shrinking
        f.showMinimized();
        QTRY_VERIFY(f.isMinimized());
        clock.Advance(16);
        NextFrame(f);
        QVERIFY(!FramesDue(f));
        QVERIFY(!t.First->Visible() && !t.Partner->Visible());
        QVERIFY(!t.Partner->Turning());
    }

    // The face narrows to a line in the colour it had and opens in the new one; the board
    // shows on either side; after 150 ms the tile is whole and face up, and no frame is due.
    void turnOverFrames() {
        GameFixture game;
        TForm1& f = Started(game);
        f.KeepAnimation(true);
        Clock clock(game);
        tcl* tile = f.Tiles[2][3];
        const QRgb board = Rgb(f.Panel1->Color());
        const QRgb down = Rgb(f.Looks.DownColor);
        const QRgb up = Rgb(tile->HiddenColor);
        const int w = tile->width();
        const QPoint middle(w / 2, tile->height() / 2);
        tile->Press();
        QImage shot = Picture(f, "turn-0-start");
        QCOMPARE(At(shot, tile, middle.x(), middle.y()), down);
        QCOMPARE(FaceWidth(shot, tile, board), w);
        struct Step {
            int ms;
            const char* name;
            QRgb face;
            double width; // of the face, a share of the tile's
        };
        for (const Step& step :
             {Step{38, "turn-1-narrowing", down, 0.5}, Step{37, "turn-2-line", 0, 0.0},
              Step{37, "turn-3-opening", up, 0.5}}) {
            clock.Advance(step.ms);
            NextFrame(f);
            shot = Picture(f, QString::fromLatin1(step.name));
            const int face = FaceWidth(shot, tile, board);
            QVERIFY2(std::abs(face - step.width * w) <= 3,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(step.name).arg(face).arg(w)));
            QCOMPARE(At(shot, tile, 1, middle.y()), board);
            QCOMPARE(At(shot, tile, w - 2, middle.y()), board);
            if (step.face) QCOMPARE(At(shot, tile, middle.x(), middle.y()), step.face);
        }
        QVERIFY(IsFaceUp(f, tile)); // what the tile is, from the press on
        clock.Advance(38);
        NextFrame(f);
        shot = Picture(f, "turn-4-open");
        QVERIFY(!tile->Turning());
        QCOMPARE(FaceWidth(shot, tile, board), w);
        QCOMPARE(At(shot, tile, middle.x(), middle.y()), up);
        QVERIFY(!FramesDue(f));
    }

    // The pair goes in the design's passes, each one a frame of its own 55 ms after the one
    // before and painted, then it is hidden; the game has counted the pair found at its step.
    void shrinkPassFrames() {
        GameFixture game;
        TForm1& f = Started(game);
        Clock clock(game);
        const Three t = PairAndOther(f);
        // The passes the design's step makes, each geometry in turn.
        std::vector<QRect> passes;
        {
            tcl probe(nullptr);
            probe.setGeometry(t.First->geometry());
            do {
                ShrinkOnce(&probe);
                passes.push_back(probe.geometry());
            } while (!ShrunkAway(&probe));
        }
        f.KeepAnimation(true);
        PressBoth(f, t.First, t.Partner);
        clock.Advance(200); // the turns are over
        NextFrame(f);
        QVERIFY(f.Timer3->Trigger());
        QVERIFY(f.Play.Found({t.First->i, t.First->k})); // the game's at once
        const QRgb board = Rgb(f.Panel1->Color());
        const QRgb colour = Rgb(t.First->HiddenColor);
        for (std::size_t pass = 0; pass < passes.size(); ++pass) {
            const QRect rect = passes[pass];
            QCOMPARE(t.First->geometry(), rect);
            QVERIFY(t.First->Visible());
            const QImage shot = Picture(f, QStringLiteral("shrink-%1").arg(pass + 1));
            // The tile as large as the pass made it, the board all round it.
            int drawn = 0;
            for (int y = rect.top() - 1; y <= rect.bottom() + 1; ++y)
                for (int x = rect.left() - 1; x <= rect.right() + 1; ++x)
                    drawn += (shot.pixel(x, y) & 0xFFFFFF) != board;
            QCOMPARE(drawn, rect.width() * rect.height());
            if (rect.width() > 12 && rect.height() > 12)
                QCOMPARE(shot.pixel(rect.center()) & 0xFFFFFF, colour);
            // No pass before its time, however many frames come between.
            clock.Advance(30);
            NextFrame(f);
            QCOMPARE(t.First->geometry(), rect);
            clock.Advance(25);
            NextFrame(f);
        }
        QVERIFY(!t.First->Visible() && !t.Partner->Visible());
        QVERIFY(!FramesDue(f));
    }

    // Presses in the middle of a motion are the game's at once: a tile turning over, a pair
    // shrinking, the check due, as without motion.
    void pressesMidMotion() {
        GameFixture game;
        TForm1& f = Started(game);
        f.KeepAnimation(true);
        const Three t = PairAndOther(f);
        t.First->Press();
        t.Other->Press(); // the check is due: counted, nothing more
        QCOMPARE(f.Play.ClickCount(), 2);
        QVERIFY(!f.Play.FaceUp({t.Other->i, t.Other->k}));
        QVERIFY(f.Timer1->Trigger());
        t.Partner->Press(); // the first tile still turning: taken at once
        QVERIFY(t.First->Turning());
        QCOMPARE(f.Play.Stage(), Phase::Check);
        QVERIFY(IsFaceUp(f, t.Partner));
        QVERIFY(f.Timer1->Trigger());
        QVERIFY(f.Timer3->Trigger());
        QVERIFY(t.First->Visible()); // shrinking
        t.Other->Press();            // taken at once, while the pair goes
        QCOMPARE(f.Play.Stage(), Phase::Check);
        QCOMPARE(f.Play.ClickCount(), 4);
        QVERIFY(f.Play.FaceUp({t.Other->i, t.Other->k}));
        // A press on a tile of the pair going is one on no tile: nothing at all.
        t.First->Press();
        QCOMPARE(f.Play.ClickCount(), 4);
        // A new game ends every motion: the board is the new deal's at once.
        f.N1->Click();
        QVERIFY(!FramesDue(f));
        for (tcl* tile : TilesInPlay(f)) {
            QVERIFY(tile->Visible() && !tile->Turning());
            QCOMPARE(tile->geometry().size(), f.Tiles[1][1]->geometry().size());
        }
    }

    // The last pair gone, a wave of the palette's colours runs over the empty board from its
    // top left corner, and it is over before the next deal, whose timer is as ever.
    void waveOverAClearedBoard() {
        GameFixture game;
        TForm1& f = Started(game);
        Clock clock(game);
        const auto pairs = VisiblePairs(f);
        for (std::size_t n = 0; n + 1 < pairs.size(); ++n) {
            PressBoth(f, pairs[n].first, pairs[n].second);
            QVERIFY(f.Timer3->Trigger());
        }
        f.KeepAnimation(true);
        PressBoth(f, pairs.back().first, pairs.back().second);
        QVERIFY(f.Timer3->Trigger());
        QVERIFY(f.Timer4->Enabled());
        QCOMPARE(f.Timer4->Interval(), 2000);
        const QString result = f.mtime->Caption();
        QVERIFY(!result.isEmpty()); // the result at the step, not after the motion
        const QRgb board = Rgb(f.Panel1->Color());
        const Board cells = f.Play.InPlay();
        const QSize client = f.Client()->size();
        const auto middle = [&](int row, int col) {
            return CellRect(client, f.Settings.Spacing, cells, {row, col}).center();
        };
        int elapsed = 0;
        while (pairs.back().first->Visible() && elapsed < 1000) {
            clock.Advance(16);
            elapsed += 16;
            NextFrame(f);
        }
        QVERIFY(!pairs.back().first->Visible());
        // Early on the first corner's cell shows the palette's first colour, the far corner
        // nothing yet; later the far corner lights up.
        clock.Advance(250);
        elapsed += 250;
        NextFrame(f);
        QImage shot = Picture(f, "wave-1-start");
        QCOMPARE(shot.pixel(middle(1, 1)) & 0xFFFFFF, Rgb(Cards[0].Colour));
        QCOMPARE(shot.pixel(middle(cells.Rows, cells.Cols)) & 0xFFFFFF, board);
        clock.Advance(700);
        elapsed += 700;
        NextFrame(f);
        shot = Picture(f, "wave-2-far-corner");
        QVERIFY((shot.pixel(middle(cells.Rows, cells.Cols)) & 0xFFFFFF) != board);
        QCOMPARE(shot.pixel(middle(1, 1)) & 0xFFFFFF, board);
        while (FramesDue(f) && elapsed < 2000) {
            clock.Advance(16);
            elapsed += 16;
            NextFrame(f);
        }
        QVERIFY2(elapsed <= 1800, qPrintable(QString::number(elapsed)));
        shot = Picture(f, "wave-3-over");
        QCOMPARE(shot.pixel(middle(1, 1)) & 0xFFFFFF, board);
        QCOMPARE(f.mtime->Caption(), result);
        QVERIFY(f.Timer4->Trigger()); // the next deal, as ever
        QCOMPARE(VisibleTiles(f), cells.Rows * cells.Cols);
    }

    // A screen reader hears the same lines, with the same numbers, whether the board moves and
    // the score shows or not; a pair still shrinking is found for it already.
    void screenReaderHearsTheSame() {
        std::array<QStringList, 2> lines;
        for (const bool on : {false, true}) {
            GameFixture game;
            Heard heard;
            TForm1& f = Started(game);
            f.KeepAnimation(on);
            f.KeepScoreInPlay(on);
            Clock clock(game);
            const auto pairs = VisiblePairs(f);
            PressBoth(f, pairs[0].first, pairs[1].first); // a miss first
            for (const auto& [a, b] : pairs) {
                clock.Advance(700);
                PressBoth(f, a, b);
                QVERIFY(f.Timer3->Trigger());
                QVERIFY(QAccessible::queryAccessibleInterface(a)->state().disabled);
                QVERIFY(QAccessible::queryAccessibleInterface(b)->state().disabled);
                for (int frame = 0; frame < 20; ++frame) { // as much time either way
                    clock.Advance(16);
                    if (FramesDue(f)) NextFrame(f);
                }
            }
            lines[on] = heard.Lines();
        }
        QVERIFY2(!lines[0].isEmpty() && lines[0].last().contains(QStringLiteral("00:11")),
                 qPrintable(lines[0].join(QLatin1Char('\n'))));
        QCOMPARE(lines[1], lines[0]);
    }

    // Without the switch the board looks step by step as it did before the motion came.
    void offLooksAsBefore() {
        GameFixture game;
        for (const auto& [name, picture] : PicturesOfAGame(game)) {
            const QString file = QFINDTESTDATA("../data/board/" + name + ".png");
            QVERIFY2(!file.isEmpty(), qPrintable(name));
            const QImage before = QImage(file).convertToFormat(QImage::Format_RGB32);
            if (picture != before) {
                picture.save(QDir::temp().filePath(name + QStringLiteral("-now.png")));
                QFAIL(qPrintable(name + QStringLiteral(" differs; now in the temporary folder")));
            }
        }
        QVERIFY(!game->Motion);
    }

    // With the switch on the bar shows the time and the presses so far, the time once a
    // second from the first press; the cleared board's result as ever; off, nothing during
    // play. A new game leaves no score of the game given up.
    void scoreWhilePlaying_data() {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void scoreWhilePlaying() {
        QFETCH(bool, on);
        GameFixture game;
        TForm1& f = Started(game);
        f.KeepScoreInPlay(on);
        Clock clock(game);
        QVERIFY(!f.ScoreTimer || !f.ScoreTimer->Enabled()); // no game, no wake-up
        const auto pairs = VisiblePairs(f);
        pairs[0].first->Press();
        const auto bar = [&f] {
            return f.mtime->Caption() + QLatin1Char('|') + f.mtimes->Caption();
        };
        QCOMPARE(bar(), on ? QStringLiteral("00:00|1") : QStringLiteral("|"));
        QCOMPARE(f.ScoreTimer && f.ScoreTimer->Enabled(), on);
        pairs[1].first->Press(); // ignored, and counted
        QCOMPARE(bar(), on ? QStringLiteral("00:00|2") : QStringLiteral("|"));
        clock.Advance(1000);
        if (on) QVERIFY(f.ScoreTimer->Trigger());
        QCOMPARE(bar(), on ? QStringLiteral("00:01|2") : QStringLiteral("|"));
        clock.Advance(64000);
        if (on) QVERIFY(f.ScoreTimer->Trigger());
        QCOMPARE(bar(), on ? QStringLiteral("01:05|2") : QStringLiteral("|"));
        QVERIFY(f.Timer1->Trigger());
        f.N1->Click(); // given up
        QCOMPARE(bar(), QStringLiteral("|"));
        QVERIFY(!f.ScoreTimer || !f.ScoreTimer->Enabled());
        // A whole game: the result is the time the bar counted.
        const auto again = VisiblePairs(f);
        for (const auto& [a, b] : again) {
            a->Press();
            QVERIFY(f.Timer1->Trigger());
            clock.Advance(1000);
            if (on) QVERIFY(f.ScoreTimer->Trigger());
            b->Press();
            QVERIFY(f.Timer1->Trigger());
            QVERIFY(f.Timer3->Trigger());
        }
        const int presses = int(again.size()) * 2;
        QCOMPARE(bar(), QStringLiteral("00:%1|%2")
                            .arg(int(again.size()), 2, 10, QLatin1Char('0'))
                            .arg(presses));
        QVERIFY(!f.ScoreTimer || !f.ScoreTimer->Enabled());
        QCOMPARE(f.RecordsOfKind(*KindOf(f.Play.InPlay())).FewestPresses->Value, presses);
        f.N1->Click(); // the result stays through the next deal
        QCOMPARE(bar(), QStringLiteral("00:%1|%2")
                            .arg(int(again.size()), 2, 10, QLatin1Char('0'))
                            .arg(presses));
    }

    // Switched on in the middle of a game, the score shows at once; off, the bar is empty
    // again during play.
    void scoreSwitchedMidGame() {
        GameFixture game;
        TForm1& f = Started(game);
        Clock clock(game);
        script::Play(f, "P11 T1");
        clock.Advance(3000);
        f.KeepScoreInPlay(true);
        QCOMPARE(f.mtime->Caption() + f.mtimes->Caption(), QStringLiteral("00:031"));
        QVERIFY(f.ScoreTimer->Enabled());
        f.KeepScoreInPlay(false);
        QCOMPARE(f.mtime->Caption() + f.mtimes->Caption(), QString());
        QVERIFY(!f.ScoreTimer->Enabled());
    }
};

QTEST_MAIN(MotionTest)
#include "tst_motion.moc"
