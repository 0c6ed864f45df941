#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A game against the computer on the real window, read from the accessibility bus as a
screen reader reads it.

Usage: players.py PID WINDOW PHASE [SHOT...]

PHASE is one of
  options SHOT    opens "Игра" → "Параметры…" from the keyboard (xdotool on WINDOW), prints
                  "title T", "group G", one line per choice, "choice NAME checked|-", and
                  "strength S"; saves a screenshot as SHOT and leaves with Escape.
  play MID END    plays a small board as a forgetful player against the computer: on the
                  player's turn two closed tiles drawn at random through the tiles' action
                  "Открыть"; on the computer's turn nothing but one press that must be
                  ignored. Prints the computer's picks as it saw them move the game
                  ("computer_picks N", "pick_gaps_ms A B ..."), "ignored yes", and at the end
                  the menu bar after its five menus, "bar NAME|NAME|...". Saves a screenshot
                  during a turn of the computer as MID and of the cleared board as END.
  choose DOWNS    opens the options window the same way, moves the choice of players down by
                  DOWNS (up for a negative number) with the arrow keys and leaves with Return (OK).
  language NAME   opens the options window the same way, goes on with Tab to the choice of
                  language and with the arrow keys to the one named NAME ("English"), and
                  leaves with Return (OK).
  two HOW MID END plays a small board as two players taking turns, each remembering every
                  colour the tiles' names have told, pressing with the mouse (HOW "mouse",
                  xdotool on the tile's place) or with the keyboard alone ("keys": the arrow
                  keys to the tile, then Space). Prints "turns N" (how often the turn
                  passed), "mine A B" (the pairs each found as this player counted them) and
                  "bar ..." as above; screenshots as MID after the first pass, END at the end.
"""

import random
import subprocess
import sys
import time

import pyatspi

import atspi_bus
from atspi_bus import (fail, focused_menu_item, menu_bar, named_tiles, pump, showing,
                       state_of, states, the_game, wait_for, walk)

PID = int(sys.argv[1])
WINDOW = sys.argv[2]
PHASE = sys.argv[3]

app = wait_for("the game on the accessibility bus", lambda: the_game(PID), 20)


def shot(name):
    time.sleep(0.15)
    subprocess.run(["import", "-window", "root", name], check=True)


def bar_names():
    bar = menu_bar(app)
    return [bar.getChildAtIndex(i).name for i in range(bar.childCount)] if bar else []


def behind_the_bar():
    """The items of the menu bar that reach past its right edge: those Qt puts behind its
    "»" when the bar is too narrow for them."""
    bar = menu_bar(app)
    if not bar:
        return []
    edge = bar.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    behind = []
    for i in range(bar.childCount):
        item = bar.getChildAtIndex(i)
        if not item.name:
            continue
        box = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.x + box.width > edge.x + edge.width:
            behind.append(item.name)
    return behind


def whose_turn():
    """"player" or "computer" from the players' items, or None while they are not there."""
    for name in bar_names():
        if name.endswith(", ходит"):
            return "computer" if name.startswith("Компьютер") else "player"
    return None


def dialog():
    for obj in walk(app):
        if obj.getRole() == pyatspi.ROLE_DIALOG and showing(obj):
            return obj
    return None


def open_options():
    """Opens "Игра" → "Параметры…" from the keyboard; returns the window."""
    subprocess.run(["xdotool", "windowactivate", "--sync", WINDOW], check=False)
    atspi_bus.key("alt", delay=80)
    time.sleep(0.3)
    atspi_bus.key("Down", delay=80)
    wait_for("the Game menu's first item", lambda: focused_menu_item(app) == "Новая", 5)
    for _ in range(12):
        before = focused_menu_item(app)
        if before == "Параметры…":
            break
        atspi_bus.key("Down", delay=80)
        wait_for("the item after «%s»" % before,
                 lambda: focused_menu_item(app) not in (before, None), 5)
    else:
        fail("no «Параметры…» in the Game menu")
    atspi_bus.key("Return", delay=80)
    return wait_for("the options window", dialog)


