#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind player's game, played from what Orca says and nothing else.

Usage: orca_player.py ORCA_LOG [TRANSCRIPT]

Types on the game with xdotool and reads the lines Orca speaks from its debug log (its
"SPEECH OUTPUT" lines). Knowing only what it heard, it clears the small board: it walks the
board with the arrow keys, learning where the mark is from the tile names, turns tiles with
Space, remembers each colour it hears and turns the partner of a colour it knows. Then it
opens the settings page, leaves it with Escape and listens for the tile it left. It checks
what a player must be told on the way: each Space on a closed tile followed by the tile's
colour within 1.5 s, the pairs left after each pair, the time and the presses after the
last pair, the next game, the edge of the board, and the tile whenever the board is back:
after the page, the About box, a menu (a smaller board moving the mark), the picture;
the demonstration started and stopped. TRANSCRIPT, when given, receives every line Orca
spoke, with the key that came before it, however the game ends: on a failure it is what
tells what went wrong.
"""

import atexit
import datetime
import re
import subprocess
import sys
import time

from atspi_bus import fail, scaled, step

LOG = sys.argv[1]
TRANSCRIPT = sys.argv[2] if len(sys.argv) > 2 else None
ROWS, COLS = 4, 6
PAIRS = ROWS * COLS // 2
COLOUR_DUE = 1.5  # seconds from a Space to the colour, at most
# How long a line the game makes Orca say may take to come, at most: Orca and the game
# share the machine with whatever else runs, and each line goes through the accessibility
# bus first. A deadline only: a line that comes ends the wait.
SPOKEN_DUE = 15

SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)' ?\{'")
TILE = re.compile(r"^(.+), ряд (\d), столбец (\d)\b")
PAIR = re.compile(r"^Пара найдена, осталось (\d+)\.?$")
CLEARED = re.compile(r"^Все пары найдены за (\d\d):(\d\d), нажатий (\d+)\.?$")
NEW_GAME = "Новая игра: 4 ряда по 6"


def seconds_of_day(when):
    return when.hour * 3600 + when.minute * 60 + when.second + when.microsecond / 1e6


class Orca:
    """The lines Orca speaks, as they come into its log. A key's own echo ("space ") is
    left out: it is Orca telling the key, not the game."""

    def __init__(self, path):
        self.file = open(path, "rb")
        self.partial = b""
        self.heard = []  # (seconds of the day, text) not yet taken
        self.transcript = []
        self.file.seek(0, 2)

    def read(self):
        chunk = self.file.read()
        if not chunk:
            return
        lines = (self.partial + chunk).split(b"\n")
        self.partial = lines.pop()
        for raw in lines:
            match = SPOKEN.match(raw.decode("utf-8", "replace").rstrip("\r"))
            if not match:
                continue
            hours, minutes, seconds, text = match.groups()
            self.transcript.append("   " + text)
            if text.endswith(" "):
                continue
            at = int(hours) * 3600 + int(minutes) * 60 + float(seconds)
            self.heard.append((at, text.rstrip(".")))

    def next(self, what, test):
        """The first line from now on that passes the test, with when Orca spoke it; the
        lines before it are dropped. Fails after SPOKEN_DUE seconds, stretched by the time
        scale: a deadline, not a measure of how soon the line came."""
        timeout = scaled(SPOKEN_DUE)
        end = time.monotonic() + timeout
        while True:
            self.read()
            while self.heard:
                at, text = self.heard.pop(0)
                if test(text):
                    return at, text
            if time.monotonic() > end:
                fail("waited %.1f s for Orca to say %s" % (timeout, what))
            time.sleep(0.02)

    def quiet(self, seconds):
        """Whatever Orca says in the next seconds."""
        time.sleep(seconds)
        self.read()
        said = [text for _, text in self.heard]
        self.heard.clear()
        return said


orca = Orca(LOG)


@atexit.register
def write_transcript():
    if TRANSCRIPT:
        with open(TRANSCRIPT, "w", encoding="utf-8") as out:
            out.write("\n".join(orca.transcript) + "\n")


def down_to(item, limit=12):
    """Steps down the open menu, as a blind player does, until Orca says the item: the
    items before it (the board kinds, however many) are heard and passed."""
    for _ in range(limit):
        key("Down")
        _, first = orca.next("the next item of the menu", lambda t: True)
        if item in [first] + orca.quiet(0.3):
            return
    fail("Orca never said «%s» in %d steps down the menu" % (item, limit))


def key(name):
    """Types a key; returns the second of the day it was typed at. What Orca said before
    it is not taken for an answer to it."""
    orca.read()
    orca.heard.clear()
    orca.transcript.append("key " + name)
    at = seconds_of_day(datetime.datetime.now())
    *modifiers, last = name.split("+")
    # A chord at a hand's pace: each key goes through the accessibility bus to Orca and
    # back before the game gets it, and a modifier let go at once can overtake the key.
    for modifier in modifiers:
        subprocess.run(["xdotool", "keydown", modifier], check=True)
        time.sleep(0.15)
    subprocess.run(["xdotool", "key", last], check=True)
    for modifier in reversed(modifiers):
        time.sleep(0.15)
        subprocess.run(["xdotool", "keyup", modifier], check=True)
    return at


def tile_said(text):
    return TILE.match(text) is not None


mark = None  # the cell of the keyboard's mark, as Orca last said it
presses = 0
colour_delays = []


def arrow(name):
    """An arrow key; the mark is where the name Orca speaks says it is."""
    global mark
    key(name)
    _, text = orca.next("a tile after %s" % name, lambda t: tile_said(t) or t == "край")
    if text == "край":
        return text
    match = TILE.match(text)
    mark = (int(match.group(2)), int(match.group(3)))
    return match.group(1)


def move_to(cell):
    """Walks the mark to a cell, one arrow key at a time; returns the state of the cell
    as its name told it on arrival."""
    state = None
    while mark != cell:
        if mark[0] != cell[0]:
            state = arrow("Down" if cell[0] > mark[0] else "Up")
        else:
            state = arrow("Right" if cell[1] > mark[1] else "Left")
    return state


def expect_tile(when, cell, state="закрыта"):
    """The tile of a cell, told as the focus when the board is back, and read again by
    Orca's Where Am I; in that state, unless the state is None."""
    global mark
    for asked in ("", " (Where Am I)"):
        if asked:
            key("KP_Enter")
        _, text = orca.next("the tile %s%s" % (when, asked), tile_said)
        match = TILE.match(text)
        told = (int(match.group(2)), int(match.group(3)))
        if (state is not None and match.group(1) != state) or told != cell:
            fail("%s%s Orca said «%s», the mark being on %s" % (when, asked, text, cell))
    mark = cell


