"""Low-poly models made of the renderer's primitives, as scene-data objects.

Every function returns one object (a dict in the scene format of docs/architecture.md) whose
children carry the MeshRenderers; the model's own scale stays 1 so that children keep their
sizes. Units are metres, Y is up, a model faces +Z. Primitives come in their unit size: box,
roundedBox, sphere and cylinder fill the cube from -0.5 to 0.5, the plane is the unit square at
y = 0, the capsule is 1 wide and 2 tall.
"""

# A warm, stylised palette.
GRASS = [0.46, 0.68, 0.36, 1]
ROAD = [0.30, 0.30, 0.33, 1]
KERB = [0.78, 0.76, 0.72, 1]
LINE = [0.95, 0.92, 0.75, 1]
WALL_CREAM = [0.96, 0.89, 0.76, 1]
WALL_PEACH = [0.95, 0.76, 0.62, 1]
WALL_BLUE = [0.66, 0.78, 0.88, 1]
WALL_MINT = [0.70, 0.87, 0.78, 1]
ROOF_RED = [0.72, 0.30, 0.24, 1]
ROOF_SLATE = [0.36, 0.40, 0.48, 1]
WOOD = [0.55, 0.37, 0.22, 1]
WOOD_LIGHT = [0.76, 0.58, 0.38, 1]
GLASS = [0.55, 0.75, 0.90, 1]
TRUNK = [0.45, 0.30, 0.18, 1]
LEAVES = [0.30, 0.58, 0.30, 1]
LEAVES_LIGHT = [0.45, 0.70, 0.35, 1]
METAL = [0.60, 0.62, 0.66, 1]
DARK = [0.12, 0.12, 0.14, 1]
LETTERS = [0.16, 0.14, 0.22, 1]
SKIN = [0.96, 0.80, 0.66, 1]
WHITE = [0.97, 0.97, 0.97, 1]
LAMP = [1.0, 0.93, 0.62, 1]
SHOES = [0.22, 0.16, 0.12, 1]


def obj(name, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), components=None,
        children=None, active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if any(position):
        o["position"] = [round(v, 3) for v in position]
    if any(rotation):
        o["rotation"] = [round(v, 3) for v in rotation]
    if tuple(scale) != (1, 1, 1):
        o["scale"] = [round(v, 3) for v in scale]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def renderer(mesh, color):
    return {"type": "MeshRenderer", "mesh": mesh, "color": color}


def part(name, mesh, color, position, scale, rotation=(0, 0, 0), solid=False):
    """One visible piece; solid pieces also block (a static collider of the same shape)."""
    comps = [renderer(mesh, color)]
    if solid:
        comps.append(collider_of(mesh, scale))
    return obj(name, position, rotation, scale, comps)


def collider_of(mesh, scale):
    """A solid shape for a piece: boxes are boxes, balls are balls and an upright post or trunk is
    a capsule, so what runs into one meets a solid body it slides and backs off along; a flat
    cylinder (a table top) takes its mesh's triangles."""
    if mesh in ("box", "roundedBox", "plane"):
        return box_collider()
    if mesh == "sphere":
        return {"type": "SphereCollider"}
    if mesh == "cylinder" and scale[1] >= max(scale[0], scale[2]):
        return {"type": "CapsuleCollider", "height": 1}
    return {"type": "MeshCollider"}


def lettering(name, text, position, size, width, colour=(1, 1, 1, 1), yaw=0):
    """Words on a sign, reading from the +Z side of the object they stand in (yaw 180: from -Z)."""
    return obj(name, position, (0, yaw, 0), components=[
        {"type": "SignText", "text": {"key": text}, "size": size, "width": width, "color": list(colour)}])


def box_collider(size=(1, 1, 1), center=(0, 0, 0), trigger=False):
    c = {"type": "BoxCollider", "size": list(size)}
    if any(center):
        c["center"] = list(center)
    if trigger:
        c["isTrigger"] = True
    return c


