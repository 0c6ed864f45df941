// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the game in play alone, without a window: the first 568 as a settings
// record, whose byte of the board kind chooses the first board as a start does, then the rest
// as a stream of steps (presses on any cell, the timed steps whether due or not, new deals on
// either board, the demonstration's picks, the settings applied, time going by and the time
// of day set to another), with the demonstration's draws, the times and the seed of each deal
// taken from the stream as well; every input plays 300 steps, a short one from the stream's
// generator alone. Now and then a new game is one of two taking turns, the second player the
// computer picking on its turns. After every step what must hold whatever came before: at most one
// tile face up outside a pending check or vanishing step, and only shown tiles face up; every card
// in play on exactly two cells; a found cell stays found until the next deal; every press of
// a shown tile counts once; a step that is not due changes nothing; one player keeps the turn,
// and the pairs of two add up to the pairs gone; and a cleared board yields the time, presses,
// board and help that the steps imply, shared when two played it.

#include "fuzz/Stream.h"
#include "model/Game.h"
#include "model/Opponent.h"
#include "model/Record.h"
#include "runtime/Seams.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// What the steps imply, kept beside the game from what it was told and what it answered.
struct Expected {
    Game::CellSet found;
    std::int32_t presses = 0;
    std::int64_t startTicks = 0;
    bool running = false;
    bool demo = false;
};

// What a step that is not due must leave as it was.
struct Snapshot {
    Phase phase;
    std::uint8_t firstRow, firstCol, secondRow, secondCol;
    std::int32_t clicks;
    Game::CellSet found, faceUp;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};
Snapshot SnapshotOf(const Game& game) {
    return {game.Stage(),     game.FirstRow(),   game.FirstCol(),   game.SecondRow(),
            game.SecondCol(), game.ClickCount(), game.FoundCells(), game.FaceUpCells()};
}

std::size_t Index(Cell cell) { return std::size_t((cell.Row - 1) * MaxCols + (cell.Col - 1)); }

Game::CellSet CellsOf(Board board) {
    Game::CellSet cells;
    for (const Cell cell : board) cells.set(Index(cell));
    return cells;
}

// After a deal: every cell in play holds a card, and every card in play lies on two cells.
void CheckDeal(const Game& game) {
    std::array<int, Cards.size()> cards{};
    for (const Cell cell : game.InPlay()) {
        const CardIndex card = game.CardAt(cell);
        Check(IsCard(card), "every cell in play holds a card");
        ++cards[std::size_t(card)];
    }
    for (const int count : cards)
        Check(count == 0 || count == 2, "every card in play on two cells");
}

// After every step.
void CheckState(const Game& game, const Expected& expected, const Game::CellSet& inPlay) {
    Check(game.FoundCells() == expected.found, "found cells are the pairs gone, until a new deal");
    const Game::CellSet faceUp = game.FaceUpCells();
    Check((faceUp & ~(inPlay & ~expected.found)).none(), "only a shown tile is face up");
    const Phase phase = game.Stage();
    Check(faceUp.count() <= ((phase == Phase::Check || phase == Phase::Vanish) ? 2u : 1u),
          "at most one tile face up outside a pending check or vanishing step");
    const Cell first{game.FirstRow(), game.FirstCol()};
    if (first.Row != 0 && phase != Phase::Vanish && game.Shown(first))
        Check(faceUp.test(Index(first)), "the open tile shows its card");
    Check(game.Running() == expected.running, "the game runs from its first press to its clear");
    Check(!game.Running() || game.ClickCount() == expected.presses, "every press counts once");
    Check(game.Players() == 2 || game.Player() == 0, "one player keeps the turn");
    if (game.Running() || phase == Phase::Cleared)
        Check(std::size_t(game.PairsOf(0) + game.PairsOf(1)) * 2 == expected.found.count(),
              "the pairs of the players are the pairs gone");
    Check((phase == Phase::Cleared) ==
              ((expected.found | ~inPlay).all() && game.LastResult() && !game.Running()),
          "the next deal is due exactly when the board has been cleared");
}

