"""Level 9: the proposal. She waits at a table in the restaurant; stepping into its doorway clears
the other diners, and the proposal plays: the message, his knee, the onlookers clapping and the
ring held up (two events of the proposal animation), and the level completes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *  # noqa: E402,F401
from models import WOOD, WHITE, METAL, obj, part, person  # noqa: E402
from town import SPOTS  # noqa: E402

SUIT = dict(shirt=(0.14, 0.17, 0.3, 1), trousers=(0.12, 0.12, 0.18, 1), hair=(0.25, 0.15, 0.08, 1))
WIFE = dict(shirt=(0.82, 0.12, 0.28, 1), trousers=(0.82, 0.12, 0.28, 1), hair=(0.2, 0.1, 0.05, 1),
            height=1.68)
BASE = "Level9/Mission/Proposal"


def at(local_x, local_z, y=0.0):
    """A point of the restaurant, which faces the road (+Z)."""
    x, _, z = SPOTS["restaurant"]
    return (x + local_x, y, z + local_z)


def table(name, local_x, local_z):
    return obj(name, at(local_x, local_z), children=[
        part("Top", "cylinder", WHITE, (0, 0.75, 0), (1.3, 0.06, 1.3)),
        part("Leg", "cylinder", METAL, (0, 0.37, 0), (0.14, 0.74, 0.14)),
        part("Candle", "cylinder", [1, 0.95, 0.8, 1], (0, 0.88, 0), (0.08, 0.2, 0.08)),
        part("Rose", "sphere", [0.85, 0.1, 0.2, 1], (0.3, 0.84, 0.2), (0.14, 0.14, 0.14)),
    ])


def clapper(name, local_x, local_z, yaw, **look):
    """An onlooker whose animation controller claps when the proposal animation says so."""
    return person(name, at(local_x, local_z), yaw, components=[
        {"type": "Animator", "parameters": ["Clap"]}], **look)


def groom():
    """The proposing man on one knee: his animation controller plays the proposal, whose events
    make the onlookers clap (Animation_To_Load) and raise the ring (AnmF)."""
    hand = obj("RingHand", (0.3, 1.05, 0.12), children=[
        part("Arm", "capsule", list(SUIT["shirt"]), (0, -0.2, 0.08), (0.13, 0.25, 0.13), (60, 0, 0)),
        part("Box", "roundedBox", [0.6, 0.05, 0.12, 1], (0, -0.32, 0.42), (0.16, 0.12, 0.16)),
        part("Ring", "cylinder", GOLD, (0, -0.24, 0.42), (0.1, 0.03, 0.1), (90, 0, 0)),
    ])
    return person("Groom", at(-3.2, -0.6, -0.45), 180, components=[
        {"type": "Activate_Script",
         "Hande": BASE + "/Groom/RingHand",
         "Ro_pos": [-70, 0, 0],
         "Anm": "Level9/Mission/Wife",
         "Resturnt_Pepl": "Level9/Mission/Diners",
         "Ins_Text": "Level9/HUD/ProposalMessage/Text",
         "_anmimator": ["Level9/Mission/Onlookers/Waiter", "Level9/Mission/Onlookers/Chef",
                        "Level9/Mission/Onlookers/Violinist"]},
        {"type": "Animator", "parameters": ["TRU"]},
        {"type": "AnimationClip", "parameter": "TRU", "length": 4,
         "events": ["1.5 Animation_To_Load", "2.5 AnmF"]},
    ], children=[hand], **SUIT)


def proposal():
    """Opened by the doorway: the couple's view, the kneeling man, and the walking character and
    the touch controls put away while it plays."""
    return obj("Proposal", active=False, components=[
        {"type": "ThingsToHide",
         "HideObj": ["Characters/Boy", "Canvas/GamePlayPanel/TouchControls"]},
    ], children=[
        camera("Camera", at(1.0, 2.2, 1.6), (12, -128, 0), active=True),
        groom(),
    ])


def level():
    """The level's root, inactive until the level loader activates it."""
    diners = [person("DinerA", at(2.4, 0.2), 90, shirt=(0.3, 0.6, 0.4, 1)),
              person("DinerB", at(4.2, 0.2), -90, shirt=(0.9, 0.75, 0.3, 1), height=1.65),
              person("TerraceGuest", at(3.9, 6.5), -90, shirt=(0.45, 0.45, 0.8, 1))]
    onlookers = [clapper("Waiter", 1.6, -0.4, -120, shirt=(0.97, 0.97, 0.97, 1),
                         trousers=(0.1, 0.1, 0.1, 1)),
                 clapper("Chef", 0.6, -2.9, -30, shirt=(1, 1, 1, 1), trousers=(0.3, 0.3, 0.3, 1),
                         hair=(0.1, 0.1, 0.1, 1)),
                 clapper("Violinist", 3.8, -2.4, -120, shirt=(0.35, 0.1, 0.15, 1))]
    wife = person("Wife", at(-3.2, -2.6), 0, components=[
        {"type": "Animator", "parameters": ["Happy"]}], **WIFE)
    return obj("Level9", active=False, children=[
        setup(9),
        spawn(at(0, 15), 180),
        obj("Mission", children=[
            volume("Doorway", at(0, 3.6), (3, 3, 1.6),
                   [{"type": "Triger_breakfast", "Isring": True, "Anm": BASE}],
                   children=[marker(color=PINK)]),
            wife,
            obj("Diners", children=diners),
            obj("Onlookers", children=onlookers),
            obj("Tables", children=[table("Couple", -3.2, -1.5), table("Diners", 3.3, 0.2)]),
            proposal(),
        ]),
        # the message box stays up to the end: under the shared HUD, the level-complete panel
        # covers it
        box("HUD", children=[
            panel("ProposalMessage", (0, 330, 0), 1300, 120, [
                obj("Text", components=[text("", 46, bold=True), rect(1260, 110)]),
            ], active=False),
        ]),
    ])