def ground(size=400):
    return obj("Ground", scale=(size, 1, size),
               components=[renderer("plane", GRASS), box_collider(center=(0, -0.5, 0))])


def road(name, start, end, width=8):
    """A straight road from start to end (x, z) on the ground, with a centre line."""
    (x0, z0), (x1, z1) = start, end
    import math
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    return obj(name, (cx, 0, cz), (0, yaw, 0), children=[
        part("Asphalt", "box", ROAD, (0, 0.01, 0), (width, 0.02, length)),
        part("Line", "box", LINE, (0, 0.025, 0), (0.2, 0.01, length * 0.96)),
        part("KerbL", "box", KERB, (-width / 2 - 0.2, 0.05, 0), (0.4, 0.1, length)),
        part("KerbR", "box", KERB, (width / 2 + 0.2, 0.05, 0), (0.4, 0.1, length)),
    ])


def tree(name, position, height=5.0, round_crown=True):
    trunk_h = height * 0.45
    crown = height * 0.55
    # the crown is solid too, high over a person's or a car's roof: a following camera stays out
    # of the leaves
    children = [part("Trunk", "cylinder", TRUNK, (0, trunk_h / 2, 0), (0.35, trunk_h, 0.35),
                     solid=True)]
    if round_crown:
        children += [
            part("Crown", "sphere", LEAVES, (0, trunk_h + crown * 0.45, 0), (crown, crown, crown),
                 solid=True),
            part("Crown2", "sphere", LEAVES_LIGHT, (crown * 0.25, trunk_h + crown * 0.75, 0.1),
                 (crown * 0.6, crown * 0.6, crown * 0.6), solid=True),
        ]
    else:  # a pine: stacked cones made of squashed cylinders
        for i in range(3):
            w = crown * (1.0 - i * 0.28)
            children.append(part("Tier%d" % i, "cylinder", LEAVES,
                                 (0, trunk_h + i * crown * 0.3, 0), (w, crown * 0.35, w),
                                 solid=True))
    return obj(name, position, children=children)


def lamp_post(name, position, yaw=0):
    return obj(name, position, (0, yaw, 0), children=[
        part("Pole", "cylinder", DARK, (0, 2.2, 0), (0.15, 4.4, 0.15), solid=True),
        part("Arm", "box", DARK, (0, 4.35, 0.4), (0.1, 0.1, 0.9)),
        part("Light", "sphere", LAMP, (0, 4.2, 0.8), (0.35, 0.35, 0.35)),
    ])


def window(name, position, size=(1.2, 1.2)):
    w, h = size
    return obj(name, position, children=[
        part("Frame", "box", WHITE, (0, 0, 0), (w + 0.2, h + 0.2, 0.08)),
        part("Glass", "box", GLASS, (0, 0, 0.03), (w, h, 0.06)),
    ])


def house(name, position, yaw=0, size=(8, 5, 7), wall=WALL_CREAM, roof=ROOF_RED, door=WOOD):
    """A closed house with a pitched roof, a door and windows on the front (+Z)."""
    w, h, d = size
    children = [
        part("Walls", "box", wall, (0, h / 2, 0), (w, h, d), solid=True),
        # the roof: two slabs leaning together
        part("RoofL", "box", roof, (-w / 4, h + w * 0.14, 0), (w * 0.58, 0.3, d + 0.6),
             (0, 0, 30)),
        part("RoofR", "box", roof, (w / 4, h + w * 0.14, 0), (w * 0.58, 0.3, d + 0.6),
             (0, 0, -30)),
        part("Gable", "box", wall, (0, h + w * 0.07, 0), (w * 0.5, w * 0.14, d - 0.1)),
        part("Door", "box", door, (0, 1.1, d / 2 + 0.03), (1.2, 2.2, 0.08)),
        part("Knob", "sphere", METAL, (0.4, 1.1, d / 2 + 0.1), (0.1, 0.1, 0.1)),
        window("WindowL", (-w / 4 - 0.3, h * 0.55, d / 2 + 0.04)),
        window("WindowR", (w / 4 + 0.3, h * 0.55, d / 2 + 0.04)),
        part("Chimney", "box", [0.6, 0.35, 0.3, 1], (w * 0.28, h + w * 0.3, -d * 0.2),
             (0.7, 1.4, 0.7)),
    ]
    return obj(name, position, (0, yaw, 0), children=children)