def options(shot_name):
    window = open_options()
    print("title %s" % window.name)
    for obj in walk(window):
        role = obj.getRole()
        if role == pyatspi.ROLE_PANEL and obj.name:
            print("group %s" % obj.name)
        if role == pyatspi.ROLE_RADIO_BUTTON:
            print("choice %s %s" % (obj.name,
                                    "checked" if pyatspi.STATE_CHECKED in states(obj) else "-"))
        if role == pyatspi.ROLE_COMBO_BOX:
            print("strength %s" % obj.name)
    shot(shot_name)
    atspi_bus.key("Escape", delay=80)
    wait_for("the options window to close", lambda: dialog() is None)


def play(mid_shot, end_shot):
    board = wait_for("24 closed tiles", lambda: (lambda t: t if len(t) == 24 and all(
        state_of(x) == "закрыта" for x in t.values()) else None)(
        {c: x for c, x in named_tiles(app).items() if showing(x)}))
    rng = random.Random(7)
    picks, gaps, ignored, mid_taken = 0, [], False, False
    last_pick = None

    def cells(state):
        return [c for c in sorted(board) if state_of(board[c]) == state]

    def up():
        return {c for c in board if state_of(board[c]) not in ("закрыта", "найдена")}

    deadline = time.monotonic() + 240
    while len(cells("найдена")) < 24:
        if time.monotonic() > deadline:
            fail("the board is not cleared after four minutes: %s" % bar_names())
        pump()
        turn = wait_for("a turn", whose_turn, 5)
        if turn == "player":
            closed = cells("закрыта")
            if not closed:
                time.sleep(0.05)
                continue
            cell = rng.choice(closed)
            board[cell].queryAction().doAction(0)
            wait_for("tile %s to turn" % (cell,), lambda: state_of(board[cell]) != "закрыта", 3)
            time.sleep(0.3)  # its check, and a pair's vanishing
            last_pick = None
            continue
        # The computer's turn: the game moves on by its picks alone.
        before = up()
        end = time.monotonic() + 1.5
        while (time.monotonic() < end and whose_turn() == "computer"
               and len(cells("найдена")) < 24):
            pump()
            now = up()
            if now - before:
                stamp = time.monotonic()
                if last_pick is not None:
                    gaps.append(int((stamp - last_pick) * 1000))
                last_pick = stamp
                picks += 1
                if not ignored and cells("закрыта"):
                    # Right after a pick: the player's press now must be ignored.
                    target = cells("закрыта")[0]
                    board[target].queryAction().doAction(0)
                    time.sleep(0.15)
                    pump()
                    if state_of(board[target]) != "закрыта":
                        fail("the player's press on %s turned it on the computer's turn"
                             % (target,))
                    ignored = True
                if not mid_taken and picks >= 2:
                    shot(mid_shot)
                    mid_taken = True
                break
            before = now
            time.sleep(0.02)
    # Before the next deal, two seconds after the last pair.
    wait_for("the outcome", lambda: len(bar_names()) >= 10 and bar_names()[9], 1.5)
    shot(end_shot)
    print("computer_picks %d" % picks)
    print("pick_gaps_ms %s" % " ".join(str(g) for g in gaps))
    print("ignored %s" % ("yes" if ignored else "no"))
    print("bar %s" % "|".join(bar_names()[5:]))
    print("behind %s" % "|".join(behind_the_bar()))


def choose(downs):
    """Moves the choice of players down by downs (up for fewer than 0) from the keyboard and
    leaves with Return, which is OK."""
    open_options()
    atspi_bus.key(*(["Down" if downs > 0 else "Up"] * abs(downs) + ["Return"]), delay=120)
    wait_for("the options window to close", lambda: dialog() is None)


