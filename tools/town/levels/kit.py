"""What the later levels add to missions.py: their spawn points, fixed camera views, prefab
people and HUD labels with a card behind them."""
import clips
from models import WOOD, obj, part

CARD = (0.06, 0.07, 0.12, 0.82)
GOLD = (0.95, 0.75, 0.2, 1)
PINK = (0.93, 0.42, 0.62, 1)
BLUE = (0.24, 0.55, 0.92, 1)


def level_number(module_name):
    """The level's number from its module's name: 10 for levels.level10."""
    return int(module_name[-2:])


def spawn(position, yaw=0):
    """Where the level loader puts the characters (the loader's playerSpawns entry)."""
    return obj("Spawn", position, (0, yaw, 0))


def camera(name, position, rotation, depth=10, active=False):
    """A fixed view (cut scene, shop, bought item, proposal); drawn while it is active."""
    return obj(name, position, rotation, active=active,
               components=[{"type": "Camera", "depth": depth}])


def placed(name, prefab, position, yaw=0, components=None, children=None, overrides=None):
    """An instance of a shared model (data/prefabs)."""
    o = {"name": name, "prefab": prefab, "position": [round(v, 3) for v in position]}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    if overrides:
        o["overrides"] = overrides
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def seated(name, prefab, position, yaw=0, overrides=None):
    """A person of the shared models on a chair that stands at `position`, facing `yaw`."""
    x, y, z = position
    chair = obj("Chair", (0, 0.45, -0.02), children=[
        part("Seat", "roundedBox", WOOD, (0, 0.3, 0), (0.5, 0.06, 0.48)),
        part("Back", "roundedBox", WOOD, (0, 0.62, -0.24), (0.5, 0.6, 0.05)),
        part("Legs", "box", WOOD, (0, 0.14, 0), (0.42, 0.28, 0.4)),
    ])
    return placed(name, prefab, (x, y - 0.45, z), yaw, components=[clips.sit()],
                  children=[chair], overrides=overrides)


def card_text(name, size, font=44, position=(0, 0, 0), anchor=None):
    """A label on its own card: hiding the label hides the card with it."""
    w, h = size
    rect = {"type": "UIRect", "width": w, "height": h, "cornerRadius": 30}
    if anchor:
        rect.update({"anchor": anchor, "pivot": anchor})
    return obj(name, position, components=[
        {"type": "Image", "color": list(CARD)},
        {"type": "Text", "text": "", "fontSize": font, "color": [1, 1, 1, 1], "bold": True},
        rect])
