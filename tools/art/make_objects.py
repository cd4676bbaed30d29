#!/usr/bin/env python3
"""Writes the factory's machines, ice creams and pop-ups as object templates under assets/.

The models are built here from the engine's unit primitives (scaled, turned and coloured), so that shared
pieces (a scoop, the appear animation, a palette colour) are written once. Run it again after any change:
python3 tools/art/make_objects.py
"""
import math
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

from template_json import mesh, node, write_controller, write_material, write_template  # noqa: E402

# ---- palette: one shared material per colour, under Materials/Objects/ --------------------------------

PALETTE = {
    "Cream": (0.99, 0.95, 0.86),
    "White": (0.97, 0.97, 0.99),
    "Vanilla": (1.0, 0.93, 0.74),
    "Strawberry": (0.98, 0.56, 0.68),
    "Raspberry": (0.90, 0.30, 0.50),
    "Mint": (0.58, 0.90, 0.76),
    "Teal": (0.22, 0.62, 0.60),
    "Lavender": (0.76, 0.66, 0.96),
    "Grape": (0.50, 0.36, 0.78),
    "Blueberry": (0.50, 0.54, 0.92),
    "Peach": (1.0, 0.74, 0.55),
    "Orange": (1.0, 0.55, 0.25),
    "Lemon": (1.0, 0.90, 0.42),
    "Pistachio": (0.70, 0.86, 0.48),
    "Leaf": (0.35, 0.72, 0.35),
    "Sky": (0.56, 0.80, 0.98),
    "Ocean": (0.30, 0.52, 0.88),
    "Chocolate": (0.48, 0.28, 0.17),
    "DarkChocolate": (0.30, 0.17, 0.11),
    "Caramel": (0.88, 0.58, 0.28),
    "Waffle": (0.93, 0.72, 0.42),
    "WaffleDark": (0.76, 0.52, 0.27),
    "Cookie": (0.36, 0.22, 0.15),
    "Cherry": (0.88, 0.12, 0.20),
    "Gold": (1.0, 0.78, 0.22),
    "Steel": (0.78, 0.82, 0.87),
    "DarkSteel": (0.42, 0.47, 0.55),
    "Wood": (0.86, 0.68, 0.45),
}
# Colours that glow: drawn as they are, without light.
GLOWING = {
    "LampYellow": (1.0, 0.92, 0.45),
    "LampRed": (1.0, 0.40, 0.42),
    "LampGreen": (0.45, 0.95, 0.55),
    "LampBlue": (0.50, 0.85, 1.0),
    "BadgeBrown": (0.36, 0.19, 0.10),
    "BadgeGold": (1.0, 0.80, 0.25),
}
# See-through colours: glass domes and tubes.
GLASS = {
    "Glass": (0.82, 0.94, 1.0, 0.35),
    "GlassPink": (1.0, 0.85, 0.92, 0.40),
}


def material(name):
    assert name in PALETTE or name in GLOWING or name in GLASS, name
    return "Objects/" + name


def write_materials():
    for name, rgb in PALETTE.items():
        write_material("Objects/" + name, {"color": list(rgb)})
    for name, rgb in GLOWING.items():
        write_material("Objects/" + name, {"color": list(rgb), "lit": False})
    for name, rgba in GLASS.items():
        write_material("Objects/" + name, {"color": list(rgba), "transparent": True})


# ---- object tree helpers ------------------------------------------------------------------------------


def size(scale):
    """A part's scale: one number for all three axes, or three."""
    return [scale] * 3 if isinstance(scale, (int, float)) else list(scale)


def part(name, kind, colour, pos=None, rot=None, scale=1, children=None):
    """One primitive: unit sized, so scale is its size (Box 1, Sphere and Cylinder diameter 1, ...)."""
    return mesh(name, kind, material(colour), pos, size(scale), rot, children)


def around(count, radius, y=0.0, start=0.0):
    """Points on a horizontal circle, with their angle in degrees (0 faces the viewer, -z)."""
    for i in range(count):
        a = start + 360.0 * i / count
        r = math.radians(a)
        yield (radius * math.sin(r), y, -radius * math.cos(r)), a


def on_sphere(radius, elevation, azimuth):
    """A point on a sphere: elevation up from the equator, azimuth from the front (-z) towards +x."""
    e, a = math.radians(elevation), math.radians(azimuth)
    return (radius * math.cos(e) * math.sin(a), radius * math.sin(e), -radius * math.cos(e) * math.cos(a))


SPRINKLE_COLOURS = ["Lemon", "Sky", "Cherry", "Mint", "White", "Lavender", "Orange", "Strawberry"]


def sprinkles(radius, count=8, elevation=(12, 60), size=1.0):
    """Little sugar sticks scattered over the top of a scoop."""
    out = []
    for i in range(count):
        el = elevation[0] + (elevation[1] - elevation[0]) * ((i * 7) % count) / max(count - 1, 1)
        out.append(part(f"sprinkle{i + 1}", "Capsule", SPRINKLE_COLOURS[i % len(SPRINKLE_COLOURS)],
                        on_sphere(radius, el, 360.0 * i / count + 20), (60 + 40 * (i % 3), 45 * i, 70 * (i % 2)),
                        (0.05 * size, 0.09 * size, 0.05 * size)))
    return out


def cherry(pos, size=1.0):
    x, y, z = pos
    return [part("cherry", "Sphere", "Cherry", pos, None, 0.1 * size),
            part("cherryStem", "Capsule", "Leaf", (x + 0.015 * size, y + 0.075 * size, z), (0, 0, -20),
                 (0.018 * size, 0.09 * size, 0.018 * size))]


def whipped(pos, size=1.0):
    """A white swirl of whipped cream."""
    x, y, z = pos
    s = size
    return [part("cream1", "Torus", "White", pos, None, (0.26 * s, 0.22 * s, 0.26 * s)),
            part("cream2", "Sphere", "White", (x, y + 0.035 * s, z), None, (0.17 * s, 0.14 * s, 0.17 * s)),
            part("cream3", "Cone", "White", (x, y + 0.1 * s, z), None, (0.1 * s, 0.1 * s, 0.1 * s))]


def waffle_cone(height, top, y0=0.0):
    """An upside-down cone with a rolled rim and two darker bands."""
    bands = []
    for i, f in enumerate((0.45, 0.72)):
        bands.append(part(f"band{i + 1}", "Torus", "WaffleDark", (0, y0 + height * f, 0), None,
                          (top * f * 0.98, 0.06, top * f * 0.98)))
    return [part("cone", "Cone", "Waffle", (0, y0 + height / 2, 0), (180, 0, 0), (top, height, top))] + bands + [
        part("rim", "Torus", "WaffleDark", (0, y0 + height, 0), None, (top * 1.08, 0.2, top * 1.08))]


# ---- the ten ice creams -------------------------------------------------------------------------------
# Each is (base, scoop height, scoop, toppings): the base stays, the scoop sits under "iceCream" at that
# height (its own origin is the scoop's centre, where the machines hand it over), the toppings are "add".


def strawberry_cone():
    scoop = [part("ball", "Sphere", "Strawberry", None, None, 0.42),
             part("lip", "Torus", "Strawberry", (0, -0.1, 0), None, (0.44, 0.26, 0.44))]
    for i, (p, a) in enumerate(around(3, 0.17, -0.16, 40)):
        scoop.append(part(f"drip{i + 1}", "Capsule", "Strawberry", p, None, (0.06, 0.12 - 0.02 * i, 0.06)))
    return waffle_cone(0.46, 0.36), 0.56, scoop, sprinkles(0.2, 9, size=1.1)


def mint_cup():
    base = [part("cup", "Frustum", "White", (0, 0.15, 0), (180, 0, 0), (0.42, 0.3, 0.42)),
            part("stripe", "Torus", "Raspberry", (0, 0.16, 0), None, (0.4, 0.25, 0.4)),
            part("rim", "Torus", "White", (0, 0.3, 0), None, (0.44, 0.15, 0.44))]
    scoop = [part("ball", "Sphere", "Mint", None, None, (0.42, 0.4, 0.42))]
    for i in range(7):
        p = on_sphere(0.2, -10 + 23 * (i % 4), 360 * i / 7 + 10)
        scoop.append(part(f"chip{i + 1}", "Box", "DarkChocolate", p, (30 * i, 50 * i, 20), 0.06))
    add = [part("wafer", "Box", "Waffle", (0.1, 0.25, 0.02), (0, 20, -18), (0.2, 0.17, 0.035)),
           part("waferLine", "Box", "WaffleDark", (0.1, 0.25, 0.0), (0, 20, -18), (0.21, 0.03, 0.04))]
    add += cherry((-0.06, 0.21, -0.04), 0.9)
    return base, 0.42, scoop, add


def choc_bar():
    base = [part("stick", "RoundedBox", "Wood", (0, 0.15, 0), None, (0.08, 0.32, 0.04))]
    scoop = [part("bar", "RoundedBox", "Chocolate", None, None, (0.34, 0.44, 0.14)),
             part("bite", "Sphere", "Vanilla", (0.15, 0.2, 0), None, (0.15, 0.15, 0.12))]
    add = []
    for i, (y, a) in enumerate(((0.1, 22), (-0.02, -22), (-0.14, 22))):
        add.append(part(f"drizzle{i + 1}", "Box", "Cream", (0, y, -0.072), (0, 0, a), (0.34, 0.03, 0.02)))
    for i, x in enumerate((-0.12, -0.04, 0.05)):
        add.append(part(f"nut{i + 1}", "Box", "Caramel", (x, 0.225, -0.02 * (i % 2)), (20 * i, 30 * i, 15), 0.055))
    return base, 0.5, scoop, add