def is_colour(text):
    return re.fullmatch(r"[а-яё-]+( [а-яё-]+)?", text) is not None


def space():
    """Space on the marked tile; returns its colour as Orca said it."""
    global presses
    typed = key("space")
    presses += 1
    at, text = orca.next("a colour after Space on %s" % (mark,), lambda t: True)
    delay = at - typed
    if not is_colour(text):
        fail("after Space on %s Orca said «%s», not a colour" % (mark, text))
    if delay > scaled(COLOUR_DUE):
        fail("the colour of %s came %.2f s after Space" % (mark, delay))
    colour_delays.append(delay)
    return text


step("the window, and the first arrow key shows the mark on row 1, column 1")
orca.quiet(1.0)
state = arrow("Right")
if mark != (1, 1) or state != "закрыта":
    fail("the first arrow key gave «%s» at %s" % (state, mark))
if arrow("Left") != "край":
    fail("Left at the board's edge is not told as the edge")

step("the whole small board, from what Orca says")
known = {}  # cell: colour heard
gone = set()
open_cell = None
pairs_left = PAIRS
started = None
cleared = None


def turn(cell):
    """Turns a closed tile; returns its colour, having checked what came with it."""
    global open_cell, pairs_left, started, cleared
    state = move_to(cell)
    if state is not None and state != "закрыта":
        fail("tile %s is «%s» before it is turned" % (cell, state))
    if started is None:
        started = time.monotonic()
    colour = space()
    if cell in known and known[cell] != colour:
        fail("tile %s was %s and is now %s" % (cell, known[cell], colour))
    known[cell] = colour
    if open_cell is not None and known[open_cell] == colour:
        pairs_left -= 1
        if pairs_left:
            _, text = orca.next("the pairs left", lambda t: PAIR.match(t) or CLEARED.match(t))
            match = PAIR.match(text)
            if not match or int(match.group(1)) != pairs_left:
                fail("after the pair %s %s Orca said «%s», %d pairs left" %
                     (open_cell, cell, text, pairs_left))
        else:
            _, text = orca.next("the board cleared", lambda t: CLEARED.match(t) or PAIR.match(t))
            cleared = (time.monotonic(), text)
        gone.update({open_cell, cell})
        open_cell = None
    else:
        open_cell = cell
    return colour