def shop(name, position, yaw, sign_color, wall=WALL_MINT, awning=None, size=(10, 5, 7.4),
         name_text=None):
    """A shop open at the front (+Z) below a deep lintel with its name and the coloured sign; a
    counter inside.

    The opening is as wide as the shop between two corner pillars, so a camera outside and below
    the lintel sees the whole room."""
    awning = awning or sign_color
    w, h, d = size
    children = [
        part("Back", "box", wall, (0, h / 2, -d / 2), (w, h, 0.4), solid=True),
        part("SideL", "box", wall, (-w / 2 + 0.2, h / 2, 0), (0.4, h, d), solid=True),
        part("SideR", "box", wall, (w / 2 - 0.2, h / 2, 0), (0.4, h, d), solid=True),
        part("PillarL", "box", wall, (-w / 2 + 0.5, h / 2, d / 2), (1.0, h, 0.4), solid=True),
        part("PillarR", "box", wall, (w / 2 - 0.5, h / 2, d / 2), (1.0, h, 0.4), solid=True),
        part("Lintel", "box", wall, (0, h - 0.9, d / 2), (w - 2, 1.8, 0.4)),
        part("Roof", "box", ROOF_SLATE, (0, h + 0.15, 0), (w + 0.4, 0.3, d + 0.4)),
        part("Floor", "box", WOOD_LIGHT, (0, 0.02, 0), (w - 0.8, 0.04, d - 0.6)),
        part("Sign", "roundedBox", sign_color, (0, h + 0.9, d / 2 + 0.1), (w * 0.6, 1.2, 0.3)),
        part("Awning", "box", awning, (0, h - 1.9, d / 2 + 0.8), (w - 1.6, 0.12, 1.6), (-15, 0, 0)),
        part("Counter", "roundedBox", WOOD, (0, 0.55, -d / 2 + 1.7), (w * 0.4, 1.1, 1), solid=True),
        part("Shelf", "box", WOOD_LIGHT, (0, 1.6, -d / 2 + 0.4), (w * 0.7, 0.1, 0.5)),
    ]
    if name_text:
        children.append(lettering("Name", name_text, (0, h - 0.9, d / 2 + 0.21), 0.9, w - 3,
                                  LETTERS))
    return obj(name, position, (0, yaw, 0), children=children)


# The joints of a person's rig, each an object turned at its pivot with its pieces as children
# (tools/town/clips.py poses them by these paths). The rest pose is no rotation at all: standing
# straight, arms hanging, facing +Z.
HIPS = "Body/Hips"
SPINE = HIPS + "/Spine"
NECK = SPINE + "/Neck"
ARM_L, ARM_R = SPINE + "/ArmL", SPINE + "/ArmR"
ELBOW_L, ELBOW_R = ARM_L + "/ElbowL", ARM_R + "/ElbowR"
LEG_L, LEG_R = HIPS + "/LegL", HIPS + "/LegR"
KNEE_L, KNEE_R = LEG_L + "/KneeL", LEG_R + "/KneeR"
JOINTS = [HIPS, SPINE, NECK, ARM_L, ELBOW_L, ARM_R, ELBOW_R, LEG_L, KNEE_L, LEG_R, KNEE_R]

# The pieces that outfits and scenes repaint.
TORSO = SPINE + "/Torso"
SLEEVES = [ARM_L + "/Upper", ELBOW_L + "/Fore", ARM_R + "/Upper", ELBOW_R + "/Fore"]
TROUSERS = [HIPS + "/Pelvis", LEG_L + "/Thigh", KNEE_L + "/Shin", LEG_R + "/Thigh",
            KNEE_R + "/Shin"]