def cookie_sandwich():
    base = [part("wrapper", "RoundedBox", "White", (0, 0.11, 0), None, (0.46, 0.22, 0.2)),
            part("wrapperStripe", "Box", "Sky", (0, 0.15, 0), None, (0.465, 0.05, 0.205))]
    sandwich = [part("filling", "RoundedBox", "Vanilla", None, None, (0.44, 0.5, 0.08)),
                part("cookieFront", "RoundedBox", "Cookie", (0, 0, -0.06), None, (0.42, 0.48, 0.05)),
                part("cookieBack", "RoundedBox", "Cookie", (0, 0, 0.06), None, (0.42, 0.48, 0.05))]
    for i, (x, y) in enumerate(((-0.1, 0.12), (0.1, 0.12), (0, 0.0), (-0.1, -0.12), (0.1, -0.12))):
        sandwich.append(part(f"hole{i + 1}", "Sphere", "DarkChocolate", (x, y, -0.085), None, (0.05, 0.05, 0.02)))
    scoop = [node("sandwich", rot=(0, 25, 0), children=sandwich)]
    add = [part(f"drizzle{i + 1}", "Box", "Strawberry", (0, y, -0.09), (0, 25, a), (0.44, 0.03, 0.02))
           for i, (y, a) in enumerate(((0.06, 18), (-0.06, -18)))]
    add += [part(f"chip{i + 1}", "Sphere", "DarkChocolate", (x, 0.255, 0), None, 0.045)
            for i, x in enumerate((-0.15, -0.05, 0.05, 0.15))]
    return base, 0.45, scoop, add


def sundae():
    base = [part("foot", "Cylinder", "Sky", (0, 0.015, 0), None, (0.3, 0.03, 0.3)),
            part("stem", "Cylinder", "Sky", (0, 0.1, 0), None, (0.06, 0.16, 0.06)),
            part("dish", "Frustum", "Sky", (0, 0.29, 0), (180, 0, 0), (0.5, 0.18, 0.5)),
            part("dishRim", "Torus", "White", (0, 0.38, 0), None, (0.52, 0.12, 0.52))]
    scoop = [part("strawberry", "Sphere", "Strawberry", (-0.11, 0, 0.02), None, 0.24),
             part("vanilla", "Sphere", "Vanilla", (0.11, 0, 0.02), None, 0.24),
             part("chocolate", "Sphere", "Chocolate", (0, 0.1, -0.02), None, 0.24)]
    add = [part("sauce", "Sphere", "DarkChocolate", (0, 0.19, -0.02), None, (0.2, 0.08, 0.2))]
    add += whipped((0, 0.22, -0.02), 0.9) + cherry((0, 0.34, -0.02))
    return base, 0.47, scoop, add


def double_cone():
    scoop = [part("pistachio", "Sphere", "Pistachio", None, None, 0.36),
             part("pistachioLip", "Torus", "Pistachio", (0, -0.08, 0), None, (0.38, 0.24, 0.38)),
             part("lemon", "Sphere", "Lemon", (0, 0.23, 0), None, 0.31)]
    add = [part("sauce", "Torus", "Chocolate", (0, 0.29, 0), None, (0.26, 0.22, 0.26)),
           part("wafer", "Capsule", "Waffle", (0.08, 0.38, 0.02), (0, 0, -28), (0.06, 0.24, 0.06))]
    return waffle_cone(0.38, 0.33), 0.47, scoop, add


def waffle_bowl():
    base = [part("bowl", "Hemisphere", "Waffle", (0, 0.28, 0), (180, 0, 0), (0.52, 0.52, 0.52)),
            part("bowlFoot", "Cylinder", "WaffleDark", (0, 0.02, 0), None, (0.22, 0.04, 0.22))]
    for i, (p, a) in enumerate(around(8, 0.25, 0.27, 22.5)):
        base.append(part(f"scallop{i + 1}", "Sphere", "WaffleDark" if i % 2 else "Waffle", p, None, (0.11, 0.08, 0.11)))
    base.append(part("band", "Torus", "WaffleDark", (0, 0.19, 0), None, (0.48, 0.06, 0.48)))
    scoop = [part("blueberry", "Sphere", "Blueberry", (-0.06, 0.02, 0), None, 0.34),
             part("vanilla", "Sphere", "Vanilla", (0.12, -0.02, 0.04), None, 0.26)]
    add = [part("strawberry", "Sphere", "Cherry", (0.1, 0.13, -0.08), (0, 0, -25), (0.1, 0.12, 0.1)),
           part("leaf", "Sphere", "Leaf", (-0.1, 0.19, -0.02), (0, 0, 25), (0.1, 0.03, 0.05))]
    for i, (p, a) in enumerate(around(3, 0.12, 0.15, 200)):
        add.append(part(f"berry{i + 1}", "Sphere", "Ocean", (p[0] - 0.05, p[1], p[2]), None, 0.06))
    return base, 0.36, scoop, add


def rocket_pop():
    base = [part("stick", "RoundedBox", "Wood", (0, 0.14, 0), None, (0.07, 0.28, 0.035))]
    scoop = [part("blue", "Cylinder", "Ocean", (0, -0.18, 0), None, (0.28, 0.14, 0.28)),
             part("white", "Cylinder", "White", (0, -0.04, 0), None, (0.25, 0.14, 0.25)),
             part("red", "Cone", "Cherry", (0, 0.16, 0), None, (0.24, 0.26, 0.24))]
    add = [part(f"sugar{i + 1}", "Sphere", c, p, None, 0.045)
           for i, ((p, a), c) in enumerate(zip(around(6, 0.125, -0.04, 15), ["Lemon", "Strawberry", "Mint", "Lemon", "Sky", "Strawberry"]))]
    add += [part("icing", "Sphere", "White", (0, 0.29, 0), None, 0.06)]
    return base, 0.5, scoop, add


def soft_serve():
    scoop = [part("core", "Sphere", "Cream", (0, 0.04, 0), None, (0.32, 0.26, 0.32)),
             part("swirl1", "Torus", "Cream", None, None, (0.4, 0.32, 0.4)),
             part("swirl2", "Torus", "Cream", (0, 0.1, 0), None, (0.31, 0.28, 0.31)),
             part("swirl3", "Torus", "Cream", (0, 0.18, 0), None, (0.21, 0.24, 0.21)),
             part("tip", "Cone", "Cream", (0, 0.26, 0), (0, 0, -8), (0.14, 0.14, 0.14))]
    add = [part("sauce", "Torus", "Strawberry", (0, 0.11, 0), (6, 0, 4), (0.34, 0.12, 0.34)),
           part("flake", "RoundedBox", "Chocolate", (0.08, 0.24, -0.02), (0, 20, -25), (0.05, 0.24, 0.05))]
    return waffle_cone(0.4, 0.34), 0.44, scoop, add


def parfait():
    base = [part("foot", "Cylinder", "Lavender", (0, 0.015, 0), None, (0.28, 0.03, 0.28))]
    y = 0.03
    for i, (colour, h) in enumerate((("Strawberry", 0.1), ("Cream", 0.08), ("Grape", 0.1), ("Caramel", 0.07), ("Cream", 0.07))):
        base.append(part(f"layer{i + 1}", "Cylinder", colour, (0, y + h / 2, 0), None, (0.3, h, 0.3)))
        y += h
    base += [part("glass", "Cylinder", "Glass", (0, 0.27, 0), None, (0.35, 0.48, 0.35)),
             part("glassRim", "Torus", "Glass", (0, 0.51, 0), None, (0.37, 0.08, 0.37))]
    scoop = [part("ball", "Sphere", "Raspberry", None, None, 0.3)]
    add = whipped((0, 0.11, 0), 0.85)
    add += [part("berry", "Cone", "Cherry", (0.02, 0.25, 0), (180, 0, 0), (0.1, 0.12, 0.1)),
            part("berryLeaf", "Sphere", "Leaf", (0.02, 0.31, 0), None, (0.08, 0.02, 0.08)),
            part("spoon", "Capsule", "Steel", (-0.12, 0.08, 0.02), (0, 0, 25), (0.035, 0.42, 0.035))]
    return base, 0.55, scoop, add


ICE_CREAMS = [strawberry_cone, mint_cup, choc_bar, cookie_sandwich, sundae,
              double_cone, waffle_bowl, rocket_pop, soft_serve, parfait]

APPEAR = "Animation/IceCreamAppear"


def ice_cream(number):
    base, height, scoop, add = ICE_CREAMS[number - 1]()
    appear = node("iceCream_anim", active=False, comps=[{"type": "Animator", "controller": APPEAR}],
                  children=[node("seat", (0, height, 0), children=[node("scoop", children=scoop)])])
    return node(f"IceCream_{number}", children=[
        node("base", children=base),
        node("iceCream", (0, height, 0), children=[node("iceCream", children=scoop)]),
        node("add", (0, height, 0), children=add),
        appear,
    ])


