#!/usr/bin/env python3
"""Writes the factory building as object templates and materials under assets/: the six themed factories
(Prefab/Factory), their shared parts, the floor and its step models (Prefab/Floor), the product carrier and
the big ice cream (Prefab/Product), the portal (Prefab/Portal), the environment with the main camera
(Prefab/Env), the colour themes, skies and shared scene materials (Materials/).

The geometry follows the scene's fixed numbers (floor slots 3.9 apart from y = 2.4, the conveyor top at
y = 0.8, box slot 0 at (0.3, 0.9, -0.3), the roof 5.2 above its floor); everything is seen from the front by
an orthographic camera, so the faces that matter face -z. Run it again after any change:
python3 tools/art/make_building.py
"""
import math
import random
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

from template_json import FRONT, box, include as inc, mesh, node, write_material, write_template as write  # noqa: E402


# ==== materials: shared colours, the six themes and their skies ====

# Shared scene colours, lit.
SHARED = {
 'Scene/WallLow': [0.62, 0.88, 0.85], 'Scene/WallRail': [1.0, 1.0, 1.0],
 'Scene/Slab': [0.94, 0.90, 0.88], 'Scene/SlabTrim': [1.0, 0.62, 0.55], 'Scene/Pillar': [1.0, 0.98, 0.96],
 'Scene/Steel': [0.78, 0.83, 0.92], 'Scene/SteelDark': [0.50, 0.56, 0.70], 'Scene/Rubber': [0.30, 0.33, 0.44],
 'Scene/Gold': [1.0, 0.82, 0.30], 'Scene/GoldDeep': [0.92, 0.62, 0.18],
 'Scene/Wood': [0.95, 0.75, 0.52], 'Scene/WoodDark': [0.78, 0.55, 0.38], 'Scene/Cardboard': [0.90, 0.72, 0.52],
 'Scene/Leaf': [0.55, 0.85, 0.55], 'Scene/LeafDark': [0.38, 0.70, 0.48], 'Scene/Pot': [0.96, 0.62, 0.50],
 'Scene/White': [1.0, 1.0, 1.0], 'Scene/Dark': [0.36, 0.36, 0.48], 'Scene/Caution': [1.0, 0.86, 0.35],
 'Scene/Grass': [0.58, 0.86, 0.52], 'Scene/Soil': [0.86, 0.68, 0.55], 'Scene/SoilDeep': [0.74, 0.56, 0.46],
 'Scene/Stone': [0.93, 0.86, 0.80], 'Scene/Hill': [0.66, 0.88, 0.66], 'Scene/HillFar': [0.72, 0.86, 0.82],
 'Scene/Waffle': [0.98, 0.76, 0.46], 'Scene/WaffleDark': [0.84, 0.58, 0.34],
 'Scene/Vanilla': [1.0, 0.97, 0.84], 'Scene/Strawberry': [1.0, 0.68, 0.78], 'Scene/Chocolate': [0.66, 0.44, 0.34],
 'Scene/Mint': [0.64, 0.95, 0.80], 'Scene/Cherry': [0.96, 0.28, 0.36], 'Scene/Blueberry': [0.68, 0.72, 1.0],
 'Scene/SprinkleBlue': [0.45, 0.70, 1.0], 'Scene/SprinkleYellow': [1.0, 0.88, 0.30], 'Scene/SprinklePink': [1.0, 0.45, 0.70],
 'Scene/SprinkleGreen': [0.50, 0.90, 0.55], 'Scene/Cream': [1.0, 0.99, 0.96],
 'Scene/Carousel': [0.86, 0.94, 1.0], 'Scene/Tray': [1.0, 0.9, 0.72], 'Scene/Paper': [1.0, 0.98, 0.92],
 'Scene/Tire': [0.34, 0.34, 0.42], 'Scene/Hub': [0.86, 0.88, 0.94],
}
for name, colour in SHARED.items():
    write_material(name, {'color': colour})
# Glass, skies seen through windows and glowing things are drawn as they are, without light.
write_material('Scene/Glass', {'color': [0.80, 0.94, 1.0, 0.24], 'transparent': True, 'lit': False})
write_material('Scene/GlassBack', {'color': [0.72, 0.88, 1.0, 0.34], 'transparent': True, 'lit': False})
write_material('Scene/GlassShine', {'color': [1.0, 1.0, 1.0, 0.45], 'transparent': True, 'lit': False})
write_material('Scene/WindowSky', {'color': [0.74, 0.90, 1.0], 'lit': False})
write_material('Scene/WindowShine', {'color': [0.93, 0.98, 1.0], 'lit': False})
write_material('Scene/Cloud', {'color': [1.0, 1.0, 1.0], 'lit': False})
write_material('Scene/CloudShade', {'color': [0.90, 0.94, 1.0], 'lit': False})
write_material('Scene/Lamp', {'color': [1.0, 0.95, 0.70], 'lit': False})
write_material('Scene/Steam', {'color': [1.0, 1.0, 1.0, 0.7], 'transparent': True, 'lit': False})
write_material('Scene/Wall', {'color': [1.0, 0.94, 0.80], 'texture': 'Wallpaper', 'tiling': [9, 3]})
write_material('Conveyor', {'color': [1, 1, 1], 'texture': 'Belt'})

# Colour themes, one per factory: the shared building names Theme1's; the others swap them in.
THEMES = {
 1: {'Wall': [1.0, 0.90, 0.92], 'Trim': [1.0, 0.66, 0.76], 'Accent': [1.0, 0.50, 0.66], 'Roof': [0.96, 0.44, 0.58],
     'Deep': [0.82, 0.32, 0.48], 'Scoop': [1.0, 0.68, 0.80], 'Scoop2': [1.0, 0.97, 0.84]},
 2: {'Wall': [0.88, 0.99, 0.94], 'Trim': [0.58, 0.88, 0.76], 'Accent': [0.36, 0.80, 0.68], 'Roof': [0.30, 0.70, 0.62],
     'Deep': [0.20, 0.54, 0.50], 'Scoop': [0.64, 0.95, 0.80], 'Scoop2': [0.66, 0.44, 0.34]},
 3: {'Wall': [1.0, 0.92, 0.82], 'Trim': [0.90, 0.66, 0.46], 'Accent': [0.78, 0.50, 0.34], 'Roof': [0.60, 0.38, 0.28],
     'Deep': [0.46, 0.28, 0.22], 'Scoop': [0.70, 0.46, 0.34], 'Scoop2': [1.0, 0.80, 0.50]},
 4: {'Wall': [0.93, 0.92, 1.0], 'Trim': [0.74, 0.72, 0.98], 'Accent': [0.58, 0.58, 0.95], 'Roof': [0.48, 0.48, 0.86],
     'Deep': [0.36, 0.36, 0.70], 'Scoop': [0.68, 0.72, 1.0], 'Scoop2': [0.88, 0.70, 1.0]},
 5: {'Wall': [1.0, 0.98, 0.86], 'Trim': [1.0, 0.86, 0.46], 'Accent': [1.0, 0.74, 0.28], 'Roof': [0.98, 0.60, 0.24],
     'Deep': [0.86, 0.46, 0.16], 'Scoop': [1.0, 0.93, 0.55], 'Scoop2': [1.0, 0.72, 0.42]},
 6: {'Wall': [0.90, 0.88, 1.0], 'Trim': [0.62, 0.56, 0.88], 'Accent': [0.98, 0.56, 0.86], 'Roof': [0.34, 0.32, 0.62],
     'Deep': [0.24, 0.22, 0.46], 'Scoop': [1.0, 0.70, 0.90], 'Scoop2': [0.64, 0.86, 1.0]},
}
SLOTS = ['Wall', 'Trim', 'Accent', 'Roof', 'Deep', 'Scoop', 'Scoop2']
for t, colours in THEMES.items():
    for slot in SLOTS:
        write_material('Theme%d/%s' % (t, slot), {'color': colours[slot]})

SKIES = {
 1: ([0.55, 0.78, 0.99], [1.0, 0.91, 0.88]),
 2: ([0.42, 0.80, 0.86], [0.90, 1.0, 0.92]),
 3: ([0.98, 0.60, 0.52], [1.0, 0.90, 0.66]),
 4: ([0.60, 0.55, 0.90], [1.0, 0.82, 0.90]),
 5: ([0.38, 0.72, 1.0], [1.0, 0.98, 0.80]),
 6: ([0.55, 0.55, 1.0], [1.0, 0.72, 0.95]),
}
for t, (top, bottom) in SKIES.items():
    f = {'color': top, 'bottomColor': bottom, 'lit': False}
    if t == 6:
        f['texture'] = 'NightSky'  # dims the gradient everywhere but at the stars
    write_material('Skybox_%d' % t, f)


# ==== the environment: camera, sun, ground and backdrop ====


def cloud(name, x, y, z, s):
    puffs = [(-0.55, 0.0, 0.42), (0.0, 0.12, 0.55), (0.55, 0.0, 0.4), (0.25, -0.12, 0.38), (-0.3, -0.12, 0.36)]
    kids = []
    for i, (px, py, r) in enumerate(puffs):
        kids.append(mesh('Puff%d' % i, 'Sphere', 'Scene/Cloud', [px, py, 0], [2*r, 2*r*0.85, 2*r*0.6]))
    kids.append(mesh('Base', 'Capsule', 'Scene/CloudShade', [0, -0.2, 0.05], [0.8, 2.0, 0.5], rot=[0, 0, 90]))
    return node(name, [x, y, z], None, [s, s, s], children=kids)

