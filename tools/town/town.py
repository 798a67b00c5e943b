"""The town every level of the gameplay scene plays in: the main road, the villa, the carport with
the gate, the repaint station, the office, the shops, the restaurant, the property plots, houses,
trees and lamps.

Static scenery only, with its colliders (the navigation mesh is built from them): furniture a
person could walk into or climb onto (beds, table tops, wardrobes, counters) is solid. The
walking camera starts behind the character and swings round behind him as he walks; every
building the player enters stands north of the road with its open side to the south, and the
walls between rooms and veranda are low enough to look over. The levels place their mission
objects at the spots of SPOTS.
"""
from models import *

ROAD_Z = 0        # the main road runs east-west along z = 0
ROAD_WIDTH = 10

# Named places (x, y, z) the levels use.
SPOTS = {
    "bedside": (-6, 0, 23.5),
    "bed": (-8, 0, 27),
    "villa_door": (0, 0, 10.5),
    "doorstep": (0, 0, 8.6),
    "kitchen_table": (-6.5, 0, 13.5),
    "wardrobe": (6, 0, 27.4),
    "carport": (26, 0, 22),
    "car0": (23, 0, 22),
    "car1": (29, 0, 22),
    "gate": (26, 0, 11),
    "repaint": (80, 0, 17),
    "office": (-100, 0, 22),
    "office_parking": (-100, 0, 10),
    "restaurant": (-62, 0, 18),
    "restaurant_parking": (-48, 0, 9),
    "flower_shop": (45, 0, 17),
    "ring_shop": (57, 0, 17),
    "plot_a": (-25, 0, -16),
    "plot_b": (-45, 0, -16),
    "villa_asset_a": (-19, 0, 14),
    "villa_asset_b": (-19, 0, 23),
}


def at(spot, dx=0, dy=0, dz=0):
    x, y, z = SPOTS[spot]
    return (x + dx, y + dy, z + dz)


