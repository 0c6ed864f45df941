#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draw the two mandala pictures shown in the game's picture panel.

Everything is computed here from geometry alone: each picture is a stack of
shapes described by signed distance functions (distance in pixels to the
shape's edge, negative inside).  Edges are anti-aliased analytically from
that distance, so no supersampling is needed and the lines stay crisp.

Only the Python standard library is used.  The raw result is written as a
binary PPM and handed to ImageMagick, which encodes the baseline JPEGs.

Usage:  python3 resources/make_mandalas.py [--keep-ppm]

--keep-ppm leaves the lossless mandalaN.ppm beside the JPEGs.
"""

import math
import multiprocessing
import os
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 860, 719
CX, CY = WIDTH / 2.0, HEIGHT / 2.0
TAU = 2.0 * math.pi
HERE = os.path.dirname(os.path.abspath(__file__))
CONVERT = "/usr/bin/convert"  # the real ImageMagick, not a wrapper on PATH
# The shapes below are laid out for a radius of about 360 units; drawing
# them a little smaller leaves a calm margin at the top and bottom edges.
SCALE = 0.95


# --------------------------------------------------------------------------
# small helpers


def clamp01(v):
    return 0.0 if v < 0.0 else (1.0 if v > 1.0 else v)


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def hexrgb(s):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255.0, int(s[2:4], 16) / 255.0, int(s[4:6], 16) / 255.0)


def mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def ramp(stops, t):
    """Piecewise linear colour ramp; stops = [(pos, colour), ...]."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0))
    return stops[-1][1]


def fold(theta, n, offset=0.0):
    """Fold an angle into one mirrored sector of an n-fold pattern.

    Returns (a, k): a in [0, pi/n] measured from the sector's axis, and the
    sector index k, handy for alternating colours around a ring.
    """
    s = TAU / n
    t = theta + offset + s / 2.0
    k = math.floor(t / s)
    a = t - k * s - s / 2.0
    return abs(a), int(k) % n


# --------------------------------------------------------------------------
# signed distance functions, all in pixels, in a local frame where the
# motif's axis is the positive x axis


def sd_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def vesica_params(r0, r1, half_width):
    """Precompute a pointed petal (lens) lying on the x axis from r0 to r1."""
    b = (r1 - r0) / 2.0
    w = half_width
    rad = (w + b * b / w) / 2.0
    d = (b * b / w - w) / 2.0
    return ((r0 + r1) / 2.0, b, rad, d)


def sd_vesica(x, y, params):
    cx, b, rad, d = params
    # lens symmetric about both axes, tips at (cx +- b, 0)
    px = abs(x - cx)
    py = abs(y)
    if (px - b) * d > py * b:
        return math.hypot(px - b, py)
    return math.hypot(px, py + d) - rad


def capsule_params(r0, rad0, r1, rad1):
    """A teardrop: circle rad0 at x=r0 joined by tangents to circle rad1 at x=r1."""
    h = r1 - r0
    bb = (rad0 - rad1) / h
    aa = math.sqrt(1.0 - bb * bb)
    return (r0, rad0, rad1, h, aa, bb)


def sd_capsule(x, y, params):
    r0, rad0, rad1, h, aa, bb = params
    px = abs(y)  # across the axis
    py = x - r0  # along the axis
    k = -px * bb + py * aa
    if k < 0.0:
        return math.hypot(px, py) - rad0
    if k > aa * h:
        return math.hypot(px, py - h) - rad1
    return px * aa + py * bb - rad0


def star_params(radius, n, m):
    an = math.pi / n
    en = math.pi / m
    return (radius, an, math.cos(an), math.sin(an), math.cos(en), math.sin(en))


def sd_star(r, theta, params):
    """Regular star with n points, the first on the +x axis; m in [2, n]
    controls how sharp the points are (2 = sharpest)."""
    radius, an, acx, acy, ecx, ecy = params
    bn = (theta % (2.0 * an)) - an
    px = r * math.cos(bn) - radius * acx
    py = r * abs(math.sin(bn)) - radius * acy
    t = -(px * ecx + py * ecy)
    lim = radius * acy / ecy
    if t < 0.0:
        t = 0.0
    elif t > lim:
        t = lim
    px += ecx * t
    py += ecy * t
    dist = math.hypot(px, py)
    return dist if px > 0.0 else -dist


# --------------------------------------------------------------------------
# painting


class Canvas:
    """One pixel's colour, built up back to front."""

    __slots__ = ("c",)

    def __init__(self, c):
        self.c = c

    def over(self, colour, alpha):
        if alpha > 0.0:
            self.c = mix(self.c, colour, alpha if alpha < 1.0 else 1.0)

    def shape(self, d, fill, outline=None, width=1.4, shadow=0.0, reach=7.0):
        """Paint a filled shape with an optional inner outline and a soft
        shadow around it, which makes stacked layers read as overlapping."""
        if shadow > 0.0 and 0.0 < d < reach:
            t = 1.0 - d / reach
            self.over((0.0, 0.0, 0.0), shadow * t * t)
        # distances are in design units; coverage is worked out in pixels
        if d < 1.0:
            self.over(fill, clamp01(0.5 - d * SCALE))
            if outline is not None:
                self.over(outline, clamp01(0.5 - (abs(d + width) - width) * SCALE))

    def stroke(self, d, colour, width=1.0, alpha=1.0):
        """A line of the given half width centred on the shape's edge."""
        e = (abs(d) - width) * SCALE
        if e < 0.5:
            self.over(colour, alpha * clamp01(0.5 - e))

    def glow(self, d, colour, reach, strength):
        # soft, so working in design units is fine here
        if d < reach:
            t = 1.0 - max(d, 0.0) / reach
            self.over(colour, strength * t * t)


# --------------------------------------------------------------------------
# mandala one: twelve-fold, warm jewel tones on a deep plum ground

P1 = {
    "bg_in": hexrgb("#2b1141"),
    "bg_out": hexrgb("#08040f"),
    "gold": hexrgb("#ffc94a"),
    "gold_dk": hexrgb("#b8741a"),
    "cream": hexrgb("#fff1cf"),
    "teal": hexrgb("#0f7f86"),
    "teal_lt": hexrgb("#46d1c4"),
    "teal_dk": hexrgb("#08474f"),
    "magenta": hexrgb("#c2185b"),
    "rose": hexrgb("#ff5d8f"),
    "orange": hexrgb("#ff8a1e"),
    "coral": hexrgb("#ff7a59"),
    "crimson": hexrgb("#8e0e2e"),
    "violet": hexrgb("#5b2a86"),
    "ink": hexrgb("#1a0a24"),
}

M1_OUTER_LOBES = [(319.0 * math.cos(math.pi / 24), 319.0 * math.sin(math.pi / 24))]
M1_BIG = vesica_params(178.0, 338.0, 50.0)
M1_BIG_IN = vesica_params(206.0, 312.0, 25.0)
M1_BIG_CORE = vesica_params(232.0, 288.0, 9.0)
M1_BACK = vesica_params(160.0, 300.0, 44.0)
M1_BACK_IN = vesica_params(182.0, 276.0, 20.0)
M1_DROP = capsule_params(92.0, 15.0, 160.0, 2.0)
M1_DROP_IN = capsule_params(98.0, 8.0, 146.0, 1.5)
M1_DROP_BACK = capsule_params(84.0, 12.0, 138.0, 2.0)
M1_STAR = star_params(78.0, 12, 3.2)
M1_STAR_IN = star_params(52.0, 12, 4.5)


def mandala1(x, y):
    r = math.hypot(x, y)
    theta = math.atan2(y, x) - math.pi / 2.0  # put a petal straight up
    P = P1

    # background: radial gradient, a halo behind the mandala, faint rays
    t = clamp01(r / 560.0)
    cv = Canvas(mix(P["bg_in"], P["bg_out"], t ** 0.8))
    if r > 330.0:
        a, _ = fold(theta, 24)
        ray = max(0.0, 1.0 - a / (math.pi / 24) * 2.2)
        cv.over(P["violet"], 0.22 * ray * smoothstep(330.0, 380.0, r) * (1.0 - smoothstep(380.0, 620.0, r)))
        # a thin double circle framing the whole thing
        cv.stroke(r - 352.0, P["gold_dk"], 0.7, 0.8)
        cv.stroke(r - 357.0, P["gold_dk"], 0.5, 0.5)
    cv.glow(r - 345.0, P["magenta"], 40.0, 0.35)

    if r > 362.0:
        return cv.c

    # outer ring of 24 scallops with a gold dot at each tip
    a24, k24 = fold(theta, 24)
    lx, ly = r * math.cos(a24), r * math.sin(a24)
    if r > 270.0:
        d = sd_circle(lx, ly, 318.0, 0.0, 24.0)
        cv.shape(d, P["teal_dk"], P["teal_lt"], 1.3, shadow=0.5)
        cv.shape(sd_circle(lx, ly, 322.0, 0.0, 12.0), P["teal"], P["gold"], 1.0)
        cv.shape(sd_circle(lx, ly, 322.0, 0.0, 4.0), P["cream"])
    a24h, _ = fold(theta, 24, math.pi / 24)
    hx, hy = r * math.cos(a24h), r * math.sin(a24h)
    if r > 320.0:
        cv.shape(sd_circle(hx, hy, 338.0, 0.0, 4.5), P["gold"], shadow=0.4, reach=4.0)

    # twelve back petals, turned half a sector, in teal
    a12h, _ = fold(theta, 12, math.pi / 12)
    bx, by = r * math.cos(a12h), r * math.sin(a12h)
    if 150.0 < r < 310.0:
        d = sd_vesica(bx, by, M1_BACK)
        f = ramp([(0.0, P["teal_dk"]), (1.0, P["teal"])], (r - 160.0) / 140.0)
        cv.shape(d, f, P["teal_lt"], 1.4, shadow=0.55, reach=9.0)
        d = sd_vesica(bx, by, M1_BACK_IN)
        cv.shape(d, P["teal_lt"], P["cream"], 0.9)

    # twelve big front petals, magenta blushing to orange, gold rimmed
    a12, k12 = fold(theta, 12)
    px, py = r * math.cos(a12), r * math.sin(a12)
    if 165.0 < r < 345.0:
        d = sd_vesica(px, py, M1_BIG)
        f = ramp([(0.0, P["crimson"]), (0.45, P["magenta"]), (1.0, P["orange"])], (r - 178.0) / 160.0)
        cv.shape(d, f, P["gold"], 1.7, shadow=0.6, reach=10.0)
        d = sd_vesica(px, py, M1_BIG_IN)
        f = ramp([(0.0, P["rose"]), (1.0, P["gold"])], (r - 206.0) / 106.0)
        cv.shape(d, f, P["cream"], 1.0, shadow=0.35, reach=5.0)
        d = sd_vesica(px, py, M1_BIG_CORE)
        cv.shape(d, P["crimson"], P["gold"], 0.9)
        # beads along the petal axis
        for bead_x, bead_r in ((196.0, 4.0), (322.0, 3.0)):
            cv.shape(sd_circle(px, py, bead_x, 0.0, bead_r), P["cream"], shadow=0.5, reach=3.0)

    # band of 48 gold dots on a dark ring
    if 160.0 < r < 186.0:
        cv.shape(abs(r - 173.0) - 9.0, P["ink"], P["gold_dk"], 0.9, shadow=0.5)
        a48, _ = fold(theta, 48)
        cv.shape(sd_circle(r * math.cos(a48), r * math.sin(a48), 173.0, 0.0, 4.2), P["gold"])

    # middle rose: twelve back drops between twelve front drops
    if 70.0 < r < 166.0:
        d = sd_capsule(bx, by, M1_DROP_BACK)
        f = ramp([(0.0, P["violet"]), (1.0, P["rose"])], (r - 80.0) / 60.0)
        cv.shape(d, f, P["rose"], 1.0, shadow=0.5)
        d = sd_capsule(px, py, M1_DROP)
        f = ramp([(0.0, P["orange"]), (1.0, P["gold"])], (r - 80.0) / 80.0)
        cv.shape(d, f, P["crimson"], 1.5, shadow=0.6, reach=8.0)
        d = sd_capsule(px, py, M1_DROP_IN)
        cv.shape(d, P["coral"], P["cream"], 0.8)

    # centre: a gold twelve-pointed star over a crimson disc
    if r < 96.0:
        cv.shape(r - 86.0, P["ink"], P["gold_dk"], 1.0, shadow=0.5)
        d = sd_star(r, theta, M1_STAR)
        f = ramp([(0.0, P["cream"]), (0.5, P["gold"]), (1.0, P["gold_dk"])], r / 78.0)
        cv.shape(d, f, P["gold_dk"], 1.0, shadow=0.6)
        d = sd_star(r, theta + math.pi / 12.0, M1_STAR_IN)
        cv.shape(d, P["crimson"], P["rose"], 1.0, shadow=0.5)
        cv.shape(r - 26.0, P["teal"], P["gold"], 1.5, shadow=0.6)
        a12c, _ = fold(theta, 12)
        cv.shape(sd_circle(r * math.cos(a12c), r * math.sin(a12c), 18.0, 0.0, 2.6), P["cream"])
        cv.shape(r - 9.0, P["gold"], P["crimson"], 1.2)
    return cv.c


# --------------------------------------------------------------------------
# mandala two: eight-fold, cool blues and greens on a night-teal ground

P2 = {
    "bg_in": hexrgb("#0c3440"),
    "bg_out": hexrgb("#02090f"),
    "navy": hexrgb("#0b1f5c"),
    "blue": hexrgb("#1f5fd6"),
    "sky": hexrgb("#5ab8ff"),
    "cyan": hexrgb("#4ff0e8"),
    "ice": hexrgb("#e6fbff"),
    "emerald": hexrgb("#10a36a"),
    "lime": hexrgb("#b6f04a"),
    "jade": hexrgb("#0a5c46"),
    "violet": hexrgb("#6a3fd1"),
    "lilac": hexrgb("#b99cff"),
    "plum": hexrgb("#2c1563"),
    "amber": hexrgb("#ffb53c"),
    "amber_dk": hexrgb("#b3640f"),
    "ink": hexrgb("#06121f"),
}

M2_SPIKES = star_params(352.0, 16, 2.6)
M2_SPIKES_IN = star_params(330.0, 16, 2.6)
M2_LOTUS = capsule_params(118.0, 52.0, 292.0, 3.0)
M2_LOTUS_MID = capsule_params(132.0, 34.0, 262.0, 2.5)
M2_LOTUS_IN = capsule_params(146.0, 16.0, 228.0, 2.0)
M2_BACK = capsule_params(112.0, 42.0, 262.0, 3.0)
M2_BACK_IN = capsule_params(124.0, 22.0, 226.0, 2.0)
M2_STAR = star_params(62.0, 8, 2.8)
M2_STAR_B = star_params(76.0, 8, 3.0)


def mandala2(x, y):
    r = math.hypot(x, y)
    theta = math.atan2(y, x) - math.pi / 2.0
    P = P2

    t = clamp01(r / 560.0)
    cv = Canvas(mix(P["bg_in"], P["bg_out"], t ** 0.7))
    # faint concentric ripples fill the wide corners of the frame
    if r > 360.0:
        ripple = 0.5 + 0.5 * math.cos((r - 360.0) / 22.0 * TAU)
        cv.over(P["jade"], 0.18 * ripple * ripple * (1.0 - smoothstep(360.0, 600.0, r)))
    cv.glow(r - 350.0, P["cyan"], 45.0, 0.22)

    if r > 365.0:
        return cv.c

    # sixteen long spikes, two-tone, around a deep inner pool
    if r > 200.0:
        d = sd_star(r, theta, M2_SPIKES)
        cv.shape(d, P["navy"], P["sky"], 1.2, shadow=0.6, reach=8.0)
        d = sd_star(r, theta, M2_SPIKES_IN)
        f = ramp([(0.0, P["blue"]), (1.0, P["navy"])], (r - 240.0) / 100.0)
        cv.shape(d, f, P["cyan"], 0.8)
    if r < 252.0:
        cv.shape(r - 242.0, P["jade"], P["cyan"], 1.3, shadow=0.6, reach=9.0)
        cv.shape(r - 234.0, P["ink"], None)
        cv.over(P["jade"], 0.55 * smoothstep(120.0, 234.0, r) * (1.0 - smoothstep(233.0, 234.5, r)))
        a64, _ = fold(theta, 64)
        cv.shape(sd_circle(r * math.cos(a64), r * math.sin(a64), 238.0, 0.0, 1.8), P["ice"])

    # ring of 32 dots in alternating emerald and lime
    a32, k32 = fold(theta, 32, math.pi / 32)
    if 280.0 < r < 310.0:
        dx, dy = r * math.cos(a32), r * math.sin(a32)
        col = P["lime"] if k32 % 2 == 0 else P["emerald"]
        cv.shape(sd_circle(dx, dy, 296.0, 0.0, 6.0), col, P["ink"], 0.8, shadow=0.5, reach=4.0)

    # eight back lotus petals, violet, between the front ones
    a8h, _ = fold(theta, 8, math.pi / 8)
    bx, by = r * math.cos(a8h), r * math.sin(a8h)
    if 60.0 < r < 270.0:
        d = sd_capsule(bx, by, M2_BACK)
        f = ramp([(0.0, P["plum"]), (1.0, P["violet"])], (r - 80.0) / 180.0)
        cv.shape(d, f, P["lilac"], 1.3, shadow=0.6, reach=10.0)
        d = sd_capsule(bx, by, M2_BACK_IN)
        cv.shape(d, P["lilac"], P["ice"], 0.8, shadow=0.3, reach=4.0)

    # eight front lotus petals in three nested layers
    a8, _ = fold(theta, 8)
    px, py = r * math.cos(a8), r * math.sin(a8)
    if 60.0 < r < 300.0:
        d = sd_capsule(px, py, M2_LOTUS)
        f = ramp([(0.0, P["navy"]), (0.5, P["blue"]), (1.0, P["sky"])], (r - 90.0) / 200.0)
        cv.shape(d, f, P["cyan"], 1.6, shadow=0.7, reach=12.0)
        d = sd_capsule(px, py, M2_LOTUS_MID)
        f = ramp([(0.0, P["jade"]), (1.0, P["emerald"])], (r - 110.0) / 150.0)
        cv.shape(d, f, P["lime"], 1.2, shadow=0.45, reach=6.0)
        d = sd_capsule(px, py, M2_LOTUS_IN)
        f = ramp([(0.0, P["cyan"]), (1.0, P["ice"])], (r - 140.0) / 90.0)
        cv.shape(d, f, P["ink"], 0.8, shadow=0.4, reach=4.0)
        cv.shape(sd_circle(px, py, 272.0, 0.0, 3.5), P["amber"], shadow=0.5, reach=3.0)

    # a wavy amber band around the heart of the flower
    if 80.0 < r < 124.0:
        # divide by the slope so the line keeps one width all along the wave
        wave = (r - 102.0 - 5.0 * math.cos(16.0 * theta)) / math.sqrt(
            1.0 + (80.0 / r * math.sin(16.0 * theta)) ** 2)
        cv.shape(abs(r - 102.0) - 14.0, P["ink"], P["sky"], 1.0, shadow=0.6, reach=8.0)
        cv.stroke(wave, P["amber"], 2.2)
        a16, _ = fold(theta, 16, math.pi / 16)
        cv.shape(sd_circle(r * math.cos(a16), r * math.sin(a16), 94.0, 0.0, 2.6), P["cyan"])
        a16b, _ = fold(theta, 16)
        cv.shape(sd_circle(r * math.cos(a16b), r * math.sin(a16b), 110.0, 0.0, 2.6), P["lime"])

    # heart: interlaced circles under a double eight-pointed star
    if r < 98.0:
        cv.shape(r - 88.0, P["plum"], P["amber_dk"], 1.0, shadow=0.5)
        a8c, _ = fold(theta, 8, math.pi / 8)
        cx_, cy_ = r * math.cos(a8c), r * math.sin(a8c)
        for k in range(-1, 2):
            # neighbouring circles too, so the overlaps are all drawn
            ang = k * TAU / 8.0
            cv.stroke(sd_circle(cx_, cy_, 40.0 * math.cos(ang), 40.0 * math.sin(ang), 40.0),
                      P["lilac"], 0.9, 0.85)
        d = sd_star(r, theta + math.pi / 8.0, M2_STAR_B)
        cv.shape(d, P["emerald"], P["lime"], 1.0, shadow=0.5)
        d = sd_star(r, theta, M2_STAR)
        f = ramp([(0.0, P["ice"]), (0.4, P["amber"]), (1.0, P["amber_dk"])], r / 62.0)
        cv.shape(d, f, P["amber_dk"], 1.0, shadow=0.6)
        cv.shape(r - 22.0, P["blue"], P["ice"], 1.4, shadow=0.6)
        cv.shape(sd_circle(r * math.cos(a8c), r * math.sin(a8c), 14.0, 0.0, 2.4), P["cyan"])
        cv.shape(r - 7.0, P["amber"], P["amber_dk"], 1.0)
    return cv.c


# --------------------------------------------------------------------------
# decorations laid over the finished pixels


def add_sparkles(buf, seed, count, colour, inner_radius):
    """Scatter small soft stars over the background, outside the mandala."""
    state = seed

    def rnd():
        nonlocal state
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        return state / 0x7FFFFFFF

    placed = 0
    while placed < count:
        x, y = rnd() * WIDTH, rnd() * HEIGHT
        if math.hypot(x - CX, y - CY) < inner_radius:
            continue
        placed += 1
        size = 0.7 + 1.6 * rnd() ** 3
        bright = 0.35 + 0.5 * rnd()
        reach = int(size * 3) + 2
        for j in range(max(0, int(y) - reach), min(HEIGHT, int(y) + reach + 1)):
            for i in range(max(0, int(x) - reach), min(WIDTH, int(x) + reach + 1)):
                dx, dy = i + 0.5 - x, j + 0.5 - y
                dist = math.hypot(dx, dy)
                core = clamp01(size - dist + 0.5)
                # a hint of a four-point twinkle on the bigger ones
                cross = 0.0
                if size > 1.4:
                    cross = 0.5 * max(0.0, 1.0 - abs(dx) * 1.5) * max(0.0, 1.0 - abs(dy) / (size * 3))
                    cross = max(cross, 0.5 * max(0.0, 1.0 - abs(dy) * 1.5) * max(0.0, 1.0 - abs(dx) / (size * 3)))
                a = bright * max(core, cross)
                if a <= 0.0:
                    continue
                o = (j * WIDTH + i) * 3
                for c in range(3):
                    v = buf[o + c] + (colour[c] * 255.0 - buf[o + c]) * a
                    buf[o + c] = int(v + 0.5)


# --------------------------------------------------------------------------
# rendering


PAINTERS = {"mandala1": mandala1, "mandala2": mandala2}


def render_row(job):
    name, j = job
    paint = PAINTERS[name]
    y = (j + 0.5 - CY) / SCALE
    out = bytearray(WIDTH * 3)
    for i in range(WIDTH):
        c = paint((i + 0.5 - CX) / SCALE, y)
        o = i * 3
        out[o] = int(clamp01(c[0]) * 255.0 + 0.5)
        out[o + 1] = int(clamp01(c[1]) * 255.0 + 0.5)
        out[o + 2] = int(clamp01(c[2]) * 255.0 + 0.5)
    return bytes(out)


def render(name, pool):
    rows = pool.map(render_row, [(name, j) for j in range(HEIGHT)], chunksize=8)
    return bytearray(b"".join(rows))


def write_jpeg(buf, ppm_path, jpg_path):
    with open(ppm_path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT))
        f.write(buf)
    # Baseline (non-progressive) 8-bit sRGB JPEG.  Full-resolution chroma
    # keeps the thin coloured outlines from smearing; quality 88 with it
    # stays close to quality 90 by eye and keeps each file near 200 KB.
    subprocess.run(
        [CONVERT, ppm_path, "-strip", "-colorspace", "sRGB", "-type", "TrueColor",
         "-depth", "8", "-interlace", "none", "-sampling-factor", "1x1",
         "-quality", "88", jpg_path],
        check=True,
    )


def main():
    keep = "--keep-ppm" in sys.argv[1:]
    start = time.time()
    with multiprocessing.Pool() as pool:
        for name, seed, star_colour in (("mandala1", 7, (1.0, 0.9, 0.75)),
                                        ("mandala2", 11, (0.85, 0.97, 1.0))):
            t0 = time.time()
            buf = render(name, pool)
            add_sparkles(buf, seed, 70, star_colour, 362.0)
            jpg = os.path.join(HERE, name + ".jpg")
            if keep:
                write_jpeg(buf, os.path.join(HERE, name + ".ppm"), jpg)
            else:
                with tempfile.TemporaryDirectory() as tmp:
                    write_jpeg(buf, os.path.join(tmp, name + ".ppm"), jpg)
            print("%s: %d bytes, %.1f s" % (jpg, os.path.getsize(jpg), time.time() - t0))
    print("total %.1f s" % (time.time() - start))


if __name__ == "__main__":
    main()
