# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end scripts share to read the game from the accessibility bus as a screen
reader reads it, and to tell how far they got or where they fail."""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# A tile's name: what it shows, then its cell ("закрыта, ряд 2, столбец 3").
TILE_NAME = re.compile(r"^(?P<state>.+), ряд (?P<row>\d), столбец (?P<col>\d)$")


# The one factor that stretches every deadline of the tests, for a slow or busy machine
# (PESTRYSHKI_TEST_TIME_SCALE, a whole number; lib.sh reads it too).
TIME_SCALE = int(os.environ.get("PESTRYSHKI_TEST_TIME_SCALE") or "1")


def scaled(seconds):
    return seconds * TIME_SCALE


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def step(message):
    print("-- " + message, flush=True)


def pump():
    """Lets the bus deliver what is waiting."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, test, timeout=20.0):
    """What test() gives once it gives something, the bus pumped meanwhile; fails after
    timeout seconds, stretched by the time scale."""
    timeout = scaled(timeout)
    end = time.monotonic() + timeout
    while True:
        pump()
        result = test()
        if result:
            return result
        if time.monotonic() > end:
            fail("waited %.0f s for %s" % (timeout, what))
        time.sleep(0.05)


def states(obj):
    return set(obj.getState().getStates())


def showing(obj):
    return pyatspi.STATE_SHOWING in states(obj)


def walk(obj):
    yield obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def the_game(pid):
    """The application object of the program with process id pid, or None while the bus
    has none."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def menu_bar(app):
    """The menu bar of an application, or None; an object that goes while it is walked
    is passed over."""
    try:
        if app.getRole() == pyatspi.ROLE_MENU_BAR:
            return app
        children = [app.getChildAtIndex(i) for i in range(app.childCount)]
    except Exception:
        return None
    for child in children:
        if child is not None:
            found = menu_bar(child)
            if found is not None:
                return found
    return None


def named_tiles(app):
    """The list items named as tiles, by cell: {(row, col): accessible}."""
    found = {}
    for obj in walk(app):
        if obj.getRole() == pyatspi.ROLE_LIST_ITEM:
            match = TILE_NAME.match(obj.name or "")
            if match:
                found[(int(match.group("row")), int(match.group("col")))] = obj
    return found


def focused_menu_item(app):
    """The name of the item that has the focus in the open menu of the game app, or None.
    (The menu bar's item of that menu has the focus too.)"""
    for menu in walk(app):
        if menu.getRole() == pyatspi.ROLE_POPUP_MENU and showing(menu):
            for obj in walk(menu):
                if obj is not menu and pyatspi.STATE_FOCUSED in states(obj):
                    return obj.name
    return None


def state_of(tile):
    """What a tile's name says it shows: "закрыта", a colour, "найдена"."""
    return TILE_NAME.match(tile.name).group("state")


def key(*names, delay=30):
    """Types keys on the window that has the keyboard, delay milliseconds apart."""
    subprocess.run(["xdotool", "key", "--delay", str(delay)] + list(names), check=True)
