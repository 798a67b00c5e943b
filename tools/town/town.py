"""The town every level of the gameplay scene plays in: roads, the villa, the garage, the gate,
the repaint station, the property plots, the shops, the restaurant, houses, trees and lamps.

Static scenery only (with its colliders, from which the navigation mesh is built); the levels'
mission objects are placed by levels.py at the named spots of SPOTS.
"""
from models import *

# Named places (x, y, z) the levels use.
SPOTS = {
    "villa_door": (0, 0, -8.6),
    "doorstep": (0, 0, -6.0),
    "bedroom": (-7.5, 0, -12),
    "kitchen_table": (-6.5, 0, -4.5),
    "wardrobe": (6.5, 0, -6.5),
    "garage": (18, 0, -8),
    "car0": (15.5, 0, -8),
    "car1": (20.5, 0, -8),
    "gate": (18, 0, 3),
    "road_join": (18, 0, 10),
    "repaint": (62, 0, 22),
    "plot_a": (-40, 0, 24),
    "plot_b": (-58, 0, 24),
    "flower_shop": (30, 0, 24),
    "ring_shop": (46, 0, 24),
    "restaurant": (-30, 0, -6),
    "parking": (92, 0, 17),
    "villa_asset_a": (-14, 0, -4),
    "villa_asset_b": (-14, 0, 2),
}


def villa():
    w = WALL_CREAM
    children = [
        # the house: a closed back part with an open veranda in front under its roof
        part("Back", "box", w, (0, 3, -20), (20, 6, 0.5), solid=True),
        part("SideL", "box", w, (-10, 3, -14), (0.5, 6, 12), solid=True),
        part("SideR", "box", w, (10, 3, -14), (0.5, 6, 12), solid=True),
        part("FrontL", "box", w, (-6, 3, -8.5), (8, 6, 0.5), solid=True),
        part("FrontR", "box", w, (6, 3, -8.5), (8, 6, 0.5), solid=True),
        part("Lintel", "box", w, (0, 5, -8.5), (4, 2, 0.5)),
        part("Floor", "box", WOOD_LIGHT, (0, 0.03, -10), (19.5, 0.06, 20)),
        part("Roof", "box", ROOF_RED, (0, 6.2, -11), (22, 0.4, 22)),
        part("RoofTop", "box", ROOF_RED, (0, 6.9, -13), (16, 1.0, 12)),
        part("PostL", "cylinder", WHITE, (-9.5, 3, -0.5), (0.35, 6, 0.35), solid=True),
        part("PostR", "cylinder", WHITE, (9.5, 3, -0.5), (0.35, 6, 0.35), solid=True),
        window("WindowL", (-6, 3.2, -8.2), (2.2, 1.6)),
        window("WindowR", (6, 3.2, -8.2), (2.2, 1.6)),
        part("Doormat", "box", [0.7, 0.4, 0.3, 1], (0, 0.07, -6.6), (2, 0.04, 1.2)),
        # the bedroom behind the left window: the boy's bed
        part("Bed", "roundedBox", [0.4, 0.55, 0.85, 1], (-7.5, 0.4, -13), (2.2, 0.8, 3.6),
             solid=True),
        part("Pillow", "roundedBox", WHITE, (-7.5, 0.9, -14.3), (1.6, 0.3, 0.7)),
        # the kitchen corner of the veranda
        part("Table", "roundedBox", WOOD, (-6.5, 0.75, -4.5), (2.6, 0.12, 1.6)),
        part("TableLeg", "cylinder", WOOD, (-6.5, 0.37, -4.5), (0.25, 0.74, 0.25), solid=True),
        part("ChairL", "roundedBox", WOOD_LIGHT, (-8.2, 0.45, -4.5), (0.6, 0.9, 0.6)),
        part("ChairR", "roundedBox", WOOD_LIGHT, (-4.8, 0.45, -4.5), (0.6, 0.9, 0.6)),
        part("Plate", "cylinder", WHITE, (-6.5, 0.83, -4.5), (0.5, 0.03, 0.5)),
        # the wardrobe against the right wall
        part("Wardrobe", "roundedBox", WOOD, (6.5, 1.2, -7.6), (2.2, 2.4, 0.9), solid=True),
        part("WardrobeSplit", "box", DARK, (6.5, 1.2, -7.13), (0.04, 2.2, 0.02)),
        part("Knob", "sphere", METAL, (6.8, 1.2, -7.1), (0.08, 0.08, 0.08)),
        part("Steps", "box", KERB, (0, 0.1, 0.3), (6, 0.2, 1.2)),
        part("Path", "box", KERB, (0, 0.015, 4), (2.4, 0.03, 6.5)),
    ]
    return obj("Villa", children=children)


def garage():
    children = [
        part("Slab", "box", KERB, (0, 0.02, 0), (12, 0.04, 9)),
        part("Roof", "box", ROOF_SLATE, (0, 3.4, 0), (12.5, 0.3, 9.5)),
        part("Back", "box", WALL_BLUE, (0, 1.7, -4.4), (12, 3.4, 0.3), solid=True),
    ]
    for i, (x, z) in enumerate(((-5.9, -4.3), (5.9, -4.3), (-5.9, 4.3), (5.9, 4.3))):
        children.append(part("Post%d" % i, "cylinder", WHITE, (x, 1.7, z), (0.3, 3.4, 0.3),
                             solid=True))
    return obj("Garage", (18, 0, -8), children=children)