HAIR = NECK + "/Hair"
HAIR_BACK = NECK + "/HairBack"
SKIRT = HIPS + "/Skirt"


def joint(name, position, children):
    return obj(name, position, children=children)


def rig(s, torso, sleeve, leg, hair, extra=None, woman=False):
    """A person's jointed body, `s` times the size of one 1.8 m tall. `torso`, `sleeve`, `leg`:
    the pieces' colours; `extra` adds pieces to joints by name ({"Spine": [part, ...]})."""
    extra = extra or {}
    w = 0.88 if woman else 1.0  # her limbs are slimmer

    def limb(side, x):
        sign = -1 if side == "L" else 1
        arm = joint("Arm" + side, (0.31 * sign * s * w, 0.45 * s, 0), [
            part("Upper", "capsule", sleeve, (0, -0.15 * s, 0), (0.13 * s * w, 0.17 * s, 0.13 * s * w)),
            joint("Elbow" + side, (0, -0.3 * s, 0), [
                part("Fore", "capsule", sleeve, (0, -0.13 * s, 0), (0.12 * s * w, 0.15 * s, 0.12 * s * w)),
                part("Hand", "sphere", SKIN, (0, -0.3 * s, 0), (0.11 * s, 0.12 * s, 0.11 * s)),
            ] + extra.get("Elbow" + side, [])),
        ] + extra.get("Arm" + side, []))
        leg_joint = joint("Leg" + side, (0.12 * sign * s * w, -0.02 * s, 0), [
            part("Thigh", "capsule", leg, (0, -0.2 * s, 0), (0.19 * s * w, 0.22 * s, 0.19 * s * w)),
            joint("Knee" + side, (0, -0.42 * s, 0), [
                part("Shin", "capsule", leg, (0, -0.2 * s, 0), (0.16 * s * w, 0.22 * s, 0.16 * s * w)),
                part("Shoe", "roundedBox", SHOES, (0, -0.4 * s, 0.04 * s),
                     (0.14 * s * w, 0.08 * s, 0.25 * s * w)),
            ] + extra.get("Knee" + side, [])),
        ] + extra.get("Leg" + side, []))
        return arm, leg_joint

    arm_l, leg_l = limb("L", -1)
    arm_r, leg_r = limb("R", 1)
    head = joint("Neck", (0, 0.5 * s, 0), [
        part("Head", "sphere", SKIN, (0, 0.17 * s, 0), (0.3 * s, 0.34 * s, 0.3 * s)),
        part("Hair", "sphere", hair, (0, 0.26 * s, -0.03 * s), (0.32 * s, 0.2 * s, 0.32 * s)),
        # down the back of the head to the nape: from behind he shows hair, not a face without eyes
        part("HairBack", "sphere", hair, (0, 0.16 * s, -0.05 * s), (0.31 * s, 0.3 * s, 0.26 * s)),
        part("EyeL", "sphere", DARK, (-0.06 * s, 0.2 * s, 0.14 * s), (0.04 * s, 0.05 * s, 0.03 * s)),
        part("EyeR", "sphere", DARK, (0.06 * s, 0.2 * s, 0.14 * s), (0.04 * s, 0.05 * s, 0.03 * s)),
    ] + extra.get("Neck", []))
    spine = joint("Spine", (0, 0.05 * s, 0), [
        part("Torso", "roundedBox", torso, (0, 0.23 * s, 0),
             (0.46 * s * w * w, 0.54 * s, 0.26 * s * w)),
        head, arm_l, arm_r,
    ] + extra.get("Spine", []))
    hips = [spine, leg_l, leg_r] + extra.get("Hips", [])
    if not woman:
        hips.insert(0, part("Pelvis", "roundedBox", leg, (0, 0, 0), (0.44 * s, 0.2 * s, 0.26 * s)))
    return obj("Body", children=[joint("Hips", (0, 0.9 * s, 0), hips)])