def appear_controller():
    """The scoop drops into the cone from above, squashes and settles; it then stays."""
    keys = [(0.0, (0, 0.45, 0), (0.5, 1.3, 0.5)), (0.22, (0, 0, 0), (1.0, 1.1, 1.0)),
            (0.3, (0, -0.02, 0), (1.25, 0.75, 1.25)), (0.42, (0, 0, 0), (0.92, 1.08, 0.92)), (0.52, (0, 0, 0), (1, 1, 1))]
    return {"defaultState": "type_1_appear",
            "clips": {"appear": {"length": 0.52, "curves": [
                {"path": "seat/scoop", "property": "position", "keys": [{"t": t, "v": list(p)} for t, p, s in keys]},
                {"path": "seat/scoop", "property": "scale", "keys": [{"t": t, "v": list(s)} for t, p, s in keys]}]}},
            "states": [{"name": "type_1_appear", "clip": "appear"}]}


# ---- machine pieces -----------------------------------------------------------------------------------


def rod(name, colour, a, b, thickness=0.05, mesh="Cylinder"):
    """A bar from point a to point b (a cylinder's axis turned onto the segment)."""
    d = [b[i] - a[i] for i in range(3)]
    length = math.sqrt(sum(v * v for v in d))
    tilt = math.degrees(math.acos(max(-1.0, min(1.0, d[1] / length))))
    heading = math.degrees(math.atan2(d[0], d[2]))
    centre = tuple((a[i] + b[i]) / 2 for i in range(3))
    return part(name, mesh, colour, centre, (tilt, heading, 0), (thickness, length, thickness))


def spinner(name, pos, speed, children):
    """Turns for ever about its own y or z axis, speed in degrees a second (negative: the other way)."""
    axis = "Y" if speed[1] else "Z"
    degrees = speed[1] or speed[2]
    animator = {"type": "Animator", "controller": f"Animation/Spin{axis}{'' if degrees > 0 else 'Back'}"}
    if abs(degrees) != 360:
        animator["speed"] = abs(degrees) / 360.0
    return node(name, pos, None, None, [animator], children)


def looping(name, pos, loop, children, rot=None, speed=1.0):
    """A holder whose child "move" plays one of the shared loops below."""
    animator = {"type": "Animator", "controller": "Animation/" + loop}
    if speed != 1.0:
        animator["speed"] = speed
    return node(name, pos, rot, None, [animator], [node("move", children=children)])


def keys(*pairs):
    return [{"t": t, "v": list(v) if isinstance(v, (list, tuple)) else v} for t, v in pairs]


def curve(path, prop, *pairs):
    return {"path": path, "property": prop, "keys": keys(*pairs)}


def loop_clip(length, *curves):
    return {"defaultState": "loop", "clips": {"loop": {"length": length, "loop": True, "curves": list(curves)}},
            "states": [{"name": "loop", "clip": "loop"}]}


# Shared idle motions: the spins turn the object that plays them, the others move its child "move".
LOOPS = {
    "Bob": loop_clip(1.6, curve("move", "position", (0, (0, 0, 0)), (0.8, (0, 0.05, 0)), (1.6, (0, 0, 0)))),
    "Pump": loop_clip(1.2, curve("move", "position", (0, (0, 0, 0)), (0.3, (0, -0.08, 0)), (0.6, (0, 0, 0)), (1.2, (0, 0, 0)))),
    "Wiggle": loop_clip(1.0, curve("move", "rotation", (0, (0, 0, 0)), (0.25, (0, 0, 12)), (0.75, (0, 0, -12)), (1.0, (0, 0, 0)))),
    "Blink": loop_clip(1.2, curve("move", "active", (0, 1), (0.6, 0), (1.2, 1))),
    "SpinY": loop_clip(1.0, curve("", "rotation", (0, (0, 0, 0)), (1.0, (0, 360, 0)))),
    "SpinYBack": loop_clip(1.0, curve("", "rotation", (0, (0, 0, 0)), (1.0, (0, -360, 0)))),
    "SpinZ": loop_clip(1.0, curve("", "rotation", (0, (0, 0, 0)), (1.0, (0, 0, 360)))),
    "SpinZBack": loop_clip(1.0, curve("", "rotation", (0, (0, 0, 0)), (1.0, (0, 0, -360)))),
    "Slide": loop_clip(1.5, curve("move", "position", (0, (0, 0, 0)), (1.5, (0.12, 0, 0)))),
}


def lamp(name, pos, colour, blink=False, size=0.1):
    """A glowing bulb in a steel socket; a blinking one goes dark half the time."""
    x, y, z = pos
    bulb = [part("bulb", "Sphere", colour, None, None, size)]
    socket = part("socket", "Cylinder", "DarkSteel", (x, y - size * 0.45, z), None, (size * 0.8, size * 0.3, size * 0.8))
    if not blink:
        return [socket, node(name, pos, children=bulb)]
    return [socket, part(name + "Off", "Sphere", "DarkSteel", pos, None, size * 0.96),
            looping(name, pos, "Blink", bulb)]


def dial(name, pos, face="White", rim="DarkSteel", size=0.16, turn=-30):
    """A round gauge on a front panel, facing the viewer."""
    x, y, z = pos
    return [part(name, "Cylinder", rim, pos, (90, 0, 0), (size, 0.03, size)),
            part(name + "Face", "Cylinder", face, (x, y, z - 0.016), (90, 0, 0), (size * 0.8, 0.01, size * 0.8)),
            part(name + "Needle", "Box", "Cherry", (x, y, z - 0.024), (0, 0, turn), (size * 0.08, size * 0.36, 0.01))]


FX_UNIT = 0.01  # world units per canvas unit of an effect's canvas


def burst(colours, sprite, count=12, speed=(0.6, 1.3), gravity=0.0, spread=35, size=(0.1, 0.18), lifetime=(0.6, 1.0)):
    """A one-shot particle burst; lengths in world units, turned into the canvas units it draws in."""
    start, end = colours
    return {"type": "ParticleEffect", "duration": 0.5, "loop": False, "playOnEnable": False, "rate": 0,
            "bursts": [{"time": 0, "count": count}], "lifetime": list(lifetime),
            "speed": [v / FX_UNIT for v in speed], "spread": spread, "gravity": gravity / FX_UNIT,
            "startSize": [v / FX_UNIT for v in size], "sizeOverLife": [1, 0.2], "startColor": list(start),
            "endColor": list(end), "atlas": "Fx", "sprite": sprite, "maxParticles": count * 2}


def fx(name, pos, colours, rot=None, sprite="sparkle", children=None, **shape):
    """A machine step's effect, played by the floor as the product passes. Particles draw only under an
    interface canvas, so the effect carries a small world-space one facing the viewer (a half turn about
    z points a burst down)."""
    return node(name, pos, rot, size(FX_UNIT), [
        {"type": "UiTransform", "size": [100, 100]}, {"type": "Canvas", "mode": "world"}, burst(colours, sprite, **shape)], children)


def sprinkle_fx(name, pos):
    """Sugar falling from a topping head."""
    return fx(name, pos, ((1, 0.85, 0.3, 1), (1, 0.45, 0.7, 0.7)), rot=(0, 0, 180), count=14, speed=(0.3, 0.8),
              gravity=3.0, spread=25, size=(0.08, 0.13))


def puff_fx(name, pos, rgb):
    r, g, b = rgb
    return fx(name, pos, ((r, g, b, 1), (r, g, b, 0.15)), sprite="puff", count=10, size=(0.16, 0.26))


def machine_root(number, mach1, mach2, mach1_components=None):
    return node(f"IceCreamMachine_{number}", children=[
        node("cream_mach_1", children=mach1, comps=mach1_components),
        node("cream_mach_2", children=mach2)])


# ---- the ten machines ---------------------------------------------------------------------------------
# Origin at the floor under the product turntable's axis, front towards the viewer (-z). Everything in
# front of z = 0.4 stays within 0.65 of the axis (the products pass at 0.95) and below 2.8.


def churn():
    """Floor 1: a pink butter-churn with a crank wheel, and a sprinkle shaker on an arm."""
    wheel = [part("rim", "Cylinder", "Cream", None, (90, 0, 0), (0.4, 0.04, 0.4)),
             part("face", "Cylinder", "Raspberry", (0, 0, -0.015), (90, 0, 0), (0.32, 0.02, 0.32)),
             part("spokeA", "Box", "Cream", (0, 0, -0.03), None, (0.32, 0.04, 0.02)),
             part("spokeB", "Box", "Cream", (0, 0, -0.03), (0, 0, 90), (0.32, 0.04, 0.02)),
             part("hub", "Sphere", "Cream", (0, 0, -0.03), None, 0.1),
             part("handle", "Capsule", "Cream", (0.12, 0.0, -0.08), (90, 0, 0), (0.06, 0.16, 0.06))]
    mach1 = [part("base", "RoundedBox", "Cream", (0, 0.24, 0.02), None, (1.0, 0.48, 0.78)),
             part("baseStripe", "Box", "Strawberry", (0, 0.34, 0.02), None, (1.01, 0.06, 0.79)),
             part("churn", "Cylinder", "Strawberry", (0, 1.0, 0.02), None, (0.86, 1.04, 0.86)),
             part("hoopLow", "Torus", "Cream", (0, 0.6, 0.02), None, (0.9, 0.14, 0.9)),
             part("hoopHigh", "Torus", "Cream", (0, 1.38, 0.02), None, (0.9, 0.14, 0.9)),
             part("lid", "Sphere", "Raspberry", (0, 1.52, 0.02), None, (0.84, 0.46, 0.84)),
             part("knob", "Sphere", "Cream", (0, 1.8, 0.02), None, 0.16),
             part("spout", "Cylinder", "Steel", (0.2, 0.78, -0.42), (90, 0, 0), (0.12, 0.14, 0.12)),
             part("spoutTip", "Sphere", "Raspberry", (0.2, 0.78, -0.5), None, 0.09),
             spinner("crank", (-0.16, 1.0, -0.47), (0, 0, 150), wheel),
             looping("lidKnob", (0, 1.92, 0.02), "Bob", [part("bead", "Sphere", "Strawberry", None, None, 0.09)]),
             puff_fx("Mach_1_FX", (0, 1.95, 0.02), (1.0, 0.62, 0.74))]
    mach1 += lamp("lamp", (0.34, 0.34, -0.46), "LampRed", blink=True, size=0.09)
    shaker = [part("can", "Cylinder", "Lemon", None, None, (0.16, 0.22, 0.16)),
              part("cap", "Cylinder", "White", (0, -0.13, 0), None, (0.17, 0.05, 0.17)),
              part("top", "Sphere", "Strawberry", (0, 0.12, 0), None, (0.15, 0.08, 0.15))]
    mach2 = [part("post", "Cylinder", "Steel", (0.5, 1.2, 0.05), None, (0.06, 2.0, 0.06)),
             rod("arm", "Steel", (0.5, 2.2, 0.05), (0.16, 2.2, -0.46)),
             part("postCap", "Sphere", "Raspberry", (0.5, 2.22, 0.05), None, 0.1),
             looping("shaker", (0.16, 2.05, -0.46), "Wiggle", shaker),
             sprinkle_fx("Mach_2_FX", (0.16, 1.92, -0.46))]
    return machine_root(1, mach1, mach2), None


