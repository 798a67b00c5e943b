"""Level 6: the property. Two plots are for sale along the plots lane; walking (or driving) onto
one slides in its offer, the buy button buys the plot stood on last: the gates come off, the cut
scene shows the plot with the ownership message, and the level is complete."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *  # noqa: E402,F401
from models import WOOD, WOOD_LIGHT, ROOF_RED, WALL_CREAM, part, obj  # noqa: E402
from town import SPOTS  # noqa: E402

OFFER = "Canvas/PropertyOffer"
MESSAGE_TEXT = "Canvas/PropertyMessage/Text"

PLOTS = [
    # name, spot, offer text
    ("PlotA", "plot_a", "Sunny corner plot by the lane. Room for a house, a garden and two cars. "
                        "Yours today, no questions asked!"),
    ("PlotB", "plot_b", "Quiet plot at the end of the lane, with old trees and a view of the "
                        "hills. Yours today, no questions asked!"),
]


def gates(x, z):
    """The closed gates in the plot's front fence, facing the lane."""
    return obj("Gates", (0, 0, -6), children=[
        part("PostL", "box", WOOD, (-1.9, 0.8, 0), (0.25, 1.6, 0.25)),
        part("PostR", "box", WOOD, (1.9, 0.8, 0), (0.25, 1.6, 0.25)),
        part("WingL", "box", WOOD_LIGHT, (-0.9, 0.7, 0), (1.7, 1.0, 0.1)),
        part("WingR", "box", WOOD_LIGHT, (0.9, 0.7, 0), (1.7, 1.0, 0.1)),
        part("Lock", "box", GOLD, (0, 0.75, -0.08), (0.2, 0.2, 0.08)),
    ])


def cut_scene():
    """Shown for 3 s once bought: a look over the plot with a sold board and a dream house."""
    return obj("CutScene", active=False, children=[
        camera("Camera", (9, 6, -14), (18, -32, 0), active=True),
        part("SoldBoard", "roundedBox", [0.85, 0.15, 0.2, 1], (0, 2.9, -5.4), (2.6, 0.7, 0.14)),
        obj("DreamHouse", (0, 0, 1), children=[
            part("Walls", "box", WALL_CREAM, (0, 1.6, 0), (6, 3.2, 5)),
            part("Roof", "box", ROOF_RED, (0, 3.5, 0), (6.6, 0.5, 5.6)),
            part("Door", "box", WOOD, (0, 1.0, -2.53), (1.1, 2.0, 0.06)),
        ]),
    ])


def plot(index, name, spot, offer):
    x, y, z = SPOTS[spot]
    return volume(name, (x, y, z), (14, 4, 12), [
        {"type": "PurchasingTrigersAndAnimations",
         "Gates": "Level6/Mission/%s/Gates" % name,
         "DialogToBuy": OFFER,
         "CutScenToShow": "Level6/Mission/%s/CutScene" % name,
         "a": index,
         "InstructionText": MESSAGE_TEXT,
         "InstText": offer},
    ], children=[gates(x, z), cut_scene(), marker()])


def level():
    """The level's root, inactive until the level loader activates it."""
    lane_x = (SPOTS["plot_a"][0] + SPOTS["plot_b"][0]) / 2
    return obj("Level6", active=False, children=[
        setup(6),
        spawn((lane_x, 0, 8), 0),
        obj("Mission", children=[plot(i, *p) for i, p in enumerate(PLOTS)]),
    ])


def ui():
    """The buy dialog (slid in and out along x by the plots) and the ownership message."""
    return [
        # The dialog's x is 300 when shown and -403 when hidden: its card hangs 300 units left of
        # that point, so it sits at the screen's left edge when shown and just off it when hidden.
        box("PropertyOffer", (-403, 0, 0), [
            obj("Offer", (-300, 60, 0), components=[
                {"type": "Image", "color": CARD},
                text("", 38),
                rect(660, 300, "Left", "Left", radius=30),
            ]),
            button("Buy", "Buy property", (-180, -160, 0),
                   [("GameManager", "GameManager", "PurchasePropertyToShowFunction")],
                   anchor="Left", key="E"),
        ]),
        panel("PropertyMessage", (0, 200, 0), 1300, 130, [
            obj("Text", components=[text("", 44, bold=True), rect(1260, 120)]),
        ], active=False),
    ]