def person(name, position=(0, 0, 0), yaw=0, shirt=(0.3, 0.5, 0.8, 1), trousers=(0.2, 0.2, 0.3, 1),
           hair=(0.25, 0.15, 0.08, 1), height=1.8, components=None, tag=None, active=True,
           children=None, extra=None):
    """A person about `height` tall standing at the origin, jointed (JOINTS) for the clips."""
    body = rig(height / 1.8, list(shirt), list(shirt), list(trousers), list(hair), extra)
    return obj(name, position, (0, yaw, 0), components=components, tag=tag, active=active,
               children=[body] + (children or []))


def bouquet(name, position, blossom, yaw=0):
    """A bunch of flowers about 0.6 m tall standing on its base: a paper wrap, a ribbon, green
    stems and leaves, the blossoms in a dome."""
    blossoms = [part("Blossom%d" % i, "sphere", list(blossom), (x, y, z), (0.16, 0.14, 0.16))
                for i, (x, y, z) in enumerate(((0, 0.58, 0), (0.12, 0.52, 0.05),
                                               (-0.12, 0.52, 0.04), (0.05, 0.53, -0.11),
                                               (-0.06, 0.5, 0.12)))]
    return obj(name, position, (0, yaw, 0), children=[
        part("Wrap", "cylinder", [0.96, 0.93, 0.86, 1], (0, 0.2, 0), (0.2, 0.4, 0.2)),
        part("Ribbon", "cylinder", [0.85, 0.2, 0.35, 1], (0, 0.24, 0), (0.22, 0.05, 0.22)),
        part("Stems", "cylinder", [0.3, 0.55, 0.25, 1], (0, 0.44, 0), (0.14, 0.14, 0.14)),
        part("Leaves", "sphere", LEAVES_LIGHT, (0, 0.46, 0), (0.36, 0.12, 0.36)),
    ] + blossoms)


def juice_glass(at):
    """A glass of orange juice standing at `at`, with a straw and a slice of orange on its rim."""
    x, y, z = at
    return [
        part("Glass", "cylinder", [0.8, 0.9, 0.95, 0.45], (x, y + 0.09, z), (0.12, 0.18, 0.12)),
        part("Juice", "cylinder", [1.0, 0.6, 0.1, 1], (x, y + 0.07, z), (0.1, 0.13, 0.1)),
        part("Straw", "cylinder", [0.95, 0.3, 0.35, 1], (x - 0.02, y + 0.17, z), (0.012, 0.2, 0.012),
             (0, 0, 14)),
        part("Slice", "cylinder", [1.0, 0.72, 0.2, 1], (x + 0.055, y + 0.18, z), (0.07, 0.012, 0.07),
             (90, 0, 0)),
    ]


def toast_slices(at):
    """Two slices of toast at `at`, one leaning on the other, with a pat of butter."""
    x, y, z = at
    return [
        part("Toast", "roundedBox", [0.85, 0.6, 0.3, 1], (x, y + 0.045, z), (0.16, 0.03, 0.15),
             (0, 20, 0)),
        part("Crust", "roundedBox", [0.6, 0.38, 0.18, 1], (x, y + 0.04, z), (0.18, 0.02, 0.17),
             (0, 20, 0)),
        part("Butter", "roundedBox", [1.0, 0.93, 0.6, 1], (x, y + 0.065, z), (0.05, 0.015, 0.04),
             (0, 35, 0)),
    ]


def fried_eggs(at):
    """Two fried eggs at `at`."""
    x, y, z = at
    parts = []
    for i, (ex, ez) in enumerate(((0.02, 0.08), (-0.02, -0.08))):
        parts += [
            part("White%d" % i, "cylinder", WHITE, (x + ex, y + 0.035, z + ez), (0.16, 0.015, 0.14)),
            part("Yolk%d" % i, "sphere", [1.0, 0.75, 0.1, 1], (x + ex, y + 0.05, z + ez),
                 (0.06, 0.04, 0.06))]
    return parts


