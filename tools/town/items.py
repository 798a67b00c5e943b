"""The things the buttons stand for (foods, outfits, flowers, rings, the villa's assets), each a
small model made of models.py's parts, and the scene that shows them one at a time for their
pictures, data/scenes/ItemPictures.json.

`lifesim --render-pictures DIR` draws each root of that scene alone, seen through its own camera,
into DIR/NAME.png (scripts/render-pictures.sh writes them to data/textures/items/); the generator
lists them in data/assets.json as the textures and sprites ItemNAME, which the buttons show.
"""
import math

import prefabs
import town
from models import (LEAVES_LIGHT, WHITE, bouquet, obj, part, person, ring, juice_glass,
                    toast_slices, fried_eggs)

GOLD = [0.95, 0.75, 0.2, 1]
SILVER = [0.85, 0.86, 0.9, 1]
DIAMOND = [0.75, 0.95, 1.0, 1]


def man(shirt, trousers):
    """The young man in an outfit, as the game dresses him (prefabs.young_man's colours)."""
    return [person("Man", shirt=shirt, trousers=trousers, hair=[0.3, 0.18, 0.1, 1])]


def plate(children):
    """A small plate with a blue rim, so that what lies on it stands out."""
    return [part("Rim", "cylinder", [0.45, 0.65, 0.9, 1], (0, 0.012, 0), (0.38, 0.024, 0.38)),
            part("Plate", "cylinder", WHITE, (0, 0.015, 0), (0.3, 0.03, 0.3))] + children


def tulips():
    """A bunch of pink tulips: tall closed cups on long stems in a paper wrap."""
    cups = [part("Cup%d" % i, "sphere", [0.98, 0.62, 0.78, 1] if i % 2 else [0.92, 0.38, 0.62, 1],
                 (x, 0.6 + y, z), (0.11, 0.17, 0.11))
            for i, (x, y, z) in enumerate(((0, 0.06, 0), (0.1, 0, 0.05), (-0.1, 0.01, 0.04),
                                           (0.04, 0.02, -0.1), (-0.05, -0.02, 0.1)))]
    return [
        part("Wrap", "cylinder", [0.96, 0.93, 0.86, 1], (0, 0.2, 0), (0.2, 0.4, 0.2)),
        part("Ribbon", "cylinder", [0.3, 0.45, 0.85, 1], (0, 0.24, 0), (0.22, 0.05, 0.22)),
        part("Stems", "cylinder", [0.3, 0.55, 0.25, 1], (0, 0.48, 0), (0.14, 0.22, 0.14)),
        part("Leaves", "sphere", LEAVES_LIGHT, (0, 0.44, 0), (0.3, 0.2, 0.3)),
    ] + cups


# name (the picture's file and the sprite's name after "Item"), the model's pieces, the yaw it is
# turned by for a three-quarter view, the degrees the camera looks down on it (more for what lies
# flat on a plate)
ITEMS = [
    ("juice", lambda: juice_glass((0, 0, 0)), 0, 22),
    ("toast", lambda: plate(toast_slices((0, 0, 0))), 0, 50),
    ("eggs", lambda: plate(fried_eggs((0, 0, 0))), 0, 50),
    ("casual", lambda: man(prefabs.SHIRT_CASUAL, prefabs.JEANS), 20, 12),
    ("suit", lambda: man(prefabs.SUIT, prefabs.SUIT_TROUSERS), 20, 12),
    ("roses", lambda: bouquet("Roses", (0, 0, 0), [0.9, 0.15, 0.25, 1])["children"], 0, 22),
    ("tulips", tulips, 0, 22),
    ("diamond_ring", lambda: ring("Ring", (0, 0, 0), SILVER, DIAMOND)["children"], 25, 22),
    ("gold_ring", lambda: ring("Ring", (0, 0, 0), GOLD)["children"], 25, 22),
    ("sports_car", lambda: town.car_body_only("SportsCar")[0]["children"], 140, 25),
    ("fountain", town.fountain, 0, 30),
]

# Every picture is drawn the same way: the model turned to face the sun (which shines from the
# north-west, behind a model facing +Z) and scaled to the same size, seen from a little above.
SIZE = 3.0     # metres across the model's bounding sphere, as drawn: the shadows' texels are fine
FOV = 30       # the camera's vertical field of view
MARGIN = 0.86  # of the view's height or width the model's outline takes at the most
FACING = 180   # turns a model's front (+Z) towards the sun and the camera


def sprite_name(name):
    return "Item" + "".join(word.capitalize() for word in name.split("_"))


def picture_file(name):
    return "textures/items/%s.png" % name


# ---- the model's outline, from points on its pieces (the primitives' unit shapes) ----

def ring_points(y, radius, count=12):
    return [(math.cos(a) * radius, y, math.sin(a) * radius)
            for a in (2 * math.pi * i / count for i in range(count))]


