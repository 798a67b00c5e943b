"""Level 8: the flower shop and the ring shop. Stepping into the flower shop's doorway starts the
keeper's conversation; after the lines the flowers are for sale, and buying them sends the player
on to the jewelry shop, whose doorway opens only then. Buying the ring completes the level."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *  # noqa: E402,F401
from models import WOOD, METAL, WHITE, obj, part, person  # noqa: E402
from town import SPOTS  # noqa: E402

SHOPS = {
    "Flower": {
        "spot": "flower_shop",
        "variant": "IsFlower",
        "lines": ["Good day! Fresh flowers came in this morning.",
                  "Flowers for someone special? Red roses say it best.",
                  "Take your pick and I will tie them with a ribbon."],
        "panel": "Flowers",
        "title": "Choose the flowers",
        "goods": [("Roses", "Red roses"), ("Tulips", "Pink tulips")],
        "buy": "Purchase_Flower",
        "keeper": dict(shirt=(0.93, 0.5, 0.7, 1), trousers=(0.25, 0.3, 0.25, 1),
                       hair=(0.85, 0.6, 0.25, 1), height=1.7),
    },
    "Ring": {
        "spot": "ring_shop",
        "variant": "Isring",
        "lines": ["Welcome! Looking for something that sparkles?",
                  "An engagement ring? Then she is a lucky one.",
                  "These are our finest rings. Choose the one for her."],
        "panel": "Rings",
        "title": "Choose the ring",
        "goods": [("Diamond", "Diamond ring"), ("Gold", "Gold ring")],
        "buy": "Purchase_Ring",
        "keeper": dict(shirt=(0.2, 0.2, 0.3, 1), trousers=(0.15, 0.15, 0.2, 1),
                       hair=(0.6, 0.6, 0.62, 1), height=1.75),
    },
}


def at(shop, local_x, local_z, y=0.0):
    """A point of a shop (the shops turn their front, local +Z, to the road at -Z)."""
    x, _, z = SPOTS[SHOPS[shop]["spot"]]
    return (x - local_x, y, z - local_z)


def goods_on_counter(shop):
    if shop == "Flower":
        colours = [(0.9, 0.15, 0.25, 1), (0.95, 0.5, 0.7, 1), (0.98, 0.85, 0.2, 1)]
        return [part("Bunch%d" % i, "sphere", list(c), at(shop, -1.2 + i * 1.2, -1.8, 1.3),
                     (0.45, 0.4, 0.45)) for i, c in enumerate(colours)]
    return [part("Case", "box", [0.8, 0.9, 0.95, 1], at(shop, 0, -1.8, 1.22), (1.6, 0.22, 0.6)),
            part("RingGold", "cylinder", GOLD, at(shop, -0.4, -1.8, 1.36), (0.22, 0.04, 0.22)),
            part("RingDiamond", "sphere", WHITE, at(shop, 0.4, -1.8, 1.4), (0.16, 0.16, 0.16))]


def doorway(shop, active=True):
    """The shop's entrance: opens the shop's conversation (its flower or ring variant)."""
    components = [{"type": "Triger_breakfast", SHOPS[shop]["variant"]: True,
                   "Anm": "Level8/Mission/%sShop" % shop}]
    if not active:  # opened by the flower purchase
        components.append({"type": "ObjectSwitch"})
    return volume("%sDoor" % shop, at(shop, 0, 3.6), (3, 3, 1.6), components,
                  children=[marker()], active=active)


def conversation(shop):
    """The keeper's side: the Dialog_Script, its camera and its speech, next button and goods
    panel (under the shop's object, so they go when the conversation does)."""
    s = SHOPS[shop]
    path = "Level8/Mission/%sShop" % shop
    calls = [(path, "Dialog_Script", s["buy"])]
    if shop == "Flower":
        calls.append(("Level8/Mission/RingDoor", "ObjectSwitch", "SetActive", 1))
    goods = [button(name, caption, (0, 60 - i * 150, 0), calls, color=PINK if shop == "Flower"
                    else GOLD, width=520) for i, (name, caption) in enumerate(s["goods"])]
    x, _, z = at(shop, 0, 2.4)
    return obj("%sShop" % shop, active=False, components=[{
        "type": "Dialog_Script",
        "Dialogs": s["lines"],
        "Diloug_Text": path + "/Speech/Text",
        "CameraObj": path + "/Camera",
        "NextButton": path + "/Next",
        "Flower_panel": path + "/" + s["panel"],
        "one": [10, -12, 0],
        "two": [10, 12, 0],
    }], children=[
        camera("Camera", (x, 2.1, z), (10, 0, 0), depth=5, active=True),
        box("Speech", children=[
            obj("Text", (0, 90, 0), components=[
                {"type": "Image", "color": CARD}, text("", 44, bold=True),
                rect(1500, 150, "Bottom", radius=30)]),
        ], active=False),
        button("Next", "Next", (-80, 90, 0),
               [(path, "Dialog_Script", "DialogNext_Function"),
                (path, "Dialog_Script", "Came_rotation")],
               color=BLUE, width=300, anchor="BottomRight", key="Return", active=False),
        panel(s["panel"], (0, 60, 0), 760, 520, [
            label("Title", s["title"], (0, 190, 0), 700, 90, 50, bold=True),
        ] + goods, active=False),
    ])


def keeper(shop):
    x, _, z = at(shop, 0, -2.7)
    return person("%sKeeper" % shop, (x, 0, z), 180, **SHOPS[shop]["keeper"])


def level():
    """The level's root, inactive until the level loader activates it."""
    fx, _, _ = SPOTS["flower_shop"]
    rx, _, _ = SPOTS["ring_shop"]
    mission = [doorway("Flower"), doorway("Ring", active=False),
               conversation("Flower"), conversation("Ring"),
               keeper("Flower"), keeper("Ring")]
    return obj("Level8", active=False, children=[
        setup(8),
        spawn(((fx + rx) / 2, 0, 14), 0),
        obj("Mission", children=mission),
        obj("Goods", children=goods_on_counter("Flower") + goods_on_counter("Ring")),
    ])