def breakfast(name, position, yaw=0):
    """Breakfast laid on a table, standing on the table top: a plate of toast and two fried eggs,
    a glass of orange juice and a cup of tea."""
    return obj(name, position, (0, yaw, 0), children=[
        part("Plate", "cylinder", WHITE, (0, 0.015, 0), (0.5, 0.03, 0.5)),
    ] + toast_slices((-0.1, 0, 0.06)) + fried_eggs((0.08, 0, -0.03)) + juice_glass((0.42, 0, 0.2))
        + [part("Cup", "cylinder", [0.9, 0.3, 0.25, 1], (0.5, 0.06, -0.15), (0.14, 0.12, 0.14))])


def ring(name, position, metal, stone=None, size=0.2, yaw=0):
    """A finger ring standing on its edge, `size` across: a band of beads round a hole, with a
    stone on top when given one."""
    import math
    bead = size * 0.22
    band = [part("Band%d" % i, "sphere", list(metal),
                 (math.sin(a) * size / 2, size / 2 + math.cos(a) * size / 2, 0),
                 (bead, bead, bead * 1.3))
            for i, a in enumerate(i * math.pi / 10 for i in range(20))]
    if stone:
        band.append(part("Stone", "sphere", list(stone), (0, size + bead * 0.6, 0),
                         (bead * 1.6, bead * 1.6, bead * 1.6)))
    return obj(name, position, (0, yaw, 0), children=band)


def car_body(color, wheels_named=True):
    """The visible parts of a car about 4.2 m long facing +Z; wheels are named for WheelMover."""
    parts = [
        part("Chassis", "roundedBox", color, (0, 0.65, 0), (1.9, 0.6, 4.2)),
        part("Cabin", "roundedBox", color, (0, 1.2, -0.3), (1.7, 0.6, 2.2)),
        part("Windshield", "box", GLASS, (0, 1.2, 0.82), (1.55, 0.5, 0.05), (-20, 0, 0)),
        part("RearWindow", "box", GLASS, (0, 1.2, -1.42), (1.55, 0.5, 0.05), (20, 0, 0)),
        part("SideWindowL", "box", GLASS, (-0.86, 1.22, -0.3), (0.04, 0.42, 1.9)),
        part("SideWindowR", "box", GLASS, (0.86, 1.22, -0.3), (0.04, 0.42, 1.9)),
        part("HeadlightL", "sphere", LAMP, (-0.65, 0.7, 2.1), (0.3, 0.2, 0.1)),
        part("HeadlightR", "sphere", LAMP, (0.65, 0.7, 2.1), (0.3, 0.2, 0.1)),
        part("TaillightL", "box", [0.9, 0.1, 0.1, 1], (-0.7, 0.75, -2.1), (0.35, 0.15, 0.05)),
        part("TaillightR", "box", [0.9, 0.1, 0.1, 1], (0.7, 0.75, -2.1), (0.35, 0.15, 0.05)),
    ]
    wheels = []
    for wname, x, z in (("WheelFL", -0.85, 1.35), ("WheelFR", 0.85, 1.35),
                        ("WheelRL", -0.85, -1.35), ("WheelRR", 0.85, -1.35)):
        wheels.append(obj(wname, (x, 0.38, z), children=[
            part("Tyre", "cylinder", DARK, (0, 0, 0), (0.76, 0.3, 0.76), (0, 0, 90)),
            part("Hub", "cylinder", METAL, (0, 0, 0), (0.4, 0.32, 0.4), (0, 0, 90)),
        ]))
    return parts, wheels


def instance(name, prefab, position=(0, 0, 0), yaw=0, overrides=None, components=None,
             children=None, active=True, tag=None, rotation=None):
    """A placed prefab (data/prefabs/PREFAB.json) with its own name and place."""
    o = obj(name, position, rotation if rotation else (0, yaw, 0), components=components,
            children=children, active=active, tag=tag)
    o["prefab"] = prefab
    if overrides:
        o["overrides"] = overrides
    return o


