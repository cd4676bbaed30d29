#!/usr/bin/env python3
"""Draws the factory scene's own pictures: the conveyor belt texture (assets/Textures/Belt.png), the stars
of the night sky (assets/Textures/NightSky.png) and the particle sprites of the "Fx" atlas (assets/Atlas/Fx:
a coin, a sparkle and a soft puff) and the floors' wallpaper (assets/Textures/Wallpaper.png).

Everything is computed here, so the files can be made again at any time: python3 tools/make_scene_textures.py
"""
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

from make_demo_assets import ROOT, coverage, write_png  # noqa: E402


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def belt(x, y, width=32, slat=16):
    """One repeat of the belt: columns run across the band (x = 0 its lower edge), rows along its travel.

    Four raised slats with grooves between them; the band is lighter towards its upper edge, where the
    light falls."""
    across = x / (width - 1)
    base = mix((84, 96, 128), (122, 136, 170), across)
    row = y % slat
    if row < 3:
        colour = mix(base, (40, 46, 66), 0.75)      # the groove
    elif row == 3:
        colour = mix(base, (236, 240, 250), 0.35)   # the slat's lit front edge
    else:
        colour = mix(base, (170, 182, 212), 0.35)
    if x < 2 or x > width - 3:
        colour = mix(colour, (36, 40, 58), 0.6)     # the band's hemmed edges
    return colour + (255,)


def coin(x, y, size=64):
    c = size / 2 - 0.5
    dx, dy = x - c, c - y
    r = math.hypot(dx, dy)
    a = coverage(r - 29.5)
    rim = coverage(23.5 - r)  # 1 inside the face, 0 on the rim
    light = 0.5 + 0.5 * (-dx * 0.6 + dy * 0.8) / 30  # lit from the upper left
    face = mix((230, 150, 20), (255, 226, 90), max(0.0, min(1.0, light)))
    edge = mix((196, 116, 12), (250, 196, 60), max(0.0, min(1.0, light)))
    colour = mix(edge, face, rim)
    # a five-pointed star pressed into the face
    angle = math.atan2(dy, dx) - math.pi / 2
    sector = (angle % (2 * math.pi / 5)) / (2 * math.pi / 5)
    star_edge = 7 + 9 * abs(1 - 2 * sector) ** 1.7
    star = coverage(r - star_edge)
    colour = mix(colour, (255, 250, 200), 0.85 * star)
    return colour + (int(255 * a),)


def sparkle(x, y, size=32):
    c = size / 2 - 0.5
    dx, dy = abs(x - c), abs(y - c)
    reach = max(dx, dy) / (size / 2)
    arms = coverage(min(dx, dy) - 2.6 * (1 - reach) ** 1.5) * (1 - reach)
    glow = max(0.0, 1 - math.hypot(dx, dy) / 7.0) ** 2
    a = min(1.0, arms + glow)
    return (255, 255, 255, int(255 * a))


def puff(x, y, size=32):
    c = size / 2 - 0.5
    r = math.hypot(x - c, y - c) / (size / 2)
    a = max(0.0, 1 - r) ** 1.5
    return (255, 255, 255, int(255 * a))


def wallpaper(x, y, size=64):
    """One repeat of a striped wallpaper with a dotted stripe, in greys for the wall's colour to tint."""
    stripe = x < size // 2
    v = 255 if stripe else 238
    if not stripe:
        cx, cy = size * 0.75 - 0.5, (y // 16) * 16 + 7.5
        v = int(238 - 26 * coverage(math.hypot(x - cx, y - cy) - 3.2))
    edge = min(abs(x - size // 2 + 0.5), abs(x - 0.5), abs(x - size + 0.5))
    if edge < 1.0:
        v = 228
    return (v, v, v, 255)


def night_sky(width=360, height=640, seed=7):
    """A sky material multiplies its gradient by this: dim everywhere (the night), full where a star is."""
    rng = random.Random(seed)
    stars = [(rng.uniform(0, width), rng.uniform(0, height), rng.choice((0.9, 1.2, 1.2, 1.6, 2.3)))
             for _ in range(150)]
    cell = 40  # stars sorted into cells, so each pixel looks at its neighbours only
    grid = {}
    for sx, sy, r in stars:
        grid.setdefault((int(sx) // cell, int(sy) // cell), []).append((sx, sy, r))

    def pixel(x, y):
        light = 0.32
        for gx in range(x // cell - 1, x // cell + 2):
            for gy in range(y // cell - 1, y // cell + 2):
                for sx, sy, r in grid.get((gx, gy), ()):
                    d = math.hypot(x - sx, y - sy)
                    light = max(light, coverage(d - r) + 0.5 * max(0.0, 1 - d / (4 * r)) ** 2)
        v = int(255 * min(1.0, light))
        return (v, v, v, 255)

    return pixel


if __name__ == "__main__":
    write_png(os.path.join(ROOT, "Textures/Belt.png"), 32, 64, belt)
    write_png(os.path.join(ROOT, "Textures/NightSky.png"), 360, 640, night_sky())
    write_png(os.path.join(ROOT, "Textures/Wallpaper.png"), 64, 64, wallpaper)
    write_png(os.path.join(ROOT, "Atlas/Fx/coin.png"), 64, 64, coin)
    write_png(os.path.join(ROOT, "Atlas/Fx/sparkle.png"), 32, 32, sparkle)
    write_png(os.path.join(ROOT, "Atlas/Fx/puff.png"), 32, 32, puff)
