// SPDX-License-Identifier: GPL-3.0-or-later
// The demonstration: the game plays itself every 500 ms through the same steps as a
// press, clears whole boards, goes on with the next deal, and stops exactly when the
// player takes over.

#include "support/Board.h"

#include <QMenu>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Virtual time for the window's timers, delivered in the order the event loop would: a
// timer switched on falls due one interval later, a timer still on after its own event
// (the demonstration's) falls due again one interval after that event, and the timer due
// first fires first. The game's clock follows the virtual time.
class Scheduler {
public:
    Scheduler(GameFixture& game, std::int64_t startMs) : game_(game), now_(startMs) {
        for (TTimer* timer : {game->Timer1, game->Timer3, game->Timer4, game->Timer5})
            slots_.push_back({timer, false, 0, 0});
        game_.SetTimeMs(now_);
        Notice();
    }

    std::int64_t Now() const { return now_; }

    // Fires the timer due next and returns it; nullptr when every timer is off.
    TTimer* Step() {
        Notice();
        Slot* next = nullptr;
        for (Slot& slot : slots_)
            if (slot.on && (!next || slot.due < next->due ||
                            (slot.due == next->due && slot.armed < next->armed)))
                next = &slot;
        if (!next) return nullptr;
        now_ = next->due;
        game_.SetTimeMs(now_);
        next->timer->Trigger();
        if (next->timer->Enabled()) {
            next->due = now_ + next->timer->Interval();
            next->armed = ++arming_;
        }
        Notice();
        return next->timer;
    }

    // Fires timers until done() holds or maxEvents events of watched have fired; tells
    // how many events of watched it took, or -1 when done() never came.
    int RunUntil(const std::function<bool()>& done, TTimer* watched, int maxEvents) {
        int events = 0;
        while (!done()) {
            if (events >= maxEvents) return -1;
            TTimer* fired = Step();
            if (!fired) return -1;
            if (fired == watched) ++events;
        }
        return events;
    }

private:
    struct Slot {
        TTimer* timer;
        bool on;
        std::int64_t due;
        std::uint64_t armed; // order of arming, for timers due at the same instant
    };

    // Picks up the timers that the last handler switched on or off.
    void Notice() {
        for (Slot& slot : slots_) {
            if (slot.timer->Enabled() && !slot.on) {
                slot.on = true;
                slot.due = now_ + slot.timer->Interval();
                slot.armed = ++arming_;
            } else if (!slot.timer->Enabled()) {
                slot.on = false;
            }
        }
    }

    GameFixture& game_;
    std::int64_t now_;
    std::uint64_t arming_ = 0;
    std::vector<Slot> slots_;
};

// A generator that answers from a script of cells, row before column, and records the
// range of every call. Running out of script is a failure of the game's handler, so a
// draw loop that goes on too long shows up as an error instead of hanging the test.
class ScriptedDraws {
public:
    RandomSource Source() {
        return [this](int range) {
            ranges.push_back(range);
            if (values_.empty()) throw Exception("the scripted draws ran out");
            const int value = values_.front();
            values_.pop_front();
            return value;
        };
    }
    void Install() { runtime::Seams().Random = Source(); }
    void Add(const std::vector<Cell>& cells) {
        for (const auto& [row, col] : cells) {
            values_.push_back(row - 1);
            values_.push_back(col - 1);
        }
    }
    bool Exhausted() const { return values_.empty(); }
    std::vector<int> ranges;

private:
    std::deque<int> values_;
};

QStringList Errors(const GameFixture& game) {
    return QStringList(game.errors().begin(), game.errors().end());
}

// A seeded generator like the fixture's that fails the handler drawing beyond a cap, so
// that a draw loop that never ends shows up as an error instead of hanging the test.
void SeedCappedDraws(std::uint32_t seed, int cap = 1000000) {
    auto engine = std::make_shared<std::mt19937>(seed);
    auto left = std::make_shared<int>(cap);
    runtime::Seams().Random = [engine, left](int range) {
        if (--*left < 0) throw Exception("too many draws");
        return std::uniform_int_distribution<int>(0, range - 1)(*engine);
    };
}