clouds = []
spots = [(-2.6, 10.5, 1.0), (2.4, 13.0, 1.2), (-1.2, 17.5, 0.9), (2.9, 21.0, 1.1), (-2.8, 25.0, 1.3), (1.0, 29.5, 1.0),
         (-1.9, 34.0, 1.2), (2.6, 38.0, 0.9), (-0.6, 42.5, 1.3), (2.2, 47.0, 1.1), (-2.4, 51.5, 1.0), (0.8, 56.0, 1.2)]
for i, (x, y, s) in enumerate(spots):
    clouds.append(cloud('Cloud%d' % i, x, y, 30 + (i % 3) * 2, s))

hills = [
    mesh('HillFarLeft', 'Sphere', 'Scene/HillFar', [-7, -1.0, 44], [22, 9, 6]),
    mesh('HillFarRight', 'Sphere', 'Scene/HillFar', [9, -1.5, 48], [26, 10, 6]),
    mesh('HillLeft', 'Sphere', 'Scene/Hill', [-5, -1.8, 36], [16, 7.0, 6]),
    mesh('HillRight', 'Sphere', 'Scene/Hill', [6, -2.2, 39.5], [18, 7.5, 6]),
]
trees = []
for i, (x, z, h) in enumerate([(-3.2, 31, 1.0), (-1.4, 31.5, 1.3), (1.7, 31, 1.1), (3.4, 31.5, 0.9), (-4.6, 30.5, 1.2)]):
    trees.append(node('Tree%d' % i, [x, 0.8 * h, z], children=[
        mesh('Trunk', 'Cylinder', 'Scene/WoodDark', [0, -0.3, 0], [0.25, 1.0, 0.25]),
        mesh('Crown', 'Sphere', 'Scene/LeafDark', [0, 0.55, 0], [1.1, 1.3, 1.1]),
    ], scale=[h, h, h]))

rng = random.Random(3)  # the pebbles lie where they always lay
stones = []
for i in range(9):
    x = -3.3 + i * 0.82 + rng.uniform(-0.2, 0.2)
    y = -0.9 - rng.uniform(0, 2.6)
    s = rng.uniform(0.16, 0.3)
    stones.append(mesh('Pebble%d' % i, 'Sphere', 'Scene/Stone', [x, y, -10.05], [s * 1.6, s, 0.1]))

ground = node('Ground', children=[
    mesh('Soil', 'Box', 'Scene/Soil', [0, -3.3, 5], [80, 6, 30]),
    mesh('Grass', 'Box', 'Scene/Grass', [0, -0.15, 5], [80, 0.3, 30.1]),
    mesh('GrassLip', 'Box', 'Scene/Grass', [0, -0.34, -10.02], [80, 0.1, 0.04]),
    mesh('DeepSoil', 'Box', 'Scene/SoilDeep', [0, -4.8, -10.02], [80, 3, 0.04]),
] + stones)

# Every layer but the interface's (5): the models shown inside windows are drawn by the windows' cameras.
SCENE_LAYERS = -1 & ~(1 << 5)

env = node('Env', children=[
    node('Main Camera', [0, 6.0, -20], comps=[{'type': 'Camera', 'orthographic': True, 'orthoSize': 6.5, 'near': 0.3,
        'far': 200, 'clear': 'Sky', 'background': [0.62, 0.82, 0.98, 1], 'main': True, 'cullingMask': SCENE_LAYERS}]),
    node('Sun', rot=[40, 30, 0], comps=[{'type': 'Light', 'color': [1.0, 0.96, 0.9], 'intensity': 0.5,
        'ambient': [0.58, 0.58, 0.64]}]),
    ground,
    node('Backdrop', children=hills + trees + clouds),
])
write('Prefab/Env', env)


def waffle_lines(radius, height, spacing, width, angle=38):
    """Criss-cross lines over a cone's outline as the front camera sees it (apex at the origin, rim above)."""
    lines = []
    for sign in (1, -1):
        d = math.radians(angle * sign)
        dx, dy = math.cos(d), math.sin(d)
        for k in range(-8, 9):
            ox, oy = k * spacing, height / 2
            lo, hi = -1e9, 1e9
            # the line (ox, oy) + t (dx, dy) inside: above the apex, below the rim, within both slanted sides
            slope = radius / height
            for a, b in [(oy - width, dy), (height - 2 * width - oy, -dy),
                         (slope * oy - width - ox, slope * dy - dx), (slope * oy - width + ox, slope * dy + dx)]:
                if abs(b) < 1e-12:
                    if a < 0:
                        lo, hi = 1.0, 0.0
                    continue
                if b > 0:
                    lo = max(lo, -a / b)
                else:
                    hi = min(hi, -a / b)
            if hi - lo < 3 * width:
                continue
            mid = (lo + hi) / 2
            lines.append(mesh('Line%d' % len(lines), 'Box', 'Scene/WaffleDark', [ox + dx * mid, oy + dy * mid, -radius - 0.01],
                              [hi - lo, width, 0.01], rot=[0, 0, round(math.degrees(d), 1)]))
    return lines


# ==== the floor, its decoration pieces and its five step models ====

# ---- decoration pieces, one template each ----
crate = node('Crate', children=[
    box('Body', 'Scene/Cardboard', [0, 0.2, 0], [0.52, 0.4, 0.46], kind='RoundedBox'),
    box('Tape', 'Scene/Paper', [0, 0.2, -0.235], [0.1, 0.41, 0.02]),
    box('Label', 'Scene/Strawberry', [0.15, 0.24, -0.235], [0.12, 0.1, 0.02]),
])
plant = node('Plant', children=[
    mesh('Pot', 'Frustum', 'Scene/Pot', [0, 0.2, 0], [0.4, 0.4, 0.4], rot=[180, 0, 0]),
    mesh('Rim', 'Cylinder', 'Scene/Pot', [0, 0.41, 0], [0.44, 0.06, 0.44]),
    mesh('Leaves', 'Sphere', 'Scene/Leaf', [0, 0.68, 0], [0.5, 0.55, 0.5]),
    mesh('LeafLeft', 'Sphere', 'Scene/LeafDark', [-0.17, 0.56, -0.05], [0.3, 0.34, 0.3]),
    mesh('LeafRight', 'Sphere', 'Scene/LeafDark', [0.18, 0.6, -0.04], [0.28, 0.3, 0.28]),
])
churn = node('Churn', children=[
    mesh('Body', 'Cylinder', 'Scene/Steel', [0, 0.3, 0], [0.36, 0.6, 0.36]),
    mesh('Shoulder', 'Frustum', 'Scene/Steel', [0, 0.66, 0], [0.36, 0.14, 0.36]),
    mesh('Neck', 'Cylinder', 'Scene/Steel', [0, 0.78, 0], [0.2, 0.1, 0.2]),
    mesh('Lid', 'Cylinder', 'Scene/Strawberry', [0, 0.85, 0], [0.24, 0.05, 0.24]),
    mesh('Band', 'Cylinder', 'Scene/SprinkleBlue', [0, 0.3, 0], [0.37, 0.07, 0.37]),
])
def jar(name, x, h, lid):
    return node(name, [x, 0, 0], children=[
        mesh('Glass', 'Cylinder', 'Scene/WindowSky', [0, h / 2, 0], [0.16, h, 0.16]),
        mesh('Fill', 'Cylinder', lid, [0, h * 0.35, -0.01], [0.15, h * 0.6, 0.15]),
        mesh('Lid', 'Cylinder', lid, [0, h + 0.02, 0], [0.18, 0.05, 0.18]),
    ])
shelf = node('Shelf', children=[
    box('Board', 'Scene/Wood', [0, 0, 0], [1.3, 0.06, 0.3]),
    box('BracketLeft', 'Scene/WoodDark', [-0.5, -0.1, 0.1], [0.05, 0.18, 0.1]),
    box('BracketRight', 'Scene/WoodDark', [0.5, -0.1, 0.1], [0.05, 0.18, 0.1]),
    node('Jars', [0, 0.03, 0], children=[jar('Jar1', -0.42, 0.26, 'Scene/Strawberry'), jar('Jar2', -0.18, 0.2, 'Scene/Mint'),
                                          jar('Jar3', 0.06, 0.3, 'Scene/Chocolate')]),
])
poster = node('Poster', children=[
    box('Frame', 'Scene/WoodDark', [0, 0, 0], [0.72, 0.9, 0.04]),
    box('Paper', 'Scene/Paper', [0, 0, -0.025], [0.6, 0.78, 0.02]),
    mesh('Cone', 'Cone', 'Scene/Waffle', [0, -0.12, -0.04], [0.26, 0.36, 0.02], rot=[180, 0, 0]),
    mesh('ScoopLow', 'Sphere', 'Scene/Mint', [0, 0.1, -0.045], [0.26, 0.22, 0.02]),
    mesh('ScoopHigh', 'Sphere', 'Scene/Strawberry', [0, 0.25, -0.05], [0.22, 0.19, 0.02]),
    mesh('Cherry', 'Sphere', 'Scene/Cherry', [0.02, 0.37, -0.055], [0.07, 0.07, 0.02]),
])
def lights(n, width, sag):
    bulbs = []
    cols = ['Scene/Lamp', 'Scene/SprinklePink', 'Scene/Lamp', 'Scene/SprinkleBlue']
    for i in range(n):
        t = i / (n - 1)
        x = -width / 2 + width * t
        y = -sag * 4 * t * (1 - t)
        bulbs.append(mesh('Bulb%d' % i, 'Sphere', cols[i % 4], [x, y, 0], [0.11, 0.13, 0.11]))
    return node('Lights', children=[box('Wire', 'Scene/Dark', [0, -sag * 0.6, 0.01], [width, 0.015, 0.015])] + bulbs)
