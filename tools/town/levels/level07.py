"""Level 7: the villa asset. Beside the villa a covered sports car and a crated fountain wait to be
bought; standing at one shows its buy button, buying uncovers it, shows it in its own view and
keeps it: from the next level on the villa shows it (the gameplay manager's AssetShown)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *  # noqa: E402,F401
from models import METAL, WOOD, KERB, GLASS, car_body, obj, part  # noqa: E402
from town import SPOTS  # noqa: E402

RED = [0.86, 0.12, 0.14, 1]
STONE = [0.82, 0.80, 0.76, 1]
WATER = [0.35, 0.62, 0.92, 1]

# asset number, spot name, volume object, button, caption of the button
ASSETS = [
    (0, "villa_asset_a", "CarSpot", "BuyCarButton", "Buy the sports car"),
    (1, "villa_asset_b", "FountainSpot", "BuyFountainButton", "Buy the fountain"),
]


def sports_car(name, active=True):
    parts, wheels = car_body(RED)
    return obj(name, active=active, children=parts + wheels)


def fountain(name, active=True):
    return obj(name, active=active, children=[
        part("Basin", "cylinder", STONE, (0, 0.3, 0), (2.6, 0.6, 2.6)),
        part("Water", "cylinder", WATER, (0, 0.56, 0), (2.3, 0.08, 2.3)),
        part("Column", "cylinder", STONE, (0, 1.1, 0), (0.4, 1.6, 0.4)),
        part("Bowl", "cylinder", STONE, (0, 1.9, 0), (1.2, 0.25, 1.2)),
        part("Spray", "sphere", WATER, (0, 2.25, 0), (0.5, 0.6, 0.5)),
    ])


def villa_copy(number, name):
    """The villa's own copy of asset `number`, shown by the gameplay manager once it is bought."""
    x, y, z = SPOTS[ASSETS[number][1]]
    model = sports_car if number == 0 else fountain
    return model(name, active=False) | {"position": [x, y, z]}


def for_sale(covered):
    """What stands at the spot before the purchase: the item under wraps and a sale sign."""
    sign = [part("SignPost", "cylinder", WOOD, (2.3, 0.8, -1.8), (0.12, 1.6, 0.12)),
            part("Sign", "roundedBox", GOLD, (2.3, 1.7, -1.8), (1.4, 0.7, 0.1))]
    return obj("ForSale", children=[covered] + sign + [marker()])


def spot(number, spot_name, name, button_name, caption):
    x, y, z = SPOTS[spot_name]
    if number == 0:
        covered = part("Cover", "roundedBox", [0.55, 0.57, 0.62, 1], (0, 0.8, 0), (2.1, 1.6, 4.5))
        item = sports_car("Item", active=False)
        view = camera("Camera", (5.5, 2.4, 5.5), (12, -135, 0))
        size = (5, 3, 6)
    else:
        covered = part("Crate", "box", WOOD, (0, 0.8, 0), (2.4, 1.6, 2.4))
        item = fountain("Item", active=False)
        view = camera("Camera", (4.5, 2.8, 4.5), (18, -135, 0))
        size = (4, 3, 4)
    base = "Level7/Mission/%s" % name
    return volume(name, (x, y, z), size, [
        {"type": "BuyToShowInVillaScripts",
         "BuyButton": "Level7/HUD/%s" % button_name,
         "CartoOPen": base + "/Item",
         "CamToShow": base + "/Camera",
         "PurchaseText": "Canvas/AssetPurchased",
         "a": number},
    ], children=[for_sale(covered), item, view])


def level():
    """The level's root, inactive until the level loader activates it."""
    return obj("Level7", active=False, children=[
        setup(7),
        spawn((-4, 0, 7), -90),
        obj("Mission", children=[spot(*a) for a in ASSETS]),
        # the buy buttons stay up after a purchase: under the shared HUD, the level-complete
        # panel covers them
        box("HUD", children=[
            button(b, caption, (-80, 260, 0),
                   [("GameManager", "GameManager", "BuyAssetToShowInVelly")],
                   color=GOLD, width=460, anchor="BottomRight", key="E", active=False)
            for _, _, _, b, caption in ASSETS]),
    ])


def roots():
    """The villa's copies of the assets, outside every level root: later levels show them."""
    return [obj("VillaAssets", children=[villa_copy(0, "SportsCar"), villa_copy(1, "Fountain")])]


def ui():
    return [
        label("AssetPurchased", "Bought! It is yours, and the villa will show it.", (0, 200, 0),
              1300, 130, 44, bold=True, background=CARD, active=False),
    ]
