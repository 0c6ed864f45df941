// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is told of the game. Every tile of the board in play is an item
// named after what it shows and its cell ("закрыта, ряд 2, столбец 3"), with one action,
// "Открыть", that presses it as a mouse button does; a found cell says so and can be
// pressed no more. The marked tile is the focused one, and the screen reader is told so
// again whenever the board is back in front. What happens in the game (a colour turned, a
// pair found, a new game, ...) is spoken as one short line through the window's announcer.

#include "model/Game.h"

#include <QRect>
#include <QString>
#include <optional>
#include <utility>

class TForm1;
class tcl;

// What a screen reader is told of the board comes from the window it lies on, through this:
// the game in play, what the player can see, and where the cells are on the screen.
class BoardView {
public:
    virtual const Game& GameInPlay() const = 0;
    // Neither the settings page nor the picture covers the board.
    virtual bool BoardInSight() const = 0;
    // The tile a screen reader is to take as focused, or none.
    virtual tcl* MarkedTile() const = 0;
    // Where a cell of the board lies on the screen, in global coordinates.
    virtual QRect CellOnScreen(Cell cell) const = 0;

protected:
    ~BoardView() = default;
};

// How long after the board is first in front the start's line comes.
inline constexpr int StartLineDelayMs = 1500;

// Makes the tiles known to Qt's accessibility; once for the process, before any tile is asked.
void InstallTileAccessibility();

// The name of a tile, empty for a tile outside the board in play.
QString TileName(const BoardView& view, const tcl* tile);

// Tells a screen reader that the keyboard's focus is on this tile now.
void TellFocus(tcl* tile);

// From now on, tells the screen reader where the mark is each time the board is back in
// front of the player: a menu closed, a dialog gone, the window active again.
void WatchTheBoardComingBack(TForm1& form);
// Tells the screen reader where the mark is once the event loop is back and the board is
// what the player has in front: no menu open, no dialog, the menu bar not in use, the page
// and the picture out of sight. The board's area then takes the keyboard's focus, mark or
// no mark, so that no control out of sight keeps it.
void TellTheMarkWhenBack(TForm1& form);

// The lines the player hears, each in one place.
namespace Spoken {
// A tile turned, or left open when the check turns the other one back: "бирюзовый".
QString Colour(CardIndex card);
// A pair gone, and how many pairs the board has left: "Пара найдена, осталось 5".
QString PairFound(int pairsLeft);
// The board cleared, with the time item's text and the presses, and the records it set:
// "Все пары найдены за 02:59, нажатий 36", "... Новый рекорд: лучшее время".
QString Cleared(const QString& time, const QString& presses, bool bestTime = false,
                bool fewestPresses = false);
// A new deal: "Новая игра: 4 ряда по 6".
QString NewGame(int rows, int cols);
// The first deal after start-up, with the keys a player needs: "Новая игра: 4 ряда по 6.
// Стрелки выбирают плитку, пробел открывает, F2 — сводка".
QString FirstGame(int rows, int cols);
// What F2 tells of the game in play: "Осталось 7 пар, нажатий 20, время 01:15, открыта:
// бирюзовый, ряд 2, столбец 3"; the open tile only while one is open.
QString Summary(int pairsLeft, const QString& presses, const QString& time,
                const std::optional<std::pair<CardIndex, Cell>>& open);
// An arrow key that would take the mark off the board.
QString Edge();
QString DemoStarted();
QString DemoStopped();
// The picture over the board, and how to get back to the board.
QString PictureShown();
// Two taking turns. The item of a player on the menu bar: "Игрок 1, пар 3, ходит",
// "Компьютер, пар 5".
QString PlayerItem(int player, bool computer, int pairs, bool turn);
// The turn passed: "Ход игрока 2", "Ход компьютера".
QString TurnOf(int player, bool computer);
// A pair found by one of two: "Пара найдена, у игрока 1 пар 4, осталось 7".
QString PairFoundBy(int player, bool computer, int pairs, int pairsLeft);
// The outcome with the pairs of both, the winner's first: "Победил игрок 1, 7 пар против 5".
QString Outcome(const QString& outcome, int more, int fewer);
// The board cleared by two: the line of Cleared and the outcome's.
QString ClearedByTwo(const QString& time, const QString& presses, const QString& outcome);
} // namespace Spoken