string_lights = lights(9, 2.6, 0.18)
trophy = node('Trophy', children=[
    box('Plinth', 'Scene/WoodDark', [0, 0.05, 0], [0.22, 0.1, 0.16]),
    mesh('Stem', 'Cylinder', 'Scene/Gold', [0, 0.15, 0], [0.05, 0.12, 0.05]),
    mesh('Cup', 'Frustum', 'Scene/Gold', [0, 0.3, 0], [0.24, 0.2, 0.24], rot=[180, 0, 0]),
    mesh('HandleLeft', 'Torus', 'Scene/GoldDeep', [-0.12, 0.32, 0], [0.2, 0.3, 0.2], rot=FRONT),
    mesh('HandleRight', 'Torus', 'Scene/GoldDeep', [0.12, 0.32, 0], [0.2, 0.3, 0.2], rot=FRONT),
])
def bunting(n, width, sag):
    flags = []
    cols = ['Scene/Strawberry', 'Scene/SprinkleYellow', 'Scene/Mint', 'Scene/SprinkleBlue']
    for i in range(n):
        t = (i + 0.5) / n
        x = -width / 2 + width * t
        y = -sag * 4 * t * (1 - t)
        flags.append(mesh('Flag%d' % i, 'Cone', cols[i % 4], [x, y - 0.1, 0], [0.2, 0.22, 0.02], rot=[180, 0, 0]))
    return node('Bunting', children=[box('Cord', 'Scene/White', [0, -sag * 0.6, 0.01], [width, 0.02, 0.02])] + flags)
flags = bunting(10, 3.0, 0.2)
clock = node('Clock', children=[
    mesh('Case', 'Cylinder', 'Scene/SprinkleBlue', [0, 0, 0], [0.5, 0.05, 0.5], rot=FRONT),
    mesh('Face', 'Cylinder', 'Scene/Paper', [0, 0, -0.02], [0.4, 0.05, 0.4], rot=FRONT),
    box('HandLong', 'Scene/Dark', [0, 0.07, -0.05], [0.025, 0.15, 0.01]),
    box('HandShort', 'Scene/Dark', [0.04, 0.0, -0.05], [0.1, 0.025, 0.01]),
    mesh('Pin', 'Sphere', 'Scene/Cherry', [0, 0, -0.055], [0.04, 0.04, 0.02]),
])
medal = node('Medal', children=[
    mesh('Ribbon', 'Wedge', 'Scene/Cherry', [0, 0.32, 0.01], [0.3, 0.34, 0.02], rot=[0, 0, 180]),
    mesh('Disc', 'Cylinder', 'Scene/GoldDeep', [0, 0, 0], [0.5, 0.05, 0.5], rot=FRONT),
    mesh('Face', 'Cylinder', 'Scene/Gold', [0, 0, -0.02], [0.4, 0.05, 0.4], rot=FRONT),
    mesh('Shine', 'Sphere', 'Scene/Lamp', [-0.08, 0.08, -0.05], [0.08, 0.08, 0.02]),
])
for name, t in [('Crate', crate), ('Plant', plant), ('Churn', churn), ('Shelf', shelf), ('Poster', poster),
                ('Lights', string_lights), ('Trophy', trophy), ('Bunting', flags), ('Clock', clock), ('Medal', medal)]:
    write('Prefab/Floor/Parts/' + name, t)

def part(name, at, rot=None, scale=None):
    return inc('Prefab/Floor/Parts/' + name.rstrip('0123456789'), name, at, rot, scale)

# ---- the five step models: each holds the whole set for its level ----
def band(mat):
    return box('SlabBand', mat, [1.75, -0.15, -1.505], [3.5, 0.1, 0.02])
L1 = [part('Crate', [3.0, 0, 0.7])]
L2 = L1 + [part('Crate2', [3.02, 0.4, 0.72], [0, 12, 0], [0.85, 0.85, 0.85]), part('Plant', [0.6, 0, 0.95]),
           band('Scene/Caution')]
L3 = L2[:-1] + [part('Shelf', [2.45, 3.0, 1.25]), part('Churn', [2.35, 0, 0.85]), band('Scene/SprinkleBlue')]
L4 = L3[:-1] + [part('Poster', [0.35, 2.45, 1.36]), part('Lights', [1.3, 3.12, 1.2]),
                part('Plant2', [1.55, 0, 1.0], None, [0.8, 0.8, 0.8]), part('Clock', [3.05, 2.45, 1.37]),
                band('Scene/SprinklePink')]
L5 = L4[:-1] + [part('Trophy', [2.75, 3.03, 1.22]), part('Medal', [2.15, 2.2, 1.37]), part('Bunting', [1.2, 3.3, -1.3]),
                band('Scene/Gold'),
                box('GoldRail', 'Scene/Gold', [0.8, 0.92, 1.33], [5.6, 0.08, 0.06])]
levels = [node('level%d' % (i + 1), children=items, active=(i == 0)) for i, items in enumerate([L1, L2, L3, L4, L5])]

shell = node('Shell', children=[
    box('Slab', 'Scene/Slab', [0.8, -0.15, 0], [5.8, 0.3, 2.9]),
    box('SlabTrim', 'Scene/SlabTrim', [0.8, -0.15, -1.47], [5.8, 0.22, 0.06]),
    box('BackWall', 'Scene/Wall', [0.8, 1.8, 1.5], [5.6, 3.6, 0.2]),
    box('WallLow', 'Scene/WallLow', [0.8, 0.45, 1.38], [5.6, 0.9, 0.04]),
    box('WallRail', 'Scene/WallRail', [0.8, 0.92, 1.36], [5.6, 0.07, 0.06]),
    box('PillarRight', 'Scene/Pillar', [3.55, 1.8, 0], [0.22, 3.6, 2.9]),
    box('PillarLeftLow', 'Scene/Pillar', [-2.0, 0.275, 0], [0.2, 0.55, 2.9]),
    box('PillarLeftHigh', 'Scene/Pillar', [-2.0, 2.675, 0], [0.2, 1.85, 2.9]),
    box('HatchHood', 'Scene/SlabTrim', [-2.17, 1.8, -0.17], [0.34, 0.1, 0.9]),
    box('HatchLip', 'Scene/Steel', [-2.22, 0.875, -0.17], [0.9, 0.05, 0.6]),
    node('Pipe', children=[
        mesh('Run', 'Cylinder', 'Scene/Steel', [0.8, 3.32, 1.25], [0.14, 5.5, 0.14], rot=[0, 0, 90]),
        box('Clamp1', 'Scene/SteelDark', [-0.6, 3.32, 1.25], [0.06, 0.2, 0.2]),
        box('Clamp2', 'Scene/SteelDark', [1.2, 3.32, 1.25], [0.06, 0.2, 0.2]),
        box('Clamp3', 'Scene/SteelDark', [3.0, 3.32, 1.25], [0.06, 0.2, 0.2]),
    ]),
    node('Window', [1.25, 2.45, 1.37], children=[
        mesh('Frame', 'Cylinder', 'Scene/Pillar', [0, 0, 0], [1.0, 0.06, 1.0], rot=FRONT),
        mesh('Glass', 'Cylinder', 'Scene/WindowSky', [0, 0, -0.02], [0.82, 0.06, 0.82], rot=FRONT),
        box('BarAcross', 'Scene/Pillar', [0, 0, -0.06], [0.82, 0.05, 0.02]),
        box('BarUp', 'Scene/Pillar', [0, 0, -0.06], [0.05, 0.82, 0.02]),
        box('Shine', 'Scene/WindowShine', [-0.17, 0.17, -0.055], [0.06, 0.22, 0.01], rot=[0, 0, -45]),
    ]),
    mesh('Platform', 'Cylinder', 'Scene/SteelDark', [-0.9, 0.03, 0], [1.5, 0.06, 1.5]),
    mesh('Carousel', 'Torus', 'Scene/Carousel', [-0.9, 0.75, 0], [2.7, 1.0, 2.7]),
    mesh('CarouselRim', 'Torus', 'Scene/SlabTrim', [-0.9, 0.66, 0], [2.78, 0.55, 2.78]),
    node('RimLights', children=[mesh('Light%d' % i, 'Sphere', 'Scene/Lamp' if i % 2 == 0 else 'Scene/SprinklePink',
        [-2.0 + 0.367 * i, 0.665, -1.32 + 0.5 * abs(i - 3) ** 2 * 0.06], [0.07, 0.07, 0.04]) for i in range(7)]),
    mesh('LegLeft', 'Cylinder', 'Scene/Steel', [-1.72, 0.33, -0.4], [0.08, 0.66, 0.08]),
    mesh('LegRight', 'Cylinder', 'Scene/Steel', [-0.08, 0.33, -0.4], [0.08, 0.66, 0.08]),
])
chute = node('Chute', children=[
    box('Front', 'Scene/Glass', [-2.93, 1.65, -1.3], [1.74, 3.9, 0.02]),
    box('Back', 'Scene/GlassBack', [-2.93, 1.65, 1.1], [1.74, 3.9, 0.02]),
    box('Band', 'Scene/Steel', [-2.93, -0.15, -1.33], [1.74, 0.16, 0.05]),
    box('Rail', 'Scene/Steel', [-3.62, 1.65, -1.33], [0.08, 3.9, 0.08]),
    box('Shine', 'Scene/GlassShine', [-3.25, 1.9, -1.32], [0.07, 2.2, 0.01], rot=[0, 0, -10]),
    box('ShineSmall', 'Scene/GlassShine', [-3.05, 1.45, -1.32], [0.035, 1.1, 0.01], rot=[0, 0, -10]),
])

