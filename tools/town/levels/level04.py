"""Level 4, the outfit: into the dressing room, where the wardrobe opens a choice of two outfits;
either one ends the level."""
from models import obj
from missions import *
from town import at

# what the level loader, the briefing and the level selection say of this level (the texts
# by their keys in data/lang)
SPAWN = ((4, 0, 22), 0)
BRIEFING = "briefing.level4"
TITLE = "levels.card4"
PICTURE = "Level4"
DESCRIPTION = "levels.description4"

PANEL = "Canvas/WardrobePanel"
WARDROBE = "Level4/Mission/Wardrobe"


def level():
    return level_root(4, [
        obj("Setup", components=[spawner()]),
        obj("Mission", children=[
            # in front of the wardrobe's doors, up to them: the disc lies inside the volume
            volume("Wardrobe", at("wardrobe", 0, 0, -0.6), (3.0, 2, 2.4), [{
                "type": "Triger_breakfast",
                "Breakfast_panel": PANEL,
                "isBreakFast": True,
                "PanelTohide": PANEL,
            }], children=[way_marker("marker.wardrobe", "Circle", WALK_TO, disc=0.9)]),
        ]),
    ])


def outfit_card(name, x, item, text):
    """An outfit's card: the man in it (its picture) over the button that chooses it."""
    return obj(name, (x, -20, 0), components=[
        {"type": "Image", "color": [0.95, 0.93, 0.88, 1]},
        {"type": "UIRect", "width": 420, "height": 460, "cornerRadius": 30}], children=[
        item_picture(item, 330, (0, 45, 0)),
        button("Choose", text, (0, -190, 0), (340, 80), [
            call(WARDROBE, "Triger_breakfast", "LevelCompleteFunction")], font=36),
    ])


def ui():
    return [obj("WardrobePanel", active=False, components=[
        {"type": "Image", "color": [0.08, 0.06, 0.1, 0.75]}], children=[
        obj("Title", (0, 330, 0), components=label("wardrobe.title", 76, (1, 0.85, 0.4, 1),
                                                 width=1400, height=120)),
        outfit_card("Casual", -260, "casual", "wardrobe.casual"),
        outfit_card("Suit", 260, "suit", "wardrobe.suit"),
    ])]


# the bots' moves, from its first frame until its level-complete panel shows (data/autoplay/ and
# data/autoplay-keys/levelNN.script; the language of docs/scripting.md)
AUTOPLAY = """\
# Level 4, the outfit: across the dressing room to the wardrobe, and the suit.
press Canvas/BriefingPanel/CloseButton
walk Level4/Mission/Wardrobe within 0.6
until active Canvas/WardrobePanel true within 1
run 4                           # a look at both outfits, while the fade clears
press label "Suit"
until active Canvas/LevelCompletePanel true within 3
"""
AUTOPLAY_KEYS = """\
# Level 4, the outfit: across the dressing room to the wardrobe, and the suit clicked.
tap Return
keywalk Level4/Mission/Wardrobe within 0.6
until active Canvas/WardrobePanel true within 1
click label "Suit"
until active Canvas/LevelCompletePanel true within 6
"""
