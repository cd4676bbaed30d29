#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Sound/: the short effects and the looping tune.

Every sound is built here from sine and triangle voices with simple envelopes, so the files are ours and
the same on every run. Run it again after changing a sound: python3 tools/make_sounds.py
"""

import math
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sound")
RATE = 22050  # plenty for these bright, simple sounds; the engine converts to its own rate on load


def note(name):
    """Frequency of a note such as "A4" or "C#5" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2.0 ** (semis / 12.0)


def sine(phase):
    return math.sin(2.0 * math.pi * phase)


def triangle(phase):
    p = phase % 1.0
    return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p


def tone(buffer, start, seconds, freq, volume, wave=sine, attack=0.005, decay=None, glide=1.0, wrap=False):
    """Adds one note to buffer: a quick attack, then an exponential fall (decay seconds to about -40 dB).

    glide is the frequency ratio reached at the end of the note (a sweep); wrap lets a note running past the
    end start the buffer again, so that a loop joins without a gap."""
    decay = decay if decay is not None else seconds
    first = int(start * RATE)
    count = int(seconds * RATE)
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq * glide ** (t / seconds)
        phase += f / RATE
        envelope = min(1.0, t / attack) * math.exp(-4.6 * t / decay)
        release = min(1.0, (count - i) / (0.01 * RATE))  # no click at the end
        at = first + i
        if wrap:
            at %= len(buffer)
        elif at >= len(buffer):
            break
        buffer[at] += volume * envelope * release * (wave(phase) + 0.25 * sine(2.0 * phase))


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def write_wav(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    path = os.path.join(ROOT, name + ".wav")
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16))
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def collect():
    """Two bright coin notes: cash drops into the wallet."""
    b = silence(0.32)
    tone(b, 0.00, 0.10, note("B5"), 0.5, decay=0.08)
    tone(b, 0.06, 0.26, note("E6"), 0.6, decay=0.22)
    return b


def upgrade():
    """A quick rising triad: one level more."""
    b = silence(0.40)
    for i, n in enumerate(("C5", "E5", "G5")):
        tone(b, 0.06 * i, 0.28 - 0.04 * i, note(n), 0.5, wave=triangle, decay=0.18)
    tone(b, 0.18, 0.22, note("C6"), 0.35, decay=0.2)
    return b


def floor_bought():
    """A strummed major chord over a low root: a new floor for the tower."""
    b = silence(0.80)
    tone(b, 0.0, 0.75, note("C3"), 0.45, wave=triangle, decay=0.6)
    for i, n in enumerate(("C4", "E4", "G4", "C5")):
        tone(b, 0.035 * i, 0.7, note(n), 0.32, wave=triangle, decay=0.55)
    return b


def build_finished():
    """Two bell strokes: the build timer has run out."""
    b = silence(0.95)
    for start, n in ((0.0, "G5"), (0.18, "C6")):
        tone(b, start, 0.75, note(n), 0.45, decay=0.65)
        tone(b, start, 0.4, note(n) * 2.76, 0.12, decay=0.25)  # the bell's bright partial
    return b


def prestige():
    """A long upward sweep ending on a sparkle of high notes: the floor starts again, stronger."""
    b = silence(1.30)
    tone(b, 0.0, 0.6, note("C4"), 0.35, wave=triangle, attack=0.2, decay=1.2, glide=4.0)
    for i, n in enumerate(("C6", "E6", "G6", "C7")):
        tone(b, 0.55 + 0.07 * i, 0.6, note(n), 0.3, decay=0.45)
    tone(b, 0.55, 0.7, note("C5"), 0.35, wave=triangle, decay=0.6)
    return b


def window_open():
    """A soft upward pop."""
    b = silence(0.14)
    tone(b, 0.0, 0.12, note("A4"), 0.5, attack=0.003, decay=0.1, glide=1.6)
    return b


def window_close():
    """The open pop turned downward."""
    b = silence(0.14)
    tone(b, 0.0, 0.12, note("E5"), 0.5, attack=0.003, decay=0.1, glide=1 / 1.6)
    return b


def reward():
    """A sparkling run up a major scale: a prize or a reward."""
    b = silence(0.80)
    for i, n in enumerate(("G5", "A5", "B5", "D6", "G6")):
        tone(b, 0.05 * i, 0.45, note(n), 0.35, decay=0.35)
    tone(b, 0.0, 0.7, note("G4"), 0.25, wave=triangle, decay=0.6)
    return b


def tune():
    """The light background loop: eight bars at 120 beats a minute, a bass on each beat, a melody of
    eighths and quarters over C, A minor, F and G. Notes that ring past the end carry into the start."""
    beat = 0.5
    b = silence(8 * 4 * beat)
    chords = (("C3", "G3"), ("A2", "E3"), ("F2", "C3"), ("G2", "D3")) * 2
    for bar, (root, fifth) in enumerate(chords):
        for q in range(4):
            tone(b, (bar * 4 + q) * beat, 0.45, note(root if q % 2 == 0 else fifth), 0.22, wave=triangle,
                 decay=0.4, wrap=True)
    melody = (
        ("E5", 1), ("G5", 1), ("C6", 2), ("G5", 2), ("E5", 2),
        ("A5", 1), ("C6", 1), ("E6", 2), ("C6", 2), ("A5", 2),
        ("F5", 1), ("A5", 1), ("C6", 2), ("A5", 2), ("F5", 2),
        ("G5", 1), ("B5", 1), ("D6", 2), ("B5", 2), ("G5", 2),
        ("E5", 2), ("C5", 2), ("E5", 2), ("G5", 2),
        ("A5", 2), ("E5", 2), ("C5", 2), ("E5", 2),
        ("F5", 2), ("A5", 2), ("G5", 2), ("F5", 2),
        ("D5", 2), ("G5", 2), ("B4", 4),
    )
    at = 0.0
    for n, eighths in melody:
        length = eighths * beat / 2
        tone(b, at, length + 0.15, note(n), 0.16, decay=length + 0.1, attack=0.01, wrap=True)
        at += length
    return b


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, make in (("Collect", collect), ("Upgrade", upgrade), ("FloorBought", floor_bought),
                       ("BuildFinished", build_finished), ("Prestige", prestige), ("WindowOpen", window_open),
                       ("WindowClose", window_close), ("Reward", reward), ("Tune", tune)):
        write_wav(name, make())


if __name__ == "__main__":
    main()
