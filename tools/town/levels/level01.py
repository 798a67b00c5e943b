"""Level 1, the newspaper: the intro tour of the villa and the sleeping boy, then the walk from the
bedroom to the doorstep, where the prompt and the pick-up button wait."""
import clips
from models import obj, part, instance
from missions import *
from town import at

# what the level loader, the briefing and the level selection say of this level (the texts
# by their keys in data/lang)
SPAWN = ((-6, 0, 23.5), 180)
BRIEFING = "briefing.level1"
TITLE = "levels.card1"
PICTURE = "Level1"
DESCRIPTION = "levels.description1"

CAPTION = "Canvas/IntroCaption/Text"


def intro():
    """The tour: the villa from the road, then the boy asleep in his bed."""
    return obj("Intro", components=[{
        "type": "CutScenScriptIntro",
        "Cam": "Level1/Intro/Camera",
        "Pos1": [-9, 5.5, -4],
        "Rot1": [9, 22, 0],
        "CameraInitialPositions": ["Level1/Intro/MarkVilla", "Level1/Intro/MarkBed"],
        "Fade": "Canvas/IntroOverlay",
        # the HUD and the mission briefing, which comes up with the level: both wait for the tour
        "MainCanvas": ["Canvas/GamePlayPanel", "Canvas/BriefingPanel"],
        "txtMission": CAPTION,
        "SkipButton": "Canvas/IntroSkip",
        "InstructionButton": "Canvas/GamePlayPanel/BriefingButton",
        "ScriptObj": "Level1/Intro",
        "SleepingBoyAnm": "Level1/Intro/Sleeper",
    }], children=[
        obj("Camera", (16, 7, -10), (8, -28, 0), components=[
            {"type": "Camera", "fieldOfView": 55, "farClip": 400, "depth": 2}]),
        obj("MarkVilla", (16, 7, -10), (8, -28, 0)),
        obj("MarkBed", (-3.4, 2.4, 27.6), (19, -97, 0)),
        # the boy asleep on his back, head on the pillow; his breathing starts with the shot
        instance("Sleeper", "young_man", (-8, 0.95, 26.7), rotation=(-90, 180, 0),
                 overrides=clips.animator(["sleep"], enabled=False), components=[clips.sleep()]),
    ])


def level():
    return level_root(1, [
        obj("Setup", components=[spawner()]),
        intro(),
        obj("Mission", children=[
            volume("Doorstep", at("doorstep"), (2.4, 2, 2.4), [{
                "type": "Obj_pickerScript",
                "Pick_button": "Canvas/GamePlayPanel/PickButton",
                "Ins_text": INSTRUCTION,
            }], children=[way_marker("marker.newspaper", "Circle", WALK_TO, disc=0.9)]),
        ]),
        obj("GroundPaper", at("doorstep", 0.3, 0.14, -0.2), (0, 25, 0), (0.34, 0.05, 0.26),
            components=[{"type": "MeshRenderer", "mesh": "box", "color": [0.95, 0.95, 0.88, 1]}]),
    ])


def ui():
    return [
        obj("IntroOverlay", active=False, components=[
            {"type": "Image", "color": [0, 0, 0, 0.25]}]),
        panel("IntroCaption", (1500, 130), position=(0, -380, 0), children=[
            obj("Text", components=label("", 46, width=1440, height=120))]),
        button("IntroSkip", "intro.skip", (-40, -40, 0), (220, 90), [
            call("Level1/Intro", "CutScenScriptIntro", "SkipFunctionButton")],
            # Return, as the briefing's OK that follows the tour (Escape is the pause, and the
            # window keeps Space for the brake)
            colour=(0.9, 0.36, 0.32, 1), anchor="TopRight", active=False, key="Return"),
    ]


# the bots' moves, from its first frame until its level-complete panel shows (data/autoplay/ and
# data/autoplay-keys/levelNN.script; the language of docs/scripting.md)
AUTOPLAY = """\
# Level 1, the newspaper: the briefing closed, the intro tour watched to its end, the walk from the
# bedside out of the villa to the doorstep, and the pick-up.
press Canvas/BriefingPanel/CloseButton
until active Canvas/IntroSkip false within 12
walk Level1/Mission/Doorstep within 0.6
until active Canvas/GamePlayPanel/PickButton true within 1
expect text Canvas/InstructionPanel/InstText "Pickup the news paper"
press Canvas/GamePlayPanel/PickButton
until active Canvas/LevelCompletePanel true within 6
"""
AUTOPLAY_KEYS = """\
# Level 1, the newspaper: the intro tour watched to its end, the briefing closed with Return, the
# walk from the bedside out of the villa to the doorstep, and E for the pick-up.
until active Canvas/IntroSkip false within 15
until active Canvas/BriefingPanel true within 2
tap Return
keywalk Level1/Mission/Doorstep within 0.6
until active Canvas/GamePlayPanel/PickButton true within 1
tap E
until active Canvas/LevelCompletePanel true within 6
"""
