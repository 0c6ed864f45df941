#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draw the Пестрышки application icon.

Writes resources/icon/pestryshki.svg, a 3 x 3 board of bevelled tiles (the
eight tile colours of the game plus one tile lying face down) on a teal
rounded square, and renders it to PNGs in the freedesktop hicolor layout:

    resources/icon/hicolor/<N>x<N>/apps/pestryshki.png

A 3 x 3 board turns to mush below about 32 pixels, so the smallest sizes
get their own simpler drawing: a 2 x 2 board laid out on whole pixels.

Only the Python standard library is needed to write the SVG; the PNGs are
rendered with rsvg-convert when it is installed, otherwise with
ImageMagick (/usr/bin/convert), whose built-in SVG renderer copes with the
plain rectangles and polygons used here.

Usage:  python3 resources/make_icon.py
"""

import os
import shutil
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ICON_DIR = os.path.join(HERE, "icon")
NAME = "pestryshki"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
CONVERT = "/usr/bin/convert"

BACKGROUND = (0, 128, 128)
FACE_DOWN = (64, 0, 64)
BLUE, GREEN, YELLOW, PURPLE = (0, 0, 155), (0, 155, 0), (255, 255, 0), (155, 0, 155)
RED, CYAN, ORANGE, PINK = (255, 0, 0), (0, 255, 255), (255, 155, 0), (255, 170, 255)

# Neighbours differ strongly; the face-down tile sits in the middle.
BOARD_3x3 = [
    [RED, YELLOW, BLUE],
    [GREEN, FACE_DOWN, PINK],
    [ORANGE, CYAN, PURPLE],
]
BOARD_2x2 = [
    [RED, YELLOW],
    [BLUE, FACE_DOWN],
]


def shade(colour, amount):
    """Lighten (amount > 0, towards white) or darken (< 0, towards black)."""
    if amount >= 0:
        return tuple(round(c + (255 - c) * amount) for c in colour)
    return tuple(round(c * (1 + amount)) for c in colour)


def hexc(colour):
    return "#%02x%02x%02x" % colour


def fmt(v):
    return ("%.3f" % v).rstrip("0").rstrip(".")


def poly(points, colour):
    pts = " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
    return '<polygon points="%s" fill="%s" stroke="none"/>' % (pts, hexc(colour))


def tile(x, y, t, bevel, colour, detail):
    """One bevelled tile: light strips top and left, dark bottom and right."""
    b = bevel
    out = []
    if detail:
        # a soft shadow under the tile lifts it off the board
        # (a solid darker teal rather than translucent black: ImageMagick's
        # renderer ignores opacity, and the shadow only ever falls on teal)
        out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="none"/>'
                   % (fmt(x + b * 0.6), fmt(y + b * 0.9), fmt(t), fmt(t), fmt(b * 0.5),
                      hexc(shade(BACKGROUND, -0.3))))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
               % (fmt(x), fmt(y), fmt(t), fmt(t), hexc(colour)))
    out.append(poly([(x, y), (x + t, y), (x + t - b, y + b), (x + b, y + b)], shade(colour, 0.55)))
    out.append(poly([(x, y), (x + b, y + b), (x + b, y + t - b), (x, y + t)], shade(colour, 0.35)))
    out.append(poly([(x, y + t), (x + b, y + t - b), (x + t - b, y + t - b), (x + t, y + t)],
                    shade(colour, -0.45)))
    out.append(poly([(x + t, y), (x + t, y + t), (x + t - b, y + t - b), (x + t - b, y + b)],
                    shade(colour, -0.3)))
    if colour == FACE_DOWN and detail:
        # the back of a tile: a small raised diamond
        c, r = (x + t / 2.0, y + t / 2.0), (t - 2 * b) * 0.26
        out.append(poly([(c[0], c[1] - r), (c[0] + r, c[1]), (c[0], c[1] + r), (c[0] - r, c[1])],
                        shade(colour, 0.3)))
        r2 = r * 0.55
        out.append(poly([(c[0], c[1] - r2), (c[0] + r2, c[1]), (c[0], c[1] + r2), (c[0] - r2, c[1])],
                        shade(colour, 0.12)))
    return out


def icon_svg(pixels, units, board, margin, gap, bevel, corner, detail):
    """The whole icon in a square of `units`, shown at `pixels` (None: scalable)."""
    n = len(board)
    t = (units - 2 * margin - (n - 1) * gap) / float(n)
    size_attr = ' width="%d" height="%d"' % (pixels, pixels) if pixels else ' width="256" height="256"'
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" version="1.1"%s viewBox="0 0 %s %s">'
           % (size_attr, fmt(units), fmt(units)),
           '<title>Пестрышки</title>']
    u = float(units)
    out.append('<rect x="0" y="0" width="%s" height="%s" rx="%s" fill="%s" stroke="none"/>'
               % (fmt(u), fmt(u), fmt(corner), hexc(shade(BACKGROUND, -0.35))))
    edge = max(1.0, u / 64.0)
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="none"/>'
               % (fmt(edge * 0.5), fmt(edge * 0.5), fmt(u - edge * 1.5), fmt(u - edge * 1.5),
                  fmt(corner - edge * 0.5), hexc(shade(BACKGROUND, 0.25))))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="none"/>'
               % (fmt(edge), fmt(edge), fmt(u - 2 * edge), fmt(u - 2 * edge),
                  fmt(corner - edge), hexc(BACKGROUND)))
    for row, colours in enumerate(board):
        for col, colour in enumerate(colours):
            x = margin + col * (t + gap)
            y = margin + row * (t + gap)
            out.extend(tile(x, y, t, bevel, colour, detail))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def scalable_svg(pixels=None):
    return icon_svg(pixels, 256, BOARD_3x3, margin=20, gap=6, bevel=9, corner=40, detail=True)


def small_svg(pixels):
    """Hand-fitted layouts so the tile edges land on whole pixels."""
    if pixels <= 16:
        return icon_svg(pixels, 16, BOARD_2x2, margin=2, gap=2, bevel=1, corner=3, detail=False)
    if pixels <= 24:
        m = 2 if pixels == 22 else 3  # 22: tiles of 8; 24: tiles of 8
        return icon_svg(pixels, pixels, BOARD_2x2, margin=m, gap=2, bevel=2, corner=4, detail=False)
    # 32: three tiles of 8 with one-pixel gaps
    return icon_svg(pixels, 32, BOARD_3x3, margin=3, gap=1, bevel=1, corner=5, detail=False)


def render(svg_text, pixels, png_path, tmp):
    src = os.path.join(tmp, "icon-%d.svg" % pixels)
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text)
    rsvg = shutil.which("rsvg-convert")
    if rsvg:
        cmd = [rsvg, "-w", str(pixels), "-h", str(pixels), "-o", png_path, src]
    else:
        cmd = [CONVERT, "-background", "none", "MSVG:" + src, "-strip", "-depth", "8",
               "-define", "png:color-type=6", png_path]
    subprocess.run(cmd, check=True)


def main():
    start = time.time()
    os.makedirs(ICON_DIR, exist_ok=True)
    with open(os.path.join(ICON_DIR, NAME + ".svg"), "w", encoding="utf-8") as f:
        f.write(scalable_svg())
    with tempfile.TemporaryDirectory() as tmp:
        for n in SIZES:
            out_dir = os.path.join(ICON_DIR, "hicolor", "%dx%d" % (n, n), "apps")
            os.makedirs(out_dir, exist_ok=True)
            text = small_svg(n) if n <= 32 else scalable_svg(n)
            png = os.path.join(out_dir, NAME + ".png")
            render(text, n, png, tmp)
            print("%s: %d bytes" % (os.path.relpath(png, HERE), os.path.getsize(png)))
    print("total %.1f s" % (time.time() - start))


if __name__ == "__main__":
    main()
