# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the items of the menu bar of the program with process id argv[1], as a screen
# reader gets them over AT-SPI, separated by "|". Exits 1 when the program or its menu
# bar is not found.
import sys

from atspi_bus import menu_bar, the_game


def main():
    app = the_game(int(sys.argv[1]))
    bar = menu_bar(app) if app is not None else None
    if bar is None:
        return 1
    print("|".join(item.name for item in bar))
    return 0


sys.exit(main())
