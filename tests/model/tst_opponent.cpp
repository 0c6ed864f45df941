// SPDX-License-Identifier: GPL-3.0-or-later
// The computer as the second player, on a game without a window: what it keeps of the tiles
// it sees at each strength, and how it plays its turn on what it kept. Every draw is pinned.
//
// The deal is made with draws of 0: on the small board tile (r, c) pairs with (r + 2, c).

#include "model/Opponent.h"
#include "support/Cells.h"

#include <QTest>

namespace {

const Board Small = BoardOf(KindNamed("small"));

void DealInOrder(Game& game) {
    const auto zero = [](int) { return 0; };
    game.NewDeal(Small);
    game.DealPalette();
    game.ShufflePalette(zero);
    game.PairAndShuffle(zero);
}

// A press as the window makes it against the computer: the computer sees every tile turned.
void PressSeen(Game& game, Opponent& computer, Cell cell, const RandomSource& memory) {
    if (game.Press(cell).What == Pressed::Turned) computer.Saw(cell, game.CardAt(cell), memory);
    game.Check();
    if (game.Stage() == Phase::Vanish) game.Vanish();
}

// Player 1 misses with (1, 1) and (1, 2): the computer's turn, (1, 2) left open.
void FirstPlayerMisses(Game& game, Opponent& computer, const RandomSource& memory) {
    PressSeen(game, computer, {1, 1}, memory);
    PressSeen(game, computer, {1, 2}, memory);
    QCOMPARE(game.Player(), 1);
}

} // namespace

class OpponentTest : public QObject {
    Q_OBJECT
private slots:
    void memory_data() {
        QTest::addColumn<Strength>("strength");
        QTest::addColumn<int>("draw"); // of 0 to 99
        QTest::addColumn<bool>("kept");
        QTest::newRow("weak keeps below 30") << Strength::Weak << 29 << true;
        QTest::newRow("weak forgets at 30") << Strength::Weak << 30 << false;
        QTest::newRow("medium keeps below 60") << Strength::Medium << 59 << true;
        QTest::newRow("medium forgets at 60") << Strength::Medium << 60 << false;
        QTest::newRow("strong keeps below 95") << Strength::Strong << 94 << true;
        QTest::newRow("strong forgets at 95") << Strength::Strong << 95 << false;
    }

    // A tile seen is kept on one draw from 0 to 99 against the strength's chance.
    void memory() {
        QFETCH(Strength, strength);
        QFETCH(int, draw);
        QFETCH(bool, kept);
        Opponent computer(strength);
        QList<int> ranges;
        computer.Saw({2, 3}, 7, [&](int range) { return ranges << range, draw; });
        QCOMPARE(ranges, QList<int>{100});
        QCOMPARE(computer.Remembers({2, 3}), kept ? CardIndex(7) : NoCard);
        QCOMPARE(computer.Remembers({2, 4}), NoCard);
        computer.Saw({2, 4}, 8, [](int) { return 0; });
        computer.Forget();
        QCOMPARE(computer.Remembers({2, 4}), NoCard);
    }

    void turnOnABoardSeenWhole_data() {
        QTest::addColumn<Strength>("strength");
        QTest::addColumn<int>("memoryDraw"); // every draw of its memory
        QTest::addColumn<int>("pairs");      // found on its turn before it passes
        QTest::newRow("strong clears the board") << Strength::Strong << 94 << 12;
        QTest::newRow("medium, all kept, clears it") << Strength::Medium << 59 << 12;
        QTest::newRow("medium, nothing kept, misses") << Strength::Medium << 60 << 0;
        QTest::newRow("weak, all kept, clears it") << Strength::Weak << 29 << 12;
        QTest::newRow("weak, nothing kept, misses") << Strength::Weak << 30 << 0;
    }

    // The computer has seen every tile of the board; on its turn it takes every pair it
    // kept, and with nothing kept it turns tiles it does not know and misses, which passes
    // the turn.
    void turnOnABoardSeenWhole() {
        QFETCH(Strength, strength);
        QFETCH(int, memoryDraw);
        QFETCH(int, pairs);
        const RandomSource memory = [memoryDraw](int) { return memoryDraw; };
        Game game;
        game.SetPlayers(2);
        DealInOrder(game);
        Opponent computer(strength);
        for (const Cell cell : Small) computer.Saw(cell, game.CardAt(cell), memory);
        FirstPlayerMisses(game, computer, memory);

        int picks = 0;
        QList<int> choices; // the ranges of the draws it made to choose a tile
        while (game.Player() == 1 && game.Stage() == Phase::Open && picks < 100) {
            const Cell cell =
                computer.Pick(game, [&choices](int range) { return choices << range, 0; });
            QVERIFY2(game.Shown(cell),
                     qPrintable(QStringLiteral("%1 %2").arg(cell.Row).arg(cell.Col)));
            PressSeen(game, computer, cell, memory);
            ++picks;
        }
        QCOMPARE(game.PairsOf(1), pairs);
        if (pairs == 12) {
            QCOMPARE(game.Stage(), Phase::Cleared);
            QCOMPARE(game.Winner(), std::optional(1));
            QCOMPARE(picks, 24);        // two a pair, not one wasted
            QVERIFY(choices.isEmpty()); // nothing left to chance
        } else {
            QCOMPARE(game.Player(), 0); // its miss gave the turn back
            QCOMPARE(picks, 2);
            QVERIFY(!choices.isEmpty());
        }
    }

    // A tile it turns that it does not know: then its twin, kept from the player's turn.
    void takesTheTwinOfWhatItTurns() {
        const RandomSource keep = [](int) { return 0; };
        Game game;
        game.SetPlayers(2);
        DealInOrder(game);
        Opponent computer(Strength::Medium);
        FirstPlayerMisses(game, computer, keep); // it saw (1, 1) and (1, 2)
        // No pair is kept whole: it draws among the tiles it does not know, (1, 3) to (4, 6)
        // but (1, 2), face up, and (1, 1); the eleventh of them is (3, 2), the twin of (1, 2).
        QList<int> ranges;
        const Cell first =
            computer.Pick(game, [&ranges](int range) { return ranges << range, 11; });
        QCOMPARE(ranges, QList<int>{22});
        QCOMPARE(first, (Cell{3, 2}));
        PressSeen(game, computer, first, keep);
        QCOMPARE(game.TurnsOpenTile(), std::optional(Cell{3, 2}));
        const Cell second = computer.Pick(game, [](int) -> int { throw std::logic_error("drew"); });
        QCOMPARE(second, (Cell{1, 2}));
        PressSeen(game, computer, second, keep);
        QCOMPARE(game.PairsOf(1), 1);
        QCOMPARE(game.Player(), 1);
    }
};

QTEST_GUILESS_MAIN(OpponentTest)
#include "tst_opponent.moc"
