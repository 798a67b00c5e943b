"""Level 2, breakfast: from the bedroom to the kitchen table on the veranda, where the breakfast
panel serves juice, toast and eggs in turn (each button shows its food's picture, which lands on
the plate) and "Done" ends the meal."""
from items import sprite_name
from models import obj
from missions import *
from town import at

# what the level loader, the briefing and the level selection say of this level (the texts
# by their keys in data/lang)
SPAWN = ((-6, 0, 23.5), 180)
BRIEFING = "briefing.level2"
TITLE = "levels.card2"
PICTURE = "Level2"
DESCRIPTION = "levels.description2"

PANEL = "Canvas/BreakfastPanel"
FOODS = [("Juice", (0.95, 0.6, 0.15, 1)), ("Toast", (0.8, 0.55, 0.3, 1)),
         ("Eggs", (0.95, 0.85, 0.3, 1))]
PLATE = (0, 40, 0)


def served_at(i):
    # the place of food i on the plate, in the breakfast panel
    return (-150 + i * 150, PLATE[1], 0)


def level():
    return level_root(2, [
        obj("Setup", components=[spawner()]),
        # the tea on the veranda table is hot: a thin wisp of steam over the cup
        obj("Steam", at("kitchen_table", 0.2, 0.97, -0.15), components=[{
            "type": "ParticleEmitter", "rate": 9, "maxParticles": 40, "lifetime": 2.2,
            "lifetimeSpread": 0.3, "area": [0.07, 0, 0.07], "spread": 10, "speed": 0.22,
            "speedSpread": 0.4, "gravity": [0.02, 0.04, 0], "drag": 0.2, "size": 0.05,
            "endSize": 0.4, "colors": [[1, 1, 1, 0], [1, 1, 1, 0.55], [1, 1, 1, 0.3],
                                        [1, 1, 1, 0]]}]),
        obj("Mission", children=[
            # the chair side of the table, where he sits down: the disc lies inside the volume
            volume("Table", at("kitchen_table", 0, 0, 1.7), (3.0, 2, 2.0), [{
                "type": "Triger_breakfast",
                "Breakfast_panel": PANEL,
                "isBreakFast": True,
            }], children=[way_marker("marker.breakfast", "Circle", WALK_TO, disc=0.8)]),
        ]),
    ])


