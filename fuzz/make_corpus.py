#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpus of the DbData fuzzer: the defaults record and the records of
the settings tests (short, long, zero, unusual values, maximized, frames off the scale,
values at the ends of their ranges)."""
import os
import struct
import sys

def record(small=1, cols=6, rows=4, back=0x808000, spacing=5, top=74, width=512, height=326,
           left=63, maximized=0, down=(0, 0, 2, 0, 2), down_color=0x400040,
           up=(0, 0, 2, 1, 2), up_color=0x0000FF, music_dir=b"", music_file=b""):
    b = struct.pack("<BBBx", small, cols, rows)
    b += struct.pack("<Iiiiii", back, spacing, top, width, height, left)
    b += struct.pack("<B3x", maximized)
    b += bytes(down) + b"\0\0\0" + struct.pack("<I", down_color)
    b += bytes(up) + b"\0\0\0" + struct.pack("<I", up_color)
    for text in (music_dir, music_file):
        b += bytes([len(text)]) + text.ljust(255, b"\0")
    assert len(b) == 568
    return b

SEEDS = {
    "defaults": record(),
    "large": record(small=0, cols=8, rows=6),
    "spacing40-offscreen": record(down=(0, 0, 1, 0, 2), spacing=40, left=-3000, top=5000),
    "maximized": record(maximized=1),
    "tiny-window": record(width=10, height=10),
    "wide-frames": record(down=(1, 255, 255, 3, 1), up=(1, 255, 255, 7, 9)),
    "music": record(music_dir=b"/tmp", music_file=b"/tmp/tune.mp3"),
    "long-600": record() + b"\xAA" * 32,
    "zeros": bytes(568),
    "short-567": record()[:567],
    # Found by the fuzzer: a position at the ends of int overflowed once the frame was added.
    "placed-at-int-ends": record(left=-2**31, top=2**31 - 1),
    "sized-at-int-max": record(width=2**31 - 1, height=2**31 - 1),
    "gap-at-int-min": record(spacing=-2**31),
    "gap-at-int-max": record(spacing=2**31 - 1),
    "frames-255-tiny-tiles": record(spacing=70, down=(1, 255, 255, 3, 1), up=(1, 255, 255, 2, 1)),
}

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus")
os.makedirs(out, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