def cup_filler():
    """Floor 2: a mint tower with a spinning scoop sign, a tube of cups and a little cup belt."""
    mach1 = [part("counter", "RoundedBox", "White", (0, 0.35, 0.02), None, (1.0, 0.7, 0.76)),
             part("counterTop", "RoundedBox", "Mint", (0, 0.72, 0.02), None, (1.02, 0.08, 0.78)),
             part("tower", "RoundedBox", "Mint", (0.1, 1.45, 0.12), None, (0.7, 1.4, 0.6)),
             part("panel", "RoundedBox", "White", (0.1, 1.55, -0.19), None, (0.5, 0.5, 0.04)),
             part("nozzleArm", "RoundedBox", "Teal", (0.1, 1.92, -0.32), None, (0.3, 0.14, 0.3)),
             part("nozzle", "Cone", "Steel", (0.1, 1.79, -0.38), (180, 0, 0), (0.12, 0.14, 0.12)),
             spinner("sign", (0.1, 2.43, 0.12), (0, 60, 0),
                     [part("scoop", "Sphere", "Mint", None, None, 0.46)] +
                     [part(f"chip{i + 1}", "Box", "DarkChocolate", on_sphere(0.22, -15 + 28 * (i % 3), 72 * i), (20 * i, 40 * i, 0), 0.07)
                      for i in range(5)]),
             part("signStand", "Cylinder", "Teal", (0.1, 2.2, 0.12), None, (0.12, 0.12, 0.12)),
             puff_fx("Mach_1_FX", (0.1, 1.7, -0.38), (0.6, 0.9, 0.78))]
    mach1 += dial("gauge", (0.1, 1.58, -0.215), size=0.22, turn=-40)
    mach1 += lamp("lampA", (-0.06, 1.3, -0.2), "LampGreen", blink=True, size=0.07)
    mach1 += lamp("lampB", (0.26, 1.3, -0.2), "LampYellow", size=0.07)
    belt = [part(f"cup{i + 1}", "Cylinder", "Raspberry" if i % 2 else "White", (0.12 * i, 0, 0), None, (0.08, 0.09, 0.08))
            for i in range(4)]
    mach1.append(node("belt", (-0.45, 0.8, -0.25), children=[
        part("rail", "RoundedBox", "DarkSteel", (0.18, -0.03, 0), None, (0.56, 0.04, 0.12)),
        looping("cups", (0, 0.03, 0), "Slide", belt)]))
    tube = [part("glass", "Cylinder", "Glass", (0, 0.45, 0), None, (0.22, 0.9, 0.22)),
            part("cap", "Cylinder", "Raspberry", (0, 0.92, 0), None, (0.25, 0.06, 0.25))]
    tube += [part(f"cup{i + 1}", "Frustum", "White" if i % 2 else "Strawberry", (0, 0.08 + 0.11 * i, 0), (180, 0, 0), (0.19, 0.1, 0.19))
             for i in range(7)]
    mach2 = [node("cupTube", (-0.45, 0.76, 0.1), children=tube),
             part("cherryJar", "Sphere", "GlassPink", (0.5, 0.95, 0.05), None, (0.24, 0.26, 0.24)),
             part("cherryLid", "Cylinder", "Raspberry", (0.5, 1.09, 0.05), None, (0.18, 0.05, 0.18))]
    mach2 += [part(f"jarCherry{i + 1}", "Sphere", "Cherry", (0.5 + dx, 0.9 + dy, 0.05), None, 0.08)
              for i, (dx, dy) in enumerate(((-0.04, 0), (0.05, 0.02), (0, 0.08)))]
    mach2.append(sprinkle_fx("Mach_2_FX", (0.1, 1.72, -0.38)))
    return machine_root(2, mach1, mach2), None


def work_controller(length, curves, drop_time=0.45):
    """The animated machines' "Mach_type_2_work": one working stroke that hands the scoop over at "IceDown"."""
    return {"defaultState": "Idle",
            "clips": {"work": {"length": length, "curves": curves, "events": [{"time": drop_time, "name": "IceDown"}]}},
            "states": [{"name": "Idle"}, {"name": "Mach_type_2_work", "clip": "work"}],
            "transitions": [{"from": "Mach_type_2_work", "to": "Idle", "exitTime": 1}]}


def animated_components(number):
    return [{"type": "Animator", "controller": f"Animation/IceCreamMachine_{number}"}, {"type": "IceMachineAnimCallback"}]


def scoop_of(number):
    return ICE_CREAMS[number - 1]()[2]


def drop_point(name, pos, number, rot=None):
    """Where the scoop is seen on the machine before it jumps into the cone: its origin is the scoop's
    centre. The copy of the scoop under it ("preview") shows only while the machine works."""
    return node(name, pos, rot, children=[node("preview", active=False, children=scoop_of(number))])


def choc_dipper():
    """Floor 3: a chocolate vat and a crane arm that dips the bar and swings it over to the stick."""
    vat = (-0.344, 0, -0.241)
    arm = [part("boom", "RoundedBox", "Caramel", (0, 0, -0.28), None, (0.12, 0.12, 0.62)),
           part("pivot", "Cylinder", "DarkSteel", None, None, (0.2, 0.16, 0.2)),
           part("clamp", "RoundedBox", "DarkSteel", (0, -0.07, -0.56), None, (0.14, 0.14, 0.12)),
           drop_point("Icecream_2 (4)", (0, -0.36, -0.56), 3)]
    mach1 = [part("cabinet", "RoundedBox", "Chocolate", (0, 0.5, 0.04), None, (0.98, 1.0, 0.8)),
             part("stripe", "Box", "Caramel", (0, 0.82, 0.04), None, (0.99, 0.08, 0.81)),
             part("stripeLow", "Box", "Caramel", (0, 0.12, 0.04), None, (0.99, 0.06, 0.81)),
             part("vatStand", "Cylinder", "DarkSteel", (vat[0], 1.07, vat[2]), None, (0.16, 0.16, 0.16)),
             part("vat", "Frustum", "Caramel", (vat[0], 1.28, vat[2]), (180, 0, 0), (0.44, 0.3, 0.44)),
             part("vatRim", "Torus", "Vanilla", (vat[0], 1.43, vat[2]), None, (0.44, 0.12, 0.44)),
             part("melt", "Cylinder", "DarkChocolate", (vat[0], 1.42, vat[2]), None, (0.36, 0.02, 0.36)),
             part("dripA", "Capsule", "DarkChocolate", (vat[0] - 0.06, 1.36, vat[2] - 0.2), None, (0.07, 0.18, 0.07)),
             part("dripB", "Capsule", "DarkChocolate", (vat[0] + 0.08, 1.38, vat[2] - 0.19), None, (0.06, 0.12, 0.06)),
             part("mast", "Cylinder", "DarkSteel", (0, 1.55, 0.02), None, (0.13, 1.1, 0.13)),
             node("creamRoot", (0, 2.05, 0), (0, 55, 0), children=arm),
             spinner("gear", (0, 2.2, 0), (0, 90, 0), [
                 part("cog", "Cylinder", "Gold", None, None, (0.24, 0.06, 0.24))] + [
                 part(f"tooth{i + 1}", "Box", "Gold", p, (0, a, 0), (0.05, 0.06, 0.05)) for i, (p, a) in enumerate(around(8, 0.13))]),
             puff_fx("Mach_1_FX", (vat[0], 1.5, vat[2]), (0.5, 0.3, 0.18))]
    mach1 += dial("gauge", (-0.2, 0.5, -0.37), face="Vanilla", size=0.2, turn=35)
    mach1 += lamp("lampA", (0.22, 0.55, -0.39), "LampYellow", blink=True, size=0.08)
    mach1 += lamp("lampB", (0.36, 0.55, -0.39), "LampRed", size=0.08)
    hopper = [part("funnel", "Cone", "Caramel", None, (180, 0, 0), (0.26, 0.24, 0.26)),
              part("nuts", "Sphere", "WaffleDark", (0, 0.1, 0), None, (0.22, 0.1, 0.22)),
              part("tip", "Cylinder", "DarkSteel", (0, -0.15, 0), None, (0.06, 0.08, 0.06))]
    mach2 = [part("post", "Cylinder", "DarkSteel", (0.46, 1.45, 0.3), None, (0.07, 2.1, 0.07)),
             rod("beam", "DarkSteel", (0.46, 2.5, 0.3), (0.05, 2.5, -0.5), 0.06),
             looping("hopper", (0.05, 2.36, -0.5), "Wiggle", hopper),
             fx("Mach_2_FX", (0.05, 2.2, -0.5), ((0.85, 0.6, 0.3, 1), (0.6, 0.4, 0.2, 0.3)), rot=(0, 0, 180), count=10,
                speed=(0.3, 0.7), gravity=3.0, spread=20, size=(0.08, 0.12))]
    # A yaw of +55 puts the arm over the vat (front left), -35 over the products' path (front right).
    curves = [curve("creamRoot", "rotation", (0, (0, 55, 0)), (0.22, (0, 55, 0)), (0.42, (0, -35, 0)), (0.72, (0, -35, 0)),
                    (1.0, (0, 55, 0))),
              curve("creamRoot", "position", (0, (0, 2.05, 0)), (0.09, (0, 1.82, 0)), (0.2, (0, 2.05, 0))),
              curve("creamRoot/Icecream_2 (4)/preview", "active", (0, 1), (0.45, 0)),
              curve("creamRoot/Icecream_2 (4)/preview", "scale", (0, (0.7, 0.7, 0.7)), (0.2, (1, 1, 1)))]
    return machine_root(3, mach1, mach2, mach1_components=animated_components(3)), work_controller(1.0, curves)


