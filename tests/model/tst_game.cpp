// SPDX-License-Identifier: GPL-3.0-or-later
// The game in play without a window: turns played as scripts of steps, the game's clock and
// its count, what a cleared board yields (its time measured on a clock that only goes
// forward), and the demonstration's draw.
//
// Unless a test says otherwise the deal is made with draws of 0: no swap moves a card, so on
// the small board tile (r, c) pairs with tile (r + 2, c), on the large board with (r + 3, c).

#include "model/Game.h"
#include "support/Cells.h"
#include "support/Hooks.h"
#include "support/TimeOfDay.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <deque>
#include <memory>
#include <stdexcept>

namespace {

const Board Small = BoardOf(KindNamed("small"));
const Board Large = BoardOf(KindNamed("large"));

int Zero(int) { return 0; }

// A new deal with every draw 0, as the window makes it: the palette in order, paired.
void DealInOrder(Game& game, Board board) {
    game.NewDeal(board);
    game.DealPalette();
    game.ShufflePalette(Zero);
    game.PairAndShuffle(Zero);
}

// Draws from a script, then 0 ever after; the ranges asked are noted.
struct ScriptedDraws {
    std::deque<int> script;
    QList<int> ranges;

    RandomSource Source() {
        return [this](int range) {
            ranges << range;
            if (script.empty()) return 0;
            const int value = script.front();
            script.pop_front();
            return value;
        };
    }
    void Add(const QList<Cell>& cells) {
        for (const auto [row, col] : cells) script.insert(script.end(), {row - 1, col - 1});
    }
};

Cell CellOf(const QString& step) {
    const QString digits = step.right(2);
    return {digits[0].digitValue(), digits[1].digitValue()};
}

QString Name(Cell cell) { return QStringLiteral("%1%2").arg(cell.Row).arg(cell.Col); }

QString PhaseName(Phase phase) {
    switch (phase) {
    case Phase::Open: return QStringLiteral("open");
    case Phase::Check: return QStringLiteral("check");
    case Phase::Vanish: return QStringLiteral("vanish");
    case Phase::Cleared: return QStringLiteral("cleared");
    }
    return {};
}

// Plays a script on the game, the steps separated by blanks:
//   P23          a press on tile (2, 3), which must be shown
//   D23          the demonstration's draw comes to tile (2, 3), which it then presses
//   T1 T3 T4     the check, the vanishing step, the next deal after a cleared board; each
//                must be due
//   N S L        a new deal in order on the board in play, the small one, the large one
//   A            every tile in play turned face down (the settings applied)
// Throws, naming the step, where a step cannot be made.
void Play(Game& game, const QString& script) {
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto fail = [&step](const char* why) {
            throw std::runtime_error(
                (step + QStringLiteral(": ") + QLatin1String(why)).toStdString());
        };
        const auto due = [&](Phase phase) {
            if (game.Stage() != phase) fail("not due");
        };
        if (step == QLatin1String("T1")) {
            due(Phase::Check);
            game.Check();
        } else if (step == QLatin1String("T3")) {
            due(Phase::Vanish);
            game.Vanish();
        } else if (step == QLatin1String("T4")) {
            due(Phase::Cleared);
            DealInOrder(game, game.InPlay());
        } else if (step == QLatin1String("N")) {
            DealInOrder(game, game.InPlay());
        } else if (step == QLatin1String("S")) {
            DealInOrder(game, Small);
        } else if (step == QLatin1String("L")) {
            DealInOrder(game, Large);
        } else if (step == QLatin1String("A")) {
            game.AllFaceDown();
        } else if (step.size() == 3 && step[0] == QLatin1Char('P')) {
            if (!game.Shown(CellOf(step))) fail("the tile is gone");
            game.Press(CellOf(step));
        } else if (step.size() == 3 && step[0] == QLatin1Char('D')) {
            if (!game.Shown(CellOf(step))) fail("the tile is gone");
            ScriptedDraws draws;
            draws.Add({CellOf(step)});
            const std::optional<Cell> cell = game.DemoDraw(draws.Source());
            if (!cell || *cell != CellOf(step)) fail("the draw came elsewhere");
            game.Press(*cell);
        } else {
            fail("no such step");
        }
    }
}