def fence(name, centre, size):
    (cx, cz), (w, d) = centre, size
    rails = []
    for side, (x, z, sx, sz) in enumerate(((0, d / 2, w, 0.12), (0, -d / 2, w, 0.12),
                                          (w / 2, 0, 0.12, d), (-w / 2, 0, 0.12, d))):
        rails.append(part("Rail%d" % side, "box", WHITE, (x, 0.7, z), (sx, 0.12, sz)))
        rails.append(part("Low%d" % side, "box", WHITE, (x, 0.35, z), (sx, 0.12, sz)))
    return obj(name, (cx, 0, cz), children=rails)


def plot(name, position, sign_color):
    x, _, z = position
    return obj(name, position, children=[
        part("Lot", "box", [0.62, 0.55, 0.40, 1], (0, 0.02, 0), (14, 0.04, 12)),
        fence("Fence", (0, 0), (14, 12)),
        part("SignPost", "cylinder", WOOD, (0, 1.1, -5.4), (0.15, 2.2, 0.15)),
        part("Sign", "roundedBox", sign_color, (0, 2.2, -5.4), (2.4, 1.2, 0.12)),
    ])


def repaint_station():
    children = [
        part("Slab", "box", KERB, (0, 0.02, 0), (12, 0.04, 12)),
        part("Roof", "box", [0.95, 0.55, 0.2, 1], (0, 4.6, 0), (12.5, 0.35, 12.5)),
        part("Back", "box", WALL_PEACH, (0, 2.3, 5.8), (12, 4.6, 0.4), solid=True),
        part("Sign", "roundedBox", [0.2, 0.55, 0.85, 1], (0, 5.4, -6.1), (6, 1.0, 0.3)),
        part("SprayArmL", "box", METAL, (-4.5, 2.5, 1), (0.3, 5, 0.3)),
        part("SprayArmR", "box", METAL, (4.5, 2.5, 1), (0.3, 5, 0.3)),
        part("Paint1", "cylinder", [0.9, 0.2, 0.2, 1], (-5.2, 0.5, 4.5), (0.8, 1, 0.8), solid=True),
        part("Paint2", "cylinder", [0.2, 0.6, 0.9, 1], (-4.2, 0.5, 4.9), (0.8, 1, 0.8), solid=True),
        part("Paint3", "cylinder", [0.95, 0.8, 0.2, 1], (5.0, 0.5, 4.7), (0.8, 1, 0.8), solid=True),
    ]
    return obj("RepaintStation", SPOTS["repaint"], children=children)


def restaurant():
    x, _, z = SPOTS["restaurant"]
    r = shop("Restaurant", (x, 0, z), 0, [0.75, 0.15, 0.25, 1], wall=WALL_PEACH,
             awning=[0.9, 0.3, 0.3, 1])
    # tables on the terrace in front
    for i, tx in enumerate((-3, 3)):
        r["children"].append(part("TerraceTable%d" % i, "cylinder", WHITE, (tx, 0.75, 6.5),
                                  (1.4, 0.08, 1.4)))
        r["children"].append(part("TerraceLeg%d" % i, "cylinder", METAL, (tx, 0.37, 6.5),
                                  (0.15, 0.74, 0.15), solid=True))
    return r


def town():
    children = [ground(320)]
    # the main road east-west, the driveway to the garage and a lane to the restaurant
    children.append(road("MainRoad", (-130, 12), (130, 12), 9))
    children.append(road("Driveway", (18, -3.5), (18, 7.5), 6))
    children.append(road("RestaurantLane", (-30, 4), (-30, 7.5), 6))
    children.append(road("PlotsLane", (-49, 16.5), (-49, 30), 6))
    children += [villa(), garage(), repaint_station(), restaurant()]
    children.append(plot("PlotA", SPOTS["plot_a"], [0.3, 0.7, 0.4, 1]))
    children.append(plot("PlotB", SPOTS["plot_b"], [0.9, 0.6, 0.2, 1]))
    children.append(shop("FlowerShop", SPOTS["flower_shop"], 180, [0.95, 0.45, 0.65, 1],
                         wall=WALL_MINT))
    children.append(shop("RingShop", SPOTS["ring_shop"], 180, [0.55, 0.4, 0.85, 1],
                         wall=WALL_BLUE))
    # the neighbourhood
    houses = [((-78, -8), 0, WALL_BLUE, ROOF_SLATE), ((-95, -8), 0, WALL_PEACH, ROOF_RED),
              ((78, -8), 0, WALL_MINT, ROOF_RED), ((96, -8), 0, WALL_CREAM, ROOF_SLATE),
              ((-92, 30), 180, WALL_CREAM, ROOF_RED), ((112, 30), 180, WALL_PEACH, ROOF_SLATE),
              ((-112, -8), 0, WALL_MINT, ROOF_SLATE), ((50, -10), 0, WALL_PEACH, ROOF_RED)]
    for i, ((hx, hz), yaw, wall, roof) in enumerate(houses):
        children.append(house("House%d" % i, (hx, 0, hz), yaw, wall=wall, roof=roof))
    # trees and lamps along the road
    for i, x in enumerate(range(-120, 121, 20)):
        if abs(x - 18) > 6 and abs(x + 30) > 6:
            children.append(tree("TreeS%d" % i, (x + 3, 0, 4.5), 5 + (i % 3), i % 4 != 0))
        children.append(lamp_post("LampN%d" % i, (x - 4, 0, 18), 180))
    for i, (tx, tz) in enumerate(((-16, -16), (-18, -24), (14, -22), (28, -18), (-24, -20),
                                  (6, -28), (-6, -30), (36, -4), (-44, -14), (72, 38), (10, 40),
                                  (-20, 40), (84, 34), (-70, 40), (130, -20), (-130, -20))):
        children.append(tree("Tree%d" % i, (tx, 0, tz), 5.5 + (i % 4) * 0.7, i % 3 != 1))
    return obj("Town", children=children)