std::int64_t nowMs = 0; // the time of day the game reads, in milliseconds
std::int64_t ticks = 0; // the clock that only goes forward

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TSettings record{};
    if (size > 0) std::memcpy(&record, data, std::min(size, SettingsRecordSize));
    Stream stream(data, size, SettingsRecordSize);
    nowMs = stream.ByteBelow(256) * 337500; // somewhere in the day
    ticks = stream.ByteBelow(256) * 1000;
    runtime::Seams().Clock = [] { return double(nowMs) / double(DayMs); };
    runtime::Seams().Ticks = [] { return ticks; };
    // The deals draw from a generator of their own, seeded from the stream, so that the
    // stream's bytes stay the steps and the demonstration's draws.
    std::uint32_t dealState = 0;
    const RandomSource dealDraws = [&dealState](int range) {
        Check(range > 0, "a draw from a positive range");
        dealState = dealState * 1664525u + 1013904223u;
        return int((dealState >> 8) % unsigned(range));
    };
    const RandomSource random = [&stream](int range) {
        Check(range > 0, "a draw from a positive range");
        return stream.ByteBelow(range);
    };

    Game game;
    Opponent computer(Strength::Medium);
    Expected expected;
    Game::CellSet inPlay;
    const auto deal = [&](const BoardKind& kind) {
        dealState = stream.Byte();
        game.NewDeal(BoardOf(kind));
        game.DealPalette();
        game.ShufflePalette(dealDraws);
        game.PairAndShuffle(dealDraws);
        expected.found.reset();
        computer.Forget();
        inPlay = CellsOf(game.InPlay());
        CheckDeal(game);
        expected.running = false;
        expected.demo = false;
    };
    const auto press = [&](Cell cell) {
        const bool shown = game.Shown(cell);
        const Pressed pressed = game.Press(cell);
        Check((pressed.What == Pressed::NoTile) == !shown, "a press is taken by a shown tile only");
        if (!shown) return;
        if (pressed.What == Pressed::Turned && game.Players() == 2)
            computer.Saw(cell, game.CardAt(cell), random);
        Check(pressed.Started == !expected.running, "a game's first press starts it");
        if (pressed.Started) {
            expected.running = true;
            expected.presses = 0;
            expected.startTicks = ticks;
        }
        ++expected.presses;
    };

    // The board a start opens for the record's byte.
    SetBoardKind(record, KindOfSmallBoard(record.SmallBoard));
    deal(*KindInPlay(record));
    CheckState(game, expected, inPlay);
    const auto check = [&](Phase before, const Snapshot& was) {
        const int player = game.Player();
        const Checked checked = game.Check();
        Check((game.Player() != player) == checked.Passed, "the turn passes when a check says so");
        if (checked.Passed) Check(game.Players() == 2 && !checked.Match, "two pass a miss on");
        if (before != Phase::Check)
            Check(checked.Dropped && SnapshotOf(game) == was, "a check not due changes nothing");
        if (checked.Match) Check(game.Stage() == Phase::Vanish, "a match makes its pair due");
    };
    const auto vanish = [&](Phase before, const Snapshot& was) {
        const Vanished vanished = game.Vanish();
        if (before != Phase::Vanish)
            Check(vanished.Dropped && SnapshotOf(game) == was, "a pair not due changes nothing");
        if (vanished.Dropped) return;
        for (const Cell cell : {vanished.First, vanished.Second}) {
            Check(!expected.found.test(Index(cell)), "a pair vanishes once");
            expected.found.set(Index(cell));
        }
        Check(game.CardAt(vanished.First) == game.CardAt(vanished.Second), "a pair is of one card");
        Check(vanished.PairsLeft * 2 == game.ShownCount(), "the pairs left are told");
        if (vanished.Cleared) {
            const Result& result = *vanished.Cleared;
            Check(result.Presses == expected.presses, "the result counts every press");
            Check(result.Ms == ticks - expected.startTicks,
                  "the result's time runs from the first press to the last pair");
            Check(result.Kind == KindOf(game.InPlay()), "the result names the board");
            Check(result.DemoHelped == expected.demo, "the result tells of the help");
            Check(result.Shared == (game.Players() == 2), "the result tells it was shared");
            expected.running = false;
        }
    };
    const auto anyKind = [&] {
        return BoardKinds[std::size_t(stream.ByteBelow(int(BoardKinds.size())))];
    };
    for (int steps = 0; steps < 300; ++steps) {
        const Phase before = game.Stage();
        const Snapshot was = SnapshotOf(game);
        const Board board = game.InPlay();
        switch (stream.Byte() % 16) {
        case 0: // a press anywhere, a found cell and a cell off the board included
            press({1 + stream.ByteBelow(MaxRows), 1 + stream.ByteBelow(MaxCols)});
            break;
        case 1:
        case 2: // a press on the board, as a player makes most
            press({1 + stream.ByteBelow(board.Rows), 1 + stream.ByteBelow(board.Cols)});
            break;
        case 3:
        case 4: { // the partner of the open tile, as a player who remembers presses it
            const Cell open{game.FirstRow(), game.FirstCol()};
            Cell partner{1 + stream.ByteBelow(board.Rows), 1 + stream.ByteBelow(board.Cols)};
            if (open.Row != 0)
                for (const Cell cell : board)
                    if (cell != open && game.CardAt(cell) == game.CardAt(open)) partner = cell;
            press(partner);
            break;
        }
        case 5:
        case 6:
        case 7: // the step that is due comes, as its timer fires
            if (before == Phase::Check) check(before, was);
            if (before == Phase::Vanish) vanish(before, was);
            if (before == Phase::Cleared) deal(anyKind());
            break;
        case 8: check(before, was); break;  // whether due or not
        case 9: vanish(before, was); break; // likewise
        case 10: // a new game chosen from the menu, now and then, for one player or two
            if (stream.ByteBelow(16) == 0) {
                game.SetPlayers(1 + stream.ByteBelow(2));
                deal(anyKind());
            }
            break;
        case 11:
        case 12:
            if (game.Players() == 2 && game.Player() == 1 && before == Phase::Open &&
                !game.AllCleared()) { // the computer's turn: its pick
                const Cell cell = computer.Pick(game, random);
                Check(game.Shown(cell), "the computer picks a shown tile");
                press(cell);
            } else if (const std::optional<Cell> cell = game.DemoDraw(random)) {
                Check(game.Shown(*cell), "the demonstration draws a shown tile");
                expected.demo = true;
                press(*cell);
            } else {
                Check(game.AllCleared(), "the demonstration draws while a tile is shown");
            }
            break;
        case 13: game.AllFaceDown(); break;
        case 14: // the time of day set to any other, as a player or summer time sets it
            nowMs = std::int64_t(stream.ByteBelow(256)) * 337500;
            break;
        default: { // time goes by
            const std::int64_t passed = stream.ByteBelow(256) * 40;
            ticks += passed;
            nowMs = (nowMs + passed) % DayMs;
            break;
        }
        }
        CheckState(game, expected, inPlay);
    }
    return 0;
}
