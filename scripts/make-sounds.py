#!/usr/bin/env python3
"""Writes the game's small generated sounds into data/sounds/ (16-bit mono WAV): a button click,
a car engine's hum at four speeds and a chime at 22050 Hz, and two music loops at 11025 Hz, one
for the menus and one for the levels. Run it again after changing a sound; the files are committed, so the build
does not need it."""
import math
import os
import random
import struct
import wave

RATE = 22050
MUSIC_RATE = 11025  # the loops are soft and low: half the rate keeps their files small
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "sounds")


def write(name, samples, rate=RATE):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))
    print(path, len(samples) / rate, "s")


def click():
    # A short, bright tick: a falling tone under a quick decay.
    n = int(0.06 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        freq = 2200 - 12000 * t
        out.append(0.6 * math.exp(-t * 90) * math.sin(2 * math.pi * freq * t))
    return out


# The engine at four points from idle to full speed: the window plays all four in a loop and
# fades from one to the next as the car gets faster, so the note rises with the speed. Each is
# one second of whole cycles, so it loops without a click.
ENGINE_NOTES = [(38, 7), (55, 10), (78, 14), (104, 19)]  # (firing note, pistons' throb) in Hz


def engine_hum(base, throb):
    n = RATE
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.45 * math.sin(2 * math.pi * base * t)
        s += 0.25 * math.sin(2 * math.pi * 2 * base * t + 0.3)
        s += 0.12 * math.sin(2 * math.pi * 3 * base * t + 1.1)
        s += 0.05 * math.sin(2 * math.pi * 5 * base * t + 0.7)
        s *= 0.8 + 0.2 * math.sin(2 * math.pi * throb * t)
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


# ---- music: short loops that repeat without a seam ----

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    # "C4" is middle C; "A4" is 440 Hz.
    semitone = NOTE[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440 * 2 ** ((semitone + 12 * (octave - 4) - 9) / 12)


class Loop:
    """A loop of whole bars: every note is added into it, and what rings past its end comes back
    in at its start, so the loop joins itself without a click."""

    def __init__(self, bpm, bars):
        self.beat = 60 / bpm
        self.samples = [0.0] * int(round(bars * 4 * self.beat * MUSIC_RATE))

    def add(self, at_beat, seconds, voice, freq, gain):
        start = int(round(at_beat * self.beat * MUSIC_RATE))
        n = len(self.samples)
        for i in range(int(seconds * MUSIC_RATE)):
            t = i / MUSIC_RATE
            self.samples[(start + i) % n] += gain * voice(t, seconds, freq)


def pad(t, length, f):
    # A soft organ-like chord tone: slow in, slow out, with a slight chorus.
    env = min(1, t / 0.25) * min(1, (length - t) / 0.4)
    s = math.sin(2 * math.pi * f * t) + 0.5 * math.sin(2 * math.pi * f * 1.003 * t)
    return env * (s + 0.15 * math.sin(2 * math.pi * 2 * f * t)) / 1.6


def pluck(t, length, f):
    # A plucked string or a soft bass: a quick attack, then a ringing decay.
    env = min(1, t / 0.005) * math.exp(-t * 5) * min(1, (length - t) / 0.05)
    return env * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2 * f * t))


def bell(t, length, f):
    # A music-box note for the tunes.
    env = min(1, t / 0.004) * math.exp(-t * 3.5) * min(1, (length - t) / 0.05)
    return env * (math.sin(2 * math.pi * f * t) + 0.25 * math.sin(2 * math.pi * 3 * f * t)
                  * math.exp(-t * 8))


def hat(t, length, f, noise=random.Random(7)):
    # A light tick of noise on the off-beats.
    return math.exp(-t * 60) * (noise.random() * 2 - 1)


CHORDS = {"C": ["C3", "E3", "G3"], "Am": ["A2", "C3", "E3"], "F": ["F2", "A2", "C3"],
          "G": ["G2", "B2", "D3"], "Em": ["E2", "G2", "B2"], "Dm": ["D3", "F3", "A3"]}


def up(note, octaves=1):
    return note[:-1] + str(int(note[-1]) + octaves)


def menu_music():
    # Calm and warm, for the menus: four bars of C, A minor, F and G, with a slow arpeggio.
    loop = Loop(bpm=92, bars=4)
    for bar, chord in enumerate(["C", "Am", "F", "G"]):
        notes = CHORDS[chord]
        at = bar * 4
        for note in notes:
            loop.add(at, 4 * loop.beat, pad, pitch(up(note)), 0.07)
        loop.add(at, 1.8 * loop.beat, pluck, pitch(notes[0]), 0.22)
        loop.add(at + 2, 1.8 * loop.beat, pluck, pitch(notes[0]), 0.16)
        for step, k in enumerate([0, 1, 2, 1, 0, 1, 2, 1]):
            loop.add(at + step / 2, 1.2, bell, pitch(up(notes[k], 2)), 0.07 if step % 2 else 0.1)
    return loop.samples


def level_music():
    # Light and a little bouncy, for the levels: C, G, A minor, F under a short tune.
    loop = Loop(bpm=112, bars=4)
    tune = [("E5", 0, 1), ("G5", 1, 1), ("C6", 2, 1.5), ("B5", 3.5, 0.5),
            ("G5", 4, 2), ("D5", 6, 1), ("G5", 7, 1),
            ("A5", 8, 1), ("C6", 9, 1), ("E6", 10, 1.5), ("D6", 11.5, 0.5),
            ("C6", 12, 1), ("A5", 13, 1), ("F5", 14, 2)]
    for bar, chord in enumerate(["C", "G", "Am", "F"]):
        notes = CHORDS[chord]
        at = bar * 4
        for note in notes:
            loop.add(at, 4 * loop.beat, pad, pitch(up(note)), 0.05)
        for beat in range(4):
            root = notes[0] if beat % 2 == 0 else up(notes[0]) if beat == 1 else notes[2]
            loop.add(at + beat, 0.9 * loop.beat, pluck, pitch(root), 0.2)
            loop.add(at + beat + 0.5, 0.1, hat, 0, 0.05)
    for note, beat, beats in tune:
        loop.add(beat, beats * loop.beat + 0.3, bell, pitch(note), 0.12)
    return loop.samples


def normalised(samples, peak=0.7):
    top = max(abs(s) for s in samples) or 1
    return [s * peak / top for s in samples]


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("click.wav", click())
    for k, (base, throb) in enumerate(ENGINE_NOTES):
        write("engine_hum_%d.wav" % (k + 1), engine_hum(base, throb))
    write("chime.wav", chime())
    write("menu_music.wav", normalised(menu_music()), MUSIC_RATE)
    write("level_music.wav", normalised(level_music()), MUSIC_RATE)