QSet<QString> CellSet(const QString& list) {
    const QStringList cells = list.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return QSet<QString>(cells.begin(), cells.end());
}

} // namespace

class GameTest : public QObject {
    Q_OBJECT

    SavedHooks hooks_;

private slots:
    void init() {
        runtime::Seams().Clock = [] { return OfDay(Ms(10, 0, 0)); };
        runtime::Seams().Ticks = [] { return std::int64_t(5000); };
        runtime::Seams().Now = [] { return QDateTime(QDate(2027, 1, 3), QTime(10, 0)); };
    }

    void turns_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("open");   // FirstRow and FirstCol, "-" for none
        QTest::addColumn<QString>("faceUp"); // every other tile shown is face down
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("phase");

        // clang-format off
        QTest::newRow("first press turns the tile")
            << false << "P11" << 1 << "-" << "11" << "" << "check";
        QTest::newRow("first check turns nothing back")
            << false << "P11 T1" << 1 << "11" << "11" << "" << "open";
        QTest::newRow("mismatch before its check")
            << false << "P11 T1 P12" << 2 << "11" << "11 12" << "" << "check";
        QTest::newRow("mismatch turns the older tile back")
            << false << "P11 T1 P12 T1" << 2 << "12" << "12" << "" << "open";
        QTest::newRow("the newer tile is compared next")
            << false << "P11 T1 P12 T1 P32 T1" << 3 << "12" << "12 32" << "" << "vanish";
        QTest::newRow("match waits for the vanishing step")
            << false << "P11 T1 P31 T1" << 2 << "11" << "11 31" << "" << "vanish";
        QTest::newRow("match vanishes")
            << false << "P11 T1 P31 T1 T3" << 2 << "11" << "" << "11 31" << "open";
        QTest::newRow("after a pair a fresh turn")
            << false << "P11 T1 P31 T1 T3 P12 T1" << 3 << "12" << "12" << "11 31" << "open";
        QTest::newRow("presses before the check are counted, not taken")
            << false << "P11 P12 P13 P14" << 4 << "-" << "11" << "" << "check";
        QTest::newRow("presses before the vanishing step are counted, not taken")
            << false << "P11 T1 P31 T1 P12 P11 P13" << 5 << "11" << "11 31" << "" << "vanish";
        QTest::newRow("the ignored presses stay ignored after the pair")
            << false << "P11 T1 P31 T1 P12 P12 T3" << 4 << "11" << "" << "11 31" << "open";
        QTest::newRow("press on the open tile")
            << false << "P11 T1 P11" << 2 << "11" << "11" << "" << "open";
        QTest::newRow("presses on the open tile, then its partner")
            << false << "P11 T1 P11 P11 P31 T1 T3" << 4 << "11" << "" << "11 31" << "open";
        QTest::newRow("large board pairs three rows down")
            << true << "P11 T1 P41 T1 T3 P68 T1 P38 T1 T3" << 4 << "68" << "" << "11 41 38 68" << "open";
        QTest::newRow("large board mismatch")
            << true << "P11 T1 P31 T1" << 2 << "31" << "31" << "" << "open";
        QTest::newRow("the demonstration's picks play as presses")
            << false << "D11 T1 D31 T1 T3 P12" << 3 << "11" << "12" << "11 31" << "check";

        // A new game while the check or the vanishing step waits: the new board is left
        // alone when the step comes, and the game starts afresh.
        QTest::newRow("new game, then the check")
            << false << "P11 T1 P12 N T1" << 2 << "-" << "" << "" << "open";
        QTest::newRow("new game, then the check, then a first press")
            << false << "P11 T1 P12 N T1 P21 T1" << 1 << "21" << "21" << "" << "open";
        QTest::newRow("new game takes no press until the old check has come")
            << false << "P11 N P12 T1" << 1 << "-" << "" << "" << "open";
        QTest::newRow("new game, then the vanishing step")
            << false << "P11 T1 P31 T1 N T3" << 2 << "-" << "" << "" << "open";
        QTest::newRow("new game, then the vanishing step, then a pair")
            << false << "P11 T1 P31 T1 N T3 P11 T1 P31 T1 T3" << 2 << "11" << "" << "11 31" << "open";
        QTest::newRow("new game on another board, then the vanishing step")
            << false << "P11 T1 P31 T1 L T3" << 2 << "-" << "" << "" << "open";

