#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Synthesise the game's sound effects.

Writes resources/sounds/<name>.wav: 16-bit mono PCM at 16 kHz, each a few
kilobytes, made of sine partials under short envelopes, so that every sound
starts at full strength within a millisecond (it must follow the press that
causes it) and dies away smoothly (no click at its end):

    turn-up.wav     a tile turned face up: a short rising tick
    pair.wav        a pair found: a two-note bell, higher and longer than the tick
    turn-back.wav   a mismatch turned back: a soft low falling tick
    win.wav         a cleared board: a rising major arpeggio
    record.wav      a cleared board that sets a record: the arpeggio an octave up,
                    faster, ending on a bright chord with a shimmer

Only the Python standard library is needed, and the output is deterministic.

Usage:  python3 resources/make_sounds.py
"""

import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "sounds")
RATE = 16000


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def note(freq, seconds, decay, partials=((1, 1.0),), attack=0.001, glide=None):
    """A tone of the given partials (multiple of freq, weight), attack in seconds, then an
    exponential decay with the given time constant; glide ends the pitch at that frequency."""
    frames = int(RATE * seconds)
    fade = int(RATE * 0.005)  # the last 5 ms go to zero: no click when it stops
    out = []
    phase = [0.0] * len(partials)
    for n in range(frames):
        t = n / RATE
        f = freq if glide is None else freq * (glide / freq) ** (n / frames)
        env = min(1.0, t / attack) * math.exp(-t / decay)
        if n > frames - fade:
            env *= (frames - n) / fade
        value = 0.0
        for i, (multiple, weight) in enumerate(partials):
            phase[i] += 2 * math.pi * f * multiple / RATE
            value += weight * math.sin(phase[i])
        out.append(env * value)
    return out


def mix(*parts):
    """Lays (start in seconds, samples) over one another."""
    length = max(int(RATE * start) + len(samples) for start, samples in parts)
    out = [0.0] * length
    for start, samples in parts:
        offset = int(RATE * start)
        for n, value in enumerate(samples):
            out[offset + n] += value
    return out


def write(name, samples, peak):
    """Scales to the peak given (a fraction of full scale) and writes the WAV."""
    top = max(abs(s) for s in samples) or 1.0
    frames = b"".join(struct.pack("<h", int(round(s / top * peak * 32767))) for s in samples)
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"{path}: {os.path.getsize(path)} bytes")


BELL = ((1, 1.0), (2, 0.35), (3, 0.12))
BRIGHT = ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12))


def main():
    os.makedirs(OUT, exist_ok=True)
    write("turn-up.wav", note(1000, 0.06, 0.018, ((1, 1.0), (2, 0.3)), glide=1500), 0.55)
    write("pair.wav", mix((0, note(659.25, 0.28, 0.09, BELL)), (0.07, note(987.77, 0.32, 0.11, BELL))),
          0.6)
    write("turn-back.wav", note(520, 0.09, 0.03, ((1, 1.0),), attack=0.002, glide=340), 0.3)
    c5, e5, g5, c6 = 523.25, 659.25, 783.99, 1046.5
    write("win.wav", mix((0.0, note(c5, 0.2, 0.08, BELL)), (0.11, note(e5, 0.2, 0.08, BELL)),
                         (0.22, note(g5, 0.2, 0.08, BELL)), (0.33, note(c6, 0.3, 0.12, BELL))), 0.6)
    record = [(0.08 * n, note(f * 2, 0.16, 0.06, BRIGHT)) for n, f in enumerate((c5, e5, g5))]
    chord = [(0.26, note(f * 2, 0.42, 0.16, BRIGHT)) for f in (c5, e5, g5, c6)]
    shimmer = [(0.3 + 0.05 * n, note(f, 0.12, 0.04)) for n, f in enumerate((3136, 3520, 3951, 4186))]
    write("record.wav", mix(*record, *chord, *shimmer), 0.65)


if __name__ == "__main__":
    main()
