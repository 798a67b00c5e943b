"""Level 8, the flower shop and the ring shop. Stepping into the flower shop starts the keeper's
conversation; after the lines the flowers are for sale, and buying them sends the player on to
the jewelry shop, whose entrance opens only then. Buying the ring completes the level."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *  # noqa: E402,F403
from missions import *  # noqa: E402,F403
from models import SPINE, WHITE, bouquet, obj, part, recolour, ring  # noqa: E402
from town import at  # noqa: E402

# what the level loader, the briefing and the level selection say of this level (the texts
# by their keys in data/lang)
SPAWN = ((0, 0, 6), 90)
BRIEFING = "briefing.level8"
TITLE = "levels.card8"
PICTURE = "Level8"
DESCRIPTION = "levels.description8"

SHOPS = {
    "Flower": {
        "spot": "flower_shop",
        "variant": "IsFlower",
        "lines": ["shop.flower.line1", "shop.flower.line2", "shop.flower.line3"],
        "panel": "Flowers",
        "title": "shop.flower.title",
        "goods": [("Roses", "shop.flower.roses", "roses"),
                  ("Tulips", "shop.flower.tulips", "tulips")],
        "buy": "Purchase_Flower",
        "apron": [0.9, 0.45, 0.6, 1],
        "colour": PINK,
        "label": "marker.flowers",
    },
    "Ring": {
        "spot": "ring_shop",
        "variant": "Isring",
        "lines": ["shop.ring.line1", "shop.ring.line2", "shop.ring.line3"],
        "panel": "Rings",
        "title": "shop.ring.title",
        "goods": [("Diamond", "shop.ring.diamond", "diamond_ring"),
                  ("Gold", "shop.ring.gold", "gold_ring")],
        "buy": "Purchase_Ring",
        "apron": [0.35, 0.3, 0.6, 1],
        "colour": GOLD,
        "label": "marker.rings",
    },
}

# The shops open to the south: their doorway is 3.7 m south of the spot, the counter 2 m north.
DOOR, COUNTER, KEEPER = -3.6, 2.0, 2.9


def goods_on_counter(shop):
    if shop == "Flower":
        colours = [(0.9, 0.15, 0.25, 1), (0.95, 0.5, 0.7, 1), (0.98, 0.85, 0.2, 1)]
        # none of them in front of the keeper's face, as the shop's view sees her
        return [bouquet("Bunch%d" % i, at("flower_shop", x, 1.1, COUNTER), c, 20 * i)
                for i, (x, c) in enumerate(zip((1.2, 0.6, -0.9), colours))]
    return [part("Case", "box", [0.8, 0.9, 0.95, 1], at("ring_shop", 0, 1.22, COUNTER),
                 (1.6, 0.22, 0.6)),
            ring("RingGold", at("ring_shop", 0.4, 1.33, COUNTER), GOLD),
            ring("RingDiamond", at("ring_shop", -0.4, 1.33, COUNTER), [0.85, 0.86, 0.9, 1],
                 [0.75, 0.95, 1.0, 1])]


def entrance(shop, active=True):
    """The shop's entrance: opens the shop's conversation (its flower or ring variant). The ring
    shop's is switched on by the flower purchase."""
    components = [{"type": "Triger_breakfast", SHOPS[shop]["variant"]: True,
                   "Anm": "Level8/Mission/%sShop" % shop}]
    if not active:
        components.append({"type": "ObjectSwitch"})
    return volume("%sDoor" % shop, at(SHOPS[shop]["spot"], 0, 0, DOOR), (6, 3, 1.6), components,
                  children=[way_marker(SHOPS[shop]["label"], "Circle", SHOPS[shop]["colour"],
                                       disc=0.7)], active=active)


def conversation(shop):
    """The keeper's side: the Dialog_Script with its camera, speech, next button and goods panel,
    all under the shop's object so that they go when the conversation does."""
    s = SHOPS[shop]
    path = "Level8/Mission/%sShop" % shop
    buy = [call(path, "Dialog_Script", s["buy"])]
    if shop == "Flower":
        buy.append(call("Level8/Mission/RingDoor", "ObjectSwitch", "SetActive", 1))
    goods = [button(name, caption, (0, 50 - i * 160, 0), (560, 140), buy, colour=s["colour"],
                    picture=picture)
             for i, (name, caption, picture) in enumerate(s["goods"])]
    return obj("%sShop" % shop, active=False, components=[{
        "type": "Dialog_Script",
        "Dialogs": [shown(line) for line in s["lines"]],
        "Diloug_Text": path + "/Speech/Text",
        "CameraObj": path + "/Camera",
        "NextButton": path + "/Next",
        "Flower_panel": path + "/" + s["panel"],
        "one": [10, -12, 0],
        "two": [10, 12, 0],
    }], children=[
        camera("Camera", at(s["spot"], 0, 1.9, DOOR + 1.6), (10, 0, 0), depth=5, active=True),
        obj("Speech", active=False, children=[
            card_text("Text", (1100, 150), position=(0, 90, 0), anchor="Bottom")]),
        button("Next", "shop.next", (-80, 280, 0), (300, 110),
               [call(path, "Dialog_Script", "DialogNext_Function"),
                call(path, "Dialog_Script", "Came_rotation")],
               colour=BLUE, anchor="BottomRight", active=False, key="Return"),
        panel(s["panel"], (760, 520), position=(0, 80, 0), children=[
            obj("Title", (0, 190, 0), components=label(s["title"], 50, width=700, height=90)),
        ] + goods),
    ])