        // Every tile in play turned face down, the open tile too, which is then open no
        // more: one press turns it again, and its partner does not match it unseen.
        QTest::newRow("face down ends the open tile")
            << false << "P11 T1 A" << 1 << "-" << "" << "" << "open";
        QTest::newRow("after face down one press turns the tile again")
            << false << "P11 T1 A P11" << 2 << "-" << "11" << "" << "check";
        QTest::newRow("after face down the partner does not match unseen")
            << false << "P11 T1 A P31 T1" << 2 << "31" << "31" << "" << "open";
        QTest::newRow("after face down the pair is found afresh")
            << false << "P11 T1 A P31 T1 P11 T1 T3" << 3 << "31" << "" << "11 31" << "open";
        // The check still to come would make the tile pressed last, face down by then, the
        // open tile: it is dropped.
        QTest::newRow("face down before the first check")
            << false << "P11 A" << 1 << "-" << "" << "" << "open";
        QTest::newRow("face down before the check of a mismatch, then the tile pressed last")
            << false << "P11 T1 P12 A P12 T1" << 3 << "12" << "12" << "" << "open";
        QTest::newRow("face down before the check of a match, then its partner")
            << false << "P11 T1 P31 A P11 T1" << 3 << "11" << "11" << "" << "open";
        // A pair already matched was seen whole: it still vanishes.
        QTest::newRow("face down before the vanishing step")
            << false << "P11 T1 P31 T1 A T3" << 2 << "11" << "" << "11 31" << "open";
        QTest::newRow("face down before the vanishing step, then a fresh turn")
            << false << "P11 T1 P31 T1 A T3 P12 T1" << 3 << "12" << "12" << "11 31" << "open";
        // clang-format on
    }

    void turns() {
        QFETCH(bool, large);
        QFETCH(QString, script);
        QFETCH(int, clicks);
        QFETCH(QString, open);
        QFETCH(QString, faceUp);
        QFETCH(QString, found);
        QFETCH(QString, phase);
        Game game;
        DealInOrder(game, large ? Large : Small);
        try {
            Play(game, script);
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        QCOMPARE(game.ClickCount(), clicks);
        QCOMPARE(game.FirstRow() == 0 ? QStringLiteral("-")
                                      : Name({game.FirstRow(), game.FirstCol()}),
                 open);
        QCOMPARE(bool(game.FirstRow()), bool(game.FirstCol()));
        QCOMPARE(PhaseName(game.Stage()), phase);
        QSet<QString> up, gone;
        for (const Cell cell : WholeTable) {
            QVERIFY2(!game.FaceUp(cell) || game.Shown(cell), qPrintable(Name(cell)));
            if (game.FaceUp(cell)) up << Name(cell);
            if (game.Found(cell)) gone << Name(cell);
            QCOMPARE(game.Shown(cell), game.InPlay().Contains(cell) && !gone.contains(Name(cell)));
        }
        QCOMPARE(up, CellSet(faceUp));
        QCOMPARE(gone, CellSet(found));
        QCOMPARE(game.ShownCount(), game.InPlay().CellCount() - int(gone.size()));
    }

    // Two take turns: the first player begins every game; a pair keeps the turn, a miss
    // passes it at its check and leaves the tile turned last open for both to see. That tile
    // begins no comparison for the other player: the next tile pressed begins the turn,
    // unless it is that very tile, which the turn then takes as its first.
    void turnsOfTwo_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("player");    // whose turn, from 1
        QTest::addColumn<QString>("pairs"); // of player 1 and player 2
        QTest::addColumn<QString>("open");  // FirstRow and FirstCol, "-" for none
        QTest::addColumn<QString>("phase");
        QTest::addColumn<bool>("passedLast"); // the last check passed the turn

        // clang-format off
        QTest::newRow("player 1 begins") << "" << 1 << "0 0" << "-" << "open" << false;
        QTest::newRow("the first check passes nothing") << "P11 T1" << 1 << "0 0" << "11" << "open" << false;
        QTest::newRow("a miss before its check passes nothing yet")
            << "P11 T1 P12" << 1 << "0 0" << "11" << "check" << false;
        QTest::newRow("a miss passes the turn at its check")
            << "P11 T1 P12 T1" << 2 << "0 0" << "12" << "open" << true;
        QTest::newRow("presses before the check pass it once")
            << "P11 T1 P12 P13 P14 T1" << 2 << "0 0" << "12" << "open" << true;
        QTest::newRow("a match keeps the turn")
            << "P11 T1 P31 T1 T3" << 1 << "1 0" << "11" << "open" << false;
        QTest::newRow("a pending vanishing step passes nothing")
            << "P11 T1 P31 T1 P12 P13" << 1 << "0 0" << "11" << "vanish" << false;
        QTest::newRow("after a pair the next tile begins a turn of the same player")
            << "P11 T1 P31 T1 T3 P12 T1" << 1 << "1 0" << "12" << "open" << false;
        QTest::newRow("and a miss then passes it")
            << "P11 T1 P31 T1 T3 P12 T1 P13 T1" << 2 << "1 0" << "13" << "open" << true;
        QTest::newRow("the tile left open is no first tile of the next turn")
            << "P11 T1 P12 T1 P32 T1" << 2 << "0 0" << "32" << "open" << false;
        QTest::newRow("unless the next turn takes it")
            << "P11 T1 P12 T1 P12 P32 T1 T3" << 2 << "0 1" << "12" << "open" << false;
        QTest::newRow("player 2 misses: back to player 1")
            << "P11 T1 P12 T1 P13 T1 P14 T1" << 1 << "0 0" << "14" << "open" << true;
        QTest::newRow("a new deal gives the turn to player 1, the counts kept")
            << "P11 T1 P31 T1 T3 P12 T1 P13 T1 N" << 1 << "1 0" << "-" << "open" << true;
        QTest::newRow("the next game's first press begins the counts")
            << "P11 T1 P31 T1 T3 P12 T1 P13 T1 N P11" << 1 << "0 0" << "-" << "check" << true;
        QTest::newRow("a check that finds the board dealt anew passes nothing")
            << "P11 T1 P12 N T1" << 1 << "0 0" << "-" << "open" << false;
        QTest::newRow("face down: the next tile begins the turn")
            << "P11 T1 A P31 T1" << 1 << "0 0" << "31" << "open" << false;
        QTest::newRow("face down before a miss is checked: nothing passes")
            << "P11 T1 P12 A" << 1 << "0 0" << "-" << "open" << false;
        // clang-format on
    }

    void turnsOfTwo() {
        QFETCH(QString, script);
        QFETCH(int, player);
        QFETCH(QString, pairs);
        QFETCH(QString, open);
        QFETCH(QString, phase);
        QFETCH(bool, passedLast);
        Game game;
        game.SetPlayers(2);
        DealInOrder(game, Small);
        QCOMPARE(game.Players(), 2);
        bool passed = false;
        try {
            // The script step by step, to catch what the last check said.
            for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (step == QLatin1String("T1") && game.Stage() == Phase::Check)
                    passed = game.Check().Passed;
                else
                    Play(game, step);
            }
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        QCOMPARE(game.Player() + 1, player);
        QCOMPARE(QStringLiteral("%1 %2").arg(game.PairsOf(0)).arg(game.PairsOf(1)), pairs);
        QCOMPARE(game.FirstRow() == 0 ? QStringLiteral("-")
                                      : Name({game.FirstRow(), game.FirstCol()}),
                 open);
        QCOMPARE(PhaseName(game.Stage()), phase);
        QCOMPARE(passed, passedLast);
    }

    // One player never passes the turn, however many misses; the choice of two takes effect
    // with the next deal, at once only on a deal no press has touched.
    void playersTakeEffect() {
        Game game;
        DealInOrder(game, Small);
        Play(game, QStringLiteral("P11 T1 P12 T1 P13 T1"));
        QCOMPARE(game.Player(), 0);
        game.SetPlayers(2);
        QCOMPARE(game.Players(), 1); // the game under way goes on as it began
        Play(game, QStringLiteral("P14 T1"));
        QCOMPARE(game.Player(), 0);
        DealInOrder(game, Small);
        QCOMPARE(game.Players(), 2);
        game.SetPlayers(1);
        QCOMPARE(game.Players(), 1); // nothing pressed on this deal yet
        Play(game, QStringLiteral("P11 T1 P12 T1"));
        QCOMPARE(game.Player(), 0);
    }

    void outcomeOfTwo_data() {
        QTest::addColumn<int>("firstFinds"); // pairs player 1 finds before a miss
        QTest::addColumn<int>("winner");     // from 1; 0 for a draw
        QTest::newRow("player 1 wins 7 to 5") << 7 << 1;
        QTest::newRow("a draw, 6 to 6") << 6 << 0;
        QTest::newRow("player 2 wins 9 to 3") << 3 << 2;
    }

    // Player 1 finds some pairs, misses once, and player 2 finds the rest: the board is
    // cleared with each one's pairs, the one with more wins, and no record is to be made.
    void outcomeOfTwo() {
        QFETCH(int, firstFinds);
        QFETCH(int, winner);
        Game game;
        game.SetPlayers(2);
        DealInOrder(game, Small);
        QList<Cell> pairs; // the pairs of the deal in order: (r, c) with (r + 2, c)
        for (const auto [row, col] : Board{2, 6}) pairs << Cell{row, col};
        const auto find = [&game](Cell cell) {
            Play(
                game,
                QStringLiteral("P%1 T1 P%2 T1 T3").arg(Name(cell), Name({cell.Row + 2, cell.Col})));
        };
        for (int n = 0; n < firstFinds; ++n) find(pairs[n]);
        Play(game, QStringLiteral("P%1 T1 P%2 T1")
                       .arg(Name(pairs[firstFinds]), Name(pairs[firstFinds + 1])));
        QCOMPARE(game.Player(), 1);
        for (qsizetype n = firstFinds; n < pairs.size(); ++n) find(pairs[n]);
        QCOMPARE(game.Player(), 1);
        QCOMPARE(game.Stage(), Phase::Cleared);
        QCOMPARE(game.PairsOf(0), firstFinds);
        QCOMPARE(game.PairsOf(1), 12 - firstFinds);
        QCOMPARE(game.Winner(), winner ? std::optional(winner - 1) : std::nullopt);
        QVERIFY(game.LastResult()->Shared);
        QVERIFY(!game.LastResult()->PlayersOwn());
    }

    // What a step reports is what it changed.
    void stepsTellWhatChanged() {
        Game game;
        DealInOrder(game, Small);
        const Pressed first = game.Press({1, 1});
        QCOMPARE(first.What, Pressed::Turned);
        QVERIFY(first.Started);
        const Checked noneOpen = game.Check();
        QVERIFY(!noneOpen.Dropped && !noneOpen.Match && !noneOpen.TurnedBack);
        QCOMPARE(noneOpen.Last, (Cell{1, 1}));

        const Pressed other = game.Press({1, 2});
        QCOMPARE(other.What, Pressed::Turned);
        QVERIFY(!other.Started);
        QCOMPARE(game.Press({2, 2}).What, Pressed::Ignored);
        const Checked mismatch = game.Check();
        QVERIFY(!mismatch.Match);
        QCOMPARE(mismatch.TurnedBack, std::optional(Cell{1, 1}));
        QCOMPARE(mismatch.Last, (Cell{1, 2}));
        QCOMPARE(game.Press({1, 2}).What, Pressed::OpenTile);

        game.Press({3, 2});
        QVERIFY(game.Check().Match);
        const Vanished pair = game.Vanish();
        QVERIFY(!pair.Dropped && !pair.Cleared);
        QCOMPARE(pair.First, (Cell{1, 2}));
        QCOMPARE(pair.Second, (Cell{3, 2}));
        QCOMPARE(pair.PairsLeft, 11);

        // Nothing is left to press on a found cell or off the board, and nothing counts.
        const int clicks = game.ClickCount();
        for (const Cell none : {Cell{1, 2}, Cell{3, 2}, Cell{5, 1}, Cell{1, 7}, Cell{0, 0}})
            QCOMPARE(game.Press(none).What, Pressed::NoTile);
        QCOMPARE(game.ClickCount(), clicks);
        // A step that is not due does nothing.
        QVERIFY(game.Check().Dropped);
        QVERIFY(game.Vanish().Dropped);
        QCOMPARE(game.Stage(), Phase::Open);
    }

    // Steps armed before a new deal find it: they are dropped and the new board is untouched.
    void stepsOfAnEarlierDealAreDropped() {
        Game game;
        DealInOrder(game, Small);
        Play(game, QStringLiteral("P11 T1 P31 T1"));
        DealInOrder(game, Small);
        QCOMPARE(game.Stage(), Phase::Vanish); // still due, and still holding presses off
        const Vanished vanished = game.Vanish();
        QVERIFY(vanished.Dropped);
        QCOMPARE(game.ShownCount(), 24);
        QCOMPARE(game.Stage(), Phase::Open);
    }

    void clearedBoard_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<qint64>("start");  // the time of day of the first press
        QTest::addColumn<qint64>("end");    // and of the last pair
        QTest::addColumn<qint64>("passed"); // on the clock that only goes forward
        QTest::addColumn<bool>("byDemonstration");
        QTest::newRow("small") << false << Ms(10, 0, 0) << Ms(10, 3, 25, 700) << Ms(0, 3, 25, 700)
                               << false;
        QTest::newRow("large, past an hour")
            << true << Ms(9, 0, 0) << Ms(10, 2, 3, 900) << Ms(1, 2, 3, 900) << false;
        QTest::newRow("over midnight")
            << false << Ms(23, 59, 30) << Ms(0, 0, 10) << Ms(0, 0, 40) << false;
        // The time of day is no measure of a game: the clock set back an hour mid-game, or
        // summer time ending, takes nothing off it.
        QTest::newRow("the clock set back")
            << false << Ms(10, 0, 0) << Ms(9, 0, 15) << Ms(0, 0, 15) << false;
        QTest::newRow("summer time ends")
            << false << Ms(2, 59, 50) << Ms(2, 0, 10) << Ms(0, 0, 20) << false;
        QTest::newRow("summer time begins")
            << false << Ms(1, 59, 50) << Ms(3, 0, 10) << Ms(0, 0, 20) << false;
        QTest::newRow("with the demonstration's help")
            << false << Ms(10, 0, 0) << Ms(10, 1, 0) << Ms(0, 1, 0) << true;
    }

    // Every pair found with its first two presses: the board is cleared by the last
    // vanishing step, with as many presses as it has tiles, the time from the first press to
    // the last pair, and the next deal due. A new deal keeps what the board yielded.
    void clearedBoard() {
        QFETCH(bool, large);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(qint64, passed);
        QFETCH(bool, byDemonstration);
        qint64 now = start;
        std::int64_t ticks = 77777;
        runtime::Seams().Clock = [&now] { return OfDay(now); };
        runtime::Seams().Ticks = [&ticks] { return ticks; };
        const Board board = large ? Large : Small;
        Game game;
        DealInOrder(game, board);
        const int half = board.Rows / 2;
        std::optional<Result> cleared;
        for (const auto [row, col] : Board{half, board.Cols}) {
            const bool last = row == half && col == board.Cols;
            QVERIFY(game.Running() || (row == 1 && col == 1));
            if (byDemonstration && row == 1 && col == 1)
                Play(game, QStringLiteral("D11"));
            else
                game.Press({row, col});
            QCOMPARE(game.StartTime(), OfDay(start));
            game.Check();
            game.Press({row + half, col});
            game.Check();
            if (last) {
                now = end;
                ticks += passed;
            }
            const Vanished vanished = game.Vanish();
            QCOMPARE(vanished.Cleared.has_value(), last);
            if (last) cleared = vanished.Cleared;
        }
        QVERIFY(cleared);
        QCOMPARE(cleared->Kind, KindOf(board));
        QCOMPARE(cleared->Presses, board.CellCount());
        QCOMPARE(cleared->Ms, passed);
        QCOMPARE(cleared->DemoHelped, byDemonstration);
        QCOMPARE(cleared->PlayersOwn(), !byDemonstration);
        QCOMPARE(game.Stage(), Phase::Cleared);
        QVERIFY(!game.Running());
        QVERIFY(game.AllCleared());
        QVERIFY(!game.DemoDraw(Zero)); // nothing left to draw

        DealInOrder(game, board);
        QCOMPARE(game.Stage(), Phase::Open);
        QCOMPARE(game.LastResult()->Presses, board.CellCount());
        QVERIFY(!game.DemoPickedSinceDeal());
        // The next game's first press starts the clock and the count again.
        now = (end + 5000) % DayMs;
        QVERIFY(game.Press({1, 1}).Started);
        QCOMPARE(game.ClickCount(), 1);
        QCOMPARE(game.StartTime(), OfDay((end + 5000) % DayMs));
    }

    // A game given up by a new deal: the next press begins a new game, its clock and count.
    void newDealMidway() {
        Game game;
        DealInOrder(game, Small);
        Play(game, QStringLiteral("P11 T1 P12 T1 P13"));
        QVERIFY(game.Running());
        QCOMPARE(game.ClickCount(), 3);
        DealInOrder(game, Small);
        QVERIFY(!game.Running());
        QCOMPARE(game.ClickCount(), 3); // kept until the next game's first press
        runtime::Seams().Clock = [] { return OfDay(Ms(11, 0, 0)); };
        const Pressed pressed = game.Press({2, 2});
        QVERIFY(pressed.Started);
        QCOMPARE(pressed.What, Pressed::Ignored); // the check of the old deal is still due
        QCOMPARE(game.ClickCount(), 1);
        QCOMPARE(game.StartTime(), OfDay(Ms(11, 0, 0)));
    }

    void demoDraw_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<QString>("before");        // played first, in order
        QTest::addColumn<QList<Cell>>("lastDraws"); // the draw before, which sets the last cell
        QTest::addColumn<QList<Cell>>("draws");
        QTest::addColumn<Cell>("picked");
        QTest::addColumn<Cell>("last");

        const QList<Cell> none;
        QTest::newRow("the first cell drawn is taken")
            << false << "" << none << QList<Cell>{{3, 5}} << Cell{3, 5} << Cell{3, 5};
        QTest::newRow("a repeat of the last cell is drawn again")
            << false << "" << QList<Cell>{{2, 2}} << QList<Cell>{{2, 2}, {4, 6}} << Cell{4, 6}
            << Cell{4, 6};
        QTest::newRow("a found cell is drawn again and becomes the last")
            << false << "P11 T1 P31 T1 T3" << none << QList<Cell>{{1, 1}, {3, 1}, {1, 1}, {4, 1}}
            << Cell{4, 1} << Cell{4, 1};
        // The repeat test is against the last cell drawn, not the tile picked last: after a
        // found cell in between, the open tile can be drawn again.
        QTest::newRow("the open tile again, after a found cell")
            << false << "P11 T1 P31 T1 T3 P12 T1" << QList<Cell>{{1, 2}}
            << QList<Cell>{{1, 1}, {1, 2}} << Cell{1, 2} << Cell{1, 2};
        QTest::newRow("the large board, its far corner")
            << true << "P37 T1 P67 T1 T3" << QList<Cell>{{5, 8}}
            << QList<Cell>{{5, 8}, {6, 7}, {6, 8}} << Cell{6, 8} << Cell{6, 8};
    }

    // The draw asks for a row, then a column, of the board in play, until a shown cell
    // other than the last cell drawn; every cell drawn that is not a repeat becomes the last.
    void demoDraw() {
        QFETCH(bool, large);
        QFETCH(QString, before);
        QFETCH(QList<Cell>, lastDraws);
        QFETCH(QList<Cell>, draws);
        QFETCH(Cell, picked);
        QFETCH(Cell, last);
        const Board board = large ? Large : Small;
        Game game;
        DealInOrder(game, board);
        Play(game, before);
        if (!lastDraws.isEmpty()) {
            ScriptedDraws first;
            first.Add(lastDraws);
            QCOMPARE(game.DemoDraw(first.Source()), std::optional(lastDraws.back()));
        }
        ScriptedDraws scripted;
        scripted.Add(draws);
        QCOMPARE(game.DemoDraw(scripted.Source()), std::optional(picked));
        QVERIFY(scripted.script.empty());
        QList<int> ranges;
        for (qsizetype n = 0; n < draws.size(); ++n) ranges << board.Rows << board.Cols;
        QCOMPARE(scripted.ranges, ranges);
        QCOMPARE((Cell{game.LastDemoRow(), game.LastDemoCol()}), last);
        QVERIFY(game.DemoPickedSinceDeal());
    }
};

QTEST_GUILESS_MAIN(GameTest)
#include "tst_game.moc"
