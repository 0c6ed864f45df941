#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Records on the real window, read from the accessibility bus as a screen reader reads them.

Usage: records.py PID WINDOW PHASE [ARGS]

PHASE is one of
  play WASTE      clears the small board through the tiles' action "Открыть", learning the
                  colours from the tiles' names; WASTE extra presses on the open tile of the
                  first turn. Prints "presses N", then the scoreboard and the record item as
                  "time T", "count C", "record showing|hidden", "news NAME", and where the
                  record item lies on the screen while it shows, "place X Y W H".
  window [SHOT]   opens "Игра" → "Рекорды…" from the keyboard (xdotool on WINDOW), reads the
                  records window's table and prints "title T", "columns A|B", one line per
                  row, "row KIND|TIME CELL|PRESSES CELL", and the names of what has the focus,
                  "focused ..."; saves a screenshot as SHOT, then closes it with Escape.
"""

import subprocess
import sys
import time

import pyatspi

import atspi_bus
from atspi_bus import (fail, focused_menu_item, menu_bar, named_tiles, pump, scaled, showing,
                       state_of, states, the_game, wait_for, walk)

PID = int(sys.argv[1])
WINDOW = sys.argv[2]
PHASE = sys.argv[3]

app = wait_for("the game on the accessibility bus", lambda: the_game(PID), 20)


def key(*names):
    atspi_bus.key(*names, delay=80)


def tiles():
    """The tiles that show, by cell."""
    return {cell: tile for cell, tile in named_tiles(app).items()
            if showing(tile)}


def play(waste):
    board = wait_for("24 closed tiles", lambda: (lambda t: t if len(t) == 24 and all(
        state_of(x) == "закрыта" for x in t.values()) else None)(tiles()))
    presses = 0

    def state(cell):
        return state_of(board[cell])

    def press(cell):
        nonlocal presses
        board[cell].queryAction().doAction(0)
        presses += 1

    def turn(cell):
        """Presses a closed tile until it shows its colour (a press while the last check is
        due is counted and ignored); returns what its name says then."""
        for _ in range(5):
            press(cell)
            end = time.monotonic() + scaled(1.0)
            while time.monotonic() < end:
                pump()
                if state(cell) != "закрыта":
                    return state(cell)
                time.sleep(0.02)
        fail("tile %s does not turn" % (cell,))

    def pair_found(a, b):
        wait_for("the pair %s %s to go" % (a, b),
                 lambda: state(a) == "найдена" and state(b) == "найдена")
        time.sleep(0.1)

    known, gone, open_cell = {}, set(), None
    while len(gone) < 24:
        time.sleep(0.2)  # the check of the last turn is over
        pairs = [(a, b) for a in known for b in known
                 if a < b and not {a, b} & gone and known[a] == known[b]]
        if pairs and open_cell not in [c for p in pairs for c in p]:
            a, b = pairs[0]
            turn(a)
            time.sleep(0.2)
            turn(b)
            pair_found(a, b)
            gone |= {a, b}
            open_cell = None
            continue
        fresh = next(c for c in sorted(board) if c not in known and c not in gone)
        colour = turn(fresh)
        if colour == "найдена":  # it was the open tile's partner
            colour = known[open_cell]
        known[fresh] = colour
        if waste and open_cell is None and not gone and len(known) == 1:
            time.sleep(0.2)
            for _ in range(waste):
                press(fresh)  # the open tile: counted, nothing else
        if open_cell and known[open_cell] == colour:
            pair_found(open_cell, fresh)
            gone |= {open_cell, fresh}
            open_cell = None
            continue
        open_cell = fresh
        partner = next((c for c in known if c != fresh and c not in gone and known[c] == colour),
                       None)
        if partner:
            time.sleep(0.2)
            turn(partner)
            pair_found(fresh, partner)
            gone |= {fresh, partner}
            open_cell = None
    print("presses %d" % presses)

    bar = menu_bar(app)
    items = wait_for("the scoreboard", lambda: (lambda i: i if i[6].name else None)(
        [bar.getChildAtIndex(i) for i in range(bar.childCount)]))
    # The record item follows the count while it shows, and is not there otherwise.
    if len(items) not in (7, 8):
        fail("the menu bar has %d items: %s" % (len(items), [i.name for i in items]))
    time.sleep(0.3)
    pump()
    record = items[7] if len(items) == 8 else None
    shown = record is not None and showing(record)
    # A screen reader hears each item with what it is: "Время 00:21", "Нажатий 36".
    print("time %s" % items[5].name.removeprefix("Время "))
    print("count %s" % items[6].name.removeprefix("Нажатий "))
    print("record %s" % ("showing" if shown else "hidden"))
    print("news %s" % (record.name if record is not None else ""))
    if shown:
        extents = record.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print("place %d %d %d %d" % (extents.x, extents.y, extents.width, extents.height))


def records_window(shot):
    # Alt highlights the menu bar and Down opens "Игра" on its first item; Down then steps
    # on, as a player reading the menu does, until "Рекорды…" has the focus, however many
    # items (a board kind more) stand before it.
    subprocess.run(["xdotool", "windowactivate", "--sync", WINDOW], check=False)
    key("alt")
    time.sleep(0.3)
    key("Down")
    wait_for("the Game menu's first item", lambda: focused_menu_item(app) == "Новая", 5)
    for _ in range(12):
        before = focused_menu_item(app)
        if before == "Рекорды…":
            break
        key("Down")
        wait_for("the next item after «%s»" % before,
                 lambda: focused_menu_item(app) not in (before, None), 5)
    else:
        fail("no «Рекорды…» in the Game menu")
    key("Return")

    def dialog():
        for obj in walk(app):
            if obj.getRole() == pyatspi.ROLE_DIALOG and showing(obj):
                return obj
        return None

    window = wait_for("the records window", dialog)
    print("title %s" % window.name)
    grid = wait_for("its table", lambda: next(
        (o for o in walk(window) if o.getRole() == pyatspi.ROLE_TABLE), None))
    table = grid.queryTable()
    headers = [table.getColumnDescription(c) for c in range(table.nColumns)]
    print("columns %s" % "|".join(headers))
    for r in range(table.nRows):
        cells = [table.getAccessibleAt(r, c).name for c in range(table.nColumns)]
        print("row %s|%s" % (table.getRowDescription(r), "|".join(cells)))
    focused = [o.name for o in walk(window) if pyatspi.STATE_FOCUSED in states(o)]
    print("focused %s" % "|".join(focused))
    if shot:
        time.sleep(0.3)
        subprocess.run(["import", "-window", "root", shot], check=True)
    key("Escape")
    wait_for("the records window to close", lambda: dialog() is None)


if PHASE == "play":
    play(int(sys.argv[4]))
elif PHASE == "window":
    records_window(sys.argv[4] if len(sys.argv) > 4 else None)
else:
    fail("no phase %s" % PHASE)
