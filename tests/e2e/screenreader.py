#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind player's game, read from the accessibility bus as a screen reader reads it.

Usage: screenreader.py PID WINDOW [TREE_FILE]

Finds the game of process PID on the AT-SPI bus and checks what a screen reader is given:
the 24 tiles of the small board as list items named after their row, column and state, their
one action, the focus that follows the keyboard's mark, the names that change as tiles
turn and vanish, nothing of the settings page showing while it lies behind the board. Then
it clears the whole board from the keyboard alone (xdotool on WINDOW), learning the colours
from the names only, and reads the presses on the scoreboard. TREE_FILE, when given,
receives what was read of one tile in each state.
"""

import re
import subprocess
import sys
import time

import pyatspi

from atspi_bus import (fail, key, menu_bar, named_tiles, pump, scaled, showing, state_of,
                       states, step, the_game, wait_for, walk)

PID = int(sys.argv[1])
WINDOW = sys.argv[2]
TREE_FILE = sys.argv[3] if len(sys.argv) > 3 else None
ROWS, COLS = 4, 6
PAGE_CONTROLS = {"Внутренняя рамка", "Внешняя рамка", "Цвет панелек", "Цвет фона",
                 "По умолчанию", "Отмена", "Применить"}

heard = []  # (event type, source name) as the bus delivered them


def describe(tile):
    action = tile.queryAction()
    actions = ["%s (%s)" % (action.getName(i), action.getDescription(i))
               for i in range(action.nActions)]
    names = sorted(pyatspi.stateToString(s) for s in states(tile))
    return "%s «%s» states [%s] actions [%s]" % (
        tile.getRoleName(), tile.name, ", ".join(names), ", ".join(actions))


mark = None  # the cell of the keyboard's mark, once shown


def move_to(cell):
    """The arrow keys that bring the mark to a cell; the first one only shows it."""
    global mark
    keys = []
    if mark is None:
        keys.append("Right")
        mark = (1, 1)
    row, col = mark
    keys += ["Down"] * max(0, cell[0] - row) + ["Up"] * max(0, row - cell[0])
    keys += ["Right"] * max(0, cell[1] - col) + ["Left"] * max(0, col - cell[1])
    if keys:
        key(*keys)
    mark = cell


def focused_cell(app):
    for cell, tile in board.items():
        if pyatspi.STATE_FOCUSED in states(tile):
            return cell
    return None


def listen(event):
    heard.append((event.type, event.source.name if event.source else ""))


pyatspi.Registry.registerEventListener(
    listen, "object:state-changed:focused", "object:property-change:accessible-name")

step("the game on the accessibility bus")
app = wait_for("the game's application object", lambda: the_game(PID), 20)

step("24 closed tiles, 6 x 4")
board = wait_for("24 tiles showing", lambda: (lambda t: t if len(
    [x for x in t.values() if showing(x)]) == 24 else None)(named_tiles(app)))
if sorted(board) != [(r, c) for r in range(1, ROWS + 1) for c in range(1, COLS + 1)]:
    fail("the tiles are named for the cells %s" % sorted(board))
for cell, tile in board.items():
    if state_of(tile) != "закрыта":
        fail("tile %s is «%s» at the start" % (cell, tile.name))
tree = {"закрыта": describe(board[(1, 1)])}

step("nothing of the settings page shows")
for obj in walk(app):
    if obj.name in PAGE_CONTROLS and showing(obj):
        fail("the hidden page's «%s» is reported as showing" % obj.name)
    if obj.name in PAGE_CONTROLS and pyatspi.STATE_SENSITIVE in states(obj):
        fail("the hidden page's «%s» is reported as usable" % obj.name)

step("the action «Открыть» turns a tile")
tile = board[(1, 1)]
action = tile.queryAction()
if action.nActions != 1 or action.getDescription(0) != "Открыть":
    fail("tile 1,1 offers %s" % describe(tile))
presses = 0
action.doAction(0)
presses += 1
colour = wait_for("tile 1,1 to show its colour",
                  lambda: (lambda s: s if s != "закрыта" else None)(state_of(board[(1, 1)])))
tree["открыта"] = describe(board[(1, 1)])
wait_for("the name change to be told",
         lambda: any(t.endswith("accessible-name") and n == board[(1, 1)].name
                     for t, n in heard))
known = {(1, 1): colour}  # what the player has heard of each cell
open_cell = (1, 1)
time.sleep(0.3)  # past the check

step("the focus follows the keyboard's mark")
heard.clear()
subprocess.run(["xdotool", "windowactivate", "--sync", WINDOW], check=False)
move_to((1, 1))
wait_for("tile 1,1 to be focused", lambda: focused_cell(app) == (1, 1))
move_to((2, 3))
wait_for("tile 2,3 to be focused", lambda: focused_cell(app) == (2, 3))
wait_for("the focus to be told", lambda: any(
    t.endswith("focused") and n.endswith("ряд 2, столбец 3") for t, n in heard))

step("the whole board from the keyboard alone")


def press_marked():
    global presses
    key("space")
    presses += 1


def turn(cell):
    """Turns a tile and waits for its name to tell its colour, or that it was found with the
    open tile at once; returns that. A press made while the last check is still due is
    counted and ignored, as the game means it to be; the player then presses again."""
    move_to(cell)
    for _ in range(5):
        press_marked()
        end = time.monotonic() + scaled(1.5)
        while time.monotonic() < end:
            pump()
            state = state_of(board[cell])
            if state != "закрыта":
                return state
            time.sleep(0.05)
    fail("tile %s does not turn" % (cell,))


def found(cell):
    return state_of(board[cell]) == "найдена"


gone = set()
while len(gone) < ROWS * COLS:
    time.sleep(0.2)  # the check of the last turn
    pump()
    # A pair already heard of: turn the partner of the open tile, or both of a known pair.
    partner = None
    if open_cell and open_cell not in gone:
        partner = next((c for c, k in known.items()
                        if c != open_cell and c not in gone and k == known[open_cell]), None)
    if partner:
        turn(partner)
        wait_for("the pair %s %s to be found" % (open_cell, partner),
                 lambda: found(open_cell) and found(partner))
        gone |= {open_cell, partner}
        tree.setdefault("найдена", describe(board[partner]))
        open_cell = None
        continue
    fresh = next((c for c in sorted(board) if c not in known and c not in gone), None)
    if fresh is None:
        # Every colour heard: a known pair of two closed tiles.
        pair = next(((a, b) for a in known for b in known
                     if a < b and a not in gone and b not in gone and known[a] == known[b]))
        turn(pair[0])
        open_cell = pair[0]
        continue
    colour = turn(fresh)
    if colour == "найдена":  # the partner of the open tile, gone before it was heard
        colour = known[open_cell]
    known[fresh] = colour
    if open_cell and open_cell not in gone and known.get(open_cell) == colour:
        wait_for("the pair %s %s to be found" % (open_cell, fresh),
                 lambda: found(open_cell) and found(fresh))
        gone |= {open_cell, fresh}
        tree.setdefault("найдена", describe(board[fresh]))
        open_cell = None
    else:
        open_cell = fresh

still = [cell for cell, tile in board.items() if showing(tile)]
if still:
    fail("found tiles %s are still reported as showing" % still)

step("the scoreboard after %d presses" % presses)
bar = menu_bar(app)


def scoreboard(names):
    """The time and the count, wherever they stand in the bar (a record item may follow)."""
    for n, name in enumerate(names[:-1]):
        if name.startswith("Время ") and names[n + 1].startswith("Нажатий "):
            return name, names[n + 1]
    return None


time_text, count = wait_for("the scoreboard", lambda: scoreboard(
    [bar.getChildAtIndex(i).name for i in range(bar.childCount)]))
if not re.match(r"^Время \d\d:\d\d$", time_text):
    fail("the time item reads «%s»" % time_text)
if count != "Нажатий %d" % presses:
    fail("the count item reads «%s», after %d presses" % (count, presses))

lines = ["%s: %s" % (state, text) for state, text in tree.items()]
lines.append("scoreboard: «%s» «%s»" % (time_text, count))
print("\n".join(lines))
if TREE_FILE:
    with open(TREE_FILE, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
print("ok: board cleared with %d presses, read from the accessibility bus" % presses)
