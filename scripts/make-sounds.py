#!/usr/bin/env python3
"""Writes the game's small generated sounds into data/sounds/ (16-bit mono WAV, 22050 Hz):
a button click, a car engine's hum and a chime. Run it again after changing a sound; the files are
committed, so the build does not need it."""
import math
import os
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "sounds")


def write(name, samples):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))
    print(path, len(samples) / RATE, "s")


def click():
    # A short, bright tick: a falling tone under a quick decay.
    n = int(0.06 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        freq = 2200 - 12000 * t
        out.append(0.6 * math.exp(-t * 90) * math.sin(2 * math.pi * freq * t))
    return out


def engine_hum():
    # One second of a low, rough engine note that loops without a click: whole cycles only.
    n = RATE
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.45 * math.sin(2 * math.pi * 55 * t)
        s += 0.25 * math.sin(2 * math.pi * 110 * t + 0.3)
        s += 0.12 * math.sin(2 * math.pi * 165 * t + 1.1)
        s *= 0.8 + 0.2 * math.sin(2 * math.pi * 11 * t)  # the pistons' throb
        out.append(s * 0.7)
    return out


def chime():
    # A bell-like major third, ringing out.
    n = int(0.9 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t * 4) * min(1, t * 200)
        s = math.sin(2 * math.pi * 880 * t) + 0.6 * math.sin(2 * math.pi * 1109 * t)
        s += 0.25 * math.sin(2 * math.pi * 2640 * t) * math.exp(-t * 10)
        out.append(0.35 * env * s)
    return out


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("click.wav", click())
    write("engine_hum.wav", engine_hum())
    write("chime.wav", chime())