def language(name):
    """Chooses the language named from the keyboard and leaves with Return, which is OK."""
    window = open_options()

    def checked():
        for obj in walk(window):
            if obj.getRole() == pyatspi.ROLE_RADIO_BUTTON and pyatspi.STATE_CHECKED in states(obj):
                yield obj.name

    # Tab leaves the players' group; the arrows walk the rows below it (their switches keep
    # their state) and, in the language's group, check the choice they come to.
    atspi_bus.key("Tab", delay=120)
    for _ in range(8):
        if name in checked():
            break
        atspi_bus.key("Down", delay=120)
        time.sleep(0.2)
    else:
        fail("no choice «%s» in the options window: %s" % (name, list(checked())))
    atspi_bus.key("Return", delay=120)
    wait_for("the options window to close", lambda: dialog() is None)


def two(how, mid_shot, end_shot):
    board = wait_for("24 closed tiles", lambda: (lambda t: t if len(t) == 24 and all(
        state_of(x) == "закрыта" for x in t.values()) else None)(
        {c: x for c, x in named_tiles(app).items() if showing(x)}))
    subprocess.run(["xdotool", "windowactivate", "--sync", WINDOW], check=False)
    mark = [1, 1]
    if how == "keys":
        atspi_bus.key("Left", delay=60)  # the first arrow shows the mark, on (1, 1)
    known, found = {}, [0, 0]
    passes, mid_taken = 0, False

    def player():
        for name in bar_names():
            if name.endswith(", ходит"):
                return 0 if name.startswith("Игрок 1") else 1
        fail("no player's turn on the bar: %s" % bar_names())

    def press(cell):
        if how == "mouse":
            box = board[cell].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                            str(box.y + box.height // 2), "click", "1"], check=True)
        else:
            keys = []
            keys += ["Down" if cell[0] > mark[0] else "Up"] * abs(cell[0] - mark[0])
            keys += ["Right" if cell[1] > mark[1] else "Left"] * abs(cell[1] - mark[1])
            mark[:] = cell
            atspi_bus.key(*(keys + ["space"]), delay=40)
        colour = wait_for("tile %s to turn" % (cell,),
                          lambda: state_of(board[cell]) != "закрыта" and state_of(board[cell]), 3)
        time.sleep(0.25)  # its check, and a pair's vanishing
        return colour

    def closed():
        return [c for c in sorted(board) if state_of(board[c]) == "закрыта"]

    def gone():
        return sum(state_of(x) == "найдена" for x in board.values())

    deadline = time.monotonic() + 240
    while gone() < 24:
        if time.monotonic() > deadline:
            fail("the board is not cleared after four minutes: %s" % bar_names())
        pump()
        who = player()
        shut = closed()
        pair = next(((a, b) for a in shut for b in shut
                     if a < b and known.get(a) and known.get(a) == known.get(b)), None)
        if pair:
            for cell in pair:
                press(cell)
            found[who] += 1
            continue
        fresh = next(c for c in shut if c not in known)
        colour = known[fresh] = press(fresh)
        twin = next((c for c in closed() if c != fresh and known.get(c) == colour), None)
        if twin is None:
            twin = next((c for c in closed() if c not in known), None)
        if twin is None:
            continue
        second = known[twin] = press(twin)
        if second == colour or second == "найдена":
            found[who] += 1
        else:
            wait_for("the turn to pass", lambda: player() != who, 2)
            passes += 1
            if not mid_taken:
                shot(mid_shot)
                mid_taken = True
    wait_for("the outcome", lambda: len(bar_names()) >= 10 and bar_names()[9], 1.5)
    shot(end_shot)
    print("turns %d" % passes)
    print("mine %d %d" % tuple(found))
    print("bar %s" % "|".join(bar_names()[5:]))
    print("behind %s" % "|".join(behind_the_bar()))


if PHASE == "options":
    options(sys.argv[4])
elif PHASE == "play":
    play(sys.argv[4], sys.argv[5])
elif PHASE == "choose":
    choose(int(sys.argv[4]))
elif PHASE == "language":
    language(sys.argv[4])
elif PHASE == "two":
    two(sys.argv[4], sys.argv[5], sys.argv[6])
else:
    fail("no phase %s" % PHASE)