def recolour(colours):
    """Overrides that repaint parts of a placed prefab: {"Body/Torso": colour, ...}."""
    return {path: {"MeshRenderer": {"color": list(c)}} for path, c in colours.items()}


def outfit(shirt=None, trousers=None, hair=None):
    """Overrides for a placed person: the shirt on torso and sleeves, the trousers, the hair."""
    parts = {}
    if shirt:
        parts.update({p: shirt for p in [TORSO] + SLEEVES})
    if trousers:
        parts.update({p: trousers for p in TROUSERS})
    if hair:
        parts.update({HAIR: hair, HAIR_BACK: hair})
    return recolour(parts)


def woman(name, dress=(0.85, 0.25, 0.4, 1), hair=(0.35, 0.2, 0.1, 1), height=1.7):
    """A woman in a dress with long hair, facing +Z, jointed as a man is."""
    s = height / 1.8
    extra = {
        "Hips": [part("Skirt", "cylinder", list(dress), (0, -0.12 * s, 0), (0.6 * s, 0.5 * s, 0.48 * s))],
        "Neck": [
            part("HairLong", "roundedBox", list(hair), (0, 0.02 * s, -0.12 * s),
                 (0.34 * s, 0.5 * s, 0.12 * s)),
            part("Mouth", "box", [0.8, 0.25, 0.3, 1], (0, 0.1 * s, 0.145 * s),
                 (0.08 * s, 0.02 * s, 0.02 * s)),
        ],
    }
    return obj(name, children=[rig(s, list(dress), SKIN, SKIN, list(hair), extra, woman=True)])


def car_model(name, color, drivable=False):
    """A car facing +Z. Its wheels hold a tyre and a rim with spokes that WheelMover spins; a
    drivable one is a CarController on a Rigidbody with its get-in trigger, its exit point on the
    driver's side and a marker that shows while the car waits for the player."""
    parts, wheels = car_body(color)
    for w in wheels:
        w["children"].append(obj("Rim", components=[
            {"type": "WheelMover", "turnSpeed": 3, "X": True}] if drivable else None, children=[
            part("SpokeA", "box", METAL, (0, 0, 0), (0.34, 0.62, 0.1)),
            part("SpokeB", "box", METAL, (0, 0, 0), (0.34, 0.1, 0.62)),
        ]))
    children = [obj("Model", children=[obj("Paint", children=parts[:2]),
                                       obj("Details", children=parts[2:])])] + wheels
    comps = [box_collider((1.9, 1.4, 4.2), (0, 0.8, 0))]
    if drivable:
        comps = [
            {"type": "Rigidbody", "mass": 900},
            box_collider((1.9, 1.0, 4.2), (0, 0.85, 0)),
            {"type": "CarController", "speed": 14, "motorForce": 4500, "brakeForce": 8000,
             "wheelRadius": 0.38, "wheels": ["WheelFL", "WheelFR", "WheelRL", "WheelRR"]},
        ]
        children += [
            obj("Trigger", components=[
                box_collider((5.5, 2.4, 6.5), (0, 1.2, 0), trigger=True),
                {"type": "TrigerToUSecarScript", "a": 0, "ParticlObj": "Marker"}]),
            obj("Exit", (-2.2, 0, 0), (0, 270, 0)),
            # the arrow over the car: hidden while it is driven (the trigger's ParticlObj), and
            # its Pointer shown only while a step of the level needs this car (a way marker's
            # alsoShows)
            obj("Marker", components=[{"type": "Rotator", "speed": 1,
                                       "curve": {"keys": [[0, 2]]}}], children=[
                obj("Pointer", active=False, children=[
                    part("Arrow", "cylinder", [1.0, 0.85, 0.1, 1], (0, 3.0, 0), (0.16, 0.6, 0.16)),
                    part("Tip", "box", [1.0, 0.85, 0.1, 1], (0, 2.55, 0), (0.3, 0.3, 0.3),
                         (45, 0, 45)),
                ]),
            ]),
        ]
    return obj(name, components=comps, children=children, tag="player" if drivable else None)