def cookie_press():
    """Floor 4: a cookie hopper and a press that squeezes the filling between two cookies."""
    px, pz = 0.08, -0.26
    head = [part("plate", "RoundedBox", "Orange", None, None, (0.52, 0.1, 0.3)),
            part("piston", "Cylinder", "Steel", (0, 0.33, 0), None, (0.09, 0.62, 0.09)),
            drop_point("Icecream_2 (4)", (0, -0.31, 0), 4)]
    mach1 = [part("body", "RoundedBox", "Peach", (0, 0.55, 0.06), None, (1.0, 1.1, 0.8)),
             part("stripe", "Box", "Orange", (0, 0.95, 0.06), None, (1.01, 0.08, 0.81)),
             part("anvil", "Cylinder", "Steel", (px, 1.2, pz), None, (0.5, 0.2, 0.36)),
             part("pillarL", "Cylinder", "Steel", (px - 0.31, 1.85, pz), None, (0.08, 1.5, 0.08)),
             part("pillarR", "Cylinder", "Steel", (px + 0.31, 1.85, pz), None, (0.08, 1.5, 0.08)),
             part("beam", "RoundedBox", "Orange", (px, 2.6, pz), None, (0.74, 0.18, 0.3)),
             part("beamCap", "Sphere", "Peach", (px, 2.72, pz), None, (0.2, 0.12, 0.2)),
             node("creamRoot", (px, 2.11, pz), children=head),
             part("funnel", "Frustum", "Orange", (-0.36, 1.95, 0.12), (180, 0, 0), (0.48, 0.5, 0.48)),
             part("funnelRim", "Torus", "Peach", (-0.36, 2.2, 0.12), None, (0.5, 0.14, 0.5)),
             part("funnelSpout", "Cylinder", "Steel", (-0.36, 1.62, 0.12), None, (0.12, 0.2, 0.12)),
             looping("cookies", (-0.36, 2.25, 0.12), "Bob", [
                 part(f"cookie{i + 1}", "Cylinder", "Cookie", (0.07 * (i - 1), 0.04 * i, 0.02 * i), (70 + 12 * i, 20 * i, 10 - 15 * i), (0.22, 0.04, 0.22))
                 for i in range(3)]),
             puff_fx("Mach_1_FX", (px, 1.4, pz), (0.95, 0.85, 0.6))]
    mach1 += dial("gauge", (-0.25, 0.55, -0.35), face="Cream", size=0.22, turn=-20)
    mach1 += lamp("lampA", (0.15, 0.6, -0.36), "LampGreen", blink=True, size=0.08)
    mach1 += lamp("lampB", (0.3, 0.6, -0.36), "LampYellow", blink=True, size=0.08)
    bag = [part("bag", "Cone", "Strawberry", None, (180, 0, 0), (0.2, 0.3, 0.2)),
           part("twist", "Sphere", "Raspberry", (0, 0.16, 0), None, (0.12, 0.08, 0.12)),
           part("nozzle", "Cone", "Steel", (0, -0.18, 0), (180, 0, 0), (0.07, 0.08, 0.07))]
    mach2 = [rod("post", "Steel", (0.5, 1.1, 0.1), (0.5, 2.56, 0.1)),
             rod("armTop", "Steel", (0.5, 2.56, 0.1), (0.34, 2.56, -0.42)),
             looping("icing", (0.34, 2.34, -0.42), "Wiggle", bag),
             fx("Mach_2_FX", (0.34, 2.14, -0.42), ((1, 0.6, 0.72, 1), (1, 0.8, 0.85, 0.5)), rot=(0, 0, 180), count=10,
                speed=(0.4, 0.8), gravity=2.0, spread=12, size=(0.08, 0.14))]
    d = "creamRoot/Icecream_2 (4)/preview"
    curves = [curve("creamRoot", "position", (0, (px, 2.11, pz)), (0.16, (px, 1.96, pz)), (0.32, (px, 2.11, pz))),
              curve(d, "active", (0, 1), (0.45, 0)),
              curve(d, "scale", (0, (0.9, 0.3, 0.9)), (0.16, (1.08, 0.85, 1.08)), (0.3, (1, 1, 1)))]
    return machine_root(4, mach1, mach2, mach1_components=animated_components(4)), work_controller(0.9, curves)


def blender():
    """Floor 5: a glass mixing dome with a spinning whisk and three scoops going round."""
    whisk = [part(f"loop{i + 1}", "Torus", "Steel", None, (90, 60 * i, 0), (0.46, 0.5, 0.1)) for i in range(3)]
    scoops = [part(f"scoop{i + 1}", "Sphere", c, p, None, 0.24)
              for i, ((p, a), c) in enumerate(zip(around(3, 0.24), ["Strawberry", "Vanilla", "Chocolate"]))]
    mach1 = [part("foot", "Cylinder", "Ocean", (0, 0.05, 0), None, (1.12, 0.1, 1.12)),
             part("pedestal", "Cylinder", "Sky", (0, 0.45, 0), None, (1.0, 0.8, 1.0)),
             part("band", "Torus", "White", (0, 0.62, 0), None, (1.02, 0.1, 1.02)),
             part("domeRing", "Torus", "Ocean", (0, 0.88, 0), None, (1.04, 0.2, 1.04)),
             part("cream", "Cylinder", "Vanilla", (0, 0.95, 0), None, (0.82, 0.08, 0.82)),
             spinner("swirl", (0, 1.12, 0), (0, -120, 0), scoops),
             spinner("whisk", (0, 1.4, 0), (0, 300, 0), whisk),
             part("spindle", "Cylinder", "Steel", (0, 1.7, 0), None, (0.05, 0.6, 0.05)),
             part("dome", "Sphere", "Glass", (0, 1.42, 0), None, (1.0, 1.06, 1.0)),
             part("cap", "Cylinder", "Ocean", (0, 1.96, 0), None, (0.4, 0.12, 0.4)),
             part("motor", "RoundedBox", "Sky", (0, 2.16, 0), None, (0.42, 0.3, 0.42)),
             part("motorBand", "Box", "White", (0, 2.16, 0), None, (0.43, 0.06, 0.43)),
             spinner("propeller", (0, 2.36, 0), (0, 420, 0), [
                 part("bladeA", "Box", "White", None, (15, 0, 0), (0.5, 0.02, 0.08)),
                 part("bladeB", "Box", "White", None, (15, 90, 0), (0.5, 0.02, 0.08)),
                 part("hub", "Sphere", "Ocean", None, None, 0.08)]),
             puff_fx("Mach_1_FX", (0, 1.9, 0), (0.85, 0.92, 1.0))]
    mach1 += dial("gauge", (-0.16, 0.42, -0.5), size=0.2, turn=20)
    mach1 += lamp("lampA", (0.1, 0.42, -0.49), "LampBlue", blink=True, size=0.08)
    mach1 += lamp("lampB", (0.24, 0.42, -0.47), "LampYellow", size=0.08)
    mach2 = [part("canister", "Cylinder", "White", (0.46, 1.35, 0.22), None, (0.2, 0.5, 0.2)),
             part("canisterCap", "Sphere", "Raspberry", (0.46, 1.62, 0.22), None, (0.2, 0.12, 0.2)),
             rod("hose", "Steel", (0.46, 1.66, 0.22), (0.34, 1.98, -0.4), 0.06, "Capsule"),
             part("nozzle", "Cone", "Steel", (0.34, 1.9, -0.4), (180, 0, 0), (0.1, 0.12, 0.1)),
             part("bracket", "Cylinder", "Ocean", (0.46, 1.07, 0.22), None, (0.24, 0.06, 0.24)),
             part("cherryBowl", "Sphere", "GlassPink", (-0.46, 1.0, 0.22), None, (0.26, 0.2, 0.26))]
    mach2 += [part(f"cherry{i + 1}", "Sphere", "Cherry", (-0.46 + dx, 1.07 + dy, 0.22), None, 0.08)
              for i, (dx, dy) in enumerate(((-0.05, 0), (0.05, 0.01), (0, 0.05)))]
    mach2.append(puff_fx("Mach_2_FX", (0.34, 1.82, -0.4), (1, 1, 1)))
    return machine_root(5, mach1, mach2), None


