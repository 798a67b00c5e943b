"""Level 9, the proposal: she waits at a table in the restaurant. Stepping in clears the other
diners and the proposal plays: the message, his knee, the staff clapping and the ring held up
(two events of the proposal animation), and the level completes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *  # noqa: E402,F403
from missions import *  # noqa: E402,F403
import clips  # noqa: E402
from models import ARM_R, TORSO, obj, outfit, part, person, recolour  # noqa: E402
from town import at  # noqa: E402

# what the level loader, the briefing and the level selection say of this level (the texts
# by their keys in data/lang)
SPAWN = ((-62, 0, 6), 0)
BRIEFING = "briefing.level9"
TITLE = "levels.card9"
PICTURE = "Level9"
DESCRIPTION = "levels.description9"

PROPOSAL = "Level9/Mission/Proposal"
SUIT = [0.2, 0.22, 0.3, 1]
SUIT_TROUSERS = [0.16, 0.17, 0.22, 1]
# The restaurant opens to the south (its doorway 6 m south of the spot); the couple's table is
# the north-west one of its four.
TABLE = (-4, 0, 1)


def groom():
    """The young man in his suit on one knee before her, the ring box in his right hand. His
    animation controller kneels from the start and plays the proposal, whose events make the
    staff clap (Animation_To_Load) and raise the ring (AnmF: the right arm turns up)."""
    x, _, z = TABLE
    ring = [part("Box", "roundedBox", [0.6, 0.05, 0.12, 1], (0, -0.32, 0.07), (0.16, 0.12, 0.16)),
            part("Ring", "cylinder", GOLD, (0, -0.25, 0.07), (0.1, 0.03, 0.1), (90, 0, 0))]
    man = person("Groom", at("restaurant", x, -0.45, z - 1.3), shirt=SUIT, trousers=SUIT_TROUSERS,
                 hair=[0.3, 0.18, 0.1, 1], extra={"ElbowR": ring})
    man["components"] = [
        {"type": "Activate_Script",
         "Hande": PROPOSAL + "/Groom/" + ARM_R,
         "Ro_pos": [-75, 0, 0],
         "Anm": "Level9/Mission/Wife",
         "Resturnt_Pepl": "Level9/Mission/Diners",
         "Ins_Text": "Level9/HUD/ProposalMessage/Text",
         "_anmimator": ["Level9/Mission/Staff/Waiter", "Level9/Mission/Staff/Chef",
                        "Level9/Mission/Staff/Violinist"]},
        {"type": "Animator", "parameters": ["TRU"]},
        clips.kneel(),
        clips.propose("TRU", ["1.5 Animation_To_Load", "2.5 AnmF"]),
    ] + clips.gait()
    return man


def proposal():
    """Opened by the doorway: the couple's view and the kneeling man; the walking character and
    the touch controls are put away while it plays (the character only out of sight: it stands
    in the doorway, where the walk brought it)."""
    x, _, z = TABLE
    return obj("Proposal", active=False, components=[
        {"type": "ThingsToHide",
         "HideObj": ["Characters/BoySuit/Model", "Canvas/GamePlayPanel/TouchControls"]},
    ], children=[
        camera("Camera", at("restaurant", x + 5, 2.3, z - 2.6), (13, -63, 0), active=True),
        groom(),
    ])


def joy_clip():
    """Her jump for joy, with a shower of sparkles and petals at the top of every hop."""
    c = clips.happy()
    c["events"] = c.get("events", []) + ["0.3 Burst"]
    return c


def joy_burst():
    """What her hops let out: gold sparkles and pink and white petals over her head, falling."""
    return {"type": "ParticleEmitter", "playOnEnable": False, "burst": 36, "maxParticles": 300,
            "lifetime": 1.6, "lifetimeSpread": 0.4, "offset": [0, 2.0, 0], "area": [0.5, 0.3, 0.5],
            "spread": 70, "speed": 2.6, "speedSpread": 0.6, "gravity": [0, -3.2, 0], "drag": 1.2,
            "size": 0.11, "endSize": 0.05, "spin": 360, "shape": "Flake",
            "palette": [[1, 0.85, 0.3, 1], [1, 0.5, 0.65, 1], [1, 1, 1, 1], [1, 0.3, 0.45, 1]],
            "colors": [[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 0]]}


def clapper(name, prefab, offset, yaw, colour=None):
    """One of the staff, whose animation controller claps when the proposal says so."""
    overrides = clips.animator(["Clap"]) | (outfit(shirt=colour) if colour else {})
    return placed(name, prefab, at("restaurant", *offset), yaw, overrides=overrides,
                  components=[clips.clap()])


def level():
    x, _, z = TABLE
    diners = [seated("DinerA", "onlooker", at("restaurant", 4, 0, 2.2), 180),
              seated("DinerB", "onlooker_woman", at("restaurant", 4, 0, -0.2), 0),
              seated("DinerC", "onlooker", at("restaurant", -4, 0, -4.2), 0,
                     recolour({TORSO: [0.9, 0.7, 0.3, 1]}))]
    staff = [clapper("Waiter", "onlooker", (1, 0, 3.0), 200, [0.97, 0.97, 0.97, 1]),
             clapper("Chef", "shop_keeper", (0, 0, 5.3), 180),
             clapper("Violinist", "onlooker", (-7, 0, -1.5), 60, [0.35, 0.1, 0.15, 1])]
    return level_root(9, [
        obj("Setup", components=[spawner(show="Characters/BoySuit", hide="Characters/Boy"),
                                 minimap_follows("Characters/BoySuit")]),
        spawn(at("restaurant_parking", -4, 0, -5), -60),
        obj("Mission", children=[
            # the door chime on the terrace: its controller wakes when he first comes up and its
            # entry clip rings the chime once
            volume("Door", at("restaurant", 0, 0, -8.2), (8, 3, 1.4),
                   [{"type": "DoorTriger_script", "DoorAnimator": "Level9/Mission/Door/Chime"}],
                   children=[obj("Chime", (0, 3.6, 2.0), components=[
                       {"type": "Animator", "enabled": False, "parameters": ["Ring"]},
                       {"type": "AnimationClip", "parameter": "", "length": 0.9,
                        "events": ["0 Play"]},
                       {"type": "AudioSource", "clip": "Chime"}], children=[
                       part("Bell", "sphere", GOLD, (0, 0, 0), (0.35, 0.4, 0.35))])]),
            volume("Doorway", at("restaurant", 0, 0, -5.4), (8, 3, 1.6),
                   [{"type": "Triger_breakfast", "Isring": True, "Anm": PROPOSAL}],
                   children=[way_marker("marker.restaurant", "Circle", PINK, disc=0.7)]),
            placed("Wife", "wife", at("restaurant", x, 0, z + 1.1), 180,
                   overrides=clips.animator(["Happy"]),
                   components=[joy_clip(), joy_burst()]),
            obj("Diners", children=diners),
            obj("Staff", children=staff),
            proposal(),
        ]),
        # the message stays up to the end: below the shared HUD, the level-complete panel
        # covers it
        obj("HUD", children=[
            panel("ProposalMessage", (1160, 120), position=(0, 330, 0), children=[
                obj("Text", components=label("", 46, width=1120, height=110))]),
        ]),
    ])


# the bots' moves, from its first frame until its level-complete panel shows (data/autoplay/ and
# data/autoplay-keys/levelNN.script; the language of docs/scripting.md)
AUTOPLAY = """\
# Level 9, the proposal: walk into the restaurant; the proposal plays by itself.
until active Level9 true within 1
until text Canvas/BriefingPanel/MissionText "She is waiting at the restaurant. Go in and ask her the big question." within 3
press Canvas/BriefingPanel/CloseButton
walk Level9/Mission/Door within 1
expect enabled Level9/Mission/Door/Chime Animator true
until played Chime within 0.5
walk Level9/Mission/Doorway within 0.5
until active Level9/Mission/Diners false within 0.5
expect camera Level9/Mission/Proposal/Camera
until text Level9/HUD/ProposalMessage/Text "You are going to purpose Vavuv" within 1
until anim Level9/Mission/Staff/Waiter Clap true within 4
until anim Level9/Mission/Wife Happy true within 3
until active Canvas/LevelCompletePanel true within 4
"""
AUTOPLAY_KEYS = """\
# Level 9, the proposal: walk in at the restaurant's door; the proposal plays by itself.
until active Canvas/BriefingPanel true within 2
tap Return
keywalk Level9/Mission/Door within 1
keywalk Level9/Mission/Doorway within 0.5
until active Canvas/LevelCompletePanel true within 15
"""