def ui():
    buttons = []
    for i, (name, colour) in enumerate(FOODS):
        buttons.append(button(name, "food." + name.lower(), (-480 + i * 320, -290, 0), (260, 260), [
            call(PANEL, "Breakfast_script", "ButtonToMoveObj", i)], colour=colour,
            interactable=i == 0, picture=name.lower()))
    buttons.append(button("Done", "food.done", (560, -290, 0), (220, 110), [
        call(PANEL, "Breakfast_script", "LevelEndFunction")], interactable=False))
    # the dish served on the plate: the food's picture
    served = [obj(name, served_at(i), active=False, components=[
        {"type": "Image", "sprite": sprite_name(name.lower()), "color": [1, 1, 1, 1]},
        {"type": "UIRect", "width": 145, "height": 145}])
        for i, (name, colour) in enumerate(FOODS)]
    # the two effects a served dish may get, over the whole plate: a shower of golden sparkles,
    # or warm puffs of steam rising
    sparkles = [
        screen_burst("Sparkle0", PLATE, active=False, burst=70, lifetime=0.5, lifetimeSpread=0.4,
                     area=[480, 160, 0], spread=180, speed=320, speedSpread=0.7, drag=2.5,
                     gravity=[0, -260, 0], size=20, endSize=4, additive=True,
                     colors=[[1, 1, 0.85, 1], [1, 0.85, 0.35, 1], [1, 0.55, 0.15, 0]]),
        screen_burst("Sparkle1", (PLATE[0], PLATE[1] + 20, 0), active=False, burst=40,
                     lifetime=0.5, lifetimeSpread=0.3, area=[400, 60, 0], spread=20, speed=260,
                     speedSpread=0.5, drag=1.5, gravity=[0, 120, 0], size=36, endSize=100,
                     colors=[[1, 1, 1, 0.95], [1, 0.98, 0.94, 0.7], [1, 0.96, 0.9, 0]]),
    ]
    return [
        obj("BreakfastPanel", active=False, components=[
            {"type": "Image", "color": [0.1, 0.08, 0.06, 0.7]},
            {"type": "CanvasGroup"},
            {"type": "Breakfast_script",
             "BreakFastButtons": [PANEL + "/" + n for n, _ in FOODS] + [PANEL + "/Done"],
             "BreakFast_Ready": [PANEL + "/Served/" + n for n, _ in FOODS],
             # each food flies to its own place on the plate, where its dish then shows
             "Target_pos": [list(served_at(i)) for i in range(len(FOODS))],
             "BreakFast_Panel": PANEL,
             "FoodRemarks_text": "Canvas/BreakfastRemark/Text",
             "Particles": [PANEL + "/Sparkle0", PANEL + "/Sparkle1"]}],
            children=[
                obj("Title", (0, 330, 0), components=label("food.title", 80, (1, 0.85, 0.4, 1),
                                                         width=1200, height=120)),
                obj("Hint", (0, 240, 0), components=label("food.hint", 40,
                                                        width=1200, height=70)),
                obj("Plate", PLATE, components=[
                    {"type": "Image", "color": [0.97, 0.97, 0.97, 1]},
                    {"type": "UIRect", "width": 560, "height": 240, "cornerRadius": 120}]),
                obj("Served", children=served),
            ] + sparkles + buttons),
        panel("BreakfastRemark", (500, 140), position=(0, 300, 0), children=[
            # "Yummy": a pop of confetti from behind the remark, before the screen fades
            screen_burst("Pop", (0, 0, 0), burst=150, lifetime=1.4, lifetimeSpread=0.4,
                         area=[420, 90, 0], spread=180, speed=950, speedSpread=0.6, drag=2.2,
                         gravity=[0, -420, 0], size=30, endSize=18, spin=540, shape="Flake",
                         palette=[[1, 0.85, 0.3, 1], [1, 0.45, 0.4, 1], [0.45, 0.8, 1, 1],
                                  [0.6, 0.95, 0.5, 1], [1, 1, 1, 1]],
                         colors=[[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 0]]),
            obj("Text", components=label("", 70, (1, 0.85, 0.4, 1), width=480, height=130)),
        ]),
    ]


# the bots' moves, from its first frame until its level-complete panel shows (data/autoplay/ and
# data/autoplay-keys/levelNN.script; the language of docs/scripting.md)
AUTOPLAY = """\
# Level 2, breakfast: out of the bedroom to the kitchen table, then the foods in turn and "Done".
press Canvas/BriefingPanel/CloseButton
walk Level2/Mission/Table within 0.6
until active Canvas/BreakfastPanel true within 1
press label "Juice"
until active Canvas/BreakfastPanel/Served/Juice true within 1.5
press label "Toast"
until active Canvas/BreakfastPanel/Served/Toast true within 1.5
press label "Eggs"
until active Canvas/BreakfastPanel/Served/Eggs true within 1.5
press label "Done"
until text Canvas/BreakfastRemark/Text "Yummy" within 2
until active Canvas/LevelCompletePanel true within 4
"""
AUTOPLAY_KEYS = """\
# Level 2, breakfast: out of the bedroom to the kitchen table, then the foods clicked in turn and
# "Done".
tap Return
keywalk Level2/Mission/Table within 0.6
until active Canvas/BreakfastPanel true within 1
click label "Juice"
until active Canvas/BreakfastPanel/Served/Juice true within 1.5
click label "Toast"
until active Canvas/BreakfastPanel/Served/Toast true within 1.5
click label "Eggs"
until active Canvas/BreakfastPanel/Served/Eggs true within 1.5
click label "Done"
until active Canvas/LevelCompletePanel true within 6
"""