def freezer():
    """Floor 6: a frosty freezer with a tumbling drum window, twin nozzles and a fan on the roof."""
    drum = [part(f"ball{i + 1}", "Sphere", c, (0.13 * x, 0.13 * y, 0), None, 0.17)
            for i, (c, x, y) in enumerate((("Pistachio", 1, 0), ("Lemon", -0.5, 0.87), ("Pistachio", -0.5, -0.87)))]
    blades = [part(f"blade{i + 1}", "Box", "Lemon", (0.13 * c, 0.13 * sn, 0), (20, 0, a), (0.26, 0.12, 0.02))
              for i, (c, sn, a) in enumerate(_ring(3, 90))]
    mach1 = [part("body", "RoundedBox", "Pistachio", (0, 0.95, 0.07), None, (0.98, 1.9, 0.76)),
             part("trimLow", "Box", "Lemon", (0, 0.22, 0.07), None, (0.99, 0.1, 0.77)),
             part("trimHigh", "Box", "Lemon", (0, 1.62, 0.07), None, (0.99, 0.08, 0.77)),
             part("frost", "RoundedBox", "White", (0, 1.92, 0.07), None, (1.02, 0.14, 0.8)),
             part("portholeBack", "Cylinder", "Teal", (0, 1.05, -0.32), (90, 0, 0), (0.52, 0.02, 0.52)),
             spinner("drum", (0, 1.05, -0.35), (0, 0, 160), drum),
             part("porthole", "Torus", "Steel", (0, 1.05, -0.36), (90, 0, 0), (0.66, 0.24, 0.66)),
             part("portholeGlass", "Cylinder", "Glass", (0, 1.05, -0.38), (90, 0, 0), (0.5, 0.01, 0.5)),
             part("nozzleL", "Cone", "Steel", (-0.2, 1.7, -0.4), (180, 0, 0), (0.12, 0.14, 0.12)),
             part("nozzleR", "Cone", "Steel", (0.2, 1.7, -0.4), (180, 0, 0), (0.12, 0.14, 0.12)),
             part("knobL", "Sphere", "Pistachio", (-0.2, 1.8, -0.39), None, 0.1),
             part("knobR", "Sphere", "Lemon", (0.2, 1.8, -0.39), None, 0.1),
             part("pipeL", "Cylinder", "Steel", (-0.66, 1.1, 0.5), None, (0.16, 1.5, 0.16)),
             part("elbowL", "Sphere", "Steel", (-0.66, 1.85, 0.5), None, 0.16),
             part("pipeTop", "Cylinder", "Steel", (-0.4, 1.85, 0.5), (0, 0, 90), (0.16, 0.52, 0.16)),
             part("pipeR", "Cylinder", "Steel", (0.66, 0.8, 0.5), None, (0.16, 1.0, 0.16)),
             part("elbowR", "Sphere", "Steel", (0.66, 1.3, 0.5), None, 0.16),
             part("pipeJoinR", "Cylinder", "Steel", (0.58, 1.3, 0.5), (0, 0, 90), (0.16, 0.16, 0.16)),
             part("fanHousing", "RoundedBox", "Lemon", (0, 2.26, 0.1), None, (0.62, 0.56, 0.3)),
             part("fanGrill", "Torus", "Steel", (0, 2.26, -0.06), (90, 0, 0), (0.58, 0.2, 0.58)),
             part("fanBack", "Cylinder", "Teal", (0, 2.26, -0.04), (90, 0, 0), (0.44, 0.02, 0.44)),
             spinner("fan", (0, 2.26, -0.08), (0, 0, -400), blades + [part("hub", "Sphere", "Pistachio", None, None, 0.11)]),
             fx("Mach_1_FX", (0, 2.55, 0.05), ((0.95, 0.98, 1, 1), (0.8, 0.9, 1, 0.2)), count=14, speed=(0.6, 1.2),
                spread=45, size=(0.1, 0.18), lifetime=(0.5, 0.9))]
    for i in range(4):
        mach1.append(part(f"icicle{i + 1}", "Cone", "White", (-0.36 + 0.24 * i, 1.8, -0.31), (180, 0, 0),
                          (0.07, 0.16 - 0.04 * (i % 2), 0.07)))
    mach1 += lamp("lamp", (0.33, 0.45, -0.33), "LampBlue", blink=True, size=0.09)
    mach1 += dial("gauge", (-0.28, 0.45, -0.32), face="White", size=0.2, turn=-60)
    bottle = [part("bottle", "Capsule", "Chocolate", None, None, (0.16, 0.36, 0.16)),
              part("bottleCap", "Cone", "Cherry", (0, -0.22, 0), (180, 0, 0), (0.1, 0.1, 0.1))]
    mach2 = [rod("bracket", "Steel", (0.46, 1.9, 0.1), (0.46, 2.36, 0.1)),
             rod("bracketArm", "Steel", (0.46, 2.36, 0.1), (0.32, 2.36, -0.35)),
             looping("sauce", (0.32, 2.12, -0.35), "Wiggle", bottle),
             fx("Mach_2_FX", (0.32, 1.88, -0.35), ((0.45, 0.26, 0.16, 1), (0.4, 0.22, 0.12, 0.6)), rot=(0, 0, 180), count=8,
                speed=(0.4, 0.8), gravity=2.5, spread=10, size=(0.08, 0.14))]
    return machine_root(6, mach1, mach2), None


def carousel():
    """Floor 7: a merry-go-round of waffle bowls; a scoop is filled at the left and swung to the bowl."""
    platter = [part("platter", "Cylinder", "White", None, None, (1.1, 0.08, 1.1)),
               part("platterEdge", "Cylinder", "Blueberry", (0, -0.05, 0), None, (1.16, 0.06, 1.16))]
    for i, (p, a) in enumerate(around(4, 0.38, 0.09)):
        platter.append(part(f"bowl{i + 1}", "Hemisphere", "Waffle", (p[0], 0.17, p[2]), (180, 0, 0), (0.28, 0.22, 0.28)))
        platter.append(part(f"bowlRim{i + 1}", "Torus", "WaffleDark", (p[0], 0.17, p[2]), None, (0.3, 0.1, 0.3)))
    platter.append(drop_point("Icecream_2_1", (0, 0.3, -0.38), 7))
    canopy = [part("roof", "Cone", "Lavender", None, None, (1.22, 0.48, 1.22)),
              part("roofBand", "Cone", "White", (0, 0.08, 0), None, (0.9, 0.32, 0.9)),
              part("roofTop", "Cone", "Lavender", (0, 0.16, 0), None, (0.55, 0.16, 0.55))]
    for i, (p, a) in enumerate(around(10, 0.6, -0.22)):
        canopy.append(part(f"bead{i + 1}", "Sphere", "Lemon" if i % 2 else "Strawberry", p, None, 0.09))
    mach1 = [part("foot", "Cylinder", "Blueberry", (0, 0.1, 0), None, (0.9, 0.2, 0.9)),
             part("column", "Cylinder", "Lavender", (0, 0.8, 0), None, (0.46, 1.2, 0.46)),
             part("stripeA", "Torus", "White", (0, 0.55, 0), None, (0.5, 0.14, 0.5)),
             part("stripeB", "Torus", "White", (0, 1.05, 0), None, (0.5, 0.14, 0.5)),
             part("collar", "Cylinder", "Blueberry", (0, 1.36, 0), None, (0.62, 0.1, 0.62)),
             node("CreamMach_6_rotate", (0, 1.45, 0), (0, 55, 0), children=platter),
             part("pole", "Cylinder", "Steel", (0, 1.9, 0), None, (0.07, 0.9, 0.07)),
             node("canopy", (0, 2.34, 0), children=canopy),
             part("flagPole", "Cylinder", "Steel", (0, 2.66, 0), None, (0.03, 0.16, 0.03)),
             looping("flag", (0, 2.7, 0), "Wiggle", [part("cloth", "Box", "Cherry", (0.07, 0, 0), None, (0.14, 0.08, 0.01))]),
             part("nozzle", "Cone", "Steel", (-0.31, 2.04, -0.22), (180, 0, 0), (0.1, 0.14, 0.1)),
             puff_fx("Mach_1_FX", (-0.31, 1.95, -0.22), (0.55, 0.58, 0.95))]
    mach1 += lamp("lampA", (-0.12, 0.8, -0.22), "LampYellow", blink=True, size=0.08)
    mach1 += lamp("lampB", (0.12, 0.8, -0.22), "LampRed", blink=True, size=0.08)
    jar = [part("jar", "Sphere", "Glass", None, None, (0.26, 0.3, 0.26)),
           part("lid", "Cylinder", "Blueberry", (0, 0.16, 0), None, (0.2, 0.05, 0.2))]
    jar += [part(f"berry{i + 1}", "Sphere", c, (dx, dy, 0), None, 0.08)
            for i, (c, dx, dy) in enumerate((("Ocean", -0.05, -0.05), ("Cherry", 0.05, -0.04), ("Ocean", 0, 0.03)))]
    mach2 = [rod("arm", "Steel", (0.18, 1.0, 0.12), (0.48, 1.0, 0.12)),
             node("fruitJar", (0.48, 1.12, 0.12), children=jar),
             fx("Mach_2_FX", (0.12, 2.05, -0.5), ((0.35, 0.45, 0.9, 1), (0.9, 0.2, 0.3, 0.8)), rot=(0, 0, 180), count=8,
                speed=(0.3, 0.7), gravity=3.0, spread=25, size=(0.1, 0.14))]
    d = "CreamMach_6_rotate/Icecream_2_1/preview"
    # A quarter turn, one bowl on: from under the nozzle (front left) to the products' path (front right).
    curves = [curve("CreamMach_6_rotate", "rotation", (0, (0, 55, 0)), (0.16, (0, 55, 0)), (0.42, (0, -35, 0))),
              curve(d, "active", (0, 1), (0.45, 0)),
              curve(d, "scale", (0, (0.2, 0.2, 0.2)), (0.13, (1.1, 1.1, 1.1)), (0.2, (1, 1, 1))),
              curve("nozzle", "position", (0, (-0.31, 2.04, -0.22)), (0.06, (-0.31, 1.98, -0.22)), (0.14, (-0.31, 2.04, -0.22)))]
    return machine_root(7, mach1, mach2, mach1_components=animated_components(7)), work_controller(1.0, curves)