// The time item's text for a game from one instant to another, milliseconds of the day as
// the fixture's clock gives them, in the locale of these tests.
QString TimeTaken(std::int64_t from, std::int64_t to) {
    return TimeText(ForwardMs(from, to), QLocale::c());
}

// Clears the board through the steps that a press shares with a pick, without the
// press's own first step, so that nothing here can stop a demonstration.
void ClearPairs(TForm1& form, std::size_t pairsToLeave = 0) {
    form.Timer1->Trigger();
    form.Timer3->Trigger();
    auto pairs = VisiblePairs(form);
    pairs.resize(pairs.size() - std::min(pairs.size(), pairsToLeave));
    for (const auto& [a, b] : pairs) {
        form.PlayTile(a);
        form.Timer1->Trigger();
        form.PlayTile(b);
        form.Timer1->Trigger();
        form.Timer3->Trigger();
    }
}

// Starts the demonstration the way the player does: open the Game menu, choose the item.
void StartFromMenu(TForm1& form) {
    form.Little1->Click();
    form.N15->Action()->trigger();
}

using Event = std::function<void(GameFixture&)>;

} // namespace

Q_DECLARE_METATYPE(Event)

class DemoTest : public QObject {
    Q_OBJECT
private slots:
    // The scoreboard's times are written as the C locale writes them.
    void init() { runtime::Seams().Locale = QLocale::c(); }

