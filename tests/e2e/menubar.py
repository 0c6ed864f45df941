# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the items of the menu bar of the program with process id argv[1], as a screen
# reader gets them over AT-SPI, separated by "|". Exits 1 when the program or its menu
# bar is not found.
import sys

import pyatspi


def menu_bar(node):
    try:
        if node.getRoleName() == "menu bar":
            return node
        children = list(node)
    except Exception:
        return None
    for child in children:
        if child is not None:
            found = menu_bar(child)
            if found is not None:
                return found
    return None


def main():
    pid = int(sys.argv[1])
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except Exception:
            continue
        bar = menu_bar(app)
        if bar is not None:
            print("|".join(item.name for item in bar))
            return 0
    return 1


sys.exit(main())
