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

On the way it checks what a blind player starts with and asks for: at start-up the tile at
the mark and one line of the board and its keys, Where Am I on that tile; F2's summary at
the start, with a tile open and after a pair (pairs left, presses, time, the open tile);
Ctrl with an arrow landing on the next tile still there, over the found cells; flat review
finding every tile of the deal after the cleared board; the record
the cleared board set, named at its end (RECORD, the words the profile the script laid
makes it set); nothing of the demonstration said after it is stopped; Escape on the
picture giving the tile back.

Usage in full: orca_player.py ORCA_LOG TRANSCRIPT LANGUAGE RECORD, LANGUAGE "ru" or "en",
the language the game speaks.
"""

import re
import sys
import time

from atspi_bus import fail, scaled, step
from orca_log import Orca

LOG = sys.argv[1]
TRANSCRIPT = sys.argv[2] if len(sys.argv) > 2 else None
LANGUAGE = sys.argv[3] if len(sys.argv) > 3 else "ru"
RECORD = sys.argv[4] if len(sys.argv) > 4 else None
ROWS, COLS = 4, 6
PAIRS = ROWS * COLS // 2
COLOUR_DUE = 1.5  # seconds from a Space to the colour, at most

# What the game says, in the language it speaks, and the keys of its menus there.
TEXTS = {
    "ru": dict(
        tile=r"^(.+), ряд (\d), столбец (\d)\b",
        closed_in_line=r"закрыта, ряд (\d), столбец (\d)",
        pair=r"^Пара найдена, осталось (\d+)\.?$",
        cleared=r"^Все пары найдены за (\d\d):(\d\d), нажатий (\d+)(?:\. (.+?))?\.?$",
        summary=r"^Остал(?:ось|ась) (\d+) пар[аы]?, нажатий (\d+), время (\d\d):(\d\d)"
                r"(?:, открыта: (.+), ряд (\d), столбец (\d))?\.?$",
        colour=r"[а-яё-]+( [а-яё-]+)?",
        closed="закрыта", found="найдена", edge="край",
        new_game="Новая игра: 4 ряда по 6", large_game="Новая игра: 6 рядов по 8",
        first_game="Новая игра: 4 ряда по 6. Стрелки выбирают плитку, пробел открывает, "
                   "F2 — сводка",
        new="Новая", small="Малая", large="Большая", demo="Демонстрация", game="Игра",
        demo_started="Демонстрация началась", demo_stopped="Демонстрация остановлена",
        picture="Мандала на всё окно", about="Программа написана",
        inner="Внутренняя рамка", outer="Внешняя рамка",
        game_key="alt+Cyrillic_i", page_key="alt+Cyrillic_en", picture_key="alt+Cyrillic_em",
        about_key="alt+Cyrillic_o"),
    "en": dict(
        tile=r"^(.+), row (\d), column (\d)\b",
        closed_in_line=r"face down, row (\d), column (\d)",
        pair=r"^Pair found, (\d+) left\.?$",
        cleared=r"^All pairs found in (\d\d):(\d\d), (\d+) presses(?:\. (.+?))?\.?$",
        summary=r"^(\d+) pairs? left, (\d+) presses, time (\d\d):(\d\d)"
                r"(?:, open: (.+), row (\d), column (\d))?\.?$",
        colour=r"[a-z-]+( [a-z-]+)?",
        closed="face down", found="found", edge="edge",
        new_game="New game: 4 rows of 6", large_game="New game: 6 rows of 8",
        first_game="New game: 4 rows of 6. Arrows choose a tile, Space turns it, "
                   "F2 tells the game",
        new="New", small="Small", large="Large", demo="Demonstration", game="Game",
        demo_started="Demonstration started", demo_stopped="Demonstration stopped",
        picture="Mandala over the whole window", about="Written by the",
        inner="Inner frame", outer="Outer frame",
        game_key="alt+g", page_key="alt+s", picture_key="alt+m", about_key="alt+a"),
}[LANGUAGE]
TILE = re.compile(TEXTS["tile"])
PAIR = re.compile(TEXTS["pair"])
CLEARED = re.compile(TEXTS["cleared"])
SUMMARY = re.compile(TEXTS["summary"])
CLOSED, FOUND, EDGE = TEXTS["closed"], TEXTS["found"], TEXTS["edge"]
NEW_GAME = TEXTS["new_game"]


orca = Orca(LOG, TRANSCRIPT)
key = orca.key


def down_to(item, limit=12):
    """Steps down the open menu, as a blind player does, until Orca says the item: the
    items before it (the board kinds, however many) are heard and passed."""
    for _ in range(limit):
        key("Down")
        _, first = orca.next("the next item of the menu", lambda t: True)
        if item in [first] + orca.quiet(0.3):
            return
    fail("Orca never said «%s» in %d steps down the menu" % (item, limit))


def tile_said(text):
    return TILE.match(text) is not None


mark = None  # the cell of the keyboard's mark, as Orca last said it
presses = 0
colour_delays = []


def arrow(name):
    """An arrow key; the mark is where the name Orca speaks says it is."""
    global mark
    key(name)
    _, text = orca.next("a tile after %s" % name, lambda t: tile_said(t) or t == EDGE)
    if text == EDGE:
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


def expect_tile(when, cell, state=CLOSED):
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
    return re.fullmatch(TEXTS["colour"], text) is not None


def summary(when, pairs, presses, since, open_tile=None):
    """F2, and the summary Orca says: the pairs left, the presses, the time since the first
    press (a second either way), the open tile and its colour, or none."""
    typed = key("F2")
    _, text = orca.next("the summary %s" % when, lambda t: SUMMARY.match(t) is not None)
    match = SUMMARY.match(text)
    told_pairs, told_presses = int(match.group(1)), int(match.group(2))
    told_time = int(match.group(3)) * 60 + int(match.group(4))
    took = 0 if since is None else time.monotonic() - since
    told_open = None
    if match.group(5):
        told_open = (match.group(5), (int(match.group(6)), int(match.group(7))))
    if (told_pairs, told_presses, told_open) != (pairs, presses, open_tile) or \
            not took - 2 <= told_time <= took + 1:
        fail("%s F2 said «%s»: %d pairs, %d presses, %.0f s, open %s" %
             (when, text, pairs, presses, took, open_tile))
    return typed


def jump(direction, step):
    """Ctrl with an arrow: the mark lands on the next cell that way whose tile is still
    there, or stays, told as the edge, where none is left."""
    global mark
    expected = None
    cell = (mark[0] + step[0], mark[1] + step[1])
    while 1 <= cell[0] <= ROWS and 1 <= cell[1] <= COLS:
        if cell not in gone:
            expected = cell
            break
        cell = (cell[0] + step[0], cell[1] + step[1])
    before = mark
    state = arrow("ctrl+" + direction)
    if expected is None:
        if state != EDGE or mark != before:
            fail("Ctrl+%s from %s over found cells gave «%s» at %s, not the edge" %
                 (direction, before, state, mark))
    elif mark != expected or state in (FOUND, EDGE):
        fail("Ctrl+%s from %s gave «%s» at %s, not the tile at %s" %
             (direction, before, state, mark, expected))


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


step("the start: the tile at the mark, and the board with its keys")
_, text = orca.next("the tile at the start", tile_said)
if not text.startswith("%s, " % CLOSED) or tuple(map(int, TILE.match(text).groups()[1:])) != (1, 1):
    fail("at the start Orca said «%s»" % text)
orca.next("the board and its keys", lambda t: t == TEXTS["first_game"])
mark = (1, 1)
key("KP_Enter")  # Where Am I
_, text = orca.next("the tile at the start (Where Am I)", tile_said)
if not text.startswith("%s, " % CLOSED) or tuple(map(int, TILE.match(text).groups()[1:])) != (1, 1):
    fail("Where Am I at the start said «%s»" % text)
summary("at the start", PAIRS, 0, None)

step("the first arrow key shows the mark on row 1, column 1")
state = arrow("Right")
if mark != (1, 1) or state != CLOSED:
    fail("the first arrow key gave «%s» at %s" % (state, mark))
if arrow("Left") != EDGE:
    fail("Left at the board's edge is not told as the edge")

step("the whole small board, from what Orca says")
known = {}  # cell: colour heard
gone = set()
open_cell = None
pairs_left = PAIRS
started = None
cleared = None


jumped = False


def turn(cell):
    """Turns a closed tile; returns its colour, having checked what came with it."""
    global open_cell, pairs_left, started, cleared, jumped
    state = move_to(cell)
    if state is not None and state != CLOSED:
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
    if presses == 1:
        summary("with a tile open", PAIRS, 1, started, (colour, cell))
    if pairs_left == PAIRS - 1 and open_cell is None and not jumped:
        jumped = True
        summary("after a pair", pairs_left, presses, started)
        over_found(cell)
    return colour


def over_found(found):
    """Ctrl with an arrow over a found cell: from its left towards it, or from its right."""
    row, col = found
    if col > 1:
        move_to((row, col - 1))
        jump("Right", (0, 1))
    else:
        move_to((row, col + 1))
        jump("Left", (0, -1))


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
if RECORD is not None and match.group(4) != RECORD:
    fail("the cleared board told the record as «%s», not «%s»" % (match.group(4), RECORD))
took = cleared[0] - started
if count != presses:
    fail("Orca told %d presses, the player made %d" % (count, presses))
if not took - 2 <= minutes * 60 + seconds <= took + 1:
    fail("Orca told %02d:%02d, the game took %.1f s" % (minutes, seconds, took))
if len(set(known.values())) != PAIRS:
    fail("the colours heard were %s" % sorted(set(known.values())))

step("found cells are told as found, and nothing is left to jump to")
if arrow("Left" if mark[1] > 1 else "Right") != FOUND:
    fail("the found cell %s is not told as found" % (mark,))
jump("Up" if mark[0] > 1 else "Down", (-1, 0) if mark[0] > 1 else (1, 0))

step("the next game, about two seconds later")
at, _ = orca.next("the next game", lambda t: t == NEW_GAME)

step("flat review finds every tile of the new deal, shown again, face down")
reviewed = set()
for review in ["KP_7"] * ROWS + ["KP_8"] + ["KP_9"] * ROWS:
    key(review)
    for text in [orca.next("a line of flat review", lambda t: True)[1]] + orca.quiet(0.3):
        reviewed.update((int(r), int(c)) for r, c in re.findall(TEXTS["closed_in_line"], text))
missing = [(r, c) for r in range(1, ROWS + 1) for c in range(1, COLS + 1) if (r, c) not in reviewed]
if missing:
    fail("flat review did not find the face-down tiles %s" % missing)

step("the settings page, and the tile after Escape")
key(TEXTS["page_key"])
orca.next("the page's first button", lambda t: t.startswith(TEXTS["inner"]))
key("Tab")
orca.next("the page's second button", lambda t: t.startswith(TEXTS["outer"]))
left_at = mark
key("Escape")
expect_tile("after Escape on the page", left_at)


step("the About box, and the tile after it")
key(TEXTS["about_key"])
orca.next("the About text", lambda t: t.startswith(TEXTS["about"]))
key("Return")
expect_tile("after the About box", left_at)

step("the large board from the Game menu, then the small one moves the mark")
key(TEXTS["game_key"])
orca.next("the Game menu", lambda t: t == TEXTS["new"])
key("Down")
orca.next("the small board's item", lambda t: t == TEXTS["small"])
key("Down")
orca.next("the large board's item", lambda t: t == TEXTS["large"])
key("Return")
orca.next("the large game", lambda t: t == TEXTS["large_game"])
expect_tile("after the menu", left_at)
ROWS, COLS = 6, 8
move_to((6, 8))
key(TEXTS["game_key"])
orca.next("the Game menu", lambda t: t == TEXTS["new"])
key("Down")
orca.next("the small board's item", lambda t: t == TEXTS["small"])
key("Return")
orca.next("the small game", lambda t: t == NEW_GAME)
expect_tile("on the small board", (4, 6))

step("the demonstration, stopped by a Space")
key(TEXTS["game_key"])
orca.next("the Game menu", lambda t: t == TEXTS["new"])
down_to(TEXTS["demo"])
key("Return")
orca.next("the demonstration", lambda t: t == TEXTS["demo_started"])
orca.next("a colour the demonstration turned", is_colour)
key("space")  # turns the marked tile too, unless a turn of the demonstration is pending
orca.next("the demonstration stopped", lambda t: t == TEXTS["demo_stopped"])
time.sleep(0.5)

step("the demonstration again, stopped by the Game menu: nothing of it said after that")
key(TEXTS["game_key"])
orca.next("the Game menu", lambda t: t == TEXTS["new"])
down_to(TEXTS["demo"])
key("Return")
orca.next("the demonstration", lambda t: t == TEXTS["demo_started"])
orca.next("a colour the demonstration turned", is_colour)
key(TEXTS["game_key"])
orca.next("the demonstration stopped", lambda t: t == TEXTS["demo_stopped"])
after = orca.quiet(1.5)
if any(is_colour(t) or PAIR.match(t) or CLEARED.match(t) for t in after):
    fail("after the demonstration stopped Orca said %s" % after)
key("Escape")
orca.next("the menu bar", lambda t: t == TEXTS["game"])
key("Escape")
expect_tile("after the demonstration", mark, None)

step("the picture, and the board back through the Game menu")
key(TEXTS["picture_key"])
orca.next("the picture", lambda t: t.startswith(TEXTS["picture"]))
key(TEXTS["game_key"])
orca.next("the Game menu", lambda t: t == TEXTS["new"])
key("Escape")  # the menu closes, the menu bar stays in use
orca.next("the menu bar", lambda t: t == TEXTS["game"])
key("Escape")
expect_tile("after the picture", mark, None)

step("the picture, and Escape on it")
key(TEXTS["picture_key"])
orca.next("the picture", lambda t: t.startswith(TEXTS["picture"]))
key("Escape")
expect_tile("after Escape on the picture", mark, None)

delays = sorted(colour_delays)
print("colour after Space: %d turns, median %.0f ms, slowest %.0f ms" %
      (len(delays), 1000 * delays[len(delays) // 2], 1000 * delays[-1]))
print("ok: board cleared from Orca's speech alone, %d presses" % presses)