def keeper(shop):
    s = SHOPS[shop]
    return placed("%sKeeper" % shop, "shop_keeper", at(s["spot"], 0, 0, KEEPER), 180,
                  overrides=recolour({SPINE + "/Apron": s["apron"]}))


def level():
    return level_root(8, [
        obj("Setup", components=[spawner()]),
        spawn(at("flower_shop", 6, 0, -14), 0),
        obj("Mission", children=[entrance("Flower"), entrance("Ring", active=False),
                                 conversation("Flower"), conversation("Ring"),
                                 keeper("Flower"), keeper("Ring")]),
        obj("Goods", children=goods_on_counter("Flower") + goods_on_counter("Ring")),
    ])


# the bots' moves, from its first frame until its level-complete panel shows (data/autoplay/ and
# data/autoplay-keys/levelNN.script; the language of docs/scripting.md)
AUTOPLAY = """\
# Level 8, the shops: into the flower shop, through the keeper's lines, buy roses; then into the
# jewelry shop, through its lines, and buy the diamond ring.
until active Level8 true within 1
until text Canvas/BriefingPanel/MissionText "Buy flowers at the flower shop, then a ring at the jewelry shop next door." within 3
press Canvas/BriefingPanel/CloseButton
expect active Level8/Mission/RingDoor false
walk Level8/Mission/FlowerDoor within 0.5
until text Level8/Mission/FlowerShop/Speech/Text "Hellow Sir" within 0.5
expect camera Level8/Mission/FlowerShop/Camera
run 1
press Level8/Mission/FlowerShop/Next
expect text Level8/Mission/FlowerShop/Speech/Text "Good day! Fresh flowers came in this morning."
run 1
press Level8/Mission/FlowerShop/Next
run 1
press Level8/Mission/FlowerShop/Next
run 1
press Level8/Mission/FlowerShop/Next
expect active Level8/Mission/FlowerShop/Flowers true
press Level8/Mission/FlowerShop/Flowers/Roses
expect text Level8/Mission/FlowerShop/Speech/Text "Now go to the jewelry shop and purchase ring "
until active Level8/Mission/FlowerShop false within 1.5
expect active Level8/Mission/RingDoor true
walk Level8/Mission/RingDoor within 0.5
until text Level8/Mission/RingShop/Speech/Text "Hellow Sir" within 0.5
run 1
press Level8/Mission/RingShop/Next
run 1
press Level8/Mission/RingShop/Next
run 1
press Level8/Mission/RingShop/Next
run 1
press Level8/Mission/RingShop/Next
press Level8/Mission/RingShop/Rings/Diamond
expect text Level8/Mission/RingShop/Speech/Text "Congrats! you completed your task"
until active Canvas/LevelCompletePanel true within 3
"""
AUTOPLAY_KEYS = """\
# Level 8, the shops: into the flower shop, Return through the keeper's lines, roses clicked; then
# into the jewelry shop, through its lines, and the diamond ring clicked.
until active Canvas/BriefingPanel true within 2
tap Return
keywalk Level8/Mission/FlowerDoor within 0.5
until text Level8/Mission/FlowerShop/Speech/Text "Hellow Sir" within 1
run 1
tap Return
run 1
tap Return
run 1
tap Return
run 1
tap Return
until active Level8/Mission/FlowerShop/Flowers true within 1
click Level8/Mission/FlowerShop/Flowers/Roses
until active Level8/Mission/RingDoor true within 3
keywalk Level8/Mission/RingDoor within 0.5
until text Level8/Mission/RingShop/Speech/Text "Hellow Sir" within 1
run 1
tap Return
run 1
tap Return
run 1
tap Return
run 1
tap Return
until active Level8/Mission/RingShop/Rings true within 1
click Level8/Mission/RingShop/Rings/Diamond
until active Canvas/LevelCompletePanel true within 5
"""
