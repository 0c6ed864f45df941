#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The settings page, the records window and the colour symbols, played by ear through Orca.

Usage: orca_page.py ORCA_LOG LANGUAGE [TRANSCRIPT]

LANGUAGE is ru or en, the language the game speaks. Types on the game with xdotool and
listens to the lines Orca speaks (its debug log's "SPEECH OUTPUT" lines), as a blind player
does: the bevel buttons say the bevel each press has set; the number boxes are spin buttons
read label first and then the number, and each arrow speaks the new number; the colour
dialog's choice is said once it closes, by the palette's name or as its hexadecimal value;
the records window reads the board with each record and a record not set as a word; F8
says whether the symbols are on, and the Game menu's item says whether it is checked.
TRANSCRIPT, when given, receives every line Orca spoke, each after the key before it.
"""

import re
import sys

from atspi_bus import fail, step
from orca_log import Orca

LOG, LANGUAGE = sys.argv[1], sys.argv[2]
TRANSCRIPT = sys.argv[3] if len(sys.argv) > 3 else None

# What the player types and hears, in each language. The access letters are the menus'.
TEXTS = {
    "ru": {
        "settings": "alt+Cyrillic_en", "game": "alt+Cyrillic_i",
        "inner": "Внутренняя рамка", "outer": "Внешняя рамка",
        "none": "нет", "raised": "выпуклая", "space": "промежуток",
        "bevel box": "Глубина рамок, одноцветные панельки",
        "border box": "Ширина границ, одноцветные панельки",
        "tile colour": "Цвет панелек", "background": "Цвет фона", "black": "чёрный",
        "symbols": "Значки цветов",
        "symbols on": "Значки цветов включены", "symbols off": "Значки цветов выключены",
        "records": "Рекорды…",
        "small best": "Малая, лучшее время 02:34, 03.01.2027",
        "small fewest": "Малая, меньше всего нажатий нет",
        "large best": "Большая, лучшее время нет",
    },
    "en": {
        "settings": "alt+s", "game": "alt+g",
        "inner": "Inner frame", "outer": "Outer frame",
        "none": "none", "raised": "raised", "space": "space",
        "bevel box": "Frame depth, face-down tiles",
        "border box": "Border width, face-down tiles",
        "tile colour": "Tile colour", "background": "Background colour", "black": "black",
        "symbols": "Colour symbols",
        "symbols on": "Colour symbols on", "symbols off": "Colour symbols off",
        "records": "Records…",
        "small best": "Small, best time 02:34, Jan 3, 2027",
        "small fewest": "Small, fewest presses none",
        "large best": "Large, best time none",
    },
}[LANGUAGE]


orca = Orca(LOG, TRANSCRIPT, from_start=False)
key = orca.key


def hear(what, test):
    """The first line from now on that passes the test; the lines before it are dropped."""
    return orca.next(what, test)[1]


def down_to(item, limit=12):
    """Steps down the open menu until Orca says an item that starts with this one; returns
    all Orca said of it."""
    for _ in range(limit):
        key("Down")
        first = hear("the next item of the menu", lambda t: True)
        heard = [first] + orca.quiet(0.4)
        if first.startswith(item):
            return heard
    fail("Orca never said «%s» in %d steps down the menu" % (item, limit))


def starting(what, prefix):
    """Waits for a line that starts with the prefix (Orca adds the role after a name)."""
    return hear("«%s…» (%s)" % (prefix, what), lambda t: t.startswith(prefix))


def ending(what, suffix):
    """Waits for a line that ends with the text (Orca may put a header before a cell)."""
    return hear("«…%s» (%s)" % (suffix, what), lambda t: t.endswith(suffix))


def spin_button(label, number):
    """The focus on a number box: its label first, then its number, then Orca's role."""
    line = starting("the box %s" % label, label)
    rest = line[len(label):].split()
    if not rest or rest[0] != str(number):
        fail("the box «%s» was read as «%s», not its label and then %d" % (label, line, number))


def no_number(seconds=1.0):
    said = [t for t in orca.quiet(seconds) if t.isdigit()]
    if said:
        fail("a box at the end of its range was read as %s" % said)


def colour_dialog():
    """Space on a colour button: the dialog opens, Orca says its title and its focus."""
    key("space")
    hear("the colour dialog", lambda t: True)
    orca.quiet(1.0)


T = TEXTS
orca.quiet(1.0)

step("the settings page: the bevel buttons name their bevels, after each press too")
key(T["settings"])
starting("the first button as the page opens", "%s: %s" % (T["inner"], T["none"]))
key("space")
orca.said("a press of the inner bevel's button", "%s: %s" % (T["inner"], T["raised"]))
key("space")
orca.said("the next press", "%s: %s" % (T["inner"], T["space"]))
key("Tab")
starting("the outer bevel's button", "%s: %s" % (T["outer"], T["raised"]))

step("the number boxes: spin buttons, label first, each arrow the new number")
key("Tab")
spin_button(T["bevel box"], 2)
for arrow, number in (("Up", 3), ("Down", 2), ("Down", 1)):
    key(arrow)
    orca.said("the number after %s" % arrow, str(number))
key("Down")
no_number()
# Back up to 2: Orca 43 keeps the last number it spoke across boxes and drops a change to
# that same number in the next box (its pointOfReference "oldValue"), so the border box's
# first step, to 1, would not be heard after a 1 here.
key("Up")
orca.said("the number after Up", "2")
key("Tab")
spin_button(T["border box"], 0)
key("Down")
no_number()
key("Up")
orca.said("the number after Up", "1")

step("the colour dialog: the colour chosen is said once the page is back")
key("Tab")
starting("the tile colour's button", T["tile colour"])
colour_dialog()
key("Return")  # black, the colour the dialog opens with the first time
starting("the tile colour's button back", T["tile colour"])
orca.said("the tile colour chosen, by the palette's name", "%s: %s" % (T["tile colour"], T["black"]))
key("Tab")
starting("the background colour's button", T["background"])
colour_dialog()
key("Right")  # the next of the dialog's basic colours, none of the palette's
key("space")
key("Return")
line = hear("the background colour chosen", lambda t: t.startswith(T["background"] + ": "))
if not re.fullmatch(re.escape(T["background"]) + r": #[0-9A-F]{6}", line):
    fail("the background colour was told as «%s», not as its hexadecimal value" % line)
key("Escape")
orca.quiet(1.0)

step("F8 says what it did, and the Game menu's item whether the symbols are on")
for state in ("on", "off"):
    key("F8")
    orca.said("F8", T["symbols " + state])
    key(T["game"])
    item = down_to(T["symbols"])[0]
    if not item.startswith(T["symbols " + state]):
        fail("with the symbols %s their item was read as «%s»" % (state, item))
    key("Escape")
    key("Escape")
    orca.quiet(1.0)

step("the records window: the board with each record, a record not set as a word")
key(T["game"])
down_to(T["records"])
key("Return")
orca.quiet(1.5)
key("Right")
orca.said("the small board's row", T["small best"])
orca.said("the small board's row", T["small fewest"])
key("Down")
orca.said("the large board's row", T["large best"])
key("Left")
ending("the large board's best time", T["large best"])
key("Escape")
orca.quiet(1.0)
print("ok: %s, the page, the symbols and the records heard" % LANGUAGE)
