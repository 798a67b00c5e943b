"""Level 6, the property: two plots are for sale south of the main road. Walking (or driving) up
to one slides in its offer; the buy button buys the plot stood at last: its gates come off, the
cut scene shows the plot with a house to be, the ownership message shows, and the level is
complete."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *  # noqa: E402,F403
from missions import *  # noqa: E402,F403
from models import WOOD, WOOD_LIGHT, lettering, obj, part  # noqa: E402
from town import at  # noqa: E402

# what the level loader, the briefing and the level selection say of this level (the texts
# by their keys in data/lang)
SPAWN = ((0, 0, 6), 180)
BRIEFING = "briefing.level6"
TITLE = "levels.card6"
PICTURE = "Level6"
DESCRIPTION = "levels.description6"

OFFER = "Canvas/PropertyOffer"
MESSAGE = "Canvas/PropertyMessage/Text"

# name, spot, offer, the marker's label
PLOTS = [
    ("PlotA", "plot_a", "plot.offerA", "plot.markerA"),
    ("PlotB", "plot_b", "plot.offerB", "plot.markerB"),
]


def gates():
    """The closed gates in the opening of the plot's fence, towards the road."""
    return obj("Gates", (0, 0, 6), children=[
        part("WingL", "box", WOOD_LIGHT, (-1.5, 0.6, 0), (2.9, 0.9, 0.1)),
        part("WingR", "box", WOOD_LIGHT, (1.5, 0.6, 0), (2.9, 0.9, 0.1)),
        part("BarL", "box", WOOD, (-1.5, 0.6, 0.06), (2.9, 0.12, 0.05), (0, 0, 17)),
        part("BarR", "box", WOOD, (1.5, 0.6, 0.06), (2.9, 0.12, 0.05), (0, 0, -17)),
        part("Lock", "box", GOLD, (0, 0.65, 0.08), (0.2, 0.22, 0.06)),
    ])


def cut_scene():
    """Shown for 3 s once bought: a look over the plot, a sold board and the house to come."""
    return obj("CutScene", active=False, children=[
        camera("Camera", (9, 6.5, 14), (18, -145, 0), active=True),
        placed("DreamHouse", "house", (0, 0, -1.5)),
        part("Sold", "roundedBox", [0.85, 0.15, 0.2, 1], (-4.5, 3.1, 6.2), (2.6, 0.6, 0.14)),
        lettering("SoldFront", "sign.sold", (-4.5, 3.1, 6.28), 0.45, 2.3),
        lettering("SoldBack", "sign.sold", (-4.5, 3.1, 6.12), 0.45, 2.3, yaw=180),
    ])


def plot(index, name, spot, offer, label):
    """The plot's volume reaches past its gates to the pavement, where the offer is read."""
    return volume(name, at(spot), (15, 4, 16), [
        {"type": "PurchasingTrigersAndAnimations",
         "Gates": "Level6/Mission/%s/Gates" % name,
         "DialogToBuy": OFFER,
         "CutScenToShow": "Level6/Mission/%s/CutScene" % name,
         "a": index,
         "InstructionText": MESSAGE,
         "InstText": {"key": offer}},
    ], children=[gates(), cut_scene(), obj("Gateway", (0, 0, 8.5)),
                 # at the gateway, where he comes in from the road on foot or by car
                 way_marker(label, "Circle", WALK_TO, "", 1.2, position=(0, 0, 8.5))])


def level():
    # the volume stands 2 m north of the plot's centre: it covers the plot and its approach
    mission = [plot(i, *p) for i, p in enumerate(PLOTS)]
    for m in mission:
        m["components"][0]["center"] = [0, 2, 2]
    return level_root(6, [
        obj("Setup", components=[spawner()]),
        spawn(at("plot_a", -10, 0, 13), 180),
        obj("Mission", children=mission),
    ])


def ui():
    """The buy dialog, slid in to x 300 and out to x -403 by the plots: its card hangs 300 units
    left of that point, at the screen's left edge when shown and just off it when hidden; and the
    ownership message."""
    return [
        obj("PropertyOffer", (-403, 0, 0), children=[
            obj("Offer", (-300, 70, 0), components=[
                {"type": "Image", "color": list(CARD)},
                {"type": "Text", "text": "", "fontSize": 38, "color": [1, 1, 1, 1]},
                {"type": "UIRect", "width": 660, "height": 300, "anchor": "Left",
                 "pivot": "Left", "cornerRadius": 30}]),
            button("Buy", "plot.buy", (-180, -150, 0), (420, 110),
                   [call("GameManager", "GameManager", "PurchasePropertyToShowFunction")],
                   anchor="Left", key="E"),
        ]),
        panel("PropertyMessage", (1160, 130), position=(0, 200, 0), children=[
            obj("Text", components=label("", 44, width=1120, height=120))]),
    ]


# the bots' moves, from its first frame until its level-complete panel shows (data/autoplay/ and
# data/autoplay-keys/levelNN.script; the language of docs/scripting.md)
AUTOPLAY = """\
# Level 6, the property: read the briefing, walk up to the first plot, then the second, and buy it.
until active Level6 true within 1
until text Canvas/BriefingPanel/MissionText "Time to settle down. Two plots are for sale south of the main road: have a look and buy the one you like." within 3
press Canvas/BriefingPanel/CloseButton
walk Level6/Mission/PlotA/Gateway within 1.5
until text Canvas/PropertyOffer/Offer "Corner plot by the main road, 14 by 12 metres: room for a house, a garden and two cars. It can be yours today!" within 1
walk Level6/Mission/PlotB/Gateway within 1.5
until text Canvas/PropertyOffer/Offer "Quiet plot further west, 14 by 12 metres, with old trees and an open view. It can be yours today!" within 1
run 1.1
press Canvas/PropertyOffer/Buy
expect active Level6/Mission/PlotB/Gates false
expect active Level6/Mission/PlotA/Gates true
expect camera Level6/Mission/PlotB/CutScene/Camera
expect text Canvas/PropertyMessage/Text "THIS IS YOUR PROPERTY NOW YOU CAN USE THIS"
until active Canvas/LevelCompletePanel true within 4
"""
AUTOPLAY_KEYS = """\
# Level 6, the property: up to the first plot, then the second, and E to buy it.
until active Canvas/BriefingPanel true within 2
tap Return
keywalk Level6/Mission/PlotA/Gateway within 1.5
until active Canvas/PropertyOffer true within 1
keywalk Level6/Mission/PlotB/Gateway within 1.5
until text Canvas/PropertyOffer/Offer "Quiet plot further west, 14 by 12 metres, with old trees and an open view. It can be yours today!" within 1
run 1.1
tap E
until active Canvas/LevelCompletePanel true within 6
"""