def popsicle_wheel():
    """Floor 8: a wheel of popsicle trays; a pop is poured at the top and carried round to the stick."""
    r = 0.42
    wheel = [part("rimBack", "Cylinder", "Cherry", (0, 0, 0.03), (90, 0, 0), (0.98, 0.04, 0.98)),
             part("face", "Cylinder", "White", None, (90, 0, 0), (0.86, 0.04, 0.86)),
             part("hub", "Sphere", "Lemon", (0, 0, -0.05), None, 0.18)]
    wheel += [part(f"spoke{i + 1}", "Box", "Ocean", (0.5 * r * c, 0.5 * r * sn, -0.03), (0, 0, a), (r, 0.04, 0.02))
              for i, (c, sn, a) in enumerate(_ring(6, 30))]
    seats = []
    for i, (c, sn, a) in enumerate(_ring(6, 90)):
        pos = (r * c, r * sn, -0.08)
        tray = [part("tray", "RoundedBox", "DarkSteel", (0, -0.28, 0), None, (0.22, 0.05, 0.14)),
                part("hook", "Cylinder", "Steel", (0, -0.14, 0.04), None, (0.03, 0.28, 0.03))]
        if i == 0:
            seats.append(node("Icecream_2_1", pos, children=tray + [node("preview", active=False, children=scoop_of(8))]))
        else:
            seats.append(node(f"seat{i + 1}", pos, children=tray))
    mach1 = [part("base", "RoundedBox", "Ocean", (0, 0.2, 0.06), None, (1.0, 0.4, 0.76)),
             part("baseStripe", "Box", "White", (0, 0.3, 0.06), None, (1.01, 0.06, 0.77)),
             part("legL", "RoundedBox", "White", (-0.24, 1.05, 0.0), (0, 0, -14), (0.1, 1.5, 0.1)),
             part("legR", "RoundedBox", "White", (0.24, 1.05, 0.0), (0, 0, 14), (0.1, 1.5, 0.1)),
             part("axle", "Cylinder", "Steel", (0, 1.75, -0.12), (90, 0, 0), (0.1, 0.3, 0.1)),
             node("CreamMach_6_rotate", (0, 1.75, -0.22), children=wheel + seats),
             part("mast", "Cylinder", "Steel", (0, 2.45, 0.02), None, (0.06, 0.5, 0.06)),
             part("nozzleArm", "Box", "Steel", (0, 2.66, -0.16), None, (0.05, 0.05, 0.36)),
             part("nozzle", "Cone", "Steel", (0, 2.6, -0.4), (180, 0, 0), (0.12, 0.14, 0.12)),
             part("nozzleTop", "Sphere", "Cherry", (0, 2.7, -0.4), None, 0.12),
             puff_fx("Mach_1_FX", (0, 2.5, -0.4), (1, 0.4, 0.4))]
    mach1 += lamp("lampA", (-0.35, 0.24, -0.33), "LampRed", blink=True, size=0.08)
    mach1 += lamp("lampB", (0.35, 0.24, -0.33), "LampBlue", blink=True, size=0.08)
    shaker = [part("can", "Cylinder", "Lemon", None, None, (0.15, 0.2, 0.15)),
              part("cap", "Cylinder", "White", (0, -0.12, 0), None, (0.16, 0.05, 0.16)),
              part("top", "Sphere", "Ocean", (0, 0.11, 0), None, (0.14, 0.07, 0.14))]
    mach2 = [part("post", "Cylinder", "Steel", (0.5, 1.3, 0.3), None, (0.06, 2.2, 0.06)),
             rod("arm", "Steel", (0.5, 2.4, 0.3), (0.38, 2.4, -0.32)),
             looping("shaker", (0.38, 2.26, -0.32), "Wiggle", shaker),
             sprinkle_fx("Mach_2_FX", (0.38, 2.12, -0.32))]
    t = (0, 0.12, 0.42)
    curves = [curve("CreamMach_6_rotate", "rotation", (t[0], (0, 0, 0)), (t[1], (0, 0, 0)), (t[2], (0, 0, -120)))]
    for i in range(6):
        seat = "Icecream_2_1" if i == 0 else f"seat{i + 1}"
        curves.append(curve(f"CreamMach_6_rotate/{seat}", "rotation", (t[0], (0, 0, 0)), (t[1], (0, 0, 0)), (t[2], (0, 0, 120))))
    d = "CreamMach_6_rotate/Icecream_2_1/preview"
    curves += [curve(d, "active", (0, 1), (0.45, 0)),
               curve(d, "scale", (0, (0.7, 0.1, 0.7)), (0.1, (1, 1, 1)))]
    return machine_root(8, mach1, mach2, mach1_components=animated_components(8)), work_controller(1.0, curves)


def _ring(count, start):
    """Directions in the picture plane: (cos, sin, angle) from start, counter-clockwise in degrees."""
    for i in range(count):
        a = start + 360.0 * i / count
        yield math.cos(math.radians(a)), math.sin(math.radians(a)), a


def soft_serve_machine():
    """Floor 9: a classic soft-serve counter with three levers and a giant swirl turning on its roof."""
    swirl = [dict(p, **{"position": [v * 1.9 for v in p.get("position", [0, 0, 0])],
                        "scale": [v * 1.9 for v in p.get("scale", [1, 1, 1])]}) for p in scoop_of(9)]
    mach1 = [part("body", "RoundedBox", "White", (0, 0.65, 0.07), None, (1.0, 1.3, 0.76)),
             part("panel", "RoundedBox", "Strawberry", (0, 0.6, -0.31), None, (0.82, 0.9, 0.04)),
             part("tray", "RoundedBox", "Steel", (0, 0.98, -0.4), None, (0.66, 0.05, 0.2)),
             part("head", "RoundedBox", "Strawberry", (0, 1.6, 0.07), None, (1.02, 0.56, 0.78)),
             part("chrome", "Box", "Steel", (0, 1.34, 0.07), None, (1.03, 0.06, 0.79)),
             part("headTop", "RoundedBox", "White", (0, 1.92, 0.07), None, (0.9, 0.1, 0.66)),
             spinner("sign", (0, 2.08, 0.07), (0, 45, 0), swirl),
             puff_fx("Mach_1_FX", (0, 1.2, -0.36), (1, 0.95, 0.85))]
    for i, x in enumerate((-0.27, 0, 0.27)):
        mach1.append(part(f"nozzle{i + 1}", "Cone", "Steel", (x, 1.24, -0.3), (180, 0, 0), (0.11, 0.14, 0.11)))
        mach1.append(looping(f"lever{i + 1}", (x, 1.62, -0.4), "Pump", [
            part("stem", "Capsule", "Steel", (0, 0.06, -0.04), (-20, 0, 0), (0.06, 0.3, 0.06)),
            part("knob", "Sphere", "Raspberry" if i != 1 else "Cream", (0, 0.2, -0.09), None, 0.11)], speed=0.8 + 0.25 * i))
    mach1 += lamp("lamp", (0.3, 0.32, -0.34), "LampYellow", blink=True, size=0.08)
    mach1 += dial("gauge", (-0.25, 0.35, -0.33), face="White", size=0.18, turn=50)
    pump = [part("pumpHead", "RoundedBox", "Steel", (0, 0.3, 0), None, (0.14, 0.06, 0.14)),
            part("pumpSpout", "Box", "Steel", (0.07, 0.28, -0.08), (0, 35, 0), (0.04, 0.04, 0.16))]
    mach2 = [part("bottle", "Cylinder", "Raspberry", (-0.5, 1.12, 0.05), None, (0.22, 0.42, 0.22)),
             part("bottleLabel", "Cylinder", "White", (-0.5, 1.12, 0.05), None, (0.23, 0.12, 0.23)),
             looping("pump", (-0.5, 1.05, 0.05), "Pump", pump, speed=0.7),
             part("flakeJar", "Cylinder", "Glass", (0.52, 1.12, 0.1), None, (0.2, 0.36, 0.2))]
    mach2 += [part(f"flake{i + 1}", "RoundedBox", "Chocolate", (0.52 + dx, 1.2, 0.1), (0, 0, a), (0.04, 0.36, 0.04))
              for i, (dx, a) in enumerate(((-0.04, 8), (0.03, -10), (0, 3)))]
    mach2.append(fx("Mach_2_FX", (0, 1.2, -0.36), ((1, 0.55, 0.68, 1), (0.9, 0.3, 0.5, 0.6)), rot=(0, 0, 180), count=10,
                    speed=(0.3, 0.7), gravity=2.5, spread=20, size=(0.08, 0.14)))
    return machine_root(9, mach1, mach2), None