# ==== the floating interface: the floor's panel and the factory's purchase and build panels ====
# World canvases whose units are a hundredth of a floor's 412 units per 3.9: at 720 x 1280 one unit is
# about 0.93 pixels, so text of 26 units or more reads at 24 pixels. They wear the shared interface styles.

UI_SCALE = [0.009466, 0.009466, 0.009466]
PLUM = [0.357, 0.278, 0.396, 1]


def rect(size, at=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    t = {'type': 'UiTransform', 'anchorMin': list(anchor), 'anchorMax': list(anchor_max or anchor),
         'anchoredPosition': list(at), 'size': list(size)}
    if pivot:
        t['pivot'] = list(pivot)
    return t


def stretch(inset=(0, 0), at=(0, 0)):
    """Fills the parent, less inset units across and up."""
    return rect([-inset[0], -inset[1]], at, (0, 0), (1, 1))


def ui(name, transform, comps=(), children=None, active=True):
    return node(name, comps=[transform] + list(comps), children=children, active=active)


def styled(style, name, transform, comps=(), children=None, active=True):
    n = {'include': 'ui/Prefab/Style/' + style, 'name': name}
    if not active:
        n['active'] = False
    n['components'] = [transform] + list(comps)
    if children:
        n['children'] = children
    return n


def picture(sprite, colour=None, **fields):
    f = {'type': 'Image', 'atlas': 'UI', 'sprite': sprite, 'raycastTarget': False}
    if colour:
        f['color'] = colour
    f.update(fields)
    return f


def label(name, transform, content, size, dark=False, align='MiddleCenter'):
    return styled('LabelDark' if dark else 'Label', name, transform,
                  [{'type': 'Text', 'text': content, 'fontSize': size, 'align': align, 'wrap': False}])


def coin_burst(name):
    """Coins thrown up from a button when it pays, drawn in the panel."""
    return ui(name, rect([120, 120]), [{'type': 'ParticleEffect', 'duration': 1, 'loop': False, 'playOnEnable': False,
        'rate': 0, 'bursts': [{'time': 0, 'count': 14}], 'lifetime': [0.5, 0.8], 'speed': [220, 380], 'spread': 50,
        'gravity': 900, 'startSize': [22, 32], 'sizeOverLife': [1, 0.6], 'startColor': [1, 1, 1, 1],
        'endColor': [1, 1, 1, 0], 'atlas': 'Fx', 'sprite': 'coin', 'maxParticles': 30}])


def money_button(style, name, at, size, cost_name='Text', icon='coin_02', extra=None):
    """A button with a coin (or diamond) at its left and its price beside it."""
    kids = [ui('Icon', rect([64, 64], [-size[0] / 2 + 46, 4]), [picture(icon)]),
            label(cost_name, stretch([104, 0], [34, 2]), '0', 38)]
    return styled(style, name, rect(size, at), children=(extra or []) + kids)


# ---- the floor's panel: level and medal, income, stars with their bar, upgrade or prestige ----
stars = [ui('Star%d' % (i + 1), rect([52, 52], [-112 + 56 * i, 0]), [picture('star_empty')],
            children=[ui('On', stretch(), [picture('star')], active=(i == 0))]) for i in range(5)]
floor_panel = node('productLineUI', [1.95, 1.9, -1.5], scale=UI_SCALE,
                   comps=[{'type': 'UiTransform', 'size': [330, 380]}, {'type': 'Canvas', 'mode': 'world'}], children=[
    ui('LevelRoot', rect([150, 76], [-88, 148]), children=[
        ui('levelBG', rect([104, 62], [-20, 0]), [picture('pill', [1, 1, 1, 0.92], imageType='sliced')], children=[
            label('Caption', rect([40, 40], [-26, 0]), 'Lv', 26),
            label('Text', rect([60, 52], [18, 1]), '1', 36),
        ]),
        ui('rankBG', rect([76, 76], [74, 2]), [picture('glow', [1, 0.93, 0.6, 0.85])], active=False, children=[
            ui('rank', rect([72, 72]), [picture('ranking1')]),
        ]),
    ]),
    ui('EfficiencyBG', rect([136, 62], [96, 148]), [picture('pill', [1, 1, 1, 0.92], imageType='sliced')]),
    label('TextEfficiency', rect([124, 56], [96, 149]), '0/s', 34),
    ui('StarBG', rect([300, 104], [0, 62]), [picture('pill', [1, 1, 1, 0.8], imageType='sliced')], children=[
        ui('stars', rect([280, 52], [0, 20]), children=stars),
        ui('fillBg', rect([256, 28], [0, -28]), [picture('bar_bg', imageType='sliced')], children=[
            ui('fill', stretch([8, 8]), [picture('bar_fill', [0.494, 0.867, 0.725, 1], imageType='filled',
                                                 fillMethod='horizontal', fillAmount=0)], children=[
                # the bar's gloss follows its fill
                ui('fade', rect([0, -2], [0, 0], (0, 0.5), (1, 1)),
                   [picture('bar_fill', [1, 1, 1, 0.35], imageType='filled', fillMethod='horizontal', fillAmount=0)]),
            ]),
        ]),
    ]),
    # the price of the levels one press buys, with their count over it
    styled('ButtonYellow', 'btnUpgrade', rect([236, 104], [30, -122]), children=[
        ui('mask', stretch(), children=[
            ui('fade', stretch(), [picture('button_fade', [0.859, 0.58, 0.302, 1], imageType='sliced')]),
        ]),
        ui('FX_getCoin2', rect([10, 10], [0, 30]), children=[coin_burst('getcash')]),
        ui('Icon', rect([60, 60], [-72, 4]), [picture('coin_02')]),
        label('txtCount', rect([-96, 36], [36, 28], (0, 0.5), (1, 0.5)), '+1', 26),
        label('Text', rect([-96, 48], [36, -14], (0, 0.5), (1, 0.5)), '0', 36),
    ]),
    # how many levels a press buys: x1, x10 or Max
    styled('ButtonBlue', 'btnAmount', rect([84, 104], [-136, -122]), children=[
        label('Text', stretch([12, 0], [0, 4]), 'x1', 30),
    ]),
    styled('ButtonPink', 'btnReset', rect([280, 104], [0, -122]), active=False, children=[
        ui('Icon', rect([64, 64], [-94, 4]), [picture('icon_arrow_up')]),
        label('Text', stretch([104, 0], [34, 2]), 'Prestige', 36),
    ]),
])

coin = mesh('Coin', 'Cylinder', 'Scene/Gold', [0, 0, 0], [0.3, 0.05, 0.3], rot=FRONT)
floor_t = node('Floor_IceCreamMachine', children=[
    shell, chute,
    node('road', children=[node('level', children=levels)]),
    node('ChickenPoint', [-0.9, 0, 0]),
    node('Products', [-0.9, 0.9, 0]),
    node('coinCount', [-0.9, 2.6, -0.8], children=[coin]),
    floor_panel,
])
write('Prefab/Floor/Floor_IceCreamMachine', floor_t)


# ==== the factory: conveyor, ground storey, box, big ice creams, van, roof and the six themes ====

def T(slot):
    """A theme colour; the factories other than the first swap Theme1 for their own."""
    return 'Theme1/' + slot


# ---------------- conveyor ----------------
TILE = 0.75  # one belt texture repeat: the scrolling texture then moves the belt at the ice creams' speed
belt = []
for i, x in enumerate([-4.175, -3.425, -2.675, -1.925]):
    belt.append(mesh('Front%d' % i, 'Quad', 'Conveyor', [x, 0.7, -0.76], [0.2, TILE, 1], rot=[0, 0, 90]))
    belt.append(mesh('Top%d' % i, 'Quad', 'Conveyor', [x, 0.801, -0.2], [1.1, TILE, 1], rot=[90, -90, 0]))

def roller(name, x, y, r):
    return node(name, [x, y, -0.8], children=[
        mesh('Drum', 'Cylinder', 'Scene/Steel', [0, 0, 0.02], [2 * r, 0.05, 2 * r], rot=FRONT),
        box('Spoke', 'Scene/SteelDark', [0, 0, -0.01], [2 * r * 0.9, 0.025, 0.01]),
        box('SpokeCross', 'Scene/SteelDark', [0, 0, -0.01], [0.025, 2 * r * 0.9, 0.01]),
    ])
rollers = [roller('Roller%d' % i, x, 0.42, 0.075) for i, x in enumerate([-3.45, -3.15, -2.45, -2.15])]
spin = {'defaultState': 'Run', 'clips': {'run': {'length': 0.6, 'loop': True, 'curves': [
    {'path': 'Rollers/Roller%d' % i, 'property': 'rotation', 'keys': [{'t': 0, 'v': [0, 0, 0]}, {'t': 0.6, 'v': [0, 0, -360]}]}
    for i in range(len(rollers))] + [
    {'path': 'EndDrum', 'property': 'rotation', 'keys': [{'t': 0, 'v': [0, 0, 0]}, {'t': 0.6, 'v': [0, 0, -360]}]}]}},
    'states': [{'name': 'Run', 'clip': 'run'}]}
conveyor = node('Conveyor', comps=[{'type': 'Animator', 'controller': spin}], children=[
    box('Body', 'Scene/Rubber', [-3.05, 0.7, -0.2], [3.0, 0.2, 1.1]),
    node('Belt', children=belt),
    box('Frame', 'Scene/SteelDark', [-3.05, 0.555, -0.2], [3.05, 0.09, 1.15]),
    box('Skirt', T('Trim'), [-3.05, 0.535, -0.79], [3.05, 0.13, 0.04]),
    node('EndDrum', [-1.55, 0.7, -0.79], children=[
        mesh('Drum', 'Cylinder', 'Scene/Steel', [0, 0, 0.56], [0.22, 1.12, 0.22], rot=FRONT),
        box('Spoke', 'Scene/SteelDark', [0, 0, -0.01], [0.18, 0.03, 0.01]),
        box('SpokeCross', 'Scene/SteelDark', [0, 0, -0.01], [0.03, 0.18, 0.01]),
    ]),
    box('LegLeft', 'Scene/SteelDark', [-3.8, 0.25, -0.68], [0.1, 0.5, 0.1]),
    box('LegMiddle', 'Scene/SteelDark', [-2.8, 0.25, -0.68], [0.1, 0.5, 0.1]),
    box('LegRight', 'Scene/SteelDark', [-1.8, 0.25, -0.68], [0.1, 0.5, 0.1]),
    box('Brace', 'Scene/Steel', [-2.8, 0.3, -0.7], [2.0, 0.05, 0.04]),
    node('Rollers', children=rollers),
])
write('Prefab/Factory/Parts/Conveyor', conveyor)

# ---------------- ground storey ----------------
ground = node('GroundStorey', children=[
    box('BackWall', T('Wall'), [0, 1.05, 1.5], [7.4, 2.1, 0.2]),
    box('Wainscot', T('Trim'), [0, 0.3, 1.38], [7.4, 0.6, 0.04]),
    box('Rail', 'Scene/WallRail', [0, 0.62, 1.36], [7.4, 0.06, 0.06]),
    box('Cornice', 'Scene/WallRail', [0, 2.02, 1.36], [7.4, 0.12, 0.08]),
    box('PillarRight', T('Trim'), [3.55, 1.05, 0], [0.22, 2.1, 2.9]),
    box('Kerb', 'Scene/Stone', [0, 0.04, -1.55], [7.6, 0.08, 0.2]),
    node('Chute', children=[
        box('Front', 'Scene/Glass', [-2.93, 1.45, -1.3], [1.74, 1.3, 0.02]),
        box('Back', 'Scene/GlassBack', [-2.93, 1.45, 1.1], [1.74, 1.3, 0.02]),
        box('Rail', 'Scene/Steel', [-3.62, 1.45, -1.33], [0.08, 1.3, 0.08]),
        box('RailRight', 'Scene/Steel', [-2.06, 1.45, -1.33], [0.08, 1.3, 0.08]),
        box('Mouth', 'Scene/Steel', [-2.93, 0.86, -1.33], [1.74, 0.1, 0.06]),
        box('Shine', 'Scene/GlassShine', [-3.2, 1.5, -1.32], [0.06, 0.9, 0.01], rot=[0, 0, -10]),
    ]),
    node('Emblem', [2.35, 1.35, 1.37], children=[
        mesh('Disc', 'Cylinder', T('Deep'), [0, 0, 0], [1.3, 0.04, 1.3], rot=FRONT),
        mesh('Ring', 'Cylinder', 'Scene/WallRail', [0, 0, -0.02], [1.12, 0.04, 1.12], rot=FRONT),
        mesh('Face', 'Cylinder', T('Trim'), [0, 0, -0.04], [1.0, 0.04, 1.0], rot=FRONT),
        mesh('Cone', 'Cone', 'Scene/Waffle', [0, -0.15, -0.07], [0.34, 0.44, 0.02], rot=[180, 0, 0]),
        mesh('Scoop', 'Sphere', T('Scoop'), [0, 0.13, -0.08], [0.38, 0.32, 0.02]),
    ]),
])
write('Prefab/Factory/Parts/GroundStorey', ground)

# ---------------- the box ----------------
coins = {'type': 'ParticleEffect', 'duration': 1, 'loop': False, 'playOnEnable': False, 'rate': 0,
         'bursts': [{'time': 0, 'count': 28}], 'lifetime': [0.7, 1.1], 'speed': [260, 460], 'spread': 42,
         'gravity': 980, 'startSize': [26, 38], 'sizeOverLife': [1, 0.7], 'startColor': [1, 1, 1, 1],
         'endColor': [1, 1, 1, 0], 'atlas': 'Fx', 'sprite': 'coin', 'maxParticles': 60}
sparks = {'type': 'ParticleEffect', 'duration': 1, 'loop': False, 'playOnEnable': False, 'rate': 0,
          'bursts': [{'time': 0, 'count': 14}], 'lifetime': [0.4, 0.8], 'speed': [120, 300], 'spread': 80,
          'startSize': [18, 30], 'sizeOverLife': [1, 0.2], 'startColor': [1, 0.97, 0.7, 1], 'endColor': [1, 1, 1, 0],
          'atlas': 'Fx', 'sprite': 'sparkle', 'maxParticles': 30}
icebox = node('IceCreamBox', [-0.5, 0, -0.95], children=[
    box('Stand', T('Accent'), [0, 0.4, 0], [2.3, 0.8, 1.95], kind='RoundedBox'),
    box('StandBand', 'Scene/WallRail', [0, 0.74, 0], [2.32, 0.06, 1.97]),
    box('Floor', 'Scene/Wood', [0, 0.85, 0], [2.2, 0.1, 1.85]),
    box('FrontBoard', 'Scene/Wood', [0, 0.96, -0.93], [2.3, 0.14, 0.07]),
    box('FrontBoardLow', 'Scene/WoodDark', [0, 0.85, -0.935], [2.3, 0.07, 0.07]),
    box('FrontBoardHigh', 'Scene/Wood', [0, 1.08, -0.93], [2.3, 0.07, 0.07]),
    box('Back', 'Scene/WoodDark', [0, 1.2, 0.93], [2.3, 0.8, 0.08]),
    box('SideLeft', 'Scene/Wood', [-1.12, 1.1, 0], [0.08, 0.6, 1.9]),
    box('SideRight', 'Scene/Wood', [1.12, 1.1, 0], [0.08, 0.6, 1.9]),
    box('PostLeft', 'Scene/WoodDark', [-1.14, 1.0, -0.95], [0.1, 0.42, 0.1]),
    box('PostRight', 'Scene/WoodDark', [1.14, 1.0, -0.95], [0.1, 0.42, 0.1]),
    node('FX_money', [0, 1.35, -1.1], scale=[0.01, 0.01, 0.01],
         comps=[{'type': 'UiTransform', 'size': [200, 200]}, {'type': 'Canvas', 'mode': 'world'}, coins],
         children=[node('Sparkles', comps=[{'type': 'UiTransform', 'size': [200, 200]}, sparks])]),
    node('StartPoint', [0.8, 0.9, 0.65]),
    node('IceCreamRoot'),
])

# ---------------- the collect counter, on the front of the box's stand ----------------
def text(name, y, h, size, colour, content):
    return node(name, comps=[
        {'type': 'UiTransform', 'anchoredPosition': [0, y], 'size': [150, h]},
        {'type': 'Text', 'text': content, 'fontSize': size, 'align': 'MiddleCenter', 'color': colour,
         'bestFit': True, 'minSize': 10, 'wrap': False, 'raycastTarget': False}])
collect = node('collectUI', [-0.5, 0.42, -1.95], children=[
    box('Frame', T('Deep'), [0, 0, 0.01], [2.0, 0.72, 0.04], kind='RoundedBox'),
    box('Plaque', 'Scene/Paper', [0, 0, -0.02], [1.9, 0.62, 0.04], kind='RoundedBox'),
    mesh('Coin', 'Cylinder', 'Scene/Gold', [-0.68, 0, -0.05], [0.38, 0.04, 0.38], rot=FRONT),
    mesh('CoinFace', 'Cylinder', 'Scene/GoldDeep', [-0.68, 0, -0.07], [0.26, 0.02, 0.26], rot=FRONT),
    node('Canvas', [0.14, 0, -0.08], scale=[0.01, 0.01, 0.01],
         comps=[{'type': 'UiTransform', 'size': [150, 60]}, {'type': 'Canvas', 'mode': 'world'}],
         children=[text('txtCurCoin', 9, 34, 30, [0.45, 0.26, 0.18, 1], '0'),
                   text('txtEarn', -18, 22, 18, [0.62, 0.42, 0.3, 1], '0/s')]),
])

# ---------------- big ice creams: stands, the merge bridge and the places ----------------
def stand(name, x, z, mat):
    return node(name, [x, 0, z], children=[
        mesh('Column', 'Cylinder', mat, [0, 0.22, 0], [0.86, 0.44, 0.86]),
        mesh('Foot', 'Cylinder', 'Scene/WallRail', [0, 0.03, 0], [0.98, 0.06, 0.98]),
        mesh('Top', 'Cylinder', 'Scene/WallRail', [0, 0.47, 0], [1.0, 0.06, 1.0]),
        mesh('Band', 'Cylinder', 'Scene/Gold', [0, 0.36, 0], [0.9, 0.07, 0.9]),
    ])
big = node('BigIceCream', children=[
    node('Stands', children=[stand('Merge', 1.6, -0.6, T('Trim')), stand('ShowBack', 2.45, 0.45, T('Accent')),
                             stand('ShowFront', 3.05, -1.05, T('Accent'))]),
    node('Bridge', children=[
        box('Plank', 'Scene/Wood', [0.95, 0.86, -0.95], [0.8, 0.08, 1.4]),
        box('Edge', 'Scene/WoodDark', [0.95, 0.82, -1.66], [0.8, 0.06, 0.04]),
        box('Post', 'Scene/WoodDark', [1.22, 0.41, -1.55], [0.08, 0.82, 0.08]),
    ]),
    node('IceCreamRoot'),
    node('BigIceCreamPosRoot', children=[node('Merge', [1.6, 0.5, -0.6]), node('ShowBack', [2.45, 0.5, 0.45]),
                                         node('ShowFront', [3.05, 0.5, -1.05])]),
    node('PathRoot', children=[node('Point_0', [0.2, 0.9, -1.2]), node('Point_1', [0.9, 0.9, -1.2]),
                               node('Point_2', [1.25, 0.9, -0.9])]),
])

# ---------------- the delivery van ----------------
car = node('IceCreamCar', [2.3, 0, -2.4], children=[
    box('Body', 'Scene/Cream', [-0.12, 0.52, 0], [1.2, 0.62, 0.72], kind='RoundedBox'),
    box('Stripe', T('Accent'), [-0.12, 0.38, 0], [1.22, 0.12, 0.74]),
    box('Cab', T('Accent'), [0.66, 0.42, 0], [0.5, 0.44, 0.68], kind='RoundedBox'),
    box('Windscreen', 'Scene/WindowSky', [0.72, 0.52, -0.345], [0.28, 0.16, 0.02]),
    box('Hatch', 'Scene/Dark', [-0.22, 0.62, -0.365], [0.56, 0.24, 0.02]),
    mesh('Awning', 'Wedge', T('Trim'), [-0.22, 0.8, -0.42], [0.64, 0.1, 0.14], rot=[0, 180, 0]),
    *[mesh('Wheel%s%s' % (end, side), 'Cylinder', 'Scene/Tire', [x, 0.15, z], [0.3, 0.14, 0.3], rot=FRONT)
      for end, x in (('Back', -0.42), ('Front', 0.62)) for side, z in (('Near', -0.3), ('Far', 0.3))],
    *[mesh('Hub%s%s' % (end, side), 'Cylinder', 'Scene/Hub', [x, 0.15, z * 1.2], [0.13, 0.04, 0.13], rot=FRONT)
      for end, x in (('Back', -0.42), ('Front', 0.62)) for side, z in (('Near', -0.3), ('Far', 0.3))],
    mesh('SignCone', 'Cone', 'Scene/Waffle', [-0.12, 0.98, 0], [0.2, 0.3, 0.2], rot=[180, 0, 0]),
    mesh('SignScoop', 'Sphere', T('Scoop'), [-0.12, 1.18, 0], [0.28, 0.26, 0.28]),
    mesh('SignCherry', 'Sphere', 'Scene/Cherry', [-0.1, 1.34, 0], [0.08, 0.08, 0.08]),
])
write('Prefab/Factory/Parts/IceCreamCar', car)

# ---------------- the roof ----------------
def cone_sign():
    sprinkles = []
    for i, (x, y, a, m) in enumerate([(-0.25, 1.95, 30, 'Scene/SprinkleBlue'), (0.18, 2.05, -40, 'Scene/SprinkleYellow'),
                                      (0.32, 1.75, 70, 'Scene/SprinkleGreen'), (-0.05, 2.2, 10, 'Scene/SprinklePink'),
                                      (-0.36, 1.62, -60, 'Scene/SprinkleYellow'), (0.05, 2.62, 50, 'Scene/SprinkleBlue'),
                                      (-0.2, 2.5, -20, 'Scene/SprinklePink')]):
        sprinkles.append(mesh('Sprinkle%d' % i, 'Capsule', m, [x, y, -0.5], [0.07, 0.18, 0.07], rot=[0, 0, a]))
    return node('Sign', [0, 1.55, -0.3], children=[
        mesh('Cone', 'Cone', 'Scene/Waffle', [0, 0.62, 0], [0.9, 1.24, 0.9], rot=[180, 0, 0]),
        mesh('Rim', 'Torus', 'Scene/WaffleDark', [0, 1.24, 0], [1.36, 0.42, 1.36]),
        node('Waffle', children=waffle_lines(0.45, 1.24, 0.24, 0.035)),
        mesh('Scoop', 'Sphere', T('Scoop'), [0, 1.68, 0], [1.08, 0.98, 1.0]),
        mesh('ScoopTop', 'Sphere', T('Scoop2'), [0, 2.38, 0], [0.86, 0.78, 0.82]),
        mesh('Cherry', 'Sphere', 'Scene/Cherry', [0.05, 2.86, 0], [0.3, 0.3, 0.3]),
        mesh('Stem', 'Cylinder', 'Scene/LeafDark', [0.12, 3.06, 0], [0.035, 0.24, 0.035], rot=[0, 0, -25]),
        node('Sprinkles', children=sprinkles),
    ])

def scallops():
    kids = []
    for i in range(13):
        x = -3.72 + 0.62 * i
        kids.append(mesh('Scallop%d' % i, 'Hemisphere', T('Accent') if i % 2 == 0 else 'Scene/White',
                         [x, -1.62, -1.56], [0.62, 0.46, 0.08], rot=[180, 0, 0]))
    return node('Awning', children=kids)

def shifted(keys, delay, length):
    """A looping curve's keys started later by delay: the cycle wraps, so the end meets the start at length - delay."""
    def at(t):
        for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
            if t0 <= t <= t1:
                f = (t - t0) / (t1 - t0)
                return [round(a + (b - a) * f, 3) for a, b in zip(v0, v1)]
        return keys[-1][1]
    if delay == 0:
        return [{'t': t, 'v': v} for t, v in keys]
    wrap = length - delay
    out = [{'t': 0, 'v': at(wrap)}] + [{'t': round(t - wrap, 3), 'v': v} for t, v in keys if wrap < t < length]
    out += [{'t': round(delay - 0.01, 3), 'v': keys[-1][1]}, {'t': delay, 'v': keys[0][1]}]
    out += [{'t': round(t + delay, 3), 'v': v} for t, v in keys if 0 < t < wrap]
    out.append({'t': length, 'v': at(wrap)})
    return out

def steam_controller():
    length = 2.4
    rise = [(0.0, [0.0, 0.0, 0.0]), (2.4, [0.3, 1.3, 0.0])]
    grow = [(0.0, [0.1, 0.1, 0.1]), (1.0, [0.42, 0.38, 0.3]), (2.4, [0.0, 0.0, 0.0])]
    curves = []
    for i, delay in enumerate([0.0, 0.8, 1.6]):
        curves.append({'path': 'Steam/Puff%d' % i, 'property': 'position', 'keys': shifted(rise, delay, length)})
        curves.append({'path': 'Steam/Puff%d' % i, 'property': 'scale', 'keys': shifted(grow, delay, length)})
    return {'defaultState': 'Rise', 'clips': {'rise': {'length': length, 'loop': True, 'curves': curves}},
            'states': [{'name': 'Rise', 'clip': 'rise'}]}

crane = node('Factory_locked', children=[
    node('Crane', [-2.55, -0.3, -0.5], children=[
        box('Mast', 'Scene/Caution', [0, 1.0, 0], [0.14, 2.0, 0.14]),
        box('MastBand1', 'Scene/Dark', [0, 0.5, 0], [0.15, 0.1, 0.15]),
        box('MastBand2', 'Scene/Dark', [0, 1.1, 0], [0.15, 0.1, 0.15]),
        box('MastBand3', 'Scene/Dark', [0, 1.7, 0], [0.15, 0.1, 0.15]),
        box('Cab', 'Scene/Caution', [0.0, 2.08, 0], [0.3, 0.22, 0.24], kind='RoundedBox'),
        box('Jib', 'Scene/Caution', [0.75, 2.24, 0], [1.7, 0.1, 0.1]),
        box('CounterJib', 'Scene/Caution', [-0.35, 2.24, 0], [0.5, 0.1, 0.1]),
        box('Weight', 'Scene/SteelDark', [-0.5, 2.1, 0], [0.22, 0.2, 0.2]),
        box('Cable', 'Scene/Dark', [1.45, 1.8, 0], [0.02, 0.86, 0.02]),
        box('Load', T('Trim'), [1.45, 1.28, 0], [0.5, 0.18, 0.3]),
        box('LoadBand', 'Scene/SlabTrim', [1.45, 1.28, -0.01], [0.52, 0.06, 0.31]),
    ]),
    node('Cones', children=[
        mesh('ConeLeft', 'Cone', 'Scene/SlabTrim', [-3.35, -1.1, -1.4], [0.2, 0.34, 0.2]),
        mesh('ConeLeftBand', 'Cylinder', 'Scene/White', [-3.35, -1.1, -1.4], [0.14, 0.06, 0.14]),
    ]),
])
crown_points = [mesh('Point%d' % i, 'Sphere', 'Scene/Gold', [x, 0.3, 0], [0.12, 0.12, 0.12])
                for i, x in enumerate([-0.28, -0.14, 0, 0.14, 0.28])]
unlocked = node('Factory_Unlock', active=False, children=[
    node('Crown', [0, 4.6, -0.3], children=[
        mesh('Band', 'Frustum', 'Scene/Gold', [0, 0.1, 0], [0.7, 0.28, 0.7], rot=[180, 0, 0]),
        mesh('Jewel', 'Sphere', 'Scene/Cherry', [0, 0.1, -0.36], [0.1, 0.1, 0.05]),
    ] + crown_points),
    inc('Prefab/Floor/Parts/Bunting', 'BuntingLeft', [-1.9, 0.0, -1.5], [0, 0, 38], [1.1, 1, 1]),
    inc('Prefab/Floor/Parts/Bunting', 'BuntingRight', [1.9, 0.0, -1.5], [0, 0, -38], [1.1, 1, 1]),
    mesh('BaubleLeft', 'Sphere', 'Scene/Gold', [-3.2, 0.3, -0.9], [0.22, 0.22, 0.22]),
    mesh('BaubleRight', 'Sphere', 'Scene/Gold', [3.2, 0.3, -0.9], [0.22, 0.22, 0.22]),
])
roof = node('Factory_top', [0, 7.6, 0], children=[
    box('Slab', T('Trim'), [0, -1.45, 0], [7.6, 0.34, 3.1]),
    box('Eaves', T('Deep'), [0, -1.45, -1.58], [7.6, 0.12, 0.06]),
    scallops(),
    mesh('GableLeft', 'Wedge', T('Roof'), [-1.9, 0.22, 0], [2.8, 3.0, 3.8], rot=[0, 90, 0]),
    mesh('GableRight', 'Wedge', T('Roof'), [1.9, 0.22, 0], [2.8, 3.0, 3.8], rot=[0, -90, 0]),
    mesh('GableFaceLeft', 'Wedge', T('Wall'), [-1.45, -0.13, -1.43], [0.04, 2.3, 2.9], rot=[0, 90, 0]),
    mesh('GableFaceRight', 'Wedge', T('Wall'), [1.45, -0.13, -1.43], [0.04, 2.3, 2.9], rot=[0, -90, 0]),
    node('Window', [0, -0.45, -1.47], children=[
        mesh('Frame', 'Cylinder', 'Scene/Pillar', [0, 0, 0], [0.92, 0.04, 0.92], rot=FRONT),
        mesh('Glass', 'Cylinder', 'Scene/WindowSky', [0, 0, -0.02], [0.74, 0.04, 0.74], rot=FRONT),
        box('BarAcross', 'Scene/Pillar', [0, 0, -0.05], [0.74, 0.05, 0.02]),
        box('BarUp', 'Scene/Pillar', [0, 0, -0.05], [0.05, 0.74, 0.02]),
    ]),
    node('Chimney', [2.25, 0, 0.5], comps=[{'type': 'Animator', 'controller': steam_controller()}], children=[
        box('Stack', T('Deep'), [0, 0.4, 0], [0.42, 0.9, 0.42]),
        box('Cap', 'Scene/WallRail', [0, 0.88, 0], [0.5, 0.1, 0.5]),
        node('Steam', [0, 1.0, -0.3],
             children=[mesh('Puff%d' % i, 'Sphere', 'Scene/Steam', [0, 0, 0], [0.1, 0.1, 0.1]) for i in range(3)]),
    ]),
    cone_sign(),
    crane,
    unlocked,
])
write('Prefab/Factory/Parts/Roof', roof)

# ---------------- the next floor's purchase and build panels ----------------
# Both stand at the height of the floor they offer: the code moves them to (34, 150 + (n - 1) 412) of the
# canvas, whose origin is its bottom centre, so they are anchored there.
AT_FLOOR_1 = rect([460, 300], [34, 150], (0.5, 0))

def floor_card(name, title, children, transform=AT_FLOOR_1, active=True):
    return ui(name, transform, active=active, children=[
        styled('Panel', 'BG', stretch(), [{'type': 'Image', 'color': [1, 0.973, 0.933, 0.96]}]),
        styled('Header', 'Header', rect([360, 80], [0, -6], (0.5, 1)), children=[label('Title', stretch([40, 0]), title, 34)]),
    ] + children)

factory_panel = node('FactoryUI', [0, 2.93, -1.6], scale=UI_SCALE,
                     comps=[{'type': 'UiTransform', 'pivot': [0.5, 0], 'size': [720, 4120]}, {'type': 'Canvas', 'mode': 'world'}],
                     children=[
    floor_card('Lock', 'New floor', [
        ui('Icon', rect([88, 88], [0, 12]), [picture('icon_lock')]),
        money_button('ButtonYellow', 'btnUpgrade', [0, -88], [300, 100]),
    ]),
    ui('TimeLock', AT_FLOOR_1, active=False, children=[
        floor_card('BuildingPermit', 'Building permit', transform=stretch(), children=[
            ui('Icon', rect([88, 88], [0, 12]), [picture('icon_hammer')]),
            money_button('ButtonYellow', 'btnUpgrade', [0, -88], [300, 100]),
        ]),
        floor_card('BuildingPermitPending', 'Building', transform=stretch(), children=[
            ui('Clock', rect([220, 64], [0, 22]), [picture('pill', imageType='sliced')], children=[
                ui('Icon', rect([56, 56], [-84, 2]), [picture('icon_clock')]),
            ]),
            label('TextTime', rect([150, 56], [26, 24]), '0:00:00', 34),
            money_button('ButtonBlue', 'btnDiamond', [-104, -88], [196, 96], icon='diamond_11'),
            styled('ButtonGreen', 'btnSkip', rect([196, 96], [104, -88]), children=[
                ui('Icon', rect([60, 60], [-56, 4]), [picture('icon_ad')]),
                label('Text', stretch([84, 0], [28, 2]), 'Skip', 34),
            ]),
        ], active=False),
    ]),
])

# ---------------- the whole factory ----------------
floors = node('Floors', children=[node('Floor_%d' % (i + 1), [0, 2.4 + 3.9 * i, 0]) for i in range(10)])
base = node('Factory', children=[
    inc('Prefab/Factory/Parts/GroundStorey', 'GroundStorey'),
    inc('Prefab/Factory/Parts/Conveyor', 'Conveyor'),
    floors,
    node('IceRoot', [0, -2.2, 0]),
    factory_panel,
    collect,
    inc('Prefab/Factory/Parts/Roof', 'Factory_top', [0, 7.6, 0]),
    icebox,
    big,
    inc('Prefab/Factory/Parts/IceCreamCar', 'IceCreamCar', [2.3, 0, -2.4]),
    node('BottomPath', children=[node('Point_0', [-2.9, 0.8, -0.2]), node('Point_1', [-2.3, 0.8, -0.2]),
                                 node('Point_2', [-1.75, 0.8, -0.5])]),
    node('CarStartPoint', [-6, 0, -2.4]),
    node('CarEndPoint', [6, 0, -2.4]),
])
write('Prefab/Factory/Parts/FactoryBase', base)
# One template per factory of the map table: the shared factory in the factory's own colours.
for n in THEMES:
    swaps = None if n == 1 else {'Theme1/' + slot: 'Theme%d/%s' % (n, slot) for slot in SLOTS}
    write('Prefab/Factory/Factory_1_%d' % n, inc('Prefab/Factory/Parts/FactoryBase', 'Factory_1_%d' % n, materials=swaps))


# ==== products: the carrier that turns on the floor and the big ice cream ====

def sprinkle(name, x, y, z, a, mat, s=1.0):
    return mesh(name, 'Capsule', mat, [x, y, z], [0.035 * s, 0.09 * s, 0.035 * s], rot=[0, 0, a])

CONE_H, CONE_R = 0.42, 0.22
layers = [
    node('layer_1', children=[
        mesh('Cone', 'Cone', 'Scene/Waffle', [0, CONE_H / 2, 0], [2 * CONE_R, CONE_H, 2 * CONE_R], rot=[180, 0, 0]),
        node('Waffle', children=waffle_lines(CONE_R, CONE_H, 0.1, 0.02)),
        mesh('Rim', 'Torus', 'Scene/WaffleDark', [0, CONE_H, 0], [0.56, 0.3, 0.56]),
        mesh('Scoop', 'Sphere', 'Scene/Vanilla', [0, 0.56, 0], [0.5, 0.42, 0.48]),
        mesh('ScoopDrop', 'Sphere', 'Scene/Vanilla', [-0.12, 0.44, -0.12], [0.16, 0.12, 0.12]),
        mesh('ScoopDropRight', 'Sphere', 'Scene/Vanilla', [0.13, 0.45, -0.1], [0.14, 0.1, 0.12]),
    ]),
    node('layer_2', children=[
        mesh('Scoop', 'Sphere', 'Scene/Strawberry', [0, 0.8, 0], [0.4, 0.34, 0.38]),
    ]),
    node('layer_3', children=[
        mesh('Drizzle', 'Hemisphere', 'Scene/Chocolate', [0, 0.84, 0], [0.37, 0.28, 0.36]),
        mesh('DripLeft', 'Capsule', 'Scene/Chocolate', [-0.12, 0.8, -0.13], [0.05, 0.14, 0.05]),
        mesh('DripMiddle', 'Capsule', 'Scene/Chocolate', [0.02, 0.78, -0.17], [0.05, 0.17, 0.05]),
        mesh('DripRight', 'Capsule', 'Scene/Chocolate', [0.13, 0.81, -0.12], [0.05, 0.12, 0.05]),
    ]),
    node('layer_4', children=[
        sprinkle('Sprinkle0', -0.13, 0.6, -0.21, 40, 'Scene/SprinkleBlue'),
        sprinkle('Sprinkle1', 0.06, 0.64, -0.23, -30, 'Scene/SprinklePink'),
        sprinkle('Sprinkle2', 0.17, 0.55, -0.19, 70, 'Scene/SprinkleYellow'),
        sprinkle('Sprinkle3', -0.04, 0.52, -0.24, -70, 'Scene/SprinkleGreen'),
        sprinkle('Sprinkle4', -0.19, 0.5, -0.17, 10, 'Scene/SprinkleYellow'),
    ]),
    node('layer_5', children=[
        mesh('Wafer', 'Box', 'Scene/Waffle', [0.15, 0.98, 0.02], [0.07, 0.3, 0.04], rot=[0, 0, -22]),
        mesh('WaferStripe', 'Box', 'Scene/WaffleDark', [0.15, 0.98, -0.005], [0.072, 0.02, 0.042], rot=[0, 0, -22]),
    ]),
    node('layer_6', children=[
        mesh('Cream', 'Cone', 'Scene/Cream', [0, 1.02, 0], [0.26, 0.22, 0.26]),
        mesh('CreamBase', 'Sphere', 'Scene/Cream', [0, 0.95, 0], [0.26, 0.12, 0.26]),
    ]),
    node('layer_7', children=[
        mesh('Cherry', 'Sphere', 'Scene/Cherry', [0.02, 1.14, 0], [0.11, 0.11, 0.11]),
        mesh('Stem', 'Cylinder', 'Scene/LeafDark', [0.05, 1.23, 0], [0.015, 0.1, 0.015], rot=[0, 0, -25]),
    ]),
    node('layer_8', children=[
        mesh('SideScoop', 'Sphere', 'Scene/Mint', [-0.2, 0.5, -0.08], [0.24, 0.22, 0.22]),
        mesh('ChocoChip1', 'Sphere', 'Scene/Chocolate', [-0.24, 0.52, -0.18], [0.04, 0.04, 0.03]),
        mesh('ChocoChip2', 'Sphere', 'Scene/Chocolate', [-0.16, 0.46, -0.19], [0.035, 0.035, 0.03]),
    ]),
    node('layer_9', children=[
        sprinkle('Sprinkle0', -0.09, 0.84, -0.18, 30, 'Scene/SprinkleYellow', 0.8),
        sprinkle('Sprinkle1', 0.1, 0.82, -0.18, -50, 'Scene/SprinkleBlue', 0.8),
        sprinkle('Sprinkle2', 0.0, 0.9, -0.16, 80, 'Scene/SprinkleGreen', 0.8),
        mesh('Candy', 'Sphere', 'Scene/Blueberry', [0.15, 0.72, -0.12], [0.06, 0.06, 0.06]),
        mesh('CandyPink', 'Sphere', 'Scene/SprinklePink', [-0.15, 0.74, -0.13], [0.06, 0.06, 0.06]),
    ]),
    node('layer_10', children=[
        mesh('GoldRibbon', 'Torus', 'Scene/Gold', [0, 0.3, 0], [0.4, 0.3, 0.4]),
        mesh('GoldLeaf', 'Sphere', 'Scene/Gold', [-0.06, 1.08, -0.06], [0.07, 0.03, 0.07], rot=[0, 0, 30]),
        mesh('GlitterLeft', 'Sphere', 'Scene/Gold', [-0.3, 0.92, -0.05], [0.05, 0.05, 0.05]),
        mesh('GlitterRight', 'Sphere', 'Scene/Gold', [0.3, 0.7, -0.05], [0.06, 0.06, 0.06]),
        mesh('GlitterHigh', 'Sphere', 'Scene/Gold', [0.22, 1.2, -0.05], [0.04, 0.04, 0.04]),
    ]),
]
write('Prefab/Product/BigIceCream', node('BigIceCream', children=layers))

root = node('IceCreamRoot', children=[
    node('Tray', [0.475, 0, 0.823], children=[
        mesh('Plate', 'Cylinder', 'Scene/Tray', [0, -0.02, 0], [0.44, 0.04, 0.44]),
        mesh('Rim', 'Torus', 'Scene/WallRail', [0, -0.005, 0], [0.62, 0.2, 0.62]),
    ]),
    node('IceCreamPoint', [0.475, 0, 0.823]),
])
write('Prefab/Product/IceCreamRoot', root)


# ==== the portal between factories ====

# The gateway glows: its colours are drawn without light.
for name, colour in {'Portal/Void': [0.30, 0.16, 0.52], 'Portal/Teal': [0.40, 0.92, 0.92], 'Portal/Pink': [1.0, 0.56, 0.84],
                'Portal/Lilac': [0.72, 0.58, 1.0], 'Portal/Glow': [1.0, 0.97, 0.86], 'Portal/Star': [1.0, 0.95, 0.65],
                'Portal/Deep': [0.20, 0.10, 0.38]}.items():
    write_material(name, {'color': colour, 'lit': False})

def arms(name, count, colours, turn, r0, r1, steps, z, s0, s1):
    kids = []
    for a in range(count):
        base = 360.0 * a / count
        for i in range(steps):
            t = i / (steps - 1)
            r = r0 + (r1 - r0) * t
            ang = math.radians(base + turn * t)
            s = s0 + (s1 - s0) * t
            kids.append(mesh('Arm%d_%d' % (a, i), 'Sphere', colours[a % len(colours)],
                             [r * math.cos(ang), r * math.sin(ang), z], [s, s, s * 0.3]))
    return node(name, children=kids)

beads = []
for i in range(28):
    a = 2 * math.pi * i / 28
    beads.append(mesh('Bead%d' % i, 'Sphere', 'Scene/Strawberry' if i % 2 == 0 else 'Scene/Cream',
                      [2.65 * math.cos(a), 2.65 * math.sin(a), -0.2], [0.62, 0.62, 0.5]))

stars = []
rng = random.Random(11)
for i in range(18):
    x, y = rng.uniform(-4.2, 4.2), rng.uniform(-6.5, 7.0)
    if abs(x) < 3.3 and -3.2 < y < 3.2:
        continue  # not behind the gate
    s = rng.uniform(0.08, 0.18)
    stars.append(mesh('Star%d' % i, 'Sphere', 'Portal/Star', [x, y, 3], [s, s, s]))

spin = {'defaultState': 'Swirl', 'clips': {'swirl': {'length': 12, 'loop': True, 'curves': [
    {'path': 'Gate/SwirlOuter', 'property': 'rotation', 'keys': [{'t': 0, 'v': [0, 0, 0]}, {'t': 12, 'v': [0, 0, -720]}]},
    {'path': 'Gate/SwirlInner', 'property': 'rotation', 'keys': [{'t': 0, 'v': [0, 0, 0]}, {'t': 12, 'v': [0, 0, -1080]}]},
    {'path': 'Gate/Ring', 'property': 'rotation', 'keys': [{'t': 0, 'v': [0, 0, 0]}, {'t': 12, 'v': [0, 0, 360]}]},
    {'path': 'Gate/Core', 'property': 'scale', 'keys': [{'t': 0, 'v': [0.9, 0.9, 0.3]}, {'t': 1.5, 'v': [1.2, 1.2, 0.3]},
                                                       {'t': 3, 'v': [0.9, 0.9, 0.3]}, {'t': 4.5, 'v': [1.2, 1.2, 0.3]},
                                                       {'t': 6, 'v': [0.9, 0.9, 0.3]}, {'t': 7.5, 'v': [1.2, 1.2, 0.3]},
                                                       {'t': 9, 'v': [0.9, 0.9, 0.3]}, {'t': 10.5, 'v': [1.2, 1.2, 0.3]},
                                                       {'t': 12, 'v': [0.9, 0.9, 0.3]}]},
]}}, 'states': [{'name': 'Swirl', 'clip': 'swirl'}]}

def cone_post(name, x):
    return node(name, [x, -3.6, 0.3], children=[
        mesh('Cone', 'Cone', 'Scene/Waffle', [0, 1.1, 0], [1.1, 2.2, 1.1], rot=[180, 0, 0]),
        mesh('Scoop', 'Sphere', 'Scene/Mint' if x < 0 else 'Scene/Strawberry', [0, 2.55, 0], [1.25, 1.1, 1.2]),
        mesh('Cherry', 'Sphere', 'Scene/Cherry', [0, 3.2, 0], [0.34, 0.34, 0.34]),
    ])

portal = node('Portal_100', [0, -200, 0], comps=[{'type': 'Animator', 'controller': spin}], children=[
    node('PortalCamera', [0, 0, -19], comps=[{'type': 'Camera', 'orthographic': False, 'fieldOfView': 40, 'near': 0.5,
        'far': 60, 'clear': 'Color', 'background': [0.22, 0.12, 0.40, 1], 'depth': 1}]),
    node('PortalLight', rot=[35, 20, 0], comps=[{'type': 'Light', 'color': [1.0, 0.9, 1.0], 'intensity': 0.55,
        'ambient': [0.6, 0.55, 0.7]}]),
    node('Gate', children=[
        mesh('Void', 'Cylinder', 'Portal/Deep', [0, 0, 0.4], [5.0, 0.1, 5.0], rot=FRONT),
        mesh('VoidGlow', 'Cylinder', 'Portal/Void', [0, 0, 0.35], [3.6, 0.1, 3.6], rot=FRONT),
        arms('SwirlOuter', 3, ['Portal/Teal', 'Portal/Lilac', 'Portal/Pink'], 260, 0.45, 2.15, 22, 0.2, 0.16, 0.56),
        arms('SwirlInner', 3, ['Portal/Pink', 'Portal/Glow', 'Portal/Teal'], 200, 0.35, 1.45, 16, 0.0, 0.1, 0.34),
        mesh('Core', 'Sphere', 'Portal/Glow', [0, 0, -0.1], [0.9, 0.9, 0.3]),
        node('Ring', children=beads),
    ]),
    cone_post('PostLeft', -3.3), cone_post('PostRight', 3.3),
    node('Steps', children=[
        mesh('Low', 'RoundedBox', 'Scene/Cream', [0, -3.95, 0], [6.4, 0.5, 2.4]),
        mesh('High', 'RoundedBox', 'Scene/Strawberry', [0, -3.5, 0.2], [4.4, 0.4, 1.8]),
    ]),
    node('Stars', children=stars),
])
write('Prefab/Portal/Portal_100', portal)
