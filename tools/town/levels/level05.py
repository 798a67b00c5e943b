"""Level 5, to the office: dressed for work, the young man walks to the family car and is handed
over to driving; the car is held at the gate while the barrier pole rises, a message on the road
tells the way, and the office car park ends the drive, with the level complete a few seconds
after the arrival."""
from models import obj, part, DARK
from missions import *
from town import at

# what the level loader, the briefing and the level selection say of this level (the texts
# by their keys in data/lang)
SPAWN = ((3, 0, 13), 90)
BRIEFING = "briefing.level5"
TITLE = "levels.card5"
PICTURE = "Level5"
DESCRIPTION = "levels.description5"

DRIVE = "Level5/Mission/Drive"


def pole():
    """The gate's barrier pole: a red and white bar on a post, with its "PolUp" controller."""
    return volume("Pole", at("gate"), (10, 2.5, 4), [
        {"type": "PoleAnmScript", "PoleAnm": DRIVE + "/Pole/Bar"}], children=[
        # raising the pole swings the bar out of the way (its parts are gone while the pole is
        # up); lowering it brings them back
        obj("Bar", (-4.4, 1.05, 0), components=[
            {"type": "Animator", "parameters": ["PolUp"]},
            {"type": "AnimationClip", "parameter": "PolUp", "length": 0.2,
             "events": ["0 SetChildrenActive 0"]},
            {"type": "AnimationClip", "parameter": "PolUp", "when": False, "length": 0.2,
             "events": ["0 SetChildrenActive 1"]},
            {"type": "ObjectSwitch"}],
            children=[part("Red%d" % i, "box", [0.9, 0.15, 0.15, 1] if i % 2 == 0 else
                           [0.97, 0.97, 0.97, 1], (0.55 + i * 1.1, 0, 0), (1.1, 0.15, 0.15))
                      for i in range(8)]),
        part("Hinge", "box", DARK, (-4.4, 0.55, 0), (0.3, 1.1, 0.3)),
    ])


def level():
    return level_root(5, [
        obj("Setup", components=[
            spawner(show="Characters/BoyDriver"),
            {"type": "ThingsToHide", "HideObj": ["Characters/Boy"],
             "ShowObj": ["Characters/BoyDriver"], "IsThingsToActive": True,
             "ShipObj": "Characters/BoyDriver", "mapObj": "MiniMapCamera"},
        ]),
        obj("Mission", children=[
            # the way to the office by road: out of the gate, then along the westbound lane
            obj("Route", children=[obj("Lane", at("carport", -9, 0, -19.5)),
                                   obj("West", at("office_parking", 12, 0, -7.5))]),
            volume("HandOver", at("car0", 0, 0, -3.6), (2.4, 2, 1.6), [
                {"type": "ScriptTochangeControls", "Next_Obj": DRIVE}], children=[
                way_marker("marker.car", "Diamond", CAR, "Jani", 0.6)]),
            # Handed over, he drives to the office: the walking controls go, and so does the
            # leave-car button, since the driver who got out could not get in again.
            obj("Drive", active=False, components=[
                {"type": "ThingsToHide", "HideObj": ["Canvas/GamePlayPanel/TouchControls",
                                                     "Canvas/CarPanel/LeaveButton"]}], children=[
                volume("Hold", at("gate", 0, 0, 3.5), (9, 2.5, 1.5), [
                    {"type": "StopRccCarScript", "CarsParent": ["Cars/Car0", "Cars/Car1"]}]),
                pole(),
                volume("Directions", at("gate", 0, 0, -7), (10, 3, 4), [
                    {"type": "ShowMsgScript", "InstText": INSTRUCTION,
                     "InsString": {"key": "office.turnRight"}}]),
                volume("Destination", at("office_parking"), (10, 3, 7), [
                    {"type": "CarStopScript", "Next_Obj": "Level5/Mission/Arrived"}],
                    children=[way_marker("marker.office", "Square", DRIVE_TO, "player", 2.5)]),
            ]),
            obj("Arrived", active=False, components=[
                {"type": "levelComleteScript",
                 "Ins_str": {"key": "office.madeIt"}}]),
        ]),
    ])


# the bots' moves, from its first frame until its level-complete panel shows (data/autoplay/ and
# data/autoplay-keys/levelNN.script; the language of docs/scripting.md)
AUTOPLAY = """\
# Level 5, to the office: the walk to the car hands over to driving; through the gate (held while
# the pole rises), past the directions, into the office car park; the level ends 6 s later.
press Canvas/BriefingPanel/CloseButton
walk Level5/Mission/HandOver within 0.9
until active Level5/Mission/Drive true within 2
expect camera CarCamera
drive Town/Gate within 3
drive Level5/Mission/Route/West within 3
drive Level5/Mission/Drive/Destination within 3
until active Level5/Mission/Arrived true within 2
until active Canvas/LevelCompletePanel true within 8
"""
AUTOPLAY_KEYS = """\
# Level 5, to the office: the walk to the car hands over to driving; through the gate (held while
# the pole rises), along the road into the office car park; the level ends a few seconds later.
tap Return
keywalk Level5/Mission/HandOver within 0.9
until active Level5/Mission/Drive true within 2
until driving within 2
keydrive Town/Gate Level5/Mission/Route/Lane Level5/Mission/Route/West Level5/Mission/Drive/Destination within 3
until active Level5/Mission/Arrived true within 3
until active Canvas/LevelCompletePanel true within 10
"""
