"""Level 10, the dinner: dressed up, the young man takes the family car to the restaurant, where
she waits at their table. An escort car follows him along the road (it keeps its distance and
closes up when he pulls away); driving into the restaurant's car park ends the evening with her
line about the dinner."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *  # noqa: E402,F403
from missions import *  # noqa: E402,F403
from models import WHITE, car_body, obj, outfit, part  # noqa: E402
from town import at  # noqa: E402

# what the level loader, the briefing and the level selection say of this level (the texts
# by their keys in data/lang)
SPAWN = ((0, 0, 6), 90)
BRIEFING = "briefing.level10"
TITLE = "levels.card10"
PICTURE = "Level10"
DESCRIPTION = "levels.description10"

NUMBER = level_number(__name__)  # from the file's name: a copy of it is the next level
ROOT = "Level%d" % NUMBER
TABLE = (-4, 0, 1)  # the couple's table in the restaurant, as in level 9


def escort():
    """The escort car: a navigation agent steered after the family car, its tyres turning. A
    model without a collider: it neither blocks the road nor cuts into the navigation mesh."""
    parts, wheels = car_body([0.1, 0.1, 0.12, 1])
    tyres = ["%s/Mission/Escort/%s" % (ROOT, w["name"]) for w in wheels]
    return obj("Escort", at("carport", 11, 0, -24.5), (0, -90, 0), components=[
        {"type": "NavMeshAgent", "speed": 0, "angularSpeed": 240, "stoppingDistance": 8},
        {"type": "ProtocolCarScript", "PlayerTargets": "Cars/Car0", "Tyres": tyres},
    ], children=parts + wheels)


def dinner():
    """Shown once the car is parked: the two of them at the table, dinner served."""
    x, _, z = TABLE
    return obj("Dinner", active=False, children=[
        camera("Camera", at("restaurant", x + 4, 2.4, z - 3.2), (16, -51, 0), active=True),
        seated("Him", "young_man", at("restaurant", x, 0, z - 1.2), 0,
               outfit(shirt=[0.2, 0.22, 0.3, 1])),
        part("PlateHers", "cylinder", WHITE, at("restaurant", x, 0.83, z + 0.35), (0.5, 0.03, 0.5)),
        part("PlateHis", "cylinder", WHITE, at("restaurant", x, 0.83, z - 0.35), (0.5, 0.03, 0.5)),
        part("Pasta", "sphere", [0.95, 0.8, 0.4, 1], at("restaurant", x, 0.87, z - 0.35),
             (0.3, 0.1, 0.3)),
        part("Cake", "cylinder", [0.95, 0.6, 0.7, 1], at("restaurant", x, 0.9, z + 0.35),
             (0.25, 0.12, 0.25)),
    ])


def level():
    x, _, z = TABLE
    return level_root(NUMBER, [
        obj("Setup", components=[spawner(show="Characters/BoySuit", hide="Characters/Boy"),
                                 minimap_follows("Characters/BoySuit")]),
        spawn(at("carport", -6, 0, -9), 90),
        obj("Mission", children=[
            escort(),
            car_marker(),
            # the way along the road's westbound lane, clear of the lamp posts on the pavement
            obj("Route", children=[obj("Lane", at("carport", -9, 0, -19.5)),
                                   obj("Restaurant", at("restaurant_parking", 8, 0, -6.5))]),
            volume("Restaurant", at("restaurant_parking"), (10, 3, 7), [
                {"type": "CarStopScript", "Next_Obj": ROOT + "/Mission/Dinner",
                 "IsComplete_With_Text": True}], children=[
                way_marker("marker.restaurant", "Square", PINK, "player", 2.5)]),
            seated("Wife", "wife", at("restaurant", x, 0, z + 1.2), 180),
            dinner(),
        ]),
    ])


# the bots' moves, from its first frame until its level-complete panel shows (data/autoplay/ and
# data/autoplay-keys/levelNN.script; the language of docs/scripting.md)
AUTOPLAY = f"""\
# Level 10, the dinner: walk to the red car, get in and drive to the restaurant's car park, the
# escort car following; the evening ends with her line.
until active {ROOT} true within 1
until text Canvas/BriefingPanel/MissionText "Dinner for two! Take the red car to the restaurant; an escort car will follow you." within 3
press Canvas/BriefingPanel/CloseButton
walk Cars/Car0/Exit within 1
until active Canvas/GamePlayPanel/GetInButton true within 0.5
press Canvas/GamePlayPanel/GetInButton
until driving within 0.5
drive Town/Gate within 3
drive {ROOT}/Mission/Route/Lane within 3
drive {ROOT}/Mission/Route/Restaurant within 3
drive {ROOT}/Mission/Restaurant within 2
expect near {ROOT}/Mission/Escort Cars/Car0 40
expect near {ROOT}/Mission/Escort {ROOT}/Mission/Route/Restaurant 40
until text Canvas/InstructionPanel/InstText "Wife: The dinner is Delicious" within 2.5
expect camera {ROOT}/Mission/Dinner/Camera
until active Canvas/LevelCompletePanel true within 3.5
"""
AUTOPLAY_KEYS = f"""\
# Level 10, the dinner: walk to the red car, E to get in and drive out through the gate and along
# the lane to the restaurant's car park, the escort car following; the evening ends with her line.
until active Canvas/BriefingPanel true within 2
tap Return
keywalk Cars/Car0 within 1 until active Canvas/GamePlayPanel/GetInButton true
until active Canvas/GamePlayPanel/GetInButton true within 1
tap E
until driving within 1
keydrive Town/Gate {ROOT}/Mission/Route/Lane {ROOT}/Mission/Route/Restaurant {ROOT}/Mission/Restaurant within 2
until active Canvas/LevelCompletePanel true within 10
"""