    void clearsWholeBoardsAndPlaysOn_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<std::uint32_t>("seed");
        for (const BoardKind& kind : BoardKinds)
            QTest::addRow("%s board", kind.Key.data()) << KindKey(kind) << std::uint32_t(7);
        QTest::newRow("small board, other seed") << "small" << std::uint32_t(2024);
    }
    void clearsWholeBoardsAndPlaysOn() {
        QFETCH(QString, kind);
        QFETCH(std::uint32_t, seed);
        const BoardKind& board = KindNamed(kind.toStdString());
        GameFixture game(std::nullopt, seed);
        game.FinishStartup();
        game->BoardActions[KindIndex(board)]->Execute();
        const int tiles = board.Cells();
        QCOMPARE(VisibleTiles(game.form()), tiles);
        SeedCappedDraws(seed);

        Scheduler clock(game, 10 * 3600 * 1000); // 10:00:00
        StartFromMenu(game.form());
        QVERIFY(game->Timer5->Enabled());

        // Every event of the demonstration picks exactly once until the board is cleared.
        std::int64_t firstPick = -1;
        std::int64_t clearedAt = -1;
        int picks = 0;
        while (!game->AllCleared()) {
            const int before = game->Play.ClickCount();
            TTimer* fired = clock.Step();
            QVERIFY(fired);
            if (fired == game->Timer5) {
                ++picks;
                if (firstPick < 0) {
                    firstPick = clock.Now();
                    QCOMPARE(game->Play.ClickCount(), 1);
                } else {
                    QCOMPARE(game->Play.ClickCount(), before + 1);
                }
            }
            if (game->AllCleared()) clearedAt = clock.Now();
            QVERIFY2(picks < 20000, "the demonstration did not clear the board");
        }
        QCOMPARE(firstPick, 10 * 3600 * 1000 + 500);
        QVERIFY(picks >= tiles);

        // The scoreboard shows the demonstration's time and its number of picks.
        QVERIFY(game->Timer5->Enabled());
        QVERIFY(game->Timer4->Enabled());
        QVERIFY(!game->Play.Running());
        QCOMPARE(game->Play.ClickCount(), picks);
        QCOMPARE(game->mtimes->Caption(), QString::number(picks));
        QCOMPARE(game->mtime->Caption(), TimeTaken(firstPick, clearedAt));

        // During the pause the demonstration's events find the board cleared: no draw, no
        // count. 2000 ms after the clearing the next deal comes.
        const QString time = game->mtime->Caption();
        const int lastRow = game->Play.LastDemoRow();
        const int lastCol = game->Play.LastDemoCol();
        int idleEvents = 0;
        while (game->Timer4->Enabled()) {
            TTimer* fired = clock.Step();
            QVERIFY(fired);
            if (fired == game->Timer5) ++idleEvents;
            if (game->Timer4->Enabled()) {
                QCOMPARE(game->Play.ClickCount(), picks);
                QCOMPARE(game->Play.LastDemoRow(), lastRow);
                QCOMPARE(game->Play.LastDemoCol(), lastCol);
            }
        }
        QCOMPARE(clock.Now(), clearedAt + 2000);
        QCOMPARE(idleEvents, 4);
        QCOMPARE(VisibleTiles(game.form()), tiles);
        QCOMPARE(game->mtime->Caption(), time);
        QCOMPARE(game->mtimes->Caption(), QString::number(picks));

        // The demonstration plays the new game, counting from 1 again.
        QVERIFY(game->Timer5->Enabled());
        while (clock.Step() != game->Timer5) {
        }
        QCOMPARE(game->Play.ClickCount(), 1);
        QVERIFY(game->Play.Running());
        QCOMPARE(game->mtime->Caption(), QString());
        QCOMPARE(game->mtimes->Caption(), QString());
        QVERIFY(game->Timer1->Enabled());
        QCOMPARE(Errors(game), QStringList());
    }

    // Two tiles left, one of them open and the last cell drawn: the demonstration may
    // pick the open tile again, which only counts, and still finds the partner.
    void lastPairWithTheOpenTileDrawnLast() {
        GameFixture game;
        game.FinishStartup();
        ClearPairs(game.form(), 1);
        const auto pairs = VisiblePairs(game.form());
        QCOMPARE(pairs.size(), std::size_t(1));
        tcl* x = pairs[0].first;
        tcl* y = pairs[0].second;
        const Cell xCell{x->i, x->k};
        const Cell yCell{y->i, y->k};
        Cell hiddenCell{1, 1};
        while (game->Tiles[hiddenCell.Row][hiddenCell.Col]->Visible()) ++hiddenCell.Col;
        const int before = game->Play.ClickCount();

        ScriptedDraws script;
        script.Install();
        game->N15Click(game->N15);

        // The demonstration opens x; x is now the last cell drawn.
        script.Add({xCell});
        QVERIFY(game->Timer5->Trigger());
        QVERIFY(game->Timer1->Trigger());
        QCOMPARE(Cell(game->Play.FirstRow(), game->Play.FirstCol()), xCell);
        QCOMPARE(Cell(game->Play.LastDemoRow(), game->Play.LastDemoCol()), xCell);

        // x again is a repeat; a hidden cell replaces the last cell and x is taken:
        // counted, nothing else.
        script.Add({xCell, hiddenCell, xCell});
        QVERIFY(game->Timer5->Trigger());
        QVERIFY(script.Exhausted());
        QCOMPARE(game->Play.ClickCount(), before + 2);
        QVERIFY(!game->Timer1->Enabled());
        QCOMPARE(Cell(game->Play.FirstRow(), game->Play.FirstCol()), xCell);
        QVERIFY(IsFaceUp(game.form(), x));
        QVERIFY(IsFaceDown(game.form(), y));

        // x is the last cell once more; the partner comes and the pair vanishes.
        script.Add({xCell, xCell, yCell});
        QVERIFY(game->Timer5->Trigger());
        QVERIFY(script.Exhausted());
        QCOMPARE(game->Play.ClickCount(), before + 3);
        QVERIFY(IsFaceUp(game.form(), y));
        QVERIFY(game->Timer1->Trigger());
        QVERIFY(game->Timer3->Trigger());
        QVERIFY(game->AllCleared());
        QCOMPARE(game->mtimes->Caption(), QString::number(before + 3));

        // While the board is cleared an event draws nothing.
        QVERIFY(game->Timer5->Trigger());
        QCOMPARE(script.ranges.size(), std::size_t(2 * 7));
        QCOMPARE(Errors(game), QStringList());
    }

    // Over many deals the demonstration always clears the board. A fair draw clears a
    // small board in about 160 picks and a large one in about 610; a stall never would.
    void neverStalls_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("seeds");
        QTest::addColumn<int>("maxPicks");
        QTest::newRow("small boards") << false << 200 << 1000;
        QTest::newRow("large boards") << true << 40 << 3000;
    }
    void neverStalls() {
        QFETCH(bool, large);
        QFETCH(int, seeds);
        QFETCH(int, maxPicks);
        GameFixture game;
        game.FinishStartup();
        Scheduler clock(game, 0);
        game->N15Click(game->N15);
        int most = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            SeedCappedDraws(std::uint32_t(seed));
            (large ? game->ActLarge : game->ActSmall)->Execute();
            const int picks =
                clock.RunUntil([&] { return game->AllCleared(); }, game->Timer5, maxPicks);
            QVERIFY2(picks > 0,
                     qPrintable(QStringLiteral("seed %1: the board was not cleared").arg(seed)));
            most = std::max(most, picks);
            QCOMPARE(game->mtimes->Caption(), QString::number(game->Play.ClickCount()));
            // The pause ends with a deal of its own; the next round deals again with the
            // next seed.
            QVERIFY(clock.RunUntil([&] { return !game->Timer4->Enabled(); }, game->Timer5, 10) >=
                    0);
        }
        QVERIFY(game->Timer5->Enabled());
        QCOMPARE(Errors(game), QStringList());
        qInfo("most picks for one board: %d", most);
    }

    // Everything that stops the demonstration and everything that leaves it running.
    void stopsOnlyWhenThePlayerTakesOver_data() {
        QTest::addColumn<Event>("event");
        QTest::addColumn<bool>("stops");

        QTest::newRow("a press on a tile")
            << Event([](GameFixture& game) { PressTile(game->Tiles[4][6]); }) << true;
        QTest::newRow("a right-button press on a tile")
            << Event([](GameFixture& game) { PressTile(game->Tiles[3][1], Qt::RightButton); })
            << true;
        QTest::newRow("a click on the board between the tiles") << Event([](GameFixture& game) {
            const QPoint gap(1, 1);
            QCOMPARE(game->Client()->childAt(gap), static_cast<QWidget*>(game->Panel1));
            QTest::mouseClick(game->Panel1, Qt::LeftButton, Qt::NoModifier, gap);
        }) << true;
        QTest::newRow("opening the Game menu") << Event([](GameFixture& game) {
            QMenu* menu = game->Little1->Submenu();
            menu->popup(QPoint(0, 0));
            menu->hide();
        }) << true;
        QTest::newRow("the settings command")
            << Event([](GameFixture& game) { game->N6->Action()->trigger(); }) << true;
        QTest::newRow("the picture command")
            << Event([](GameFixture& game) { game->N10->Action()->trigger(); }) << true;

        QTest::newRow("clearing the board and the next deal") << Event([](GameFixture& game) {
            ClearPairs(game.form());
            QVERIFY(game->AllCleared());
            QVERIFY(game->Timer4->Trigger());
        }) << false;
        QTest::newRow("a new game")
            << Event([](GameFixture& game) { game->N1->Action()->trigger(); }) << false;
        QTest::newRow("a small board")
            << Event([](GameFixture& game) { game->N2->Action()->trigger(); }) << false;
        QTest::newRow("a large board")
            << Event([](GameFixture& game) { game->N3->Action()->trigger(); }) << false;
        QTest::newRow("opening the Music menu") << Event([](GameFixture& game) {
            QMenu* menu = game->N13->Submenu();
            menu->popup(QPoint(0, 0));
            menu->hide();
        }) << false;
        QTest::newRow("choosing a music file, cancelled") << Event([](GameFixture& game) {
            runtime::Seams().OpenDialog = [](const runtime::OpenQuestion&) { return std::nullopt; };
            game->N14->Action()->trigger();
        }) << false;
        QTest::newRow("starting the music")
            << Event([](GameFixture& game) { game->N20->Action()->trigger(); }) << false;
        QTest::newRow("stopping the music")
            << Event([](GameFixture& game) { game->N22->Action()->trigger(); }) << false;
        QTest::newRow("the About message")
            << Event([](GameFixture& game) { game->N11->Action()->trigger(); }) << false;
        QTest::newRow("a click on the time item")
            << Event([](GameFixture& game) { game->mtime->Action()->trigger(); }) << false;
        QTest::newRow("a click on the count item")
            << Event([](GameFixture& game) { game->mtimes->Action()->trigger(); }) << false;
        QTest::newRow("resizing the window") << Event([](GameFixture& game) {
            const int width = game->Tiles[1][1]->width();
            game->resize(game->width() + 120, game->height() + 80);
            QCoreApplication::sendPostedEvents();
            QVERIFY(game->Tiles[1][1]->width() > width);
        }) << false;
    }
    void stopsOnlyWhenThePlayerTakesOver() {
        QFETCH(Event, event);
        QFETCH(bool, stops);
        GameFixture game;
        game.FinishStartup();
        StartFromMenu(game.form());
        QVERIFY(game->Timer5->Trigger());
        game->Timer1->Trigger();
        QCOMPARE(game->Play.ClickCount(), 1);

        event(game);
        if (QTest::currentTestFailed()) return;

        QCOMPARE(game->Timer5->Enabled(), !stops);
        QCOMPARE(game->Timer5->Trigger(), !stops);
    }

    // A press that stops the demonstration is a press all the same, in the same event,
    // and the game goes on from where the demonstration left it.
    void pressDuringTheDemonstration_data() {
        QTest::addColumn<bool>("checkPending");
        QTest::addColumn<bool>("onOpenTile");
        QTest::addColumn<bool>("turns");
        QTest::newRow("a face-down tile turns") << false << false << true;
        QTest::newRow("the open tile only counts") << false << true << false;
        QTest::newRow("during the check it only counts") << true << false << false;
    }
    void pressDuringTheDemonstration() {
        QFETCH(bool, checkPending);
        QFETCH(bool, onOpenTile);
        QFETCH(bool, turns);
        GameFixture game;
        game.FinishStartup();
        StartFromMenu(game.form());
        game.SetTimeMs(36000000);
        QVERIFY(game->Timer5->Trigger());
        if (!checkPending) QVERIFY(game->Timer1->Trigger());
        tcl* open = game->Tiles[game->Play.SecondRow()][game->Play.SecondCol()];
        tcl* pressed =
            onOpenTile ? open : (open == game->Tiles[1][1] ? game->Tiles[4][6] : game->Tiles[1][1]);
        QVERIFY(pressed->Visible());
        QVERIFY(IsFaceDown(game.form(), pressed) != onOpenTile);

        game.SetTimeMs(36000000 + 700);
        PressTile(pressed);

        QVERIFY(!game->Timer5->Enabled());
        QCOMPARE(game->Play.ClickCount(), 2);
        QVERIFY(game->Play.Running());
        QCOMPARE(game->Play.StartTime(), 36000000 / 86400000.0);
        QVERIFY(IsFaceUp(game.form(), open));
        QCOMPARE(IsFaceUp(game.form(), pressed), turns || onOpenTile);
        QCOMPARE(game->Timer1->Enabled(), turns || checkPending);
        if (turns)
            QCOMPARE(Cell(game->Play.SecondRow(), game->Play.SecondCol()),
                     Cell(pressed->i, pressed->k));
    }

    // "Демонстрация" is a plain command: it switches the timer and never shows a check.
    void n15SwitchesWithoutACheckMark() {
        GameFixture game;
        game.FinishStartup();
        QVERIFY(!game->N15->Action()->isCheckable());
        QCOMPARE(game->Timer5->Interval(), 500);
        game->PanelImage->SetVisible(true);

        game->N15->Action()->trigger();
        QVERIFY(game->Timer5->Enabled());
        QVERIFY(!game->N15->Checked());
        QVERIFY(!game->PanelImage->Visible());
        game->N15->Action()->trigger();
        QVERIFY(!game->Timer5->Enabled());
        QVERIFY(!game->N15->Checked());

        // Through the menu it always starts: opening the menu has stopped it first.
        StartFromMenu(game.form());
        QVERIFY(game->Timer5->Enabled());
        StartFromMenu(game.form());
        QVERIFY(game->Timer5->Enabled());
        QVERIFY(!game->N15->Checked());
        // Opening the menu and leaving it stops it.
        game->Little1->Click();
        QVERIFY(!game->Timer5->Enabled());
    }
};

QTEST_MAIN(DemoTest)
#include "tst_demo.moc"