def wall(name, colour, x0, x1, z0, z1, height, y0=0):
    """A wall from (x0, z0) to (x1, z1) (axis-aligned, 0.3 thick), solid."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx, sz = max(abs(x1 - x0), 0.3), max(abs(z1 - z0), 0.3)
    return part(name, "box", colour, (cx, y0 + height / 2, cz), (sx, height, sz), solid=True)


def villa():
    w, trim = WALL_CREAM, WHITE
    c = []
    # the rooms behind (z 17 to 30): the bedroom west, the dressing room east
    c += [
        part("Floor", "box", WOOD_LIGHT, (0, 0.05, 23.6), (24, 0.1, 13.2), solid=True),
        wall("Back", w, -12, 12, 30, 30, 4.2),
        wall("SideL", w, -12, -12, 17, 30, 4.2),
        wall("SideR", w, 12, 12, 17, 30, 4.2),
        wall("Partition", w, 0, 0, 17, 30, 3.0),
        # the wall between veranda and rooms is cut away at hip height: the camera looks over it
        wall("InnerL", w, -12, -7.4, 17, 17, 1.1),
        wall("InnerM", w, -4.6, 4.6, 17, 17, 1.1),
        wall("InnerR", w, 7.4, 12, 17, 17, 1.1),
        part("CapL", "box", WOOD, (-9.7, 1.15, 17), (4.6, 0.1, 0.4)),
        part("CapM", "box", WOOD, (0, 1.15, 17), (9.2, 0.1, 0.4)),
        part("CapR", "box", WOOD, (9.7, 1.15, 17), (4.6, 0.1, 0.4)),
        window("BackWindowL", (-6, 2.4, 29.8), (3, 1.4)),
        window("BackWindowR", (6, 2.4, 29.8), (3, 1.4)),
    ]
    # the bedroom: the bed with its blanket, a bedside table and a lamp
    c += [
        part("Bed", "roundedBox", WOOD, (-8, 0.35, 27), (2.4, 0.5, 4.0), solid=True),
        part("Mattress", "roundedBox", WHITE, (-8, 0.7, 27), (2.2, 0.25, 3.8), solid=True),
        part("Blanket", "roundedBox", [0.4, 0.55, 0.85, 1], (-8, 0.78, 26.3), (2.3, 0.2, 2.4)),
        part("Pillow", "roundedBox", WHITE, (-8, 0.9, 28.4), (1.5, 0.25, 0.7)),
        part("BedsideTable", "roundedBox", WOOD_LIGHT, (-10.6, 0.4, 28.5), (0.8, 0.8, 0.8),
             solid=True),
        part("BedsideLamp", "sphere", LAMP, (-10.6, 1.0, 28.5), (0.4, 0.4, 0.4)),
        part("Rug", "box", [0.8, 0.45, 0.35, 1], (-6, 0.11, 23), (3.5, 0.02, 2.5)),
    ]
    # the dressing room: the wardrobe against the back wall, a mirror and a chest
    c += [
        part("Wardrobe", "roundedBox", WOOD, (6, 1.3, 29.2), (3.2, 2.6, 1.0), solid=True),
        part("WardrobeSplit", "box", DARK, (6, 1.3, 28.68), (0.05, 2.4, 0.02)),
        part("KnobL", "sphere", METAL, (5.75, 1.3, 28.65), (0.1, 0.1, 0.1)),
        part("KnobR", "sphere", METAL, (6.25, 1.3, 28.65), (0.1, 0.1, 0.1)),
        part("Mirror", "box", GLASS, (10.5, 1.5, 29.8), (1.2, 2.0, 0.05)),
        part("Chest", "roundedBox", WOOD_LIGHT, (2.2, 0.45, 28.9), (1.6, 0.9, 1.0), solid=True),
    ]
    # the veranda in front (z 10 to 17) under the roof, with the kitchen corner
    c += [
        part("VerandaFloor", "box", KERB, (0, 0.05, 13.5), (24, 0.1, 7), solid=True),
        part("PostL", "cylinder", trim, (-11.6, 2.1, 10.4), (0.35, 4.2, 0.35), solid=True),
        part("PostR", "cylinder", trim, (11.6, 2.1, 10.4), (0.35, 4.2, 0.35), solid=True),
        part("RailL", "box", trim, (-7.2, 0.55, 10.3), (8.5, 0.1, 0.12), solid=True),
        part("RailR", "box", trim, (7.2, 0.55, 10.3), (8.5, 0.1, 0.12), solid=True),
        part("Table", "roundedBox", WOOD, (-6.5, 0.78, 13.5), (2.6, 0.12, 1.6), solid=True),
        part("TableLeg", "cylinder", WOOD, (-6.5, 0.4, 13.5), (0.3, 0.76, 0.3), solid=True),
        part("ChairL", "roundedBox", WOOD_LIGHT, (-8.3, 0.45, 13.5), (0.6, 0.9, 0.6), solid=True),
        part("ChairR", "roundedBox", WOOD_LIGHT, (-4.7, 0.45, 13.5), (0.6, 0.9, 0.6), solid=True),
        breakfast("Breakfast", (-6.8, 0.84, 13.5)),
        part("Counter", "roundedBox", WOOD_LIGHT, (-10.8, 0.5, 15), (1.2, 1.0, 3.5), solid=True),
        part("Fridge", "roundedBox", WHITE, (-10.9, 1.0, 12.2), (1.0, 2.0, 1.0), solid=True),
        part("Sofa", "roundedBox", [0.35, 0.5, 0.7, 1], (6, 0.45, 15.8), (3.5, 0.9, 1.0),
             solid=True),
        part("Plant", "sphere", LEAVES, (10.5, 0.8, 15.5), (0.9, 1.2, 0.9)),
    ]
    # the roof over it all (solid: the walking camera rises under it, never into it), and the
    # steps and the path down to the road
    c += [
        part("Roof", "box", ROOF_RED, (0, 4.4, 20), (25.5, 0.35, 21.5), solid=True),
        part("RoofRidgeL", "box", ROOF_RED, (-6.5, 5.4, 20.5), (13.5, 0.3, 20), (0, 0, 16),
             solid=True),
        part("RoofRidgeR", "box", ROOF_RED, (6.5, 5.4, 20.5), (13.5, 0.3, 20), (0, 0, -16),
             solid=True),
        part("Gable", "box", w, (0, 5.0, 30), (18, 1.4, 0.3)),
        part("Steps", "box", KERB, (0, 0.05, 9.4), (4, 0.1, 1.2)),
        part("Doormat", "box", [0.7, 0.4, 0.3, 1], (0, 0.11, 9.4), (1.6, 0.02, 0.8)),
        part("Path", "box", KERB, (0, 0.015, 6.8), (2.4, 0.03, 4)),
    ]
    # the garden west of the villa, where bought things are shown
    c += [
        part("Lawn", "box", [0.5, 0.75, 0.38, 1], (-19, 0.02, 18.5), (10, 0.04, 16)),
        part("Hedge", "roundedBox", LEAVES, (-24.2, 0.6, 18.5), (0.8, 1.2, 16), solid=True),
    ]
    c.append(obj("Assets", children=[
        obj("Asset0", at("villa_asset_a"), active=False, children=car_body_only("SportsCar")),
        obj("Asset1", at("villa_asset_b"), active=False, children=fountain()),
    ]))
    return obj("Villa", children=c)


def car_body_only(name):
    parts, wheels = car_body([1.0, 0.75, 0.1, 1])
    return [obj(name, (0, 0, 0), (0, 90, 0), children=parts + wheels)]


def fountain():
    return [
        part("Basin", "cylinder", KERB, (0, 0.3, 0), (3.0, 0.6, 3.0)),
        part("Water", "cylinder", GLASS, (0, 0.57, 0), (2.6, 0.1, 2.6)),  # over the rim: no flicker
        part("Column", "cylinder", WHITE, (0, 1.1, 0), (0.4, 1.4, 0.4)),
        part("Bowl", "cylinder", WHITE, (0, 1.8, 0), (1.2, 0.2, 1.2)),
        # the water rising from the bowl and falling back into it
        part("Jet", "cylinder", [0.7, 0.87, 1.0, 0.8], (0, 2.25, 0), (0.12, 0.7, 0.12)),
        part("Spray", "sphere", [0.7, 0.87, 1.0, 0.7], (0, 2.6, 0), (0.45, 0.25, 0.45)),
        part("BowlWater", "cylinder", GLASS, (0, 1.91, 0), (1.05, 0.04, 1.05)),
    ]


def carport():
    x, _, z = SPOTS["carport"]
    c = [part("Slab", "box", KERB, (0, 0.02, 0), (13, 0.04, 10))]
    for i, (px, pz) in enumerate(((-6.2, -4.7), (6.2, -4.7), (-6.2, 4.7), (6.2, 4.7))):
        c.append(part("Post%d" % i, "cylinder", WHITE, (px, 1.8, pz), (0.3, 3.6, 0.3), solid=True))
    c += [
        part("Roof", "box", ROOF_SLATE, (0, 3.7, 0), (13.6, 0.3, 10.6), solid=True),
        part("Fascia", "box", WALL_BLUE, (0, 3.35, -5.2), (13.6, 0.5, 0.15), solid=True),
        part("Bay", "box", LINE, (0, 0.045, 0), (0.15, 0.01, 8)),
    ]
    return obj("Carport", (x, 0, z), children=c)


def gate():
    """The gate on the driveway: two posts; the barrier pole itself belongs to the levels."""
    x, _, z = SPOTS["gate"]
    return obj("Gate", (x, 0, z), children=[
        # wide enough for either carport bay to drive straight out
        part("PostL", "box", [0.85, 0.2, 0.15, 1], (-4.8, 0.6, 0), (0.4, 1.2, 0.4), solid=True),
        part("PostR", "box", [0.85, 0.2, 0.15, 1], (4.8, 0.6, 0), (0.4, 1.2, 0.4), solid=True),
        part("Booth", "box", WALL_BLUE, (6.4, 1.2, 0), (1.6, 2.4, 1.6), solid=True),
        part("BoothRoof", "box", ROOF_SLATE, (6.4, 2.5, 0), (1.9, 0.2, 1.9)),
    ])


def repaint_station():
    c = [
        part("Slab", "box", KERB, (0, 0.02, 0), (12, 0.04, 12)),
        part("Roof", "box", [0.95, 0.55, 0.2, 1], (0, 4.6, 0), (12.5, 0.35, 12.5)),
        wall("Back", WALL_PEACH, -6, 6, 6, 6, 4.6),
        wall("SideL", WALL_PEACH, -6, -6, 0, 6, 4.6),
        wall("SideR", WALL_PEACH, 6, 6, 0, 6, 4.6),
        part("Sign", "roundedBox", [0.2, 0.55, 0.85, 1], (0, 5.4, -6.1), (6, 1.0, 0.3)),
        part("SignStripe1", "box", [0.9, 0.2, 0.2, 1], (-1.5, 5.4, -6.3), (1.2, 0.6, 0.05)),
        part("SignStripe2", "box", [0.95, 0.85, 0.2, 1], (0, 5.4, -6.3), (1.2, 0.6, 0.05)),
        part("SignStripe3", "box", [0.3, 0.75, 0.4, 1], (1.5, 5.4, -6.3), (1.2, 0.6, 0.05)),
        lettering("Name", "sign.repaint", (0, 3.2, 5.84), 0.9, 8, LETTERS, yaw=180),
        part("SprayArmL", "box", METAL, (-4.5, 2.5, 1), (0.3, 5, 0.3)),
        part("SprayArmR", "box", METAL, (4.5, 2.5, 1), (0.3, 5, 0.3)),
        part("SprayBar", "box", METAL, (0, 4.2, 1), (9.3, 0.3, 0.3)),
        part("Paint1", "cylinder", [0.9, 0.2, 0.2, 1], (-5.2, 0.5, 4.5), (0.8, 1, 0.8), solid=True),
        part("Paint2", "cylinder", [0.2, 0.6, 0.9, 1], (-4.2, 0.5, 4.9), (0.8, 1, 0.8), solid=True),
        part("Paint3", "cylinder", [0.95, 0.8, 0.2, 1], (5.0, 0.5, 4.7), (0.8, 1, 0.8), solid=True),
    ]
    return obj("RepaintStation", SPOTS["repaint"], children=c)


def office():
    x, _, z = SPOTS["office"]
    o = obj("Office", (x, 0, z), children=[
        part("Block", "box", [0.75, 0.8, 0.85, 1], (0, 5, 3), (16, 10, 8), solid=True),
        part("Entrance", "box", GLASS, (0, 1.4, -1.05), (3, 2.8, 0.1)),
        part("Canopy", "box", METAL, (0, 3.0, -1.8), (5, 0.15, 1.6)),
        part("Sign", "roundedBox", [0.2, 0.3, 0.6, 1], (0, 8.8, -1.1), (7, 1.2, 0.2)),
        lettering("Name", "sign.office", (0, 8.8, -1.21), 0.8, 6.4, yaw=180),
    ])
    for row in range(3):
        for col in range(5):
            o["children"].append(window("Window%d%d" % (row, col),
                                        (-6 + col * 3, 4 + row * 2.2, -1.05), (1.8, 1.2)))
    lot = obj("Parking", SPOTS["office_parking"], children=[
        part("Asphalt", "box", ROAD, (0, 0.012, 0), (20, 0.02, 9))])
    for i in range(6):
        lot["children"].append(part("Bay%d" % i, "box", LINE, (-8.5 + i * 3.4, 0.025, 0.5),
                                    (0.15, 0.01, 5)))
    return [o, lot]


def shop_at(name, spot, sign, wall_colour, emblem, name_text):
    s = shop(name, SPOTS[spot], 0, sign, wall=wall_colour, name_text=name_text)
    s["rotation"] = [0, 180, 0]  # open to the south, towards the road
    s["children"] += emblem
    return s


def flower_emblem():
    petals = [part("Petal%d" % i, "sphere", [1.0, 0.55, 0.75, 1], (dx, 5.9, 3.85),
                   (0.45, 0.45, 0.2)) for i, dx in enumerate((-0.35, 0.35))]
    return petals + [
        part("PetalTop", "sphere", [1.0, 0.55, 0.75, 1], (0, 6.25, 3.85), (0.45, 0.45, 0.2)),
        part("PetalLow", "sphere", [1.0, 0.55, 0.75, 1], (0, 5.55, 3.85), (0.45, 0.45, 0.2)),
        part("Heart", "sphere", [1.0, 0.9, 0.2, 1], (0, 5.9, 3.95), (0.35, 0.35, 0.2)),
        part("BucketL", "cylinder", [0.4, 0.6, 0.3, 1], (-3.5, 0.4, 4.6), (0.7, 0.8, 0.7)),
        part("FlowersL", "sphere", [0.95, 0.3, 0.4, 1], (-3.5, 1.0, 4.6), (0.9, 0.6, 0.9)),
        part("BucketR", "cylinder", [0.4, 0.6, 0.3, 1], (3.5, 0.4, 4.6), (0.7, 0.8, 0.7)),
        part("FlowersR", "sphere", [1.0, 0.85, 0.3, 1], (3.5, 1.0, 4.6), (0.9, 0.6, 0.9)),
    ]


def ring_emblem():
    return [
        part("Ring", "cylinder", [1.0, 0.85, 0.3, 1], (0, 5.9, 3.85), (0.9, 0.15, 0.9),
             (90, 0, 0)),
        part("RingHole", "cylinder", [0.55, 0.4, 0.85, 1], (0, 5.9, 3.9), (0.6, 0.17, 0.6),
             (90, 0, 0)),
        part("Stone", "sphere", [0.7, 0.95, 1.0, 1], (0, 6.45, 3.9), (0.35, 0.35, 0.35)),
        part("ShowcaseL", "box", GLASS, (-3.5, 0.6, 4.6), (1.4, 1.2, 0.8), solid=True),
        part("ShowcaseR", "box", GLASS, (3.5, 0.6, 4.6), (1.4, 1.2, 0.8), solid=True),
    ]


def restaurant():
    r = shop("Restaurant", SPOTS["restaurant"], 0, [0.75, 0.15, 0.25, 1], wall=WALL_PEACH,
             awning=[0.9, 0.3, 0.3, 1], size=(16, 5, 12), name_text="sign.restaurant")
    r["rotation"] = [0, 180, 0]
    for i, (tx, tz) in enumerate(((-4, -1), (4, -1), (-4, 3), (4, 3))):
        r["children"] += [
            part("Table%d" % i, "cylinder", WHITE, (tx, 0.75, tz), (1.4, 0.08, 1.4), solid=True),
            part("TableLeg%d" % i, "cylinder", METAL, (tx, 0.37, tz), (0.2, 0.74, 0.2),
                 solid=True),
            part("Candle%d" % i, "cylinder", LAMP, (tx, 0.88, tz), (0.08, 0.18, 0.08)),
        ]
    lot = obj("RestaurantParking", SPOTS["restaurant_parking"], children=[
        part("Asphalt", "box", ROAD, (0, 0.012, 0), (10, 0.02, 7))])
    return [r, lot]


def fence(name, centre, size, gap=0):
    """A white fence round a rectangle; `gap` leaves an opening that wide in the north side."""
    (cx, cz), (w, d) = centre, size
    rails = []
    sides = [(0, -d / 2, w, 0.12), (w / 2, 0, 0.12, d), (-w / 2, 0, 0.12, d)]
    if gap:
        half = (w - gap) / 2
        sides += [(-(gap / 2 + half / 2), d / 2, half, 0.12), (gap / 2 + half / 2, d / 2, half, 0.12)]
    else:
        sides.append((0, d / 2, w, 0.12))
    # Each side blocks from the ground to above its top rail, as one wall: a car meets it and
    # turns off rather than riding up onto a thin rail and hanging there.
    for i, (x, z, sx, sz) in enumerate(sides):
        rails.append(part("Rail%d" % i, "box", WHITE, (x, 0.7, z), (sx, 0.12, sz)))
        rails.append(part("Low%d" % i, "box", WHITE, (x, 0.35, z), (sx, 0.12, sz)))
        rails.append(obj("Block%d" % i, (x, 0.45, z), scale=(sx, 0.9, sz),
                         components=[box_collider()]))
    return obj(name, (cx, 0, cz), children=rails)


def plot(name, spot, sign_colour):
    return obj(name, SPOTS[spot], children=[
        part("Lot", "box", [0.62, 0.55, 0.40, 1], (0, 0.02, 0), (14, 0.04, 12)),
        fence("Fence", (0, 0), (14, 12), gap=6),
        part("SignPost", "cylinder", WOOD, (-4.5, 1.1, 6.2), (0.15, 2.2, 0.15), solid=True),
        part("Sign", "roundedBox", sign_colour, (-4.5, 2.2, 6.2), (2.4, 1.2, 0.12), solid=True),
        lettering("FrontText", "sign.forSale", (-4.5, 2.2, 6.27), 0.5, 2.1),
        lettering("BackText", "sign.forSale", (-4.5, 2.2, 6.13), 0.5, 2.1, yaw=180),
    ])


def street_furniture():
    c = []
    for i, x in enumerate(range(-140, 141, 20)):
        if all(abs(x - gx) > 8 for gx in (0, 26, 80, -100, -48)):
            c.append(instance("LampN%d" % i, "lamp_post", (x, 0, 6.2), 180))
        c.append(instance("LampS%d" % i, "lamp_post", (x + 10, 0, -6.2), 0))
    trees = [(-30, 12), (-34, 24), (14, 28), (36, 30), (-16, 34), (6, 36), (-40, 36),
             (66, 30), (92, 28), (-80, 30), (-120, 26), (120, 26), (16, -12), (-8, -14),
             (4, -26), (-64, -12), (70, -24), (100, -14), (-130, -14), (130, -12)]
    for i, (tx, tz) in enumerate(trees):
        c.append(instance("Tree%d" % i, "tree" if i % 3 else "pine", (tx, 0, tz), i * 37))
    houses = [((10, -17), WALL_BLUE, ROOF_SLATE), ((40, -17), WALL_PEACH, ROOF_RED),
              ((60, -17), WALL_MINT, ROOF_RED), ((85, -17), WALL_CREAM, ROOF_SLATE),
              ((-75, -17), WALL_MINT, ROOF_SLATE), ((-95, -17), WALL_PEACH, ROOF_RED),
              ((-115, -17), WALL_BLUE, ROOF_RED), ((110, 20), WALL_CREAM, ROOF_RED),
              ((-125, 20), WALL_PEACH, ROOF_SLATE)]
    for i, ((hx, hz), wall_colour, roof) in enumerate(houses):
        yaw = 0 if hz < 0 else 180
        c.append(instance("House%d" % i, "house", (hx, 0, hz), yaw,
                          recolour({"Walls": wall_colour, "Gable": wall_colour, "RoofL": roof,
                                    "RoofR": roof})))
    parked = [((52, -7.5), 90, [0.95, 0.95, 0.95, 1]), ((-20, -7.5), 90, [0.3, 0.7, 0.4, 1]),
              ((-88, -7.5), 270, [0.9, 0.6, 0.15, 1]), ((-109, 10), 0, [0.55, 0.55, 0.6, 1])]
    for i, ((px, pz), yaw, colour) in enumerate(parked):
        c.append(instance("ParkedCar%d" % i, "parked_car", (px, 0, pz), yaw,
                          recolour({"Model/Paint/Chassis": colour, "Model/Paint/Cabin": colour})))
    people = [("onlooker", (38, 0, 8), 200, {TORSO: [0.9, 0.8, 0.3, 1]}),
              ("onlooker_woman", (39.2, 0, 8.4), 160, None),
              ("boy", (-14, 0, 7.5), 150, None),
              ("onlooker", (-88, 0, -8.5), 20, {TORSO: [0.45, 0.3, 0.6, 1]}),
              ("onlooker_woman", (62, 0, -8), 340, {SKIRT: [0.3, 0.7, 0.5, 1],
                                                    TORSO: [0.3, 0.7, 0.5, 1]})]
    # two of them stroll along the pavement south of the road, to and fro
    strolls = {3: [(-60, 0, -9.5), (-86, 0, -9.5)], 4: [(90, 0, -9.5), (60, 0, -9.5)]}
    for i, (prefab, where, yaw, colours) in enumerate(people):
        walk = [{"type": "Stroll", "points": [list(p) for p in strolls[i]], "speed": 1.3,
                 "pause": 3}] if i in strolls else None
        c.append(instance("Passerby%d" % i, prefab, where, yaw,
                          recolour(colours) if colours else None, components=walk))
    return c


def town():
    c = [ground(340)]
    c.append(road("MainRoad", (-150, ROAD_Z), (150, ROAD_Z), ROAD_WIDTH))
    c.append(road("Driveway", (26, 5.5), (26, 17), 9))
    c.append(road("StationLane", (80, 5.5), (80, 11), 8))
    c.append(villa())
    c += [carport(), gate(), repaint_station()]
    c += office()
    c += restaurant()
    c.append(shop_at("FlowerShop", "flower_shop", [0.95, 0.45, 0.65, 1], WALL_MINT,
                     flower_emblem(), "sign.flowers"))
    c.append(shop_at("RingShop", "ring_shop", [0.55, 0.4, 0.85, 1], WALL_BLUE, ring_emblem(),
                     "sign.rings"))
    c.append(plot("PlotA", "plot_a", [0.3, 0.7, 0.4, 1]))
    c.append(plot("PlotB", "plot_b", [0.9, 0.6, 0.2, 1]))
    c += street_furniture()
    return obj("Town", children=c)