def deluxe():
    """Floor 10: the deluxe parfait organ: rainbow pipes, golden gears, a glass bulb and blinking lights."""
    def gear(name, pos, size, colour, speed):
        teeth = [part(f"tooth{i + 1}", "Box", colour, (p[0], -p[2], 0), (0, 0, -a), (0.045 * size / 0.3, 0.07 * size / 0.3, 0.04))
                 for i, (p, a) in enumerate(around(8, size * 0.5))]
        return spinner(name, pos, (0, 0, speed), teeth + [
            part("wheel", "Cylinder", colour, None, (90, 0, 0), (size, 0.05, size)),
            part("axle", "Sphere", "Grape", (0, 0, -0.03), None, size * 0.3)])

    colours = ["Strawberry", "Orange", "Lemon", "Mint", "Sky", "Lavender"]
    heights = [0.8, 1.08, 1.32, 1.32, 1.08, 0.8]
    mach1 = [part("base", "RoundedBox", "Grape", (0, 0.45, 0), None, (1.04, 0.9, 0.7)),
             part("trimLow", "Box", "Gold", (0, 0.08, 0), None, (1.05, 0.06, 0.71)),
             part("trimHigh", "Box", "Gold", (0, 0.88, 0), None, (1.05, 0.06, 0.71)),
             part("console", "RoundedBox", "Lavender", (0, 1.12, 0.1), None, (1.0, 0.46, 0.56)),
             part("keys", "Box", "White", (0, 0.97, -0.2), (25, 0, 0), (0.8, 0.05, 0.16)),
             gear("gearBig", (-0.26, 0.48, -0.33), 0.36, "Gold", 90),
             gear("gearSmall", (0.04, 0.6, -0.33), 0.22, "Lemon", -150),
             part("bulbStand", "Cylinder", "Gold", (0, 1.4, -0.2), None, (0.16, 0.1, 0.16)),
             part("bulb", "Sphere", "Glass", (0, 1.66, -0.2), None, 0.44),
             spinner("bulbSwirl", (0, 1.62, -0.2), (0, 90, 0), [
                 part(f"layer{i + 1}", "Sphere", c, p, None, 0.16)
                 for i, ((p, a), c) in enumerate(zip(around(3, 0.09, 0.0), ["Raspberry", "Cream", "Grape"]))]),
             part("bulbCap", "Sphere", "Gold", (0, 1.9, -0.2), None, (0.14, 0.08, 0.14))]
    for i, (c, h) in enumerate(zip(colours, heights)):
        x = -0.42 + 0.168 * i
        mach1 += [part(f"pipe{i + 1}", "Cylinder", c, (x, 1.35 + h / 2, 0.18), None, (0.14, h, 0.14)),
                  part(f"pipeRing{i + 1}", "Torus", "Gold", (x, 1.35 + h, 0.18), None, (0.17, 0.12, 0.17))]
        mach1 += lamp(f"pipeLight{i + 1}", (x, 1.42 + h, 0.18), ["LampRed", "LampYellow", "LampGreen", "LampBlue"][i % 4],
                      blink=i % 2 == 0, size=0.1)
    for i in range(3):
        mach1 += lamp(f"lamp{i + 1}", (0.26 + 0.1 * i, 0.5, -0.32), ["LampRed", "LampYellow", "LampGreen"][i], blink=True, size=0.07)
    blue = node("sparkBlue", comps=[{"type": "UiTransform", "size": [100, 100]}, burst(
        ((0.5, 0.85, 1, 1), (0.7, 0.6, 1, 0.2)), "sparkle", count=8, speed=(0.5, 1.0), spread=60, size=(0.08, 0.16))])
    mach1.append(fx("Mach_1_FX", (0, 2.75, 0.18), ((1, 0.85, 0.3, 1), (1, 0.5, 0.8, 0.2)), count=12, speed=(0.6, 1.2),
                    spread=50, size=(0.1, 0.18), children=[blue]))
    can = [part("can", "Cylinder", "White", None, None, (0.16, 0.34, 0.16)),
           part("canTop", "Sphere", "Gold", (0, 0.18, 0), None, (0.16, 0.08, 0.16)),
           part("nozzle", "Cone", "Steel", (0, -0.23, 0), (180, 0, 0), (0.08, 0.12, 0.08))]
    mach2 = [rod("arm", "Gold", (0.5, 1.34, 0.05), (0.5, 2.1, 0.05)),
             rod("armTop", "Gold", (0.5, 2.1, 0.05), (0.36, 2.1, -0.32)),
             looping("creamCan", (0.36, 1.88, -0.32), "Bob", can),
             puff_fx("Mach_2_FX", (0.36, 1.62, -0.32), (1, 1, 1))]
    return machine_root(10, mach1, mach2), None


MACHINES = [churn, cup_filler, choc_dipper, cookie_press, blender,
            freezer, carousel, popsicle_wheel, soft_serve_machine, deluxe]


def machine(number):
    return MACHINES[number - 1]()


# ---- pop-ups ------------------------------------------------------------------------------------------

COIN_POPUP = "Animation/coinCount"


def coin(name, pos, size):
    """A gold coin facing the viewer, with a raised rim and a darker centre mark."""
    return node(name, pos, children=[
        part("face", "Cylinder", "BadgeGold", None, (90, 0, 0), (size, 0.04, size)),
        part("rim", "Torus", "Gold", (0, 0, -0.02), (90, 0, 0), (size * 1.02, 0.12, size * 1.02)),
        part("centre", "Cylinder", "Gold", (0, 0, -0.025), (90, 0, 0), (size * 0.62, 0.02, size * 0.62)),
        part("shine", "Sphere", "White", (-size * 0.18, size * 0.18, -0.04), None, (size * 0.14, size * 0.14, 0.01))])


def coin_count():
    """The earning pop-up: a gold coin and the amount on a dark badge, rising over the floor. The scene
    writes the amount into "Text (TMP)"; the badge holds about six characters, the amount's usual length."""
    h, w = 0.38, 0.92
    badge = [part("rimLeft", "Cylinder", "BadgeGold", (-w / 2, 0, 0.04), (90, 0, 0), (h + 0.06, 0.02, h + 0.06)),
             part("rimRight", "Cylinder", "BadgeGold", (w / 2, 0, 0.04), (90, 0, 0), (h + 0.06, 0.02, h + 0.06)),
             part("rimMiddle", "Box", "BadgeGold", (0, 0, 0.04), None, (w, h + 0.06, 0.02)),
             part("left", "Cylinder", "BadgeBrown", (-w / 2, 0, 0.02), (90, 0, 0), (h, 0.02, h)),
             part("right", "Cylinder", "BadgeBrown", (w / 2, 0, 0.02), (90, 0, 0), (h, 0.02, h)),
             part("middle", "Box", "BadgeBrown", (0, 0, 0.02), None, (w, h, 0.02))]
    text = node("Text (TMP)", (0, 0, 0), comps=[
        {"type": "TextMesh", "text": "+100", "size": 0.3, "color": [1.0, 0.9, 0.45, 1], "align": "Center", "sortOrder": 2}],
        children=[node("badge", (0, 0, 0), children=badge), coin("coin", (-0.68, 0, -0.02), 0.44)])
    return node("coinCount", comps=[{"type": "Animator", "controller": COIN_POPUP}], children=[text])


def coin_count_controller():
    """Pops up, rises for 1.6 s and shrinks away, well inside the pop-up's 2 s life."""
    return {"defaultState": "rise",
            "clips": {"rise": {"length": 1.6, "curves": [
                curve("Text (TMP)", "position", (0, (0, 0, 0)), (0.3, (0, 0.3, 0)), (1.6, (0, 0.75, 0))),
                curve("Text (TMP)", "scale", (0, (0.3, 0.3, 0.3)), (0.12, (1.15, 1.15, 1.15)), (0.22, (1, 1, 1)),
                      (1.3, (1, 1, 1)), (1.6, (0, 0, 0))),
                curve("Text (TMP)/coin", "rotation", (0, (0, 0, 0)), (0.5, (0, 360, 0)), (1.6, (0, 360, 0)))]}},
            "states": [{"name": "rise", "clip": "rise"}]}


def fx_fly():
    """The flying coin of the interface: the scene sets the icon's sprite (a coin or a diamond)."""
    return node("FxFly", comps=[{"type": "UiTransform", "size": [64, 64]}], children=[
        node("imgIcon", comps=[{"type": "UiTransform", "size": [64, 64]}, {"type": "Image", "raycastTarget": True}])])


def main():
    write_materials()
    write_controller(APPEAR, appear_controller())
    for n in range(1, 11):
        write_template(f"Prefab/Product/IceCream_{n}", ice_cream(n))
    for name, controller in LOOPS.items():
        write_controller("Animation/" + name, controller)
    for n in range(1, 11):
        template, controller = machine(n)
        write_template(f"Prefab/Modles/IceCreamMachine_{n}", template)
        if controller:
            write_controller(f"Animation/IceCreamMachine_{n}", controller)
    write_template("Prefab/Particle/coinCount", coin_count())
    write_controller(COIN_POPUP, coin_count_controller())
    write_template("Prefab/Particle/FxFly", fx_fly())


if __name__ == "__main__":
    main()
