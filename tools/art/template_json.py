"""Helpers for writing object templates and materials as JSON under assets/ (the format of assets/README.md).

Nodes are plain dicts; dump() writes one object a line, children indented under their parent, so that the
files stay readable and diff well.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
FRONT = [90, 0, 0]  # turns a cylinder so that one cap faces the camera


def _number(v):
    if isinstance(v, float):
        r = round(v, 3)
        return str(int(r)) if r == int(r) else repr(r)
    return json.dumps(v, ensure_ascii=False)


def _inline(v):
    if isinstance(v, dict):
        return "{" + ", ".join(json.dumps(k) + ": " + _inline(x) for k, x in v.items()) + "}"
    if isinstance(v, list):
        return "[" + ", ".join(_inline(x) for x in v) + "]"
    return _number(v)


def dump(node, indent=0):
    pad = "  " * indent
    kids = node.get("children")
    head = {k: v for k, v in node.items() if k != "children"}
    if not kids:
        return pad + _inline(head)
    text = pad + _inline(head)[:-1] + (", " if head else "") + '"children": [\n'
    text += ",\n".join(dump(k, indent + 1) for k in kids)
    return text + "\n" + pad + "]}"


def write_template(name, node):
    """name: the template's name under assets/, such as "Prefab/Env"."""
    path = os.path.join(ROOT, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dump(node) + "\n")


def dump_controller(controller):
    """An animation controller with one clip a line and one curve a line under it."""
    clips = []
    for name, clip in controller.get("clips", {}).items():
        head = {k: v for k, v in clip.items() if k != "curves"}
        curves = ",\n".join("    " + _inline(c) for c in clip.get("curves", []))
        clips.append("  " + json.dumps(name) + ": " + _inline(head)[:-1] + (", " if head else "") + '"curves": [\n'
                     + curves + "\n  ]}")
    rest = {k: v for k, v in controller.items() if k != "clips"}
    return _inline(rest)[:-1] + (", " if rest else "") + '"clips": {\n' + ",\n".join(clips) + "\n}}"


def write_controller(name, controller):
    """name: the controller's name under assets/, as an Animator's "controller" field gives it ("Animation/Bob")."""
    path = os.path.join(ROOT, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dump_controller(controller) + "\n")


def write_material(name, fields):
    path = os.path.join(ROOT, "Materials", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(_inline(fields) + "\n")


def _pose(n, pos, rot, scale):
    if pos is not None and list(pos) != [0, 0, 0]:
        n["position"] = [float(x) for x in pos]
    if rot is not None and list(rot) != [0, 0, 0]:
        n["rotation"] = [float(x) for x in rot]
    if scale is not None and list(scale) != [1, 1, 1]:
        n["scale"] = [float(x) for x in scale]
    return n


def node(name, pos=None, rot=None, scale=None, comps=None, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    _pose(n, pos, rot, scale)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def mesh(name, kind, material, pos=None, scale=None, rot=None, children=None):
    return node(name, pos, rot, scale, [{"type": "MeshRenderer", "mesh": kind, "material": material}], children)


def box(name, material, pos, scale, rot=None, kind="Box"):
    return mesh(name, kind, material, pos, scale, rot)


def include(template, name, pos=None, rot=None, scale=None, materials=None):
    n = {"include": template, "name": name}
    _pose(n, pos, rot, scale)
    if materials:
        n["materials"] = materials
    return n