while len(gone) < ROWS * COLS:
    partner = None
    if open_cell is not None:
        partner = next((c for c, k in known.items()
                        if c != open_cell and c not in gone and k == known[open_cell]), None)
    if partner is not None:
        turn(partner)
        continue
    fresh = next(((r, c) for r in range(1, ROWS + 1) for c in range(1, COLS + 1)
                  if (r, c) not in known), None)
    if fresh is None:
        pair = next((a, b) for a in known for b in known
                    if a < b and a not in gone and b not in gone and known[a] == known[b])
        turn(pair[0])
        continue
    turn(fresh)

step("the board cleared after %d presses: «%s»" % (presses, cleared[1]))
match = CLEARED.match(cleared[1])
if not match:
    fail("the last pair was told as «%s»" % cleared[1])
minutes, seconds, count = int(match.group(1)), int(match.group(2)), int(match.group(3))
took = cleared[0] - started
if count != presses:
    fail("Orca told %d presses, the player made %d" % (count, presses))
if not took - 2 <= minutes * 60 + seconds <= took + 1:
    fail("Orca told %02d:%02d, the game took %.1f s" % (minutes, seconds, took))
if len(set(known.values())) != PAIRS:
    fail("the colours heard were %s" % sorted(set(known.values())))

step("found cells are told as found")
if arrow("Left" if mark[1] > 1 else "Right") != "найдена":
    fail("the found cell %s is not told as found" % (mark,))

step("the next game, about two seconds later")
at, _ = orca.next("the next game", lambda t: t == NEW_GAME)

step("the settings page, and the tile after Escape")
key("alt+Cyrillic_en")
orca.next("the page's first button", lambda t: t.startswith("Внутренняя рамка"))
key("Tab")
orca.next("the page's second button", lambda t: t.startswith("Внешняя рамка"))
left_at = mark
key("Escape")
expect_tile("after Escape on the page", left_at)


step("the About box, and the tile after it")
key("alt+Cyrillic_o")
orca.next("the About text", lambda t: t.startswith("Программа написана"))
key("Return")
expect_tile("after the About box", left_at)

step("the large board from the Game menu, then the small one moves the mark")
key("alt+Cyrillic_i")
orca.next("the Game menu", lambda t: t == "Новая")
key("Down")
orca.next("the small board's item", lambda t: t == "Малая")
key("Down")
orca.next("the large board's item", lambda t: t == "Большая")
key("Return")
orca.next("the large game", lambda t: t == "Новая игра: 6 рядов по 8")
expect_tile("after the menu", left_at)
ROWS, COLS = 6, 8
move_to((6, 8))
key("alt+Cyrillic_i")
orca.next("the Game menu", lambda t: t == "Новая")
key("Down")
orca.next("the small board's item", lambda t: t == "Малая")
key("Return")
orca.next("the small game", lambda t: t == NEW_GAME)
expect_tile("on the small board", (4, 6))

step("the demonstration, stopped by a Space")
key("alt+Cyrillic_i")
orca.next("the Game menu", lambda t: t == "Новая")
down_to("Демонстрация")
key("Return")
orca.next("the demonstration", lambda t: t == "Демонстрация началась")
orca.next("a colour the demonstration turned", is_colour)
key("space")  # turns the marked tile too, unless a turn of the demonstration is pending
orca.next("the demonstration stopped", lambda t: t == "Демонстрация остановлена")
time.sleep(0.5)

step("the picture, and the board back through the Game menu")
key("alt+Cyrillic_em")
orca.next("the picture", lambda t: t.startswith("Мандала на всё окно"))
key("alt+Cyrillic_i")
orca.next("the Game menu", lambda t: t == "Новая")
key("Escape")  # the menu closes, the menu bar stays in use
orca.next("the menu bar", lambda t: t == "Игра")
key("Escape")
expect_tile("after the picture", mark, None)

delays = sorted(colour_delays)
print("colour after Space: %d turns, median %.0f ms, slowest %.0f ms" %
      (len(delays), 1000 * delays[len(delays) // 2], 1000 * delays[-1]))
print("ok: board cleared from Orca's speech alone, %d presses" % presses)
