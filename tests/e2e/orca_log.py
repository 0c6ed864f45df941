# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca speaks, read from its debug log as it comes in (its "SPEECH OUTPUT" lines), and
keys typed on the game at a hand's pace: what the scripts that play by ear share."""

import atexit
import datetime
import re
import subprocess
import time

from atspi_bus import fail, scaled

# How long a line the game makes Orca say may take to come, at most: Orca and the game share
# the machine with whatever else runs, and each line goes through the accessibility bus
# first. A deadline only: a line that comes ends the wait.
SPOKEN_DUE = 15

# A line of flat review comes with a list of voices, "'...'[{...}]", the others with one.
SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)' ?\[?\{'")


def seconds_of_day(when):
    return when.hour * 3600 + when.minute * 60 + when.second + when.microsecond / 1e6


class Orca:
    """The lines Orca speaks, as they come into its log. A key's own echo ("space ", a line
    ending in a blank) is left out: it is Orca telling the key, not the game. From the log's
    start, or only what comes after now; every line and key goes to TRANSCRIPT at the end,
    however the script ends: on a failure it is what tells what went wrong."""

    def __init__(self, path, transcript=None, from_start=True):
        self.file = open(path, "rb")
        if not from_start:
            self.file.seek(0, 2)
        self.partial = b""
        self.heard = []  # (seconds of the day, text) not yet taken
        self.transcript = []
        if transcript:
            atexit.register(self.write_transcript, transcript)

    def write_transcript(self, path):
        with open(path, "w", encoding="utf-8") as out:
            out.write("\n".join(self.transcript) + "\n")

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

    def said(self, what, line):
        """Waits for exactly this line."""
        return self.next("«%s» (%s)" % (line, what), lambda t: t == line)[1]

    def quiet(self, seconds):
        """Whatever Orca says in the next seconds."""
        time.sleep(seconds)
        self.read()
        said = [text for _, text in self.heard]
        self.heard.clear()
        return said

    def key(self, name):
        """Types a key; returns the second of the day it was typed at. What Orca said before
        it is not taken for an answer to it."""
        self.read()
        self.heard.clear()
        self.transcript.append("key " + name)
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