SPHERE = [(0, 0.5, 0), (0, -0.5, 0)] + ring_points(0, 0.5) + ring_points(0.35, 0.35) + \
    ring_points(-0.35, 0.35)
SHAPES = {
    "sphere": SPHERE,
    "cylinder": ring_points(0.5, 0.5) + ring_points(-0.5, 0.5),
    # 1 wide and 2 tall: a cylinder between two half spheres
    "capsule": [(0, 1, 0), (0, -1, 0)] + ring_points(0.5, 0.5) + ring_points(-0.5, 0.5) +
    ring_points(0.85, 0.35) + ring_points(-0.85, 0.35),
    "plane": [(x, 0, z) for x in (-0.5, 0.5) for z in (-0.5, 0.5)],
}
BOX = [(x, y, z) for x in (-0.5, 0.5) for y in (-0.5, 0.5) for z in (-0.5, 0.5)]


def rotation(degrees):
    """The matrix of Euler angles applied Z, then X, then Y (the scene format's order)."""
    x, y, z = (math.radians(a) for a in degrees)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    return mul(ry, mul(rx, rz))


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def outline(o, basis, origin, found):
    """Points on every piece below o in the model's space, o's parent having this basis and
    origin."""
    position = o.get("position", [0, 0, 0])
    scale = o.get("scale", [1, 1, 1])
    here = [a + b for a, b in zip(origin, apply(basis, position))]
    turned = mul(basis, rotation(o.get("rotation", [0, 0, 0])))
    scaled = [[turned[i][j] * scale[j] for j in range(3)] for i in range(3)]
    for c in o.get("components", []):
        if c.get("type") == "MeshRenderer":
            for point in SHAPES.get(c["mesh"], BOX):
                found.append([a + b for a, b in zip(here, apply(scaled, point))])
    for child in o.get("children", []):
        outline(child, scaled, here, found)


def picture_root(name, make, yaw, pitch):
    """The item's root: the model, turned and scaled about its centre, and the camera that frames
    it, looking down at `pitch` degrees."""
    model = obj("Model", rotation=(0, FACING + yaw, 0), children=make())
    points = []
    outline(model, [[1, 0, 0], [0, 1, 0], [0, 0, 1]], [0, 0, 0], points)
    low = [min(c[i] for c in points) for i in range(3)]
    high = [max(c[i] for c in points) for i in range(3)]
    centre = [(a + b) / 2 for a, b in zip(low, high)]
    k = SIZE / 2 / max(math.dist(c, centre) for c in points)
    placed = obj("Scaled", [round(-c * k, 3) or 0.0 for c in centre], scale=(k, k, k),
                 children=[model])
    # the camera looks from the sun's side, turned off its line so that one side is lit and one
    # in shade; it aims at the middle of the model's outline as it sees it, near enough that the
    # outline's larger side fills MARGIN of the view
    turn = 15
    p, y = math.radians(pitch), math.radians(turn)
    forward = (math.sin(y) * math.cos(p), -math.sin(p), math.cos(y) * math.cos(p))
    right = (math.cos(y), 0, -math.sin(y))
    up = (math.sin(y) * math.sin(p), math.cos(p), math.cos(y) * math.sin(p))
    seen = [[(a - b) * k for a, b in zip(c, centre)] for c in points]
    xs, ys, zs = ([dot(c, axis) for c in seen] for axis in (right, up, forward))
    mx, my = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    aim = [mx * r + my * u for r, u in zip(right, up)]
    # each point seen from `distance` behind the aim stands off the middle by its offset over
    # its depth, which must stay within the view's share
    reach = MARGIN * math.tan(math.radians(FOV / 2))
    distance = max(max(abs(x - mx), abs(y - my)) / reach - z for x, y, z in zip(xs, ys, zs))
    eye = [a - f * distance for a, f in zip(aim, forward)]
    camera = obj("Camera", eye, (pitch, turn, 0),
                 components=[{"type": "Camera", "fieldOfView": FOV, "nearClip": 0.5,
                              "farClip": 60}])
    return obj(name, active=False, children=[placed, camera])


def picture_scene():
    return {"objects": [picture_root(*item) for item in ITEMS]}


def assets(current):
    """data/assets.json with the items' textures and sprites in place of the ones it had."""
    def keep(entries):
        return [e for e in entries if not e["name"].startswith("Item")]

    out = dict(current)
    out["Texture"] = keep(current.get("Texture", [])) + [
        {"name": sprite_name(n), "file": picture_file(n)} for n, *_ in ITEMS]
    out["Sprite"] = keep(current.get("Sprite", [])) + [
        {"name": sprite_name(n), "texture": sprite_name(n)} for n, *_ in ITEMS]
    return out


def dump_assets(value):
    """The asset file's own layout: a type a line, then an asset a line."""
    import json
    types = ['  %s: [\n%s\n  ]' % (json.dumps(kind), ",\n".join("    " + json.dumps(e)
                                                               for e in entries))
             for kind, entries in value.items()]
    return "{\n" + ",\n".join(types) + "\n}\n"
