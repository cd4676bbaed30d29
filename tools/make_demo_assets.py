#!/usr/bin/env python3
"""Draws the engine demo's own pictures and tone (assets/Atlas/Demo, assets/Sound).

Everything is computed here, so the files can be made again at any time: python3 tools/make_demo_assets.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write_png(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def coverage(distance):
    """Anti-aliased edge: 1 inside, 0 outside, a one-pixel ramp between."""
    return max(0.0, min(1.0, 0.5 - distance))


def star(x, y, size=96, points=5):
    cx = cy = size / 2 - 0.5
    dx, dy = x - cx, cy - y
    angle = math.atan2(dy, dx) - math.pi / 2
    radius = math.hypot(dx, dy)
    sector = (angle % (2 * math.pi / points)) / (2 * math.pi / points)
    edge = 20 + 24 * abs(1 - 2 * sector) ** 1.6
    a = coverage(radius - edge)
    shade = 1.0 - 0.35 * radius / 46
    return (255, int(205 * shade), int(40 * shade), int(255 * a))


def ring(x, y, size=64):
    c = size / 2 - 0.5
    r = math.hypot(x - c, y - c)
    a = coverage(abs(r - 24) - 5)
    return (70, 190, 255, int(255 * a))


def write_tone(path, seconds=0.25, freq=660.0, rate=44100):
    frames = int(seconds * rate)
    data = b"".join(
        struct.pack("<h", int(12000 * math.sin(2 * math.pi * freq * i / rate) * min(1.0, (frames - i) / 2000)))
        for i in range(frames))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16))
        f.write(b"data" + struct.pack("<I", len(data)) + data)


if __name__ == "__main__":
    write_png(os.path.join(ROOT, "Atlas/Demo/star.png"), 96, 96, star)
    write_png(os.path.join(ROOT, "Atlas/Demo/ring.png"), 64, 64, ring)
    write_tone(os.path.join(ROOT, "Sound/DemoChime.wav"))
