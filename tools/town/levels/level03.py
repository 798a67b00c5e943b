"""Level 3, the repaint: walk to the family car in the carport, get in, drive to the repaint
station east along the road and confirm a new colour there."""
from models import obj
from missions import *
from town import at

# what the level loader, the briefing and the level selection say of this level (the texts
# by their keys in data/lang)
SPAWN = ((14, 0, 14), 90)
BRIEFING = "briefing.level3"
TITLE = "levels.card3"
PICTURE = "Level3"
DESCRIPTION = "levels.description3"

PANEL = "Canvas/ColourPanel"
STATION = "Level3/Mission/RepaintStation"
COLOURS = [("Red", (0.85, 0.12, 0.12, 1)), ("Blue", (0.15, 0.4, 0.85, 1)),
           ("Yellow", (1.0, 0.8, 0.1, 1)), ("Green", (0.2, 0.65, 0.35, 1)),
           ("White", (0.95, 0.95, 0.95, 1)), ("Black", (0.12, 0.12, 0.14, 1))]


def level():
    return level_root(3, [
        obj("Setup", components=[spawner()]),
        obj("Mission", children=[
            # the way to the station by road: out of the gate, then along the eastbound lane
            obj("Route", children=[obj("East", at("repaint", -6, 0, -19.5))]),
            car_marker(),
            volume("RepaintStation", at("repaint"), (4.0, 2.5, 5.0), [{
                "type": "ColourChnageScript",
                "Cars": ["Cars/Car0/Model/Paint", "Cars/Car1/Model/Paint"],
                "CarsParent": ["Cars/Car0", "Cars/Car1"],
                "cameraObj": STATION + "/Camera",
                "Fade": "Canvas/PaintOverlay",
                "ObjectColourPicker": PANEL,
                "UiCanvasRcc": "Canvas/CarPanel/Controls",
                "ApplyButton": PANEL + "/Apply",
                "ColourPickerObj": PANEL,
                "LeaveCarButton": "Canvas/CarPanel/LeaveButton",
            }], children=[
                way_marker("marker.repaint", "Square", DRIVE_TO, "player", 1.6),
                obj("Camera", (-6, 3.2, -5.5), (15, 47.5, 0), active=False, components=[
                    {"type": "Camera", "fieldOfView": 55, "farClip": 300, "depth": 3}]),
            ]),
        ]),
    ])


def ui():
    swatches = []
    for i, (name, colour) in enumerate(COLOURS):
        swatches.append(obj(name, (-375 + i * 150, 20, 0), components=[
            {"type": "Image", "color": list(colour)},
            {"type": "Button", "onClick": [call(PANEL, "ColourPicker", "Apply", i)]},
            {"type": "UIRect", "width": 120, "height": 120, "cornerRadius": 60}]))
    return [
        obj("PaintOverlay", active=False, components=[
            {"type": "Image", "color": [0.2, 0.4, 0.9, 0.12]}]),
        panel(PANEL.split("/")[1], (1100, 360), position=(0, -330, 0), components=[
            {"type": "ColourPicker", "colours": [list(c) for _, c in COLOURS],
             "confirmButton": PANEL + "/Apply"}], children=[
            obj("Title", (0, 130, 0), components=label("repaint.title", 52,
                                                     (1, 0.85, 0.4, 1), width=1000, height=80)),
        ] + swatches + [
            button("Apply", "repaint.apply", (0, -120, 0), (320, 90), [
                call(STATION, "ColourChnageScript", "ApplyOkFunction")], active=False),
        ]),
    ]


# the bots' moves, from its first frame until its level-complete panel shows (data/autoplay/ and
# data/autoplay-keys/levelNN.script; the language of docs/scripting.md)
AUTOPLAY = """\
# Level 3, the repaint: walk to the red car, get in, drive to the repaint station, pick a colour.
press Canvas/BriefingPanel/CloseButton
walk Cars/Car0/Exit within 0.5
until active Canvas/GamePlayPanel/GetInButton true within 1
press Canvas/GamePlayPanel/GetInButton
expect camera CarCamera
drive Town/Gate within 3
drive Level3/Mission/Route/East within 3
drive Level3/Mission/RepaintStation within 1.5
until active Canvas/ColourPanel true within 1
expect camera Level3/Mission/RepaintStation/Camera
run 1                           # a look at the colours first
press Canvas/ColourPanel/Yellow
until active Canvas/ColourPanel/Apply true within 0.5
press Canvas/ColourPanel/Apply
until active Canvas/LevelCompletePanel true within 3
"""
AUTOPLAY_KEYS = """\
# Level 3, the repaint: walk to the red car, E to get in, drive out through the gate and along the
# road to the repaint station, click a colour and apply it.
tap Return
keywalk Cars/Car0 within 1 until active Canvas/GamePlayPanel/GetInButton true
until active Canvas/GamePlayPanel/GetInButton true within 1
tap E
until driving within 1
keydrive Town/Gate Level3/Mission/Route/East Level3/Mission/RepaintStation within 1.5
until active Canvas/ColourPanel true within 3
click Canvas/ColourPanel/Yellow
until active Canvas/ColourPanel/Apply true within 0.5
click Canvas/ColourPanel/Apply
until active Canvas/LevelCompletePanel true within 3
"""
