"""Level 7, the villa asset: in the garden west of the villa a sports car and a fountain are for
sale, each at the spot where the villa shows it once bought. Standing at a spot shows its buy
button; buying puts the thing in its place, shows it in its own view and keeps it: from the next
level on the villa shows it (the gameplay manager's AssetShown)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *  # noqa: E402,F403
from missions import *  # noqa: E402,F403
from models import LETTERS, WOOD, lettering, obj, part  # noqa: E402
from town import at  # noqa: E402

# what the level loader, the briefing and the level selection say of this level (the texts
# by their keys in data/lang)
SPAWN = ((-14, 0, 12), 270)
BRIEFING = "briefing.level7"
TITLE = "levels.card7"
PICTURE = "Level7"
DESCRIPTION = "levels.description7"

# asset number, spot, volume, its size, the buy button and its caption, the view of the thing,
# its picture on the button (tools/town/items.py)
ASSETS = [
    (0, "villa_asset_a", "CarSpot", (6, 3, 4.5), "BuyCarButton", "villa.buyCar",
     ((4.5, 2.2, -4.5), (12, -45, 0)), "sports_car"),
    (1, "villa_asset_b", "FountainSpot", (4.5, 3, 4.5), "BuyFountainButton", "villa.buyFountain",
     ((4.5, 2.8, -4.5), (16, -45, 0)), "fountain"),
]


LABELS = ["villa.sportsCar", "villa.fountain"]
# Where the player is sent to stand at each spot: on the side of its sale board, clear of the
# thing that will appear in the middle once bought (the car 1.8 m wide across that way, the
# fountain's basin 3 m across), and the disc's radius there, inside the spot's volume.
MARKS = [((0, 0, -1.75), 0.45), ((0, 0, -1.9), 0.3)]


def for_sale(number):
    """What stands at the spot until the purchase: a sale board and the ring that marks it."""
    return obj("ForSale", children=[
        part("Post", "cylinder", WOOD, (0, 0.8, -3.2), (0.12, 1.6, 0.12)),
        part("Board", "roundedBox", GOLD, (0, 1.7, -3.2), (1.5, 0.75, 0.1)),
        lettering("SaleFront", "sign.forSale", (0, 1.82, -3.14), 0.26, 1.35, LETTERS),
        lettering("ItemFront", LABELS[number], (0, 1.55, -3.14), 0.2, 1.35, LETTERS),
        lettering("SaleBack", "sign.forSale", (0, 1.82, -3.26), 0.26, 1.35, LETTERS, yaw=180),
        lettering("ItemBack", LABELS[number], (0, 1.55, -3.26), 0.2, 1.35, LETTERS, yaw=180),
        way_marker(LABELS[number], "Circle", WALK_TO, position=MARKS[number][0],
                   disc=MARKS[number][1]),
    ])


def spot(number, spot_name, name, size, button_name, caption, view, _picture):
    position, rotation = view
    return volume(name, at(spot_name), size, [
        {"type": "BuyToShowInVillaScripts",
         "BuyButton": "Level7/HUD/%s" % button_name,
         "CartoOPen": "Town/Villa/Assets/Asset%d" % number,
         "CamToShow": "Level7/Mission/%s/Camera" % name,
         "PurchaseText": "Canvas/AssetPurchased",
         "a": number},
    ], children=[for_sale(number), camera("Camera", position, rotation),
                 obj("Approach", (0, 0, -1.6))])


def level():
    # a purchase leaves its volume quiet (nobody is seen leaving it): each buy button puts
    # itself away when pressed
    buttons = [button(b, caption, (-80, 260, 0), (560, 150),
                      [call("GameManager", "GameManager", "BuyAssetToShowInVelly"),
                       call("Level7/HUD/" + b, "ObjectSwitch", "SetActive", 0)],
                      colour=GOLD, anchor="BottomRight", active=False, key="E", picture=picture)
               for _, _, _, _, b, caption, _, picture in ASSETS]
    for b in buttons:
        b["components"].append({"type": "ObjectSwitch"})
    return level_root(7, [
        obj("Setup", components=[spawner()]),
        spawn(at("villa_asset_a", 8, 0, -6), -90),
        obj("Mission", children=[spot(*a) for a in ASSETS]),
        obj("HUD", children=buttons),
    ])


def ui():
    return [panel("AssetPurchased", (1160, 130), position=(0, 200, 0), children=[
        obj("Text", components=label("villa.bought", 44,
                                     width=1120, height=120))])]


# the bots' moves, from its first frame until its level-complete panel shows (data/autoplay/ and
# data/autoplay-keys/levelNN.script; the language of docs/scripting.md)
AUTOPLAY = """\
# Level 7, the villa asset: walk into the garden to the sports car's spot and buy it.
until active Level7 true within 1
until text Canvas/BriefingPanel/MissionText "Make the villa a home. In the garden a sports car and a fountain are for sale: buy one for the villa." within 3
press Canvas/BriefingPanel/CloseButton
walk Level7/Mission/CarSpot/Approach within 0.5
until active Level7/HUD/BuyCarButton true within 0.5
press Level7/HUD/BuyCarButton
expect pref Asset0 1
expect active Town/Villa/Assets/Asset0 true
expect camera Level7/Mission/CarSpot/Camera
until active Canvas/LevelCompletePanel true within 3
"""
AUTOPLAY_KEYS = """\
# Level 7, the villa asset: into the garden to the sports car's spot, and E to buy it.
until active Canvas/BriefingPanel true within 2
tap Return
keywalk Level7/Mission/CarSpot/Approach within 0.5
until active Level7/HUD/BuyCarButton true within 0.5
tap E
until active Canvas/LevelCompletePanel true within 5
"""
